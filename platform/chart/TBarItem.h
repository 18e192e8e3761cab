#pragma once
// Vertical bars drawn inside the chart's scene, placed by the chart's bottom and
// left axes: each bar has its left and right edge on the bottom axis and rises
// from 0 (or the left axis's minimum) to its value. A bar too narrow to show an
// edge is drawn without one.

#include <QColor>
#include "TSeriesItem.h"

#include <QString>
#include <vector>

class QValueAxis;

class TBarItem : public TSeriesItem {
public:
    struct Bar {
        double left;    // on the bottom axis
        double right;
        double value;   // on the left axis
        QColor color;
    };

    explicit TBarItem(QGraphicsItem* parent);

    void SetBars(std::vector<Bar> bars, bool marksVisible);
    // The axes that place the bars (not owned; the chart keeps them while the item lives).
    void SetAxes(const QValueAxis* bottom, const QValueAxis* left);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    std::vector<Bar> bars_;
    bool marksVisible_ = false;
    const QValueAxis* bottom_ = nullptr;
    const QValueAxis* left_ = nullptr;
};
