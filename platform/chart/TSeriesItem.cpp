/*
 * Stores the plot area, depth and axis ranges that the chart items paint from, and maps axis
 * values linearly onto the front face; each setter asks for a repaint.
 */
#include "TSeriesItem.h"

#include <algorithm>

TSeriesItem::TSeriesItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void TSeriesItem::SetPlotArea(const QRectF& area)
{
    if (area == area_)
        return;
    // boundingRect reads area_, so the scene must hear of the change before area_ changes.
    prepareGeometryChange();
    area_ = area;
    update();
}

void TSeriesItem::SetDepth(const QPointF& offset)
{
    if (offset == depth_)
        return;
    prepareGeometryChange();
    depth_ = offset;
    update();
}

void TSeriesItem::SetRange(const Range& range)
{
    range_ = range;
    update();
}

QRectF TSeriesItem::boundingRect() const
{
    // The front face and the back wall behind it, with room for a pen's width.
    return area_.united(area_.translated(depth_)).adjusted(-2, -2, 2, 2);
}

bool TSeriesItem::ValidRange() const
{
    return range_.xHigh > range_.xLow && range_.yHigh > range_.yLow && !area_.isEmpty();
}

double TSeriesItem::X(double value) const
{
    return area_.left() + (value - range_.xLow) * area_.width() / (range_.xHigh - range_.xLow);
}

double TSeriesItem::Y(double value) const
{
    // The value is clamped, then flipped: a range of 0..10 on a face from y 0 to 100 puts 5 at 50
    // and 15 at 0.
    return area_.bottom()
           - (std::clamp(value, range_.yLow, range_.yHigh) - range_.yLow) * area_.height()
                 / (range_.yHigh - range_.yLow);
}
