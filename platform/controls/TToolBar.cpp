/*
 * Paints the chosen edges as etched lines on top of the frame's own painting: each is a dark line
 * with a light line one pixel to its right or below it.
 */
#include "TToolBar.h"

#include <QPainter>

void TToolBar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int w = width() - 1;
    const int h = height() - 1;
    // Example: with the top edge on a bar 100 pixels wide, w is 99, so dark runs from (0,0) to
    // (99,0) and light from (0,1) to (99,1).
    auto etched = [&](QPoint a, QPoint b, QPoint shift) {
        painter.setPen(dark);
        painter.drawLine(a, b);
        painter.setPen(light);
        painter.drawLine(a + shift, b + shift);
    };
    if (edgeBorders_ & ebLeft)
        etched({0, 0}, {0, h}, {1, 0});
    if (edgeBorders_ & ebTop)
        etched({0, 0}, {w, 0}, {0, 1});
    if (edgeBorders_ & ebRight)
        etched({w - 1, 0}, {w - 1, h}, {1, 0});
    if (edgeBorders_ & ebBottom)
        etched({0, h - 1}, {w, h - 1}, {0, 1});
}
