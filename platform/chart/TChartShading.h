#pragma once
// The shades of a chart's 3D faces: a face turned up is lighter than the
// colour, a face turned aside darker.

#include <QColor>

QColor TopShade(const QColor& color);
QColor SideShade(const QColor& color);
// Between the two: 0 a face turned fully up, 1 one turned fully aside.
QColor FaceShade(const QColor& color, double aside);
