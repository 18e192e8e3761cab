/*
 * Setters store the value and tell the chart through Changed; SetMinimum also turns off the
 * automatic minimum.
 */
#include "TChartAxis.h"

#include "TDBChart.h"

void TChartAxis::SetLabelStyle(TAxisLabelStyle style)
{
    labelStyle_ = style;
    chart_->Changed();
}

void TChartAxis::SetMinimum(double minimum)
{
    minimum_ = minimum;
    automaticMinimum_ = false;
    chart_->Changed();
}
