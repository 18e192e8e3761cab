#include "TBarItem.h"

#include <QValueAxis>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double EdgedBar = 3.0;   // a bar narrower than this, in pixels, has no edge


}  // namespace

TBarItem::TBarItem(QGraphicsItem* parent) : TSeriesItem(parent) {}

void TBarItem::SetBars(std::vector<Bar> bars, bool marksVisible)
{
    prepareGeometryChange();
    bars_ = std::move(bars);
    marksVisible_ = marksVisible;
    update();
}

void TBarItem::SetAxes(const QValueAxis* bottom, const QValueAxis* left)
{
    bottom_ = bottom;
    left_ = left;
    update();
}

QRectF TBarItem::boundingRect() const
{
    return PlotArea();
}

void TBarItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!bottom_ || !left_ || PlotArea().isEmpty() || bars_.empty())
        return;
    const double xLow = bottom_->min();
    const double xHigh = bottom_->max();
    const double yLow = left_->min();
    const double yHigh = left_->max();
    if (xHigh <= xLow || yHigh <= yLow)
        return;
    const auto x = [&](double value) { return PlotArea().left() + (value - xLow) * PlotArea().width() / (xHigh - xLow); };
    const auto y = [&](double value) {
        return PlotArea().bottom() - (std::clamp(value, yLow, yHigh) - yLow) * PlotArea().height() / (yHigh - yLow);
    };
    const double base = y(std::max(0.0, yLow));
    painter->setClipRect(PlotArea());
    const QPen edge(Qt::black, 1);
    for (const Bar& bar : bars_) {
        const QRectF rect = QRectF(QPointF(x(bar.left), y(bar.value)), QPointF(x(bar.right), base)).normalized();
        const bool edged = rect.width() >= EdgedBar;
        // Narrow bars side by side are drawn sharp, without the seams of smoothed edges.
        painter->setRenderHint(QPainter::Antialiasing, edged);
        painter->setPen(edged ? edge : QPen(Qt::NoPen));
        painter->setBrush(bar.color);
        painter->drawRect(rect);
    }
    if (!marksVisible_)
        return;
    // Each bar's value above it.
    painter->setClipping(false);
    painter->setPen(Qt::black);
    const QFontMetrics metrics(painter->font());
    for (const Bar& bar : bars_) {
        const QString text = QLocale().toString(bar.value, 'f', QLocale::FloatingPointShortest);
        const double centre = (x(bar.left) + x(bar.right)) / 2;
        painter->drawText(QPointF(centre - metrics.horizontalAdvance(text) / 2.0, y(bar.value) - 3), text);
    }
}
