#pragma once
// A paint device that draws into an image until a deadline or until it is told
// to stop; past that it lets every further drawing go. Qt SVG draws a picture in
// one call that nothing can interrupt: drawn on this device, a picture that
// takes too long ends soon after its time, and Stopped() says it is incomplete.
//
// Used on one thread at a time; `stopped` is asked before each shape.

#include <QDeadlineTimer>
#include <QImage>
#include <QPaintDevice>
#include <functional>
#include <memory>

class BoundedPaintEngine;

class BoundedPainting : public QPaintDevice {
public:
    BoundedPainting(QImage& target, QDeadlineTimer deadline, std::function<bool()> stopped);
    ~BoundedPainting() override;
    BoundedPainting(const BoundedPainting&) = delete;
    BoundedPainting& operator=(const BoundedPainting&) = delete;

    // Whether some drawing was let go.
    bool Stopped() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QImage& target_;
    std::unique_ptr<BoundedPaintEngine> engine_;
};
