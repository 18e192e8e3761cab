#include "TDBChart.h"

#include "TChartSeries.h"
#include "TBarItem.h"
#include "TLegendItem.h"
#include "TLineItem.h"
#include "TPieItem.h"
#include "TTitleItem.h"
#include "TWallItem.h"
#include "platform/Exceptions.h"
#include "platform/app/FileMessages.h"
#include "platform/app/PrintJob.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QImage>
#include <QImageWriter>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QValueAxis>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

// Layout, in pixels.
constexpr int LegendGap = 8;            // between the plot and the legend, and the legend and the edge
constexpr int AxisLabelMax = 90;        // longer axis labels are cut with an ellipsis
constexpr int AxisLabelMin = 40;        // labels are cut no shorter; fewer are shown instead
constexpr int LabelGap = 12;            // between two axis labels: the axis cuts labels closer than this
constexpr double BarWidth = 0.8;        // of the space of one category
constexpr int AxesRoom = 40;            // about what the axes' labels take from the plot
constexpr double Chart3DPercent = 15;   // the depth, in percent of the plot's room

// The chart's numbers: the decimal comma, no thousands separator, whatever the
// system's settings.
QLocale ChartLocale()
{
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// "##0.## %": up to two decimals, no trailing zeros.
QString PercentText(double percent)
{
    const double rounded = std::round(percent * 100.0) / 100.0;
    return ChartLocale().toString(rounded, 'f', QLocale::FloatingPointShortest) + QStringLiteral(" %");
}

QString ValueText(double value)
{
    return ChartLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

bool IsWhole(double value)
{
    return std::floor(value) == value;
}

// A step of 1, 2 or 5 times a power of ten that divides the range into about five parts.
double NiceStep(double range)
{
    if (range <= 0)
        return 1;
    const double rough = range / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

}   // namespace

// --- The chart -------------------------------------------------------------------

TDBChart::TDBChart(QWidget* parent)
    : TControl<QWidget>(parent), leftAxis_(this), bottomAxis_(this), legend_(this), title_(this)
{
    auto* chart = new QChart();
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundPen(Qt::NoPen);
    // The walls behind the plot are drawn with the series.
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->setVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setLocalizeNumbers(true);
    chart->setLocale(ChartLocale());
    view_ = new QChartView(chart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    // White to the edges, as the saved picture is.
    view_->setBackgroundBrush(Qt::white);
    view_->setGeometry(rect());
    legendItem_ = new TLegendItem(chart);
    legendItem_->setZValue(10);
    titleItem_ = new TTitleItem(chart);
    titleItem_->setZValue(10);
    // Pies and bars follow the plot area as the chart lays it out.
    connect(chart, &QChart::plotAreaChanged, this, [this] { PlaceSeriesItems(); });
    title_.font_ = font();
    Changed();
}

TDBChart::~TDBChart()
{
    // The chart goes with the widget's children, after this chart's members.
    view_->chart()->disconnect(this);
    // The series stay with their owners; they no longer have a chart.
    const std::vector<TChartSeries*> series = series_;
    for (TChartSeries* s : series)
        s->SetParentChart(nullptr);
}

void TDBChart::SetAxisVisible(bool visible)
{
    axisVisible_ = visible;
    Changed();
}

TChartSeries* TDBChart::Series(int index) const
{
    if (index < 0 || index >= SeriesCount())
        throw EListError(index);
    return series_[std::size_t(index)];
}

void TDBChart::ClearSeriesList()
{
    const std::vector<TChartSeries*> series = series_;
    for (TChartSeries* s : series)
        s->SetParentChart(nullptr);
}

void TDBChart::AddSeries(TChartSeries* series)
{
    series_.push_back(series);
    Changed();
}

void TDBChart::RemoveSeries(TChartSeries* series)
{
    series_.erase(std::remove(series_.begin(), series_.end(), series), series_.end());
    Changed();
}

QChart* TDBChart::Chart() const
{
    return view_->chart();
}

void TDBChart::Changed()
{
    stale_ = true;
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { RebuildIfStale(); }, Qt::QueuedConnection);
}

void TDBChart::Refresh()
{
    stale_ = true;
    RebuildIfStale();
}

void TDBChart::RebuildIfStale()
{
    rebuildQueued_ = false;
    if (!stale_)
        return;
    stale_ = false;
    Rebuild();
}

std::vector<TLegendRow> TDBChart::LegendRows() const
{
    std::vector<TLegendRow> rows;
    if (series_.empty())
        return rows;
    const std::vector<TChartPoint>& points = series_.front()->Points();
    double total = 0;
    for (const TChartPoint& point : points)
        total += std::fabs(point.y);
    rows.reserve(points.size());
    for (const TChartPoint& point : points) {
        TLegendRow row;
        row.color = point.color;
        row.text = point.label;
        const double percent = total > 0 ? std::fabs(point.y) * 100.0 / total : 0.0;
        switch (legend_.TextStyle()) {
        case TLegendTextStyle::ltsPlain: break;
        case TLegendTextStyle::ltsLeftValue:
        case TLegendTextStyle::ltsRightValue: row.value = ValueText(point.y); break;
        case TLegendTextStyle::ltsLeftPercent:
        case TLegendTextStyle::ltsRightPercent: row.value = PercentText(percent); break;
        case TLegendTextStyle::ltsXValue: row.value = point.x.toString(); break;
        }
        if (legend_.TextStyle() == TLegendTextStyle::ltsLeftValue
            || legend_.TextStyle() == TLegendTextStyle::ltsLeftPercent)
            std::swap(row.text, row.value);
        rows.push_back(row);
    }
    return rows;
}

void TDBChart::Rebuild()
{
    QChart* chart = view_->chart();
    // What the last drawing showed goes first: nothing of it is painted again.
    for (TSeriesItem* item : plotItems_)
        delete item;
    plotItems_.clear();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // The axis's labels stay in the scene until the event loop deletes them: hidden
        // first, a picture or print taken before then does not show them.
        axis->setVisible(false);
        chart->removeAxis(axis);
        delete axis;
    }
    BuildTitleAndLegend();

    // The axes serve every series but the pies: the bottom one labelled at the
    // points' places, the left one from its minimum.
    auto* bottom = new QCategoryAxis();
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setGridLineVisible(false);
    auto* left = new QValueAxis();
    // The grid stands on the walls.
    left->setGridLineVisible(false);
    const bool axesUsed = std::any_of(series_.begin(), series_.end(), [](const TChartSeries* series) {
        return !qobject_cast<const TPieSeries*>(series);
    });
    SetDepth(axesUsed);
    TWallItem* walls = nullptr;
    if (axesUsed) {
        walls = new TWallItem(chart);
        walls->setZValue(1);
        plotItems_.push_back(walls);
    }
    for (TChartSeries* series : series_) {
        if (qobject_cast<TPieSeries*>(series)) {
            BuildPie(*series);
            continue;
        }
        std::vector<double> places;
        if (qobject_cast<TBarSeries*>(series))
            BuildBars(*series, *bottom, places);
        else
            BuildLine(*series, *bottom, places);
        // The chart draws its axes along a series: this one has no points.
        auto* carrier = new QLineSeries();
        chart->addSeries(carrier);
        LabelBottomAxis(*bottom, series->Points(), places);
        AttachAxes(carrier, bottom, left);
    }

    if (axesUsed) {
        const std::vector<double> grid = ScaleLeftAxis(*left);
        bottom->setVisible(axisVisible_);
        left->setVisible(axisVisible_);
        walls->SetWalls(Qt::white, grid);
        const TSeriesItem::Range range{
            .xLow = bottom->min(), .xHigh = bottom->max(), .yLow = left->min(), .yHigh = left->max()};
        for (TSeriesItem* item : plotItems_)
            item->SetRange(range);
    } else {
        delete bottom;
        delete left;
    }
    PlaceSeriesItems();
}

void TDBChart::BuildTitleAndLegend()
{
    // The title, one line under the other, and the legend at the right of the plot.
    titleItem_->SetText(title_.Text(), title_.Font(), title_.FontColor(), width());
    std::vector<TLegendRow> rows;
    if (legend_.Visible())
        rows = LegendRows();
    legendItem_->SetRows(std::move(rows), font());
    PlaceLegend();
}

// The depth of the walls, bars and lines: 15% of the room left for the plot,
// receding up and to the right at 45 degrees; the chart's margins leave room for
// it above and at the right of the front face. Pies have a depth of their own.
void TDBChart::SetDepth(bool axesUsed)
{
    const int legendWidth = legendItem_->Width();
    const int right = legendWidth > 0 ? legendWidth + 2 * LegendGap : 4;
    const int top = titleItem_->Height() + 4;
    depth_ = QPointF();
    if (axesUsed) {
        const double room = std::min(width() - right - 4 - AxesRoom, height() - top - 4 - AxesRoom);
        const double along = Chart3DPercent / 100.0 * std::max(0.0, room) * std::sqrt(0.5);
        depth_ = QPointF(std::round(along), -std::round(along));
    }
    view_->chart()->setMargins(QMargins(4, top + int(-depth_.y()), right + int(depth_.x()), 4));
}

// The pies, bars and lines are drawn by items of their own: a Qt series makes two text
// items and a legend marker for every slice or bar, which thousands of groups cannot afford.
void TDBChart::BuildPie(const TChartSeries& series)
{
    std::vector<TPieItem::Slice> slices;
    slices.reserve(series.Points().size());
    for (const TChartPoint& point : series.Points())
        slices.push_back({std::max(0.0, point.y), point.color, point.label});
    auto* pie = new TPieItem(view_->chart());
    pie->setZValue(5);
    pie->SetSlices(std::move(slices), series.MarksVisible());
    plotItems_.push_back(pie);
}

void TDBChart::BuildBars(const TChartSeries& series, QCategoryAxis& bottom, std::vector<double>& places)
{
    const std::vector<TChartPoint>& points = series.Points();
    const int count = static_cast<int>(points.size());
    places.reserve(points.size());
    std::vector<TBarItem::Bar> bars;
    bars.reserve(points.size());
    if (series.ColorEachPoint()) {
        // All the bars side by side in one category, each in its own colour.
        const double width = BarWidth / count;
        for (int i = 0; i < count; ++i) {
            const double left = -BarWidth / 2 + i * width;
            bars.push_back({left, left + width, points[std::size_t(i)].y, points[std::size_t(i)].color});
            places.push_back(left + width / 2);
        }
        bottom.setRange(-0.5, 0.5);
    } else {
        // One bar in each category, all in the series colour.
        for (int i = 0; i < count; ++i) {
            bars.push_back({i - BarWidth / 2, i + BarWidth / 2, points[std::size_t(i)].y, series.SeriesColor()});
            places.push_back(i);
        }
        bottom.setRange(-0.5, std::max(0, count - 1) + 0.5);
    }
    auto* item = new TBarItem(view_->chart());
    item->setZValue(5);
    item->SetBars(std::move(bars), series.MarksVisible());
    plotItems_.push_back(item);
}

void TDBChart::BuildLine(const TChartSeries& series, QCategoryAxis& bottom, std::vector<double>& places)
{
    const std::vector<TChartPoint>& points = series.Points();
    const int count = static_cast<int>(points.size());
    places.reserve(points.size());
    std::vector<QPointF> xy;
    xy.reserve(points.size());
    for (int i = 0; i < count; ++i) {
        xy.emplace_back(i, points[std::size_t(i)].y);
        places.push_back(i);
    }
    const auto* fast = qobject_cast<const TFastLineSeries*>(&series);
    auto* item = new TLineItem(view_->chart());
    item->setZValue(5);
    item->SetPoints(std::move(xy), series.SeriesColor(), fast ? fast->LinePen().Width() : 1);
    plotItems_.push_back(item);
    bottom.setRange(-0.5, std::max(0, count - 1) + 0.5);
}

// Labels at the given places, every so many when they would not fit side by side.
void TDBChart::LabelBottomAxis(QCategoryAxis& bottom, const std::vector<TChartPoint>& points,
                               const std::vector<double>& places) const
{
    if (bottomAxis_.LabelStyle() == TAxisLabelStyle::talNone || points.empty())
        return;
    const QFontMetrics labelMetrics(bottom.labelsFont());
    // The plot's width: the chart less the legend and the left axis.
    const int plotWidth = std::max(50, width() - legendItem_->Width() - 2 * LegendGap - 60 - int(depth_.x()));
    const double span = places.size() > 1 ? (places.back() - places.front()) : 1.0;
    const double range = bottom.max() - bottom.min();
    const double pixelsApart = places.size() > 1 ? plotWidth * (span / double(places.size() - 1)) / range : plotWidth;
    // Labels are cut to the room between two points, within limits.
    const int room = std::clamp(int(pixelsApart) - 6, AxisLabelMin, AxisLabelMax);
    int widest = 1;
    std::vector<QString> texts;
    texts.reserve(points.size());
    for (const TChartPoint& point : points) {
        const bool asValue = bottomAxis_.LabelStyle() == TAxisLabelStyle::talValue;
        const QString text = asValue ? point.x.toString() : point.label;
        texts.push_back(labelMetrics.elidedText(text, Qt::ElideRight, room));
        widest = std::max(widest, labelMetrics.horizontalAdvance(texts.back()) + LabelGap);
    }
    const std::size_t every = std::max<std::size_t>(1, std::size_t(std::ceil(widest / std::max(1e-6, pixelsApart))));
    for (std::size_t i = 0; i < points.size(); i += every) {
        // The axis takes each label once: equal texts are told apart by invisible marks.
        QString text = texts[i];
        while (bottom.categoriesLabels().contains(text))
            text += QChar(0x200B);
        bottom.append(text, places[i]);
    }
}

// The axes join the chart with the first series that uses them.
void TDBChart::AttachAxes(QAbstractSeries* series, QCategoryAxis* bottom, QValueAxis* left)
{
    QChart* chart = view_->chart();
    if (!chart->axes().contains(bottom)) {
        chart->addAxis(bottom, Qt::AlignBottom);
        chart->addAxis(left, Qt::AlignLeft);
    }
    if (series) {
        series->attachAxis(bottom);
        series->attachAxis(left);
    }
}

void TDBChart::CacheSeriesItems(bool on)
{
    for (TSeriesItem* item : plotItems_)
        item->setCacheMode(on ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
}

void TDBChart::PlaceSeriesItems()
{
    const QRectF area = view_->chart()->plotArea();
    for (TSeriesItem* item : plotItems_) {
        item->SetPlotArea(area);
        item->SetDepth(depth_);
    }
}

// From the minimum (or the lowest point) to above the highest point, in steps
// of 1, 2 or 5 times a power of ten; whole numbers (counts) in whole steps.
std::vector<double> TDBChart::ScaleLeftAxis(QValueAxis& left) const
{
    double low = 0;
    double high = 0;
    bool anyPoint = false;
    bool whole = true;
    for (const TChartSeries* series : series_) {
        for (const TChartPoint& point : series->Points()) {
            low = anyPoint ? std::min(low, point.y) : point.y;
            high = anyPoint ? std::max(high, point.y) : point.y;
            anyPoint = true;
            whole = whole && IsWhole(point.y);
        }
    }
    const double minimum = leftAxis_.AutomaticMinimum() ? (anyPoint ? low : 0.0) : leftAxis_.Minimum();
    whole = whole && IsWhole(minimum);
    double step = NiceStep(std::max(high, minimum + 1) - minimum);
    if (whole)
        step = std::max(1.0, step);
    const double maximum = minimum + step * std::ceil((std::max(high, minimum + 1) - minimum) / step);
    left.setRange(minimum, maximum);
    left.setTickType(QValueAxis::TicksDynamic);
    left.setTickAnchor(minimum);
    left.setTickInterval(step);
    // The chart writes the labels with its locale's decimal comma.
    left.setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    std::vector<double> ticks;
    const int steps = int(std::lround((maximum - minimum) / step));
    for (int i = 0; i <= steps; ++i)
        ticks.push_back(minimum + i * step);
    return ticks;
}

void TDBChart::PlaceLegend()
{
    // Below the title, at the right edge.
    const int top = titleItem_->Height() + LegendGap;
    legendItem_->SetMaxHeight(height() - top - LegendGap);
    legendItem_->setPos(width() - legendItem_->Width() - LegendGap, top);
}

void TDBChart::resizeEvent(QResizeEvent* event)
{
    TControl<QWidget>::resizeEvent(event);
    view_->setGeometry(rect());
    titleItem_->SetText(title_.Text(), title_.Font(), title_.FontColor(), width());
    PlaceLegend();
    // The depth follows the chart's size.
    Changed();
}

void TDBChart::LayOutNow()
{
    RebuildIfStale();
    // The scene as laid out for the widget's size now, not once the event loop has run:
    // also when the widget has never been shown.
    QChart* chart = view_->chart();
    chart->resize(size());
    view_->scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size())));
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    if (chart->layout())
        chart->layout()->activate();
    PlaceLegend();
}

