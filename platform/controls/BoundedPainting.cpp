/*
 * Gives Qt a paint device whose engine forwards each drawing call, with the painter state that
 * comes with it, to an ordinary QPainter on the target image. Before each shape the engine asks
 * the stop callback and the deadline; once either says stop, it drops that shape and every later
 * one, and Stopped reports it. The device reports the image's size, depth and resolution, so a
 * painter opened on it lays out as it would on the image itself.
 */
#include "BoundedPainting.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <climits>

// Hands each drawing, with the state it is drawn in, to a painter on the image.
class BoundedPaintEngine : public QPaintEngine {
public:
    BoundedPaintEngine(QImage& target, QDeadlineTimer deadline, std::function<bool()> stopped)
        : QPaintEngine(QPaintEngine::AllFeatures), target_(target), deadline_(deadline), stopped_(std::move(stopped))
    {
    }

    bool Stopped() const { return given_up_; }

    // The painter on the image opens with the device's begin and closes with its end, so its life
    // matches one painting of the device.
    bool begin(QPaintDevice*) override { return painter_.begin(&target_); }
    bool end() override { return painter_.end(); }
    Type type() const override { return QPaintEngine::User; }

    // Qt passes only what changed since the last call, flagged in dirty; each flagged part is
    // copied over, so the inner painter keeps the same state as the outer one.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        // The clip is given in the coordinates of the transform that comes with it.
        if (dirty & DirtyTransform)
            painter_.setTransform(state.transform());
        if (dirty & DirtyPen)
            painter_.setPen(state.pen());
        if (dirty & DirtyBrush)
            painter_.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            painter_.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground)
            painter_.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            painter_.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyFont)
            painter_.setFont(state.font());
        if (dirty & DirtyHints)
            painter_.setRenderHints(state.renderHints());
        if (dirty & DirtyCompositionMode)
            painter_.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            painter_.setOpacity(state.opacity());
        if (dirty & DirtyClipPath)
            painter_.setClipPath(state.clipPath(), state.clipOperation());
        if (dirty & DirtyClipRegion)
            painter_.setClipRegion(state.clipRegion(), state.clipOperation());
        if (dirty & DirtyClipEnabled)
            painter_.setClipping(state.isClipEnabled());
    }

    void drawPath(const QPainterPath& path) override
    {
        if (Go())
            painter_.drawPath(path);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (!Go())
            return;
        // PolylineMode is an open line with no fill; the other modes choose the fill rule of a
        // closed polygon.
        if (mode == PolylineMode)
            painter_.drawPolyline(points, count);
        else
            painter_.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        if (Go())
            painter_.drawRects(rects, count);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        if (Go())
            painter_.drawLines(lines, count);
    }
    void drawEllipse(const QRectF& rect) override
    {
        if (Go())
            painter_.drawEllipse(rect);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        if (Go())
            painter_.drawPoints(points, count);
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        if (Go())
            painter_.drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        if (Go())
            painter_.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        if (Go())
            painter_.drawImage(rect, image, source, flags);
    }
    void drawTextItem(const QPointF& at, const QTextItem& text) override
    {
        if (Go())
            painter_.drawTextItem(at, text);
    }

private:
    // Once given_up_ is set, neither the callback nor the clock is asked again, and every later
    // shape is dropped, even if the callback would now say go on.
    bool Go()
    {
        if (!given_up_ && ((stopped_ && stopped_()) || deadline_.hasExpired()))
            given_up_ = true;
        return !given_up_;
    }

    QImage& target_;
    // Checked only when a shape is about to be drawn, so a single long shape can still run past
    // the deadline.
    QDeadlineTimer deadline_;
    std::function<bool()> stopped_;
    QPainter painter_;
    bool given_up_ = false;
};

BoundedPainting::BoundedPainting(QImage& target, QDeadlineTimer deadline, std::function<bool()> stopped)
    : target_(target), engine_(std::make_unique<BoundedPaintEngine>(target, deadline, std::move(stopped)))
{
}

BoundedPainting::~BoundedPainting() = default;

bool BoundedPainting::Stopped() const
{
    return engine_->Stopped();
}

QPaintEngine* BoundedPainting::paintEngine() const
{
    return engine_.get();
}

int BoundedPainting::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return target_.width();
    case PdmHeight: return target_.height();
    case PdmWidthMM: return target_.widthMM();
    case PdmHeightMM: return target_.heightMM();
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return target_.depth();
    case PdmDpiX:
    // Physical and logical resolution both report the image's logical DPI, so fonts are sized as
    // they would be on the image.
    case PdmPhysicalDpiX: return target_.logicalDpiX();
    case PdmDpiY:
    case PdmPhysicalDpiY: return target_.logicalDpiY();
    // Ratio 1: the device is measured in the image's own pixels, with no extra scaling.
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}
