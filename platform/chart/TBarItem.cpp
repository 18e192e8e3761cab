#include "TBarItem.h"

#include "TChartShading.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double EdgedBar = 3.0;   // a bar narrower than this, in pixels, has no edge

}   // namespace

TBarItem::TBarItem(QGraphicsItem* parent) : TSeriesItem(parent) {}

void TBarItem::SetBars(std::vector<Bar> bars, bool marksVisible)
{
    prepareGeometryChange();
    bars_ = std::move(bars);
    marksVisible_ = marksVisible;
    update();
}

void TBarItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!ValidRange() || bars_.empty())
        return;
    const double base = Y(std::max(0.0, AxisRange().yLow));
    const QPointF depth = Depth();
    const QPen edge(Qt::black, 1);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_[i];
        const QRectF front = QRectF(QPointF(X(bar.left), Y(bar.value)), QPointF(X(bar.right), base)).normalized();
        const bool edged = front.width() >= EdgedBar;
        // Narrow bars side by side are drawn sharp, without the seams of smoothed edges.
        painter->setRenderHint(QPainter::Antialiasing, edged);
        painter->setPen(edged ? edge : QPen(Qt::NoPen));
        if (!depth.isNull()) {
            const QPointF top[] = {front.topLeft(), front.topRight(), front.topRight() + depth,
                                   front.topLeft() + depth};
            painter->setBrush(TopShade(bar.color));
            painter->drawPolygon(top, 4);
            // A bar standing right against this one hides this one's side up to its own top:
            // only what shows above it is drawn.
            double sideBottom = front.bottom();
            if (i + 1 < bars_.size() && bars_[i + 1].left <= bar.right && bar.value >= 0)
                sideBottom = std::min(sideBottom, Y(std::max(0.0, bars_[i + 1].value)));
            if (sideBottom > front.top()) {
                const QPointF side[] = {front.topRight(), QPointF(front.right(), sideBottom),
                                        QPointF(front.right(), sideBottom) + depth, front.topRight() + depth};
                painter->setBrush(SideShade(bar.color));
                painter->drawPolygon(side, 4);
            }
        }
        painter->setBrush(bar.color);
        painter->drawRect(front);
    }
    if (!marksVisible_)
        return;
    // Each bar's value above it.
    painter->setPen(Qt::black);
    const QFontMetrics metrics(painter->font());
    for (const Bar& bar : bars_) {
        const QString text = QLocale().toString(bar.value, 'f', QLocale::FloatingPointShortest);
        const QPointF top = QPointF((X(bar.left) + X(bar.right)) / 2, Y(bar.value)) + depth / 2;
        painter->drawText(QPointF(top.x() - metrics.horizontalAdvance(text) / 2.0, top.y() - 3), text);
    }
}
