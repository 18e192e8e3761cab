#include "TPieItem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PieSize = 0.9;        // of the plot's smaller side
constexpr double EdgedSlice = 3.0;     // a slice narrower than this at the rim, in pixels, has no edge
constexpr double ArcStep = 2.0;        // degrees between two points of a rim

// The point at the given angle (degrees clockwise from twelve o'clock) on the circle.
QPointF OnCircle(const QRectF& circle, double degrees)
{
    const double radians = qDegreesToRadians(degrees);
    return QPointF(circle.center().x() + circle.width() / 2 * std::sin(radians),
                   circle.center().y() - circle.height() / 2 * std::cos(radians));
}

// A slice as a polygon: the centre and its rim in steps short enough to look round.
QPolygonF SlicePolygon(const QRectF& circle, double start, double span)
{
    const int steps = std::max(1, int(std::ceil(span / ArcStep)));
    QPolygonF polygon;
    polygon.reserve(steps + 2);
    polygon << circle.center();
    for (int i = 0; i <= steps; ++i)
        polygon << OnCircle(circle, start + span * i / steps);
    return polygon;
}

}  // namespace

TPieItem::TPieItem(QGraphicsItem* parent) : TSeriesItem(parent) {}

void TPieItem::SetSlices(std::vector<Slice> slices, bool marksVisible)
{
    prepareGeometryChange();
    slices_ = std::move(slices);
    marksVisible_ = marksVisible;
    total_ = 0;
    for (const Slice& slice : slices_)
        total_ += std::max(0.0, slice.value);
    update();
}

QRectF TPieItem::Circle() const
{
    const double diameter = PieSize * std::min(PlotArea().width(), PlotArea().height());
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(PlotArea().center());
    return circle;
}

QRectF TPieItem::boundingRect() const
{
    // The marks stand outside the circle, within the plot area.
    return PlotArea().adjusted(-2, -2, 2, 2);
}

void TPieItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (total_ <= 0 || PlotArea().isEmpty())
        return;
    const QRectF circle = Circle();
    const double rim = M_PI * circle.width();
    const QPen edge(Qt::black, 1);
    painter->setRenderHint(QPainter::Antialiasing);

    // A slice that is the whole pie is a disc: no edge from the centre to the rim.
    const auto whole = std::find_if(slices_.begin(), slices_.end(),
                                    [this](const Slice& slice) { return slice.value >= total_; });
    if (whole != slices_.end()) {
        painter->setPen(edge);
        painter->setBrush(whole->color);
        painter->drawEllipse(circle);
    } else {
        double start = 0;
        for (const Slice& slice : slices_) {
            if (slice.value <= 0)
                continue;
            const double span = 360.0 * slice.value / total_;
            const bool edged = rim * span / 360.0 >= EdgedSlice;
            // Thin slices side by side fill the pie without seams only when drawn sharp.
            painter->setRenderHint(QPainter::Antialiasing, edged);
            painter->setPen(edged ? edge : QPen(Qt::NoPen));
            painter->setBrush(slice.color);
            painter->drawPolygon(SlicePolygon(circle, start, span));
            start += span;
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(edge);
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(circle);
    }

    if (!marksVisible_)
        return;
    // Each slice's label outside the rim, at the middle of its arc.
    const QFontMetrics metrics(painter->font());
    painter->setPen(Qt::black);
    double start = 0;
    for (const Slice& slice : slices_) {
        if (slice.value <= 0)
            continue;
        const double span = 360.0 * slice.value / total_;
        const QPointF at = OnCircle(circle.adjusted(-8, -8, 8, 8), start + span / 2);
        const double width = metrics.horizontalAdvance(slice.label);
        const double left = at.x() >= circle.center().x() ? at.x() : at.x() - width;
        painter->drawText(QPointF(left, at.y() + metrics.ascent() / 2.0), slice.label);
        start += span;
    }
}
