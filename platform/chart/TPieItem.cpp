#include "TPieItem.h"

#include "TChartShading.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PieSize = 0.9;      // of the plot's width or height
constexpr double EdgedSlice = 3.0;   // a slice narrower than this at the rim, in pixels, has no edge
constexpr double ArcStep = 2.0;      // degrees between two points of a rim
// Seen from 45 degrees above, a circle is an ellipse sin 45 degrees as high as
// wide, and an upright wall shows cos 45 degrees of its height.
const double Tilt = std::sin(qDegreesToRadians(45.0));
constexpr double Thickness = 0.15;   // of the pie's width: the chart's usual depth

// The point at the given angle (degrees clockwise from twelve o'clock) on the ellipse.
QPointF OnEllipse(const QRectF& ellipse, double degrees)
{
    const double radians = qDegreesToRadians(degrees);
    return QPointF(ellipse.center().x() + ellipse.width() / 2 * std::sin(radians),
                   ellipse.center().y() - ellipse.height() / 2 * std::cos(radians));
}

// The rim from start over span degrees, in steps short enough to look round.
void AddArc(QPolygonF& polygon, const QRectF& ellipse, double start, double span)
{
    const int steps = std::max(1, int(std::ceil(std::fabs(span) / ArcStep)));
    for (int i = 0; i <= steps; ++i)
        polygon << OnEllipse(ellipse, start + span * i / steps);
}

// A slice as a polygon: the centre and its rim.
QPolygonF SlicePolygon(const QRectF& ellipse, double start, double span)
{
    QPolygonF polygon;
    polygon << ellipse.center();
    AddArc(polygon, ellipse, start, span);
    return polygon;
}

// The part of the side wall under the rim from start over span degrees: the rim,
// then the same rim lowered by the wall's height, backwards.
QPolygonF WallPolygon(const QRectF& top, double height, double start, double span)
{
    QPolygonF polygon;
    AddArc(polygon, top, start, span);
    AddArc(polygon, top.translated(0, height), start + span, -span);
    return polygon;
}

}   // namespace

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

QRectF TPieItem::Top() const
{
    const double heightPerWidth = Tilt * (1 + Thickness);
    const double width = PieSize * std::min(PlotArea().width(), PlotArea().height() / heightPerWidth);
    QRectF top(0, 0, width, width * Tilt);
    // The top and the wall below it, centred in the plot.
    top.moveCenter(PlotArea().center() - QPointF(0, WallHeight(width) / 2));
    return top;
}

double TPieItem::WallHeight(double width) const
{
    return width * Thickness * Tilt;
}

// The front half of the wall (from three o'clock through six to nine) is the
// part that shows, under each slice that reaches it.
void TPieItem::PaintWall(QPainter* painter, const QRectF& top) const
{
    const double height = WallHeight(top.width());
    const double rim = M_PI * top.width();
    const QPen edge(Qt::black, 1);
    double start = 0;
    for (const Slice& slice : slices_) {
        if (slice.value <= 0)
            continue;
        const double span = 360.0 * slice.value / total_;
        const double from = std::max(start, 90.0);
        const double to = std::min(start + span, 270.0);
        start += span;
        if (to <= from)
            continue;
        const bool edged = rim * (to - from) / 360.0 >= EdgedSlice;
        painter->setRenderHint(QPainter::Antialiasing, edged);
        painter->setPen(edged ? edge : QPen(Qt::NoPen));
        painter->setBrush(SideShade(slice.color));
        painter->drawPolygon(WallPolygon(top, height, from, to - from));
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(WallPolygon(top, height, 90, 180));
}

void TPieItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (total_ <= 0 || PlotArea().isEmpty())
        return;
    const QRectF top = Top();
    PaintWall(painter, top);
    const double rim = M_PI * top.width();
    const QPen edge(Qt::black, 1);
    painter->setRenderHint(QPainter::Antialiasing);

    // A slice that is the whole pie is a disc: no edge from the centre to the rim.
    const auto whole =
        std::find_if(slices_.begin(), slices_.end(), [this](const Slice& slice) { return slice.value >= total_; });
    if (whole != slices_.end()) {
        painter->setPen(edge);
        painter->setBrush(whole->color);
        painter->drawEllipse(top);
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
            painter->drawPolygon(SlicePolygon(top, start, span));
            start += span;
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(edge);
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(top);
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
        const QPointF at = OnEllipse(top.adjusted(-8, -8, 8, 8), start + span / 2);
        const double width = metrics.horizontalAdvance(slice.label);
        const double left = at.x() >= top.center().x() ? at.x() : at.x() - width;
        painter->drawText(QPointF(left, at.y() + metrics.ascent() / 2.0), slice.label);
        start += span;
    }
}
