#pragma once
// A pie drawn inside the chart's scene: one slice per point, sized by its value,
// from twelve o'clock clockwise, in a circle of nine tenths of the plot's smaller
// side. A slice too thin to show an edge is drawn without one, and the whole pie
// keeps its black rim.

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

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF Circle() const;

    std::vector<Slice> slices_;
    double total_ = 0;
    bool marksVisible_ = false;
};
