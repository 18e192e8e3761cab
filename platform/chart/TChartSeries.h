#pragma once
// The series of a data-bound chart: one point per row of a dataset, with the
// row's label column as the point's text, its X column as the point's X value
// and its Y column as the point's value. Pie, bar and fast-line series differ
// only in how the chart draws them.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TDBChart;
class TDataSet;
class TDataSource;
class TListLink;

enum class THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis };

// The name of the dataset column that feeds one kind of value of a series.
class TChartValueList {
public:
    void SetValueSource(const QString& field);
    const QString& ValueSource() const { return source_; }

private:
    friend class TChartSeries;
    explicit TChartValueList(class TChartSeries* owner) : owner_(owner) {}
    TChartSeries* owner_;
    QString source_;
};

// One point as the chart draws it.
struct TChartPoint {
    QString label;   // the label column's text
    QVariant x;      // the group value (Null for a null group)
    double y = 0;    // the value (a null value counts as 0)
    QColor color;
};

class TChartSeries : public QObject {
    Q_OBJECT
public:
    ~TChartSeries() override;   // leaves its chart

    // The chart the series is drawn on; nullptr takes it off its chart.
    void SetParentChart(TDBChart* chart);
    TDBChart* ParentChart() const { return chart_; }

    void SetMarksVisible(bool visible);   // value marks beside the points
    bool MarksVisible() const { return marksVisible_; }
    void SetSeriesColor(const QColor& color);
    const QColor& SeriesColor() const { return color_; }
    // Each point in a colour of its own (from the chart's palette), else all in SeriesColor.
    void SetColorEachPoint(bool on);
    bool ColorEachPoint() const { return colorEachPoint_; }
    void SetHorizAxis(THorizAxis axis);
    THorizAxis HorizAxis() const { return horizAxis_; }

    // The rows of the dataset become the points, read again whenever the dataset
    // is opened, closed or its rows change; nullptr (or a closed dataset) gives none.
    void SetDataSource(TDataSet* dataSet);
    TDataSet* DataSource() const;
    void SetXLabelsSource(const QString& field);
    const QString& XLabelsSource() const { return labelsSource_; }
    TChartValueList& XValues() { return xValues_; }
    TChartValueList& YValues() { return yValues_; }

    // The points in drawing order: ascending X value, a null X first, ties in row order.
    const std::vector<TChartPoint>& Points() const;
    int Count() const { return static_cast<int>(Points().size()); }

    // The points are read again and the chart drawn again.
    void Changed();

protected:
    explicit TChartSeries(QObject* owner);

private:
    void ReadPoints() const;

    QPointer<TDBChart> chart_;
    bool marksVisible_ = true;
    QColor color_;
    bool colorEachPoint_ = false;
    THorizAxis horizAxis_ = THorizAxis::aBottomAxis;
    TDataSource* source_ = nullptr;
    std::unique_ptr<TListLink> link_;
    QString labelsSource_;
    TChartValueList xValues_;
    TChartValueList yValues_;
    mutable std::vector<TChartPoint> points_;
    mutable bool pointsRead_ = false;
};

// A pie: one slice per point, sized by its value.
class TPieSeries : public TChartSeries {
    Q_OBJECT
public:
    explicit TPieSeries(QObject* owner = nullptr) : TChartSeries(owner) {}
};

// Vertical bars, one per point, side by side in X order.
class TBarSeries : public TChartSeries {
    Q_OBJECT
public:
    explicit TBarSeries(QObject* owner = nullptr) : TChartSeries(owner) {}
};

// The pen of a line.
class TChartPen {
public:
    void SetWidth(int width);
    int Width() const { return width_; }

private:
    friend class TFastLineSeries;
    explicit TChartPen(TChartSeries* owner) : owner_(owner) {}
    TChartSeries* owner_;
    int width_ = 1;
};

// A line through the points in X order, in the series colour.
class TFastLineSeries : public TChartSeries {
    Q_OBJECT
public:
    explicit TFastLineSeries(QObject* owner = nullptr) : TChartSeries(owner), linePen_(this) {}
    TChartPen& LinePen() { return linePen_; }
    const TChartPen& LinePen() const { return linePen_; }

private:
    TChartPen linePen_;
};
