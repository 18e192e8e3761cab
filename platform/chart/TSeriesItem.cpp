#include "TSeriesItem.h"

TSeriesItem::TSeriesItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void TSeriesItem::SetPlotArea(const QRectF& area)
{
    if (area == area_)
        return;
    prepareGeometryChange();
    area_ = area;
    update();
}
