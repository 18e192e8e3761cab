/*
 * Fills a report with one fixed, printable blank form: the page setup and band heights first, then
 * a title and double rule in the header band, then three sections in the detail band, namely the
 * main data, a seven-day groundbait table and six catch blocks. A single FormBuilder is passed
 * through every section, so its counters number the labels, lines and shapes in one continuous run
 * across both bands. Each printed item is a Cell, either a caption or a run of underscores to
 * write on. Each catch block reuses the same three rows, shifted right and pulled back so that no
 * cell ends past its rectangle.
 */
#include "sessions/U_ModuloUscita.h"

#include "platform/report/TppBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"

#include <QColor>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Navy colours the title and the headings; Silver and DarkGrey alternate as the fills of the catch
// blocks.
const QColor Navy(0, 0, 128);
const QColor Black(0, 0, 0);
const QColor Silver(192, 192, 192);
const QColor DarkGrey(153, 153, 153);

// The rows of a catch block stand this far apart, as the groundbait days do.
constexpr double RowPitch = 6.35;

// The rectangles behind the catch blocks: from 2.1 mm, 194.5 mm wide.
constexpr double BlockLeft = 2.1;
// The rectangles therefore end at 2.1 + 194.5 = 196.6 mm, the edge that Catches pulls shifted
// cells back to.
constexpr double BlockWidth = 194.5;

// A printed text: a caption, or a blank to write on (a run of underscores).
struct Cell {
    QString text;
    // Put reads this flag: a blank is drawn 4.5 mm tall in regular weight, a caption 4.8 mm tall
    // in bold.
    bool blank;
    double left;
    double width;
};

// Captions are read as UTF-8 so that accented text such as "Profondità" prints as written.
Cell C(const char* caption, double left, double width)
{
    return {QString::fromUtf8(caption), false, left, width};
}

Cell B(int underscores, double left, double width)
{
    // The underscore count and the label width are set apart: B(12, 16.9, 25.9) gives twelve
    // underscores in a 25.9 mm label.
    return {QString(underscores, u'_'), true, left, width};
}

// Creates the form's objects, named by kind and number in creation order.
class FormBuilder {
public:
    TppLabel* Label(TppBand* band, const QString& text, double left, double top, double width, double height,
                    double points, bool bold, const QColor& color)
    {
        auto* label = new TppLabel(band);
        // The counter is raised before use, so the first label of a builder is ppLabel1; names are
        // unique only within one builder.
        label->SetName(QStringLiteral("ppLabel%1").arg(++labels_));
        label->SetCaption(text);
        label->SetFont(QStringLiteral("Arial"), points, bold);
        label->SetFontColor(color);
        label->SetTransparent(true);
        label->SetBounds(left, top, width, height);
        return label;
    }

    void Title(TppBand* band, const char* text, double left, double top, double width)
    {
        // A title is 5.8 mm tall at 14 points, a heading 5.0 mm at 12 points, both bold and navy.
        Label(band, QString::fromUtf8(text), left, top, width, 5.8, 14, true, Navy);
    }

    void Heading(TppBand* band, const char* text, double left, double top, double width)
    {
        Label(band, QString::fromUtf8(text), left, top, width, 5.0, 12, true, Navy);
    }

    // Captions are bold, blanks regular, both Arial 11 in black.
    void Cells(TppBand* band, double top, std::initializer_list<Cell> cells)
    {
        // Each cell keeps its own left; Put takes the left as a separate argument so that Catches
        // can pass a shifted one.
        for (const Cell& cell : cells)
            Put(band, cell, cell.left, top);
    }

    void Put(TppBand* band, const Cell& cell, double left, double top)
    {
        Label(band, cell.text, left, top, cell.width, cell.blank ? 4.5 : 4.8, 11, !cell.blank, Black);
    }

    // A double rule from the left margin, 1.1 mm into the right margin.
    void DoubleRule(TppBand* band, double top)
    {
        auto* line = new TppLine(band);
        line->SetName(QStringLiteral("ppLine%1").arg(++lines_));
        line->SetStyle(TppLineStyle::lsDouble);
        line->SetWeight(0.75);
        // A4 is 210 mm wide, which leaves 210 − 2 × 6.35 = 197.3 mm between the margins; a width
        // of 198.4 reaches 1.1 mm past it.
        line->SetBounds(0, top, 198.4, 4.0);
    }

