/*
 * Collects a band's printable objects from its Qt children and draws each one, in child order, at
 * the same band origin and scale.
 */
#include "TppBand.h"

#include "TppComponent.h"

TppBand::TppBand(QObject* report) : QObject(report) {}

std::vector<TppComponent*> TppBand::Objects() const
{
    std::vector<TppComponent*> objects;
    // Children that are not components are skipped; Qt keeps children in creation order, which
    // sets the drawing order.
    for (QObject* child : children())
        if (auto* object = qobject_cast<TppComponent*>(child))
            objects.push_back(object);
    return objects;
}

void TppBand::Draw(QPainter& painter, QPointF origin, double dotsPerMm) const
{
    for (const TppComponent* object : Objects())
        object->Draw(painter, origin, dotsPerMm);
}
