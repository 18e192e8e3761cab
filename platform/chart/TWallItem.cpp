/*
 * Paints the left wall and the floor in light grey and the back wall in its own colour, each
 * placed from the front face by the depth offset, then the left axis's grid lines over them. The
 * walls are drawn whenever the plot area is non-empty, but the grid only once the axis range is
 * valid, because Y is meaningful only then.
 */
#include "TWallItem.h"

#include <QPainter>

namespace {

const QColor SideWall(236, 236, 236);   // the left wall and the floor
const QColor WallEdge(128, 128, 128);
const QColor GridLine(192, 192, 192);

}   // namespace

TWallItem::TWallItem(QGraphicsItem* parent) : TSeriesItem(parent) {}

void TWallItem::SetWalls(const QColor& backWall, std::vector<double> gridValues)
{
    backWall_ = backWall;
    gridValues_ = std::move(gridValues);
    update();
}

void TWallItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF front = PlotArea();
    if (front.isEmpty())
        return;
    const QPointF depth = Depth();
    // Edges on the pixel grid, sharp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // A pen width of 0 is Qt's cosmetic pen: one pixel wide whatever the transform.
    painter->setPen(QPen(WallEdge, 0));
    painter->setBrush(SideWall);
    const QPointF left[] = {front.topLeft(), front.topLeft() + depth, front.bottomLeft() + depth, front.bottomLeft()};
    painter->drawPolygon(left, 4);
    const QPointF floor[] = {front.bottomLeft(), front.bottomRight(), front.bottomRight() + depth,
                             front.bottomLeft() + depth};
    painter->drawPolygon(floor, 4);
    painter->setBrush(backWall_);
    painter->drawRect(front.translated(depth));
    if (!ValidRange())
        return;
    painter->setPen(QPen(GridLine, 0));
    for (double value : gridValues_) {
        // The lowest and the highest line are the walls' own edges.
        if (value <= AxisRange().yLow || value >= AxisRange().yHigh)
            continue;
        // Each grid line runs from the front face's left edge back along the left wall to the back
        // wall, then across the back wall to its right edge.
        const QPointF atFront(front.left(), Y(value));
        const QPointF atBack = atFront + depth;
        painter->drawLine(atFront, atBack);
        painter->drawLine(atBack, QPointF(front.right() + depth.x(), atBack.y()));
    }
}
