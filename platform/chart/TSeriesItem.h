#pragma once
// What the chart draws by itself inside its scene over the plot area that the
// chart lays out: the walls and the series. Each item keeps its own copy of
// everything it paints (values, colours, the axes' ranges, the depth), so that
// nothing it paints from can go while it is still shown. Repaints draw the
// picture kept from the last drawing.
//
// The plot area is the chart's front face. A chart in 3D has a depth: its back
// wall stands behind the front face, offset up and to the right by the depth.

#include <QGraphicsItem>

class TSeriesItem : public QGraphicsItem {
public:
    // What the axes show: the bottom axis from xLow to xHigh, the left one from yLow to yHigh.
    struct Range {
        double xLow = 0;
        double xHigh = 1;
        double yLow = 0;
        double yHigh = 1;
    };

    explicit TSeriesItem(QGraphicsItem* parent);

    // The plot area (the front face), in the parent's coordinates.
    void SetPlotArea(const QRectF& area);
    const QRectF& PlotArea() const { return area_; }
    // From the front face to the back wall: right (x > 0) and up (y < 0).
    void SetDepth(const QPointF& offset);
    const QPointF& Depth() const { return depth_; }
    void SetRange(const Range& range);
    const Range& AxisRange() const { return range_; }

    QRectF boundingRect() const override;

protected:
    // A value on the bottom axis, and one on the left axis (kept within the axis), as
    // a place on the front face; valid only when ValidRange().
    double X(double value) const;
    double Y(double value) const;
    bool ValidRange() const;

private:
    QRectF area_;
    QPointF depth_;
    Range range_;
};