    void Rectangle(TppBand* band, double top, double height, const QColor& fill)
    {
        auto* shape = new TppShape(band);
        shape->SetName(QStringLiteral("ppShape%1").arg(++shapes_));
        shape->SetBrushColor(fill);
        shape->SetBounds(BlockLeft, top, BlockWidth, height);
    }

private:
    int labels_ = 0;
    int lines_ = 0;
    int shapes_ = 0;
};

void PageSetup(TppReport& report)
{
    report.SetPaper(QPageSize::A4);
    report.SetOrientation(QPageLayout::Portrait);
    report.SetMargins(QMarginsF(6.35, 6.35, 6.35, 6.35));
    report.SetPrinterName(QStringLiteral("Default"));
    report.SetBinName(QStringLiteral("Default"));
    report.SetDocumentName(QStringLiteral("Report"));
    report.SetUnits(TppUnitType::utMillimeters);
    report.SetDeviceType(TppDeviceType::dtScreen);
    // Header 12.4 mm plus detail 259.8 mm gives 272.2 mm, which fits within the 297 − 12.7 = 284.3
    // mm between the top and bottom margins.
    report.HeaderBand()->SetHeight(12.4);
    report.DetailBand()->SetHeight(259.8);
    report.FooterBand()->SetHeight(0);
}

void Header(FormBuilder& form, TppBand* band)
{
    form.Title(band, "Report uscita -- Vorlenta", 60.3, 2.1, 57.3);
    // At 8.7 mm, with a height of 4.0, the rule ends at 12.7 mm.
    form.DoubleRule(band, 8.7);
}

// The session's main data; the notes and the anglers get four lines each.
void MainData(FormBuilder& form, TppBand* band)
{
    form.Heading(band, "Dati principali", 4.2, 0.3, 28.3);
    // The first four rows are about 8.5 mm apart. The three extra note lines after them follow at
    // RowPitch: 34.7 + 6.35 ≈ 41.0.
    form.Cells(band, 9.3,
               {C("Tipo uscita:", 4.2, 22.0), B(22, 29.6, 47.6), C("Data da:", 93.1, 15.3), B(12, 110.1, 25.9),
                C("a:", 139.7, 3.4), B(12, 143.9, 25.9)});
    form.Cells(
        band, 17.7,
        {C("Specchio d'acqua:", 4.2, 34.1), B(22, 40.2, 47.6), C("Fase lunare:", 93.1, 23.0), B(22, 118.5, 47.6)});
    form.Cells(band, 26.2,
               {C("Temp. esterna:", 4.2, 27.8), B(4, 33.9, 8.7), C("°C", 44.5, 4.2), C("Temp. acqua:", 52.9, 25.1),
                B(4, 80.4, 8.7), C("°C", 91.0, 4.2), C("Rilevata a:", 103.7, 19.6), B(4, 124.9, 8.7),
                C("metri di profondità", 135.5, 34.4)});
    form.Cells(band, 34.7, {C("Note:", 4.2, 10.1), B(45, 16.9, 97.1), C("Carpisti:", 122.8, 15.9), B(23, 141.8, 49.7)});
    // These lines repeat only the two blanks, at the same lefts as those of the "Note:" row, so
    // each column has four lines to write on.
    for (double top : {41.0, 47.4, 53.7})
        form.Cells(band, top, {B(45, 16.9, 97.1), B(23, 141.8, 49.7)});
    form.DoubleRule(band, 60.1);
}

// Three groundbait types with their kilograms for each of seven days.
void Groundbait(FormBuilder& form, TppBand* band)
{
    form.Heading(band, "Pasturazione:", 4.2, 62.2, 28.0);
    form.Cells(band, 68.5,
               {C("Pasturazione 1:", 25.4, 28.8), C("Kg.:", 59.3, 7.7), C("Pasturazione 2:", 76.2, 28.8),
                C("Kg.:", 110.1, 7.7), C("Pasturazione 3:", 127.0, 28.8), C("Kg.:", 160.9, 7.7)});
    // The seven day rows step by RowPitch, rounded to 0.1 mm: 74.9, 81.25 → 81.2, 87.6 and so on.
    const double tops[] = {74.9, 81.2, 87.6, 93.9, 100.3, 106.6, 113.0};
    for (int day = 1; day <= 7; ++day) {
        // The caption varies with the day, so it is built here rather than with C: day 3 gives
        // "Giorno 3:".
        const Cell caption{.text = QStringLiteral("Giorno %1:").arg(day), .blank = false, .left = 4.2, .width = 17.5};
        form.Cells(band, tops[day - 1],
                   {caption, B(13, 25.7, 28.0), B(5, 57.9, 10.8), B(13, 76.2, 28.0), B(5, 108.5, 10.8),
                    B(13, 127.0, 28.0), B(5, 159.3, 10.8)});
    }
    // The last day row starts at 113.0, and the rule at 121.4 closes the section before the
    // "Prede:" heading at 123.6.
    form.DoubleRule(band, 121.4);
}

