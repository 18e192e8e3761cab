#pragma once
// A pie drawn inside the chart's scene: one slice per point, sized by its value,
// from twelve o'clock clockwise. The pie is a disc seen from 45 degrees above
// (the chart's elevation of 315 degrees): its top an ellipse sin 45 = 0.71 times
// as high as wide, standing on a side wall 15% of its width thick (the chart's
// usual depth, also seen at 45 degrees) that shows the front slices' colours
// darkened. The pie takes nine tenths of the plot's width or height, whichever
// leaves it smaller. A slice too thin to show an edge is drawn without one, and
// the whole pie keeps its black rim.

#include <QColor>
#include "TSeriesItem.h"

#include <QString>
#include <vector>

class TPieItem : public TSeriesItem {
public:
    struct Slice {
        double value;
        QColor color;
        QString label;
    };

    explicit TPieItem(QGraphicsItem* parent);

    // Slices with a value of 0 or less take no room.
    void SetSlices(std::vector<Slice> slices, bool marksVisible);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The top face's bounding ellipse, and the side wall's height below it.
    QRectF Top() const;
    double WallHeight(double width) const;
    void PaintWall(QPainter* painter, const QRectF& top) const;

    std::vector<Slice> slices_;
    double total_ = 0;
    bool marksVisible_ = false;
};
