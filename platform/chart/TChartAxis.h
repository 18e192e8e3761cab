#pragma once
// An axis of a data-bound chart: how its labels are made and, once set, its
// lowest value.

class TDBChart;

enum class TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };

class TChartAxis {
public:
    void SetLabelStyle(TAxisLabelStyle style);
    TAxisLabelStyle LabelStyle() const { return labelStyle_; }
    // A fixed lowest value; until one is set the axis starts at the lowest point.
    void SetMinimum(double minimum);
    double Minimum() const { return minimum_; }
    bool AutomaticMinimum() const { return automaticMinimum_; }

private:
    friend class TDBChart;
    explicit TChartAxis(TDBChart* chart) : chart_(chart) {}
    TDBChart* chart_;
    TAxisLabelStyle labelStyle_ = TAxisLabelStyle::talAuto;
    double minimum_ = 0;
    bool automaticMinimum_ = true;
};
