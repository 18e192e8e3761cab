#include "TLineItem.h"

#include "TChartShading.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

TLineItem::TLineItem(QGraphicsItem* parent) : TSeriesItem(parent) {}

void TLineItem::SetPoints(std::vector<QPointF> points, const QColor& color, int penWidth)
{
    prepareGeometryChange();
    points_ = std::move(points);
    color_ = color;
    penWidth_ = penWidth;
    update();
}

void TLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!ValidRange() || points_.empty())
        return;
    QPolygonF front;
    front.reserve(qsizetype(points_.size()));
    for (const QPointF& point : points_)
        front << QPointF(X(point.x()), Y(point.y()));
    const QPointF depth = Depth();
    if (!depth.isNull()) {
        // The stretches side by side, drawn sharp so that they meet without seams.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::NoPen);
        for (qsizetype i = 0; i + 1 < front.size(); ++i) {
            const QPointF a = front[i];
            const QPointF b = front[i + 1];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            const double steep = length > 0 ? std::fabs(b.y() - a.y()) / length : 0.0;
            const QPointF face[] = {a, b, b + depth, a + depth};
            painter->setBrush(FaceShade(color_, steep));
            painter->drawPolygon(face, 4);
        }
        // A lone point has no ribbon: its ends would be a stroke going nowhere.
        if (front.size() > 1) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(SideShade(color_), 1));
            painter->drawPolyline(front.translated(depth));
            // The ends of the ribbon.
            painter->drawLine(front.first(), front.first() + depth);
            painter->drawLine(front.last(), front.last() + depth);
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A line through one point is that point, as wide as the line.
    if (front.size() == 1)
        painter->drawPoint(front.first());
    else
        painter->drawPolyline(front);
}
