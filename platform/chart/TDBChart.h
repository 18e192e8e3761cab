#pragma once
// A chart fed by datasets through its series (pie, bar, fast line), drawn with
// Qt Charts: a multi-line title with its own font, a white background and back
// wall, a left and a bottom axis, and a legend at the right listing the points
// of the first series. It prints on the current printer and saves itself as a
// BMP picture of its on-screen size.

#include "platform/controls/TControl.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <vector>

class TChartSeries;
class QImage;
class QPrinter;

class QChart;
class QChartView;

enum class TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };
enum class TLegendTextStyle { ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue };

class TDBChart;

// An axis: its labels and, once set, its lowest value.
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

// The title: its lines and font.
class TChartTitle {
public:
    void Clear();
    void Add(const QString& line);
    void SetText(const QStringList& lines);
    const QStringList& Text() const { return lines_; }
    void SetFont(const QFont& font);
    const QFont& Font() const { return font_; }
    void SetFontColor(const QColor& color);
    const QColor& FontColor() const { return color_; }

private:
    friend class TDBChart;
    explicit TChartTitle(TDBChart* chart);
    TDBChart* chart_;
    QStringList lines_;
    QFont font_;
    QColor color_;
};

// One row of the legend: colour box, text and (by the text style) a value column.
struct TLegendRow {
    QColor color;
    QString text;
    QString value;   // "25 %" for a percentage style; empty for ltsPlain
};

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
    void Changed();          // draw again once the current handler has returned
    void RebuildIfStale();
    void LayOutNow();
    void Rebuild();
    void PlaceLegend();
    void resizeEvent(QResizeEvent* event) override;

    QChartView* view_ = nullptr;
    class TLegendItem* legendItem_ = nullptr;
    class TTitleItem* titleItem_ = nullptr;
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
