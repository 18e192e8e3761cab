/*
 * Draws a rectangle that fills its box and has a quarter-point outline.
 */
#include "TppShape.h"

#include <QPainter>
#include <QPen>

namespace {
// The outline: a quarter of a point.
constexpr double PenPoints = 0.25;
}   // namespace

TppShape::TppShape(QObject* band) : TppComponent(band) {}

void TppShape::Draw(QPainter& painter, QPointF origin, double dotsPerMm) const
{
    const QRectF box = DeviceBox(origin, dotsPerMm);
    // The fill comes first and the brush is then cleared, so drawRect adds only the outline,
    // centred on the edge of the box.
    painter.fillRect(box, brushColor_);
    QPen pen(penColor_, PointsToMm(PenPoints) * dotsPerMm);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}
