#pragma once
// Every event handler runs through InvokeHandler: an error it throws is caught
// there and handed to the application's error box, never to Qt. The platform's
// windows, data modules and controls fire each of their events through it, so
// the program assigns its handlers to them as they are.

#include <functional>

class QObject;

// While a window or data module is being destroyed no handler of the program runs:
// InvokeHandler returns without calling it.
void InvokeHandler(const std::function<void()>& handler);

// Marks the destruction of a window or data module, from the moment it starts
// until its components are gone.
class TTearDownScope {
public:
    TTearDownScope();
    ~TTearDownScope();
    TTearDownScope(const TTearDownScope&) = delete;
    TTearDownScope& operator=(const TTearDownScope&) = delete;
};

// Deletes the components of a module that is being destroyed, inside a tear-down scope.
void DestroyComponents(QObject* module);
