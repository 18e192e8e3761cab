/*
 * Lays out and paints the legend's rows. SetRows measures the widest text and the widest value,
 * and SetMaxHeight gives the vertical room. Both then rerun CountShown, which decides how many
 * rows are drawn and so sets boundingRect. Each row paints a colour box, its text cut to the text
 * column and, when any row has a value, that value right-aligned in a column of its own.
 */
#include "TLegendItem.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Layout of the legend, in pixels.
constexpr int LegendPadding = 4;
constexpr int LegendBox = 12;        // the colour box's width
constexpr int LegendMaxText = 150;   // longer texts are cut with an ellipsis

}   // namespace

void TLegendItem::SetRows(std::vector<TLegendRow> rows, const QFont& font)
{
    // boundingRect depends on the widths and row count about to change, so the scene is told
    // first.
    prepareGeometryChange();
    rows_ = std::move(rows);
    font_ = font;
    const QFontMetrics metrics(font_);
    textWidth_ = 0;
    valueWidth_ = 0;
    for (const TLegendRow& row : rows_) {
        // The text column grows to the widest text but stops at LegendMaxText. Longer texts are
        // elided to that width when painted.
        textWidth_ = std::max(textWidth_, std::min(metrics.horizontalAdvance(row.text) + 2, LegendMaxText));
        valueWidth_ = std::max(valueWidth_, metrics.horizontalAdvance(row.value));
    }
    rowHeight_ = metrics.height() + 2;
    CountShown();
    update();
}

int TLegendItem::Width() const
{
    if (rows_.empty())
        return 0;
    // For example, textWidth 100 and valueWidth 30 give 8 + 12 + 6 + 100 + 10 + 30 = 166. Without
    // any value, the value column and its 10-pixel gap drop out.
    return 2 * LegendPadding + LegendBox + 6 + textWidth_ + (valueWidth_ > 0 ? 10 + valueWidth_ : 0);
}

void TLegendItem::SetMaxHeight(int height)
{
    prepareGeometryChange();
    maxHeight_ = height;
    CountShown();
}

void TLegendItem::CountShown()
{
    // For example, maxHeight 100 and rowHeight 16 give (100 - 8) / 16 = 5 rows. A height below the
    // padding gives 0, never a negative count.
    const int fitting = std::max(0, (maxHeight_ - 2 * LegendPadding) / rowHeight_);
    shown_ = std::min(static_cast<int>(rows_.size()), fitting);
}

QRectF TLegendItem::boundingRect() const
{
    if (shown_ == 0)
        return QRectF();
    return QRectF(0, 0, Width(), 2 * LegendPadding + shown_ * rowHeight_);
}

void TLegendItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (shown_ == 0)
        return;
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setFont(font_);
    const QFontMetrics metrics(font_);
    const int textLeft = LegendPadding + LegendBox + 6;
    for (int i = 0; i < shown_; ++i) {
        const TLegendRow& row = rows_[std::size_t(i)];
        const int top = LegendPadding + i * rowHeight_;
        painter->setPen(Qt::black);
        painter->setBrush(row.color);
        // The box is 8 pixels tall, centred vertically in the row.
        painter->drawRect(QRectF(LegendPadding + 0.5, top + (rowHeight_ - 8) / 2.0, LegendBox, 8));
        const QString text = metrics.elidedText(row.text, Qt::ElideRight, textWidth_);
        painter->drawText(QRect(textLeft, top, textWidth_, rowHeight_), Qt::AlignLeft | Qt::AlignVCenter, text);
        if (valueWidth_ > 0)
            painter->drawText(QRect(textLeft + textWidth_ + 10, top, valueWidth_, rowHeight_),
                              Qt::AlignRight | Qt::AlignVCenter, row.value);
    }
}
