/*
 * Runs OnTimer from an inner precise QTimer; each change of interval or enabled state goes through
 * Update, which stops the timer and starts its count again from zero.
 */
#include "TTimer.h"

#include "platform/app/Events.h"

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    Update();
}

void TTimer::SetInterval(int milliseconds)
{
    // Returning on the same value keeps a running timer from losing the time it has already
    // counted.
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::Update()
{
    timer_.stop();
    // A zero or negative interval leaves it stopped, even while enabled.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}

void TTimer::Tick()
{
    if (OnTimer)
        InvokeHandler([this] { OnTimer(this); });
}
