/*
 * The owning chart reads these values when it redraws. Font() starts as the chart widget's font
 * and FontColor() as blue.
 */
#pragma once
// The title of a data-bound chart: its lines and font.

#include <QColor>
#include <QFont>
#include <QStringList>

class TDBChart;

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
    // Only TDBChart builds a title, passing itself. The title is one of the chart's members, so
    // chart_ stays valid for as long as the title exists.
    explicit TChartTitle(TDBChart* chart);
    TDBChart* chart_;
    QStringList lines_;
    QFont font_;
    QColor color_;
};
