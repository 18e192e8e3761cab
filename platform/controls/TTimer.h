#pragma once
// A timer: OnTimer every Interval milliseconds while Enabled. Enabling a timer
// that already runs does not restart it; changing the interval does.

#include <QObject>
#include <QTimer>
#include <functional>

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* owner = nullptr);

    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    bool Running() const { return timer_.isActive(); }
    int RemainingTime() const { return timer_.remainingTime(); }   // ms, -1 when stopped
    // Runs OnTimer as a tick does.
    void Tick();

    std::function<void(QObject* sender)> OnTimer;

private:
    void Update();
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};
