/*
 * Each setter stores its value, then tells the chart through Changed.
 */
#include "TChartLegend.h"

#include "TDBChart.h"

void TChartLegend::SetVisible(bool visible)
{
    visible_ = visible;
    chart_->Changed();
}

void TChartLegend::SetTextStyle(TLegendTextStyle style)
{
    textStyle_ = style;
    chart_->Changed();
}
