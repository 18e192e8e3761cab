#pragma once
// A band of a report: a strip as wide as the space between the side margins, of
// a height in millimetres, holding printable objects (its children, drawn in
// creation order). The header band prints at the top of every page, the footer
// band at the bottom, and the detail band once for the report's one record.

#include <QObject>
#include <QPointF>
#include <vector>

class QPainter;
class TppComponent;

class TppBand : public QObject {
    Q_OBJECT
public:
    explicit TppBand(QObject* report);

    void SetName(const QString& name) { setObjectName(name); }
    void SetHeight(double mm) { height_ = mm; }
    double Height() const { return height_; }

    // The band's objects in creation order.
    std::vector<TppComponent*> Objects() const;

    // Draws every object with the band's top left corner at origin (device units).
    void Draw(QPainter& painter, QPointF origin, double dotsPerMm) const;

private:
    double height_ = 0;
};

class TppHeaderBand : public TppBand {
    Q_OBJECT
public:
    using TppBand::TppBand;
};

class TppDetailBand : public TppBand {
    Q_OBJECT
public:
    using TppBand::TppBand;
};

class TppFooterBand : public TppBand {
    Q_OBJECT
public:
    using TppBand::TppBand;
};
