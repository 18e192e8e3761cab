/*
 * Each setter stores its value and schedules a repaint; paintEvent reads all four fields together,
 * so the setters may be called in any order. By default the shape is a white rectangle with a
 * one-pixel black outline.
 */
#pragma once
// A drawn shape: rectangle, square, ellipse, circle or rounded rectangle, with
// a fill colour and an outline pen.

#include "TControl.h"

#include <QColor>
#include <QWidget>

// stSquare and stCircle are drawn in the largest square centred in the widget.
enum class TShapeType { stRectangle, stSquare, stRoundRect, stEllipse, stCircle };

class TShape : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr) : TControl<QWidget>(parent) {}

    void SetShape(TShapeType shape)
    {
        shape_ = shape;
        update();
    }
    TShapeType Shape() const { return shape_; }
    void SetBrushColor(const QColor& color)
    {
        brush_ = color;
        update();
    }
    QColor BrushColor() const { return brush_; }
    void SetPenColor(const QColor& color)
    {
        pen_ = color;
        update();
    }
    QColor PenColor() const { return pen_; }
    // The outline is inset by half the width, so a wider pen shrinks the drawn shape.
    void SetPenWidth(int width)
    {
        penWidth_ = width;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeType shape_ = TShapeType::stRectangle;
    QColor brush_{255, 255, 255};
    QColor pen_{0, 0, 0};
    int penWidth_ = 1;
};
