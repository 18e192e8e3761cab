#pragma once
// The title drawn inside the chart's scene: each line centred under the one
// before, cut with an ellipsis where it is wider than the chart.

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QStringList>

class TTitleItem : public QGraphicsItem {
public:
    explicit TTitleItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

    void SetText(const QStringList& lines, const QFont& font, const QColor& color, int width);
    // The height of the lines; 0 without any.
    int Height() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QStringList lines_;
    QFont font_;
    QColor color_;
    int width_ = 0;
};
