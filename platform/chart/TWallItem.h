#pragma once
// The walls of a chart in 3D, drawn inside the chart's scene behind the series:
// the back wall behind the plot's front face, offset by the depth, the left wall
// and the floor joining it to the front face, and the grid of the left axis on
// the left wall and across the back wall.

#include "TSeriesItem.h"

#include <QColor>
#include <vector>

class TWallItem : public TSeriesItem {
public:
    explicit TWallItem(QGraphicsItem* parent);

    // The back wall's colour and the values of the left axis at which its grid lines stand.
    void SetWalls(const QColor& backWall, std::vector<double> gridValues);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor backWall_;
    std::vector<double> gridValues_;
};
