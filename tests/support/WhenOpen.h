#pragma once
// Runs an action on a modal window as soon as it is open: the test's code runs
// inside the window's own event loop, as the user's input would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Looks every 10 ms, up to `attempts` times, for the active modal window of class Window.
template <class Window>
void WhenOpen(std::function<void(Window*)> action, int attempts = 200)
{
    QTimer::singleShot(10, [action, attempts] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window && window->isVisible())
            action(window);
        else if (attempts > 0)
            WhenOpen<Window>(action, attempts - 1);
        else
            ADD_FAILURE() << "no window opened";
    });
}
