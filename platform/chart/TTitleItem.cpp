/*
 * Lays the title out as rows of equal line spacing in a box of the given width, with 2 pixels
 * above the first row and 2 below the last, and paints each line centred in its own row.
 */
#include "TTitleItem.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

void TTitleItem::SetText(const QStringList& lines, const QFont& font, const QColor& color, int width)
{
    prepareGeometryChange();
    lines_ = lines;
    font_ = font;
    color_ = color;
    width_ = width;
}

int TTitleItem::Height() const
{
    return lines_.isEmpty() ? 0 : QFontMetrics(font_).lineSpacing() * int(lines_.size()) + 4;
}

QRectF TTitleItem::boundingRect() const
{
    return QRectF(0, 0, width_, Height());
}

void TTitleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setFont(font_);
    painter->setPen(color_);
    const QFontMetrics metrics(font_);
    for (int i = 0; i < lines_.size(); ++i) {
        // Elides to the width less 8, so about 4 pixels stay free on each side; max keeps a narrow
        // width from going negative.
        const QString line = metrics.elidedText(lines_[i], Qt::ElideRight, std::max(0, width_ - 8));
        painter->drawText(QRect(0, 2 + i * metrics.lineSpacing(), width_, metrics.lineSpacing()),
                          Qt::AlignHCenter | Qt::AlignVCenter, line);
    }
}
