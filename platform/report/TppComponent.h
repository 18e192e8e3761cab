#pragma once
// A printable object of a report band: a box in millimetres from the left margin
// and from the top of its band. The band draws its objects in creation order, so
// an object created earlier lies below the later ones.

#include <QObject>
#include <QPointF>
#include <QRectF>

class QPainter;

class TppComponent : public QObject {
    Q_OBJECT
public:
    explicit TppComponent(QObject* band);

    void SetName(const QString& name) { setObjectName(name); }

    void SetBounds(double left, double top, double width, double height);
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    // The box in millimetres within the band.
    QRectF Box() const { return QRectF(left_, top_, width_, height_); }

    // Draws the object with its band's top left corner at origin (device units);
    // dotsPerMm converts millimetres to device units.
    virtual void Draw(QPainter& painter, QPointF origin, double dotsPerMm) const = 0;

protected:
    // The box in device units.
    QRectF DeviceBox(QPointF origin, double dotsPerMm) const;

private:
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};

// Points (1/72 inch) in millimetres.
constexpr double PointsToMm(double points)
{
    return points * 25.4 / 72.0;
}
