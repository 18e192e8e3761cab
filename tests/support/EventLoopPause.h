#pragma once
// The longest time the window's thread went without an event-loop pass while
// one lives: a timer that fires every few milliseconds notes the longest time
// between two of its firings.

#include <QElapsedTimer>
#include <QTimer>

class EventLoopPause {
public:
    EventLoopPause();
    // The longest time between two passes so far, in milliseconds.
    qint64 Longest() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};
