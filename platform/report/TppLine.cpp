#include "TppLine.h"

#include <QPainter>
#include <QPen>

TppLine::TppLine(QObject* band) : TppComponent(band) {}

void TppLine::Draw(QPainter& painter, QPointF origin, double dotsPerMm) const
{
    const QRectF box = DeviceBox(origin, dotsPerMm);
    const double weight = PointsToMm(weight_) * dotsPerMm;
    QPen pen(color_, weight, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const double first = box.top() + weight / 2;
    painter.drawLine(QPointF(box.left(), first), QPointF(box.right(), first));
    if (style_ == TppLineStyle::lsDouble) {
        // The second line one line's weight below the first, leaving a gap twice as wide.
        const double second = first + 3 * weight;
        painter.drawLine(QPointF(box.left(), second), QPointF(box.right(), second));
    }
}
