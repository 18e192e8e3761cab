#pragma once
// A line drawn inside the chart's scene through its points in order, placed by
// the range of the chart's bottom and left axes. In 3D the line is a ribbon as
// deep as the chart: each stretch between two points extruded backwards, shaded
// lighter the flatter it lies and darker the steeper, with the line itself along
// its front edge in its pen.

#include "TSeriesItem.h"

#include <QColor>
#include <QPointF>
#include <vector>

class TLineItem : public TSeriesItem {
public:
    explicit TLineItem(QGraphicsItem* parent);

    // The points as (place on the bottom axis, value on the left axis), in drawing order.
    void SetPoints(std::vector<QPointF> points, const QColor& color, int penWidth);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<QPointF> points_;
    QColor color_;
    int penWidth_ = 1;
};
