/*
 * Paints the shape on each repaint from the kind, colours and pen width the setters store. The
 * outline is kept inside the widget, and a square or circle is centred in the largest square that
 * fits.
 */
#include "TShape.h"

#include <QPainter>
#include <algorithm>

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(pen_);
    pen.setWidth(penWidth_);
    // Mitred joins keep the rectangle corners sharp.
    pen.setJoinStyle(Qt::MiterJoin);
    // A width of 0 draws no outline, only the fill.
    painter.setPen(penWidth_ > 0 ? pen : QPen(Qt::NoPen));
    painter.setBrush(brush_);
    // The outline lies inside the bounds.
    QRect r = rect().adjusted(penWidth_ / 2, penWidth_ / 2, -(penWidth_ + 1) / 2, -(penWidth_ + 1) / 2);
    if (shape_ == TShapeType::stSquare || shape_ == TShapeType::stCircle) {
        // A 100 x 60 area gives a side of 60, shifted 20 pixels right.
        const int side = std::min(r.width(), r.height());
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    switch (shape_) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare: painter.drawRect(r); break;
    case TShapeType::stRoundRect: painter.drawRoundedRect(r, 4, 4); break;
    case TShapeType::stEllipse:
    case TShapeType::stCircle:
        // Antialiasing only for the curved shapes.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(r);
        break;
    }
}