// A catch block: its rectangle, then its three rows on it, shifted to the right;
// a blank that the shift would carry past the rectangle ends at its right edge.
struct CatchBlock {
    double rectangleTop;
    double rectangleHeight;
    QColor fill;
    double firstRowTop;
    double shift;
};

void Catches(FormBuilder& form, TppBand* band)
{
    form.Heading(band, "Prede:", 4.2, 123.6, 13.5);
    const std::vector<Cell> rows[] = {
        {C("Data:", 4.2, 9.7), B(12, 16.9, 25.9), C("Ora:", 48.7, 7.9), B(6, 59.3, 13.0), C("Tipo:", 78.3, 9.5),
         B(12, 91.0, 25.9), C("Peso:", 122.8, 10.6), B(5, 135.5, 10.8), C("Carpista:", 150.3, 16.9),
         B(12, 169.3, 25.9)},
        {C("Esca:", 4.2, 10.4), B(12, 16.9, 25.9), C("Innesco:", 48.7, 16.0), B(12, 66.7, 25.9),
         C("Montatura:", 97.6, 20.1), B(12, 120.7, 25.9), C("Profondità:", 156.6, 20.9), B(6, 182.0, 13.0)},
        {C("Condizioni meteo:", 4.2, 33.8), B(12, 42.3, 25.9), C("Tipo vento:", 74.1, 20.9), B(12, 97.4, 25.9),
         C("Forza vento:", 129.1, 23.0), B(12, 156.6, 25.9)},
    };
    // The rows of each block start 1.3 to 2.1 mm below its rectangle's top. In block 1 the rows
    // sit at 132.0, 138.35 and 144.7, and the last ends at 149.5, inside 129.9 + 21.2 = 151.1.
    const CatchBlock blocks[] = {
        {.rectangleTop = 129.9, .rectangleHeight = 21.2, .fill = Silver, .firstRowTop = 132.0, .shift = 0},
        {.rectangleTop = 151.9, .rectangleHeight = 20.4, .fill = DarkGrey, .firstRowTop = 153.2, .shift = 0},
        {.rectangleTop = 173.0, .rectangleHeight = 21.2, .fill = Silver, .firstRowTop = 174.4, .shift = 0},
        {.rectangleTop = 195.0, .rectangleHeight = 20.4, .fill = DarkGrey, .firstRowTop = 196.3, .shift = 1.1},
        {.rectangleTop = 216.2, .rectangleHeight = 21.2, .fill = Silver, .firstRowTop = 217.5, .shift = 1.1},
        {.rectangleTop = 238.1, .rectangleHeight = 20.4, .fill = DarkGrey, .firstRowTop = 239.4, .shift = 2.1},
    };
    for (const CatchBlock& block : blocks) {
        // The rectangle is created before its labels, so the labels are drawn over its fill.
        form.Rectangle(band, block.rectangleTop, block.rectangleHeight, block.fill);
        double top = block.firstRowTop;
        for (const std::vector<Cell>& row : rows) {
            for (const Cell& cell : row)
                form.Put(band, cell, std::min(cell.left + block.shift, BlockLeft + BlockWidth - cell.width), top);
            top += RowPitch;
        }
    }
}

}   // namespace

void LayoutModuloUscita(TppReport& report)
{
    // The band heights are set before any object is placed on the bands.
    PageSetup(report);
    // One builder for every section keeps the object names from repeating between the header and
    // the detail band.
    FormBuilder form;
    Header(form, report.HeaderBand());
    TppBand* detail = report.DetailBand();
    MainData(form, detail);
    Groundbait(form, detail);
    Catches(form, detail);
}
