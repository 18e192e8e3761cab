/*
 * Keeps a component's box in millimetres and converts it to device units for drawing.
 */
#include "TppComponent.h"

TppComponent::TppComponent(QObject* band) : QObject(band) {}

void TppComponent::SetBounds(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

QRectF TppComponent::DeviceBox(QPointF origin, double dotsPerMm) const
{
    // For example, left 10 mm at 11.8 dots/mm with origin x 75 gives device x 75 + 118 = 193.
    return QRectF(origin.x() + left_ * dotsPerMm, origin.y() + top_ * dotsPerMm, width_ * dotsPerMm,
                  height_ * dotsPerMm);
}
