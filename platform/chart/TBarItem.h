#pragma once
// Vertical bars drawn inside the chart's scene, placed by the range of the
// chart's bottom and left axes: each bar has its left and right edge on the
// bottom axis and rises from 0 (or the left axis's minimum) to its value. In 3D
// each bar is a block as deep as the chart: its front face in its colour, its
// top lighter and its right side darker, drawn from left to right so that a bar
// hides the side of the one before. A bar too narrow to show an edge is drawn
// without one.

#include <QColor>
#include "TSeriesItem.h"

#include <QString>
#include <vector>

class TBarItem : public TSeriesItem {
public:
    struct Bar {
        double left;   // on the bottom axis
        double right;
        double value;   // on the left axis
        QColor color;
    };

    explicit TBarItem(QGraphicsItem* parent);

    void SetBars(std::vector<Bar> bars, bool marksVisible);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<Bar> bars_;
    bool marksVisible_ = false;
};
