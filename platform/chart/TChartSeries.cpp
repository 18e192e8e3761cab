/*
 * Turns dataset rows into chart points, read lazily. Each property setter, and each list change
 * reported by the linked data source, calls Changed, which marks the points stale and tells the
 * parent chart. The next Points call then reads them again. ReadPoints takes the label, X and Y
 * columns named by the series, sorts the points by X with XBefore, then colours them.
 * SetParentChart keeps the chart's AddSeries and RemoveSeries in step.
 */
#include "TChartSeries.h"

#include "TDBChart.h"
#include "platform/controls/DBControls.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"

#include <algorithm>

namespace {

// The colours of points that each take their own, in drawing order (then again).
const QColor PointColors[] = {
    QColor(255, 0, 0),     QColor(0, 128, 0),   QColor(255, 255, 0), QColor(0, 0, 255),
    QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128), QColor(0, 0, 128),
    QColor(128, 0, 0),     QColor(0, 255, 0),   QColor(128, 128, 0), QColor(128, 0, 128),
    QColor(192, 192, 192), QColor(0, 255, 255), QColor(255, 128, 0), QColor(64, 0, 128),
};

// Drawing order of X values: Null first, numbers by value, other values by their text.
bool XBefore(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    // A null sorts first, and two nulls tie, so stable_sort keeps them in row order.
    if (aNull || bNull)
        return aNull && !bNull;
    bool aNumber = false;
    bool bNumber = false;
    const double aValue = a.toDouble(&aNumber);
    const double bValue = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return aValue < bValue;
    // Text that parses as a number counts as a number, so "10" sorts after "9". A number sorts
    // before non-numeric text.
    if (aNumber != bNumber)
        return aNumber;
    return a.toString() < b.toString();
}

}   // namespace

void TChartValueList::SetValueSource(const QString& field)
{
    source_ = field;
    owner_->Changed();
}

void TChartPen::SetWidth(int width)
{
    width_ = width;
    owner_->Changed();
}

TChartSeries::TChartSeries(QObject* owner)
    : QObject(owner), color_(Qt::red), link_(std::make_unique<TListLink>()), xValues_(this), yValues_(this)
{
    link_->OnListChange = [this] { Changed(); };
}

TChartSeries::~TChartSeries()
{
    // The callback is dropped first, so unlinking cannot call Changed on a series being destroyed.
    link_->OnListChange = nullptr;
    link_->SetDataSource(nullptr);
    SetParentChart(nullptr);
}

void TChartSeries::SetParentChart(TDBChart* chart)
{
    if (chart == chart_)
        return;
    if (chart_)
        chart_->RemoveSeries(this);
    chart_ = chart;
    if (chart_)
        chart_->AddSeries(this);
}

void TChartSeries::SetMarksVisible(bool visible)
{
    marksVisible_ = visible;
    Changed();
}

void TChartSeries::SetSeriesColor(const QColor& color)
{
    color_ = color;
    Changed();
}

void TChartSeries::SetColorEachPoint(bool on)
{
    colorEachPoint_ = on;
    Changed();
}

void TChartSeries::SetHorizAxis(THorizAxis axis)
{
    horizAxis_ = axis;
    Changed();
}

void TChartSeries::SetDataSource(TDataSet* dataSet)
{
    // The data source is created once as a child and reused for later datasets.
    if (!source_) {
        source_ = new TDataSource(this);
        link_->SetDataSource(source_);
    }
    source_->SetDataSet(dataSet);
    Changed();
}

TDataSet* TChartSeries::DataSource() const
{
    return source_ ? source_->DataSet() : nullptr;
}

void TChartSeries::SetXLabelsSource(const QString& field)
{
    labelsSource_ = field;
    Changed();
}

void TChartSeries::Changed()
{
    pointsRead_ = false;
    if (chart_)
        chart_->Changed();
}

const std::vector<TChartPoint>& TChartSeries::Points() const
{
    if (!pointsRead_)
        ReadPoints();
    return points_;
}

void TChartSeries::ReadPoints() const
{
    // Set first, so a missing or closed dataset leaves an empty list that is not reread on each
    // call.
    pointsRead_ = true;
    points_.clear();
    TDataSet* dataSet = DataSource();
    if (!dataSet || !dataSet->Active())
        return;
    // An empty or unknown column name gives nullptr, and that part keeps its default: an empty
    // label, or y 0.
    const TField* label = labelsSource_.isEmpty() ? nullptr : dataSet->FindField(labelsSource_);
    const TField* x = xValues_.ValueSource().isEmpty() ? nullptr : dataSet->FindField(xValues_.ValueSource());
    const TField* y = yValues_.ValueSource().isEmpty() ? nullptr : dataSet->FindField(yValues_.ValueSource());
    const int rows = dataSet->BufferRowCount();
    points_.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        TChartPoint point;
        if (label)
            point.label = TField::FormatValue(dataSet->BufferValue(row, label->Index()), label->DataType());
        // Without an X column the points stand in row order.
        point.x = x ? dataSet->BufferValue(row, x->Index()) : QVariant(row);
        if (y)
            point.y = dataSet->BufferValue(row, y->Index()).toDouble();
        points_.push_back(point);
    }
    std::stable_sort(points_.begin(), points_.end(),
                     [](const TChartPoint& a, const TChartPoint& b) { return XBefore(a.x, b.x); });
    const std::size_t colors = std::size(PointColors);
    for (std::size_t i = 0; i < points_.size(); ++i)
        points_[i].color = colorEachPoint_ ? PointColors[i % colors] : color_;
}
