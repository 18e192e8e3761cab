/*
 * Holds a chart title's lines, font and colour. Each setter, including Clear and Add, stores its
 * value and then calls the owning chart's Changed, which queues a single redraw.
 */
#include "TChartTitle.h"

#include "TDBChart.h"

TChartTitle::TChartTitle(TDBChart* chart) : chart_(chart), color_(Qt::blue) {}

void TChartTitle::Clear()
{
    lines_.clear();
    chart_->Changed();
}

void TChartTitle::Add(const QString& line)
{
    lines_.append(line);
    chart_->Changed();
}

void TChartTitle::SetText(const QStringList& lines)
{
    lines_ = lines;
    chart_->Changed();
}

void TChartTitle::SetFont(const QFont& font)
{
    font_ = font;
    chart_->Changed();
}

void TChartTitle::SetFontColor(const QColor& color)
{
    color_ = color;
    chart_->Changed();
}
