#pragma once
// A series drawn by the chart itself inside its scene, over the plot area that
// the chart lays out. Repaints draw the picture kept from the last drawing.

#include <QGraphicsItem>

class TSeriesItem : public QGraphicsItem {
public:
    explicit TSeriesItem(QGraphicsItem* parent);

    // The plot area, in the parent's coordinates.
    void SetPlotArea(const QRectF& area);
    const QRectF& PlotArea() const { return area_; }

private:
    QRectF area_;
};
