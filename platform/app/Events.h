#pragma once
// Every event handler runs through InvokeHandler: an error it throws is caught
// there and handed to the application's error box, never to Qt.

#include <functional>
#include <utility>

void InvokeHandler(const std::function<void()>& handler);

// Wraps a handler for a Qt connection: Handler([this]{ ... }).
template <class F>
auto Handler(F f) {
    return [f = std::move(f)](auto&&... args) {
        InvokeHandler([&] { f(std::forward<decltype(args)>(args)...); });
    };
}
