#pragma once
// A horizontal rule along the top of its box, as wide as the box: a single line
// or two parallel lines, each of the given weight in points.

#include "TppComponent.h"

#include <QColor>

enum class TppLineStyle { lsSingle, lsDouble };

class TppLine : public TppComponent {
    Q_OBJECT
public:
    explicit TppLine(QObject* band);

    void SetStyle(TppLineStyle style) { style_ = style; }
    TppLineStyle Style() const { return style_; }
    void SetWeight(double points) { weight_ = points; }
    double Weight() const { return weight_; }
    void SetColor(const QColor& color) { color_ = color; }

    void Draw(QPainter& painter, QPointF origin, double dotsPerMm) const override;

private:
    TppLineStyle style_ = TppLineStyle::lsSingle;
    double weight_ = 0.75;
    QColor color_{0, 0, 0};
};
