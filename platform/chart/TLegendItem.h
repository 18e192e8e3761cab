#pragma once
// The legend drawn inside the chart's scene: a framed column of rows (colour
// box, text, value), as many as fit in the height it is given.

#include "TChartLegend.h"

#include <QFont>
#include <QGraphicsItem>
#include <vector>

class TLegendItem : public QGraphicsItem {
public:
    explicit TLegendItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

    // The rows shown from now on, as many as fit in the height last given.
    void SetRows(std::vector<TLegendRow> rows, const QFont& font);
    // The width the rows need; 0 without rows.
    int Width() const;
    // The height available; rows that do not fit are left out.
    void SetMaxHeight(int height);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // How many rows fit in the height last given.
    void CountShown();

    std::vector<TLegendRow> rows_;
    QFont font_;
    int textWidth_ = 0;
    int valueWidth_ = 0;
    int rowHeight_ = 14;
    int maxHeight_ = 0;
    int shown_ = 0;   // never more than rows_ holds
};
