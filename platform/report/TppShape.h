#pragma once
// A rectangle filled with a colour and outlined with a thin pen, filling its box.

#include "TppComponent.h"

#include <QColor>

class TppShape : public TppComponent {
    Q_OBJECT
public:
    explicit TppShape(QObject* band);

    void SetBrushColor(const QColor& color) { brushColor_ = color; }
    const QColor& BrushColor() const { return brushColor_; }
    void SetPenColor(const QColor& color) { penColor_ = color; }

    void Draw(QPainter& painter, QPointF origin, double dotsPerMm) const override;

private:
    QColor brushColor_{255, 255, 255};
    QColor penColor_{0, 0, 0};
};