QImage TDBChart::Picture()
{
    LayOutNow();
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Drawn as the screen draws it: smoothed as the view smooths.
    painter.setRenderHints(view_->renderHints());
    view_->scene()->render(&painter, QRectF(picture.rect()), QRectF(QPointF(0, 0), QSizeF(size())));
    painter.end();
    return picture;
}

void TDBChart::SaveToBitmapFile(const QString& fileName)
{
    const auto fail = [&fileName](const QString& cause) {
        return EInOutError(QStringLiteral("Impossibile salvare il grafico nel file '%1': %2").arg(fileName, cause));
    };
    const auto failed = [&](int writeErrno) { return fail(FileErrorCause(fileName, writeErrno, TFileUse::Write)); };
    QByteArray bitmap;
    {
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        if (!writer.write(Picture()))
            throw fail(QStringLiteral("l'immagine del grafico non può essere composta"));
    }
    // A regular file is written under a temporary name and renamed when complete:
    // a failed write leaves neither a partial file nor a damaged earlier one. Any
    // other existing file (a device, a pipe) is written as it is, never replaced.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(fileName);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly))
            throw failed(errno);
        errno = 0;
        if (file.write(bitmap) != bitmap.size() || !file.flush())
            throw failed(errno);
        return;
    }
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw failed(errno);
    errno = 0;
    if (file.write(bitmap) != bitmap.size() || !file.flush()) {
        const EInOutError error = failed(errno);
        file.cancelWriting();
        throw error;
    }
    errno = 0;
    if (!file.commit())
        throw failed(errno);
}

void TDBChart::PrintOn(QPrinter& printer)
{
    LayOutNow();
    TPrintJob job(printer, QStringLiteral("Impossibile stampare il grafico"));
    QPainter& painter = job.Painter();
    const QRectF page = painter.viewport();
    // Drawn at the printer's resolution, not through the screen's kept pictures.
    CacheSeriesItems(false);
    view_->scene()->render(&painter, page, QRectF(QPointF(0, 0), QSizeF(size())), Qt::KeepAspectRatio);
    CacheSeriesItems(true);
    job.Finish();
}

void TDBChart::PrintLandscape()
{
    std::unique_ptr<QPrinter> systemPrinter;
    QPrinter* printer = printer_;
    if (!printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw EPrinter(QStringLiteral("Nessuna stampante installata: impossibile stampare il grafico."));
        systemPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer = systemPrinter.get();
    }
    const QPageLayout::Orientation orientation = printer->pageLayout().orientation();
    printer->setPageOrientation(QPageLayout::Landscape);
    try {
        PrintOn(*printer);
    } catch (...) {
        printer->setPageOrientation(orientation);
        throw;
    }
    printer->setPageOrientation(orientation);
}
