/*
 * Derives 3D face shades from a base colour: the top is lightened, the side darkened, and
 * FaceShade mixes the two linearly.
 */
#include "TChartShading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TopLighter = 135;   // percent
constexpr int SideDarker = 160;   // percent

}   // namespace

QColor TopShade(const QColor& color)
{
    return color.lighter(TopLighter);
}

QColor SideShade(const QColor& color)
{
    return color.darker(SideDarker);
}

QColor FaceShade(const QColor& color, double aside)
{
    const double t = std::clamp(aside, 0.0, 1.0);
    const QColor top = TopShade(color);
    const QColor side = SideShade(color);
    // For example, t of 0.5 with a top red of 200 and a side red of 100 gives 150; alpha returns
    // to opaque.
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(top.red(), side.red()), mix(top.green(), side.green()), mix(top.blue(), side.blue()));
}
