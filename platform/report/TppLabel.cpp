/*
 * Draws a label's one-line caption in its font and colour, over a filled box unless it is
 * transparent.
 */
#include "TppLabel.h"

#include "platform/controls/Graphics.h"

#include <QPainter>

TppLabel::TppLabel(QObject* band) : TppComponent(band)
{
    // The default font goes through SetFont, so the font substitutes are installed for it too.
    SetFont(QStringLiteral("Arial"), 10, false);
}

void TppLabel::SetFont(const QString& family, double points, bool bold)
{
    InstallFontSubstitutes();
    font_ = QFont(family);
    font_.setPointSizeF(points);
    font_.setBold(bold);
}

void TppLabel::Draw(QPainter& painter, QPointF origin, double dotsPerMm) const
{
    const QRectF box = DeviceBox(origin, dotsPerMm);
    if (!transparent_)
        painter.fillRect(box, color_);
    // Point sizes follow the device's resolution, so the text has its printed size.
    QFont font(font_, painter.device());
    painter.setFont(font);
    painter.setPen(fontColor_);
    // TextDontClip lets text that is wider or taller than the box run past it instead of being
    // cut.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, caption_);
}
