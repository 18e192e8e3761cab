/*
 * Starts a precise 2 ms timer; each firing folds the time since the previous firing into longest_.
 */
#include "EventLoopPause.h"

#include <algorithm>

EventLoopPause::EventLoopPause()
{
    timer_.setInterval(2);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, since_.restart()); });
    since_.start();
    timer_.start();
}
