#pragma once
// A chart fed by datasets through its series (pie, bar, fast line), drawn in 3D
// inside a Qt Charts scene: a multi-line title with its own font, a white
// background, a left and a bottom axis along the front of the plot with the
// grid on the white back wall behind it, and a legend at the right listing the
// points of the first series. Pies are tilted discs, bars blocks and lines
// ribbons, as deep as the chart (see TPieItem, TBarItem, TLineItem, TWallItem).
// The screen, the print and the saved BMP picture all render the same scene.

#include "TChartAxis.h"
#include "TChartLegend.h"
#include "TChartTitle.h"
#include "platform/controls/TControl.h"

#include <QPointF>
#include <QWidget>
#include <vector>

class TChartSeries;
class QImage;
class QPrinter;

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;
class TLegendItem;
class TTitleItem;
class TSeriesItem;
struct TChartPoint;

class TDBChart : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TDBChart(QWidget* parent = nullptr);
    ~TDBChart() override;

    void SetAxisVisible(bool visible);
    bool AxisVisible() const { return axisVisible_; }
    TChartAxis& LeftAxis() { return leftAxis_; }
    TChartAxis& BottomAxis() { return bottomAxis_; }
    TChartLegend& Legend() { return legend_; }
    TChartTitle& Title() { return title_; }

    // The series list, in drawing order. A series joins through its SetParentChart.
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries* Series(int index) const;
    // Empties the series list; the series themselves stay with their owners.
    void ClearSeriesList();

    // The legend's rows as drawn: the points of the first series.
    std::vector<TLegendRow> LegendRows() const;

    // Prints the chart on the printer, on one page in the printer's orientation,
    // scaled to the page keeping its proportions. Raises EPrinter when the
    // printer is missing or does not print.
    void PrintOn(QPrinter& printer);
    // Prints on the current printer in landscape, without a dialog; the printer's
    // orientation is restored afterwards, also when printing fails. The current
    // printer is the system's default one unless SetPrinter named another.
    void PrintLandscape();
    // The printer PrintLandscape uses (not owned); nullptr: the system's default printer.
    void SetPrinter(QPrinter* printer) { printer_ = printer; }
    // Writes the chart as shown, at its on-screen size on white, as a BMP file;
    // an existing file is replaced. Raises EInOutError when the file cannot be
    // written; a failed write leaves no file of that name behind.
    void SaveToBitmapFile(const QString& fileName);
    // The chart as shown, at its on-screen size, on white.
    QImage Picture();

    // Draws the chart again now (it otherwise does so before it is next painted).
    void Refresh();
    // The Qt chart as last drawn (tests read its series and axes).
    QChart* Chart() const;

private:
    friend class TChartSeries;
    friend class TChartAxis;
    friend class TChartLegend;
    friend class TChartTitle;
    void AddSeries(TChartSeries* series);
    void RemoveSeries(TChartSeries* series);
    void Changed();   // draw again once the current handler has returned
    void RebuildIfStale();
    void LayOutNow();
    // Draws the chart anew from its series, title, legend and axes.
    void Rebuild();
    void BuildTitleAndLegend();
    void BuildPie(const TChartSeries& series);
    // The bar and line steps also give the places of the points on the bottom axis.
    void BuildBars(const TChartSeries& series, QCategoryAxis& bottom, std::vector<double>& places);
    void BuildLine(const TChartSeries& series, QCategoryAxis& bottom, std::vector<double>& places);
    // The depth of a chart with axes (none for pies) and the margins that leave room for it.
    void SetDepth(bool axesUsed);
    void LabelBottomAxis(QCategoryAxis& bottom, const std::vector<TChartPoint>& points,
                         const std::vector<double>& places) const;
    // Adds the axes to the chart once; a Qt series (if any) is drawn along them.
    void AttachAxes(QAbstractSeries* series, QCategoryAxis* bottom, QValueAxis* left);
    void PlaceSeriesItems();
    // The walls and series repaint from a picture kept at the screen's resolution.
    void CacheSeriesItems(bool on);
    // Returns the values of the axis's ticks.
    std::vector<double> ScaleLeftAxis(QValueAxis& left) const;
    void PlaceLegend();
    void resizeEvent(QResizeEvent* event) override;

    QChartView* view_ = nullptr;
    TLegendItem* legendItem_ = nullptr;
    TTitleItem* titleItem_ = nullptr;
    // The walls and the series as drawn, made anew by each Rebuild.
    std::vector<TSeriesItem*> plotItems_;
    QPointF depth_;
    bool axisVisible_ = true;
    TChartAxis leftAxis_;
    TChartAxis bottomAxis_;
    TChartLegend legend_;
    TChartTitle title_;
    std::vector<TChartSeries*> series_;
    QPrinter* printer_ = nullptr;
    bool stale_ = false;
    bool rebuildQueued_ = false;
};
