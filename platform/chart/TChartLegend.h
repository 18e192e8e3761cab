#pragma once
// The legend of a data-bound chart: whether it shows and what each row says.

#include <QColor>
#include <QString>

class TDBChart;

enum class TLegendTextStyle { ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue };

class TChartLegend {
public:
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    void SetTextStyle(TLegendTextStyle style);
    TLegendTextStyle TextStyle() const { return textStyle_; }

private:
    friend class TDBChart;
    explicit TChartLegend(TDBChart* chart) : chart_(chart) {}
    TDBChart* chart_;
    bool visible_ = true;
    TLegendTextStyle textStyle_ = TLegendTextStyle::ltsLeftValue;
};

// One row of the legend: colour box, text and (by the text style) a value column.
struct TLegendRow {
    QColor color;
    QString text;
    QString value;   // "25 %" for a percentage style; empty for ltsPlain
};
