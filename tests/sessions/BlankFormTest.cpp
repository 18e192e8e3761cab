// The blank outing form: its page, its objects by kind, their texts, places and
// order, and the printed page read back from a PDF (text and picture).

#include "platform/report/TppBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"
#include "sessions/U_ModuloUscita.h"
#include "tests/support/PrintedPdf.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <map>
#include <vector>

namespace {

// Tests the outing form that LayoutModuloUscita builds into a report: page setup and band heights,
// labels sorted into kinds, counts, texts, positions in millimetres, and drawing order, then the
// printed PDF read back as text and as a picture. KindOf sorts labels by point size, boldness,
// colour and whether the caption is all underscores. All collects objects of one class from the
// header, detail and footer bands in that order, and most index-based checks rely on that order.
// OnPaper moves each box onto the paper. PrintToPdf writes into the fixture's temporary directory,
// so each test gets its own file.
constexpr double Margin = 6.35;
// Just over half of 0.1 mm, so a value rounded to 0.1 mm still passes when floating-point error
// brings it to exactly 0.05 off.
constexpr double Tolerance = 0.051;   // positions are given to 0.1 mm

enum class Kind { Title, Heading, Caption, Blank, Other };

// The checks compare sizes exactly. Example: an 11 pt bold black "Data:" is a Caption, and an 11
// pt plain black "____" is a Blank. Any other mix, such as a 12 pt bold black label, is Other.
Kind KindOf(const TppLabel& label)
{
    const QFont& font = label.Font();
    const bool navy = label.FontColor() == QColor(0, 0, 128);
    const bool black = label.FontColor() == QColor(0, 0, 0);
    // An empty caption never counts as underscores, so an empty 11 pt plain black label falls
    // through to Other.
    const bool underscores = !label.Caption().isEmpty() && label.Caption().count(u'_') == label.Caption().size();
    if (font.pointSizeF() == 14 && font.bold() && navy)
        return Kind::Title;
    if (font.pointSizeF() == 12 && font.bold() && navy)
        return Kind::Heading;
    if (font.pointSizeF() == 11 && font.bold() && black && !underscores)
        return Kind::Caption;
    if (font.pointSizeF() == 11 && !font.bold() && black && underscores)
        return Kind::Blank;
    return Kind::Other;
}

// An object with its box on the paper, in millimetres from the paper's corner.
struct Placed {
    TppComponent* object;
    // Millimetres from the paper's top-left corner, so it can be compared directly with the 210 x
    // 297 sheet and its margins.
    QRectF onPaper;
};

class BlankFormTest : public ::testing::Test {
protected:
    BlankFormTest() { LayoutModuloUscita(report); }

    template <class T>
    std::vector<T*> All() const
    {
        std::vector<T*> found;
        // The result follows the bands' object order, which is also drawing order. Tests that
        // index shapes[b] or Named(...)[b] rely on the b-th occurrence belonging to block b.
        for (TppBand* band : {static_cast<TppBand*>(report.HeaderBand()), static_cast<TppBand*>(report.DetailBand()),
                              static_cast<TppBand*>(report.FooterBand())})
            for (TppComponent* object : band->Objects())
                if (auto* t = qobject_cast<T*>(object))
                    found.push_back(t);
        return found;
    }

    std::vector<Placed> OnPaper() const
    {
        std::vector<Placed> placed;
        // Each box is moved right by the left margin and down by the band's top as PageBands gives
        // it.
        for (const TppPlacedBand& band : report.PageBands())
            for (TppComponent* object : band.band->Objects())
                placed.push_back({object, object->Box().translated(Margin, band.top)});
        return placed;
    }

    std::vector<TppLabel*> Labels(Kind kind) const
    {
        std::vector<TppLabel*> labels;
        for (TppLabel* label : All<TppLabel>())
            if (KindOf(*label) == kind)
                labels.push_back(label);
        return labels;
    }

    // The detail band's labels with this text, top to bottom.
    std::vector<TppLabel*> Named(const QString& text) const
    {
        std::vector<TppLabel*> labels;
        // Only the detail band is searched, so the header's title and rule never match.
        for (TppLabel* label : All<TppLabel>())
            if (label->Caption() == text && label->parent() == report.DetailBand())
                labels.push_back(label);
        return labels;
    }

    QString PrintToPdf()
    {
        const QString pdf = dir.filePath(QStringLiteral("modulo.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        report.SetUpPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // HighResolution gives the PDF fine glyph and line placement for the text and picture
        // checks that read it back.
        report.PrintTo(printer);
        return pdf;
    }

    TppReport report;
    QTemporaryDir dir;
};

TEST_F(BlankFormTest, PageSetupAndBands)
{
    EXPECT_EQ(report.Paper(), QPageSize::A4);
    EXPECT_EQ(report.PaperSizeMm(), QSizeF(210, 297));
    EXPECT_EQ(report.Orientation(), QPageLayout::Portrait);
    EXPECT_EQ(report.Margins(), QMarginsF(Margin, Margin, Margin, Margin));
    EXPECT_EQ(report.PrinterName(), "Default");
    EXPECT_EQ(report.BinName(), "Default");
    EXPECT_EQ(report.DocumentName(), "Report");
    EXPECT_EQ(report.Units(), TppUnitType::utMillimeters);
    EXPECT_EQ(report.DeviceType(), TppDeviceType::dtScreen);
    EXPECT_EQ(report.HeaderBand()->objectName(), "ppHeaderBand1");
    // Header 12.4 plus detail 259.8 is 272.2 mm. Adding the two 6.35 mm margins gives 284.9, which
    // fits on the 297 mm A4 page.
    EXPECT_DOUBLE_EQ(report.HeaderBand()->Height(), 12.4);
    EXPECT_EQ(report.DetailBand()->objectName(), "ppDetailBand1");
    EXPECT_DOUBLE_EQ(report.DetailBand()->Height(), 259.8);
    EXPECT_EQ(report.FooterBand()->objectName(), "ppFooterBand1");
    EXPECT_DOUBLE_EQ(report.FooterBand()->Height(), 0);
    EXPECT_TRUE(report.FooterBand()->Objects().empty());
}

TEST_F(BlankFormTest, ObjectsByKindAndBlanksByLength)
{
    EXPECT_EQ(Labels(Kind::Title).size(), 1u);
    EXPECT_EQ(Labels(Kind::Heading).size(), 3u);
    EXPECT_EQ(Labels(Kind::Caption).size(), 98u);
    EXPECT_EQ(Labels(Kind::Blank).size(), 130u);
    EXPECT_TRUE(Labels(Kind::Other).empty());
    // 1 title + 3 headings + 98 captions + 130 blanks gives 232 labels, so every label has one of
    // the four kinds.
    EXPECT_EQ(All<TppLabel>().size(), 232u);
    EXPECT_EQ(All<TppLine>().size(), 3u);
    EXPECT_EQ(All<TppShape>().size(), 6u);

    std::map<int, int> byLength;
    for (TppLabel* blank : Labels(Kind::Blank))
        ++byLength[blank->Caption().size()];
    // Keys are blank lengths in characters and values are counts: 3+27+12+56+21+3+4+4 adds up to
    // the 130 blanks.
    EXPECT_EQ(byLength, (std::map<int, int>{{4, 3}, {5, 27}, {6, 12}, {12, 56}, {13, 21}, {22, 3}, {23, 4}, {45, 4}}));

    // Every label is transparent, and of its kind's height.
    const std::map<Kind, std::pair<double, double>> heights = {
        {Kind::Title, {5.8, 5.8}}, {Kind::Heading, {5.0, 5.0}}, {Kind::Caption, {4.7, 4.8}}, {Kind::Blank, {4.5, 4.5}}};
    for (TppLabel* label : All<TppLabel>()) {
        SCOPED_TRACE(label->Caption().toStdString());
        EXPECT_TRUE(label->Transparent());
        EXPECT_EQ(label->Font().family(), "Arial");
        const auto [low, high] = heights.at(KindOf(*label));
        // The 1e-9 slack lets double values stored as 4.7 or 4.8 pass the inclusive range.
        EXPECT_GE(label->Height(), low - 1e-9);
        EXPECT_LE(label->Height(), high + 1e-9);
    }
}

TEST_F(BlankFormTest, EveryTextOfTheForm)
{
    // Blanks are left out, so only the printed words are compared, each with how many times it
    // occurs.
    std::map<QString, int> texts;
    for (Kind kind : {Kind::Title, Kind::Heading, Kind::Caption})
        for (TppLabel* label : Labels(kind))
            ++texts[label->Caption()];
    std::map<QString, int> expected = {
        {"Report uscita -- Vorlenta", 1},
        {"Dati principali", 1},
        {"Pasturazione:", 1},
        {"Prede:", 1},
        {"Tipo uscita:", 1},
        {"Data da:", 1},
        {"a:", 1},
        {"Specchio d'acqua:", 1},
        {"Fase lunare:", 1},
        {"Temp. esterna:", 1},
        {"°C", 2},
        {"Temp. acqua:", 1},
        {"Rilevata a:", 1},
        {"metri di profondità", 1},
        {"Note:", 1},
        {"Carpisti:", 1},
        {"Pasturazione 1:", 1},
        {"Pasturazione 2:", 1},
        {"Pasturazione 3:", 1},
        {"Kg.:", 3},
    };
    for (int day = 1; day <= 7; ++day)
        expected[QStringLiteral("Giorno %1:").arg(day)] = 1;
    // Each catch caption appears once in each of the six blocks. Twelve captions times six gives
    // 72; with the 19 single captions above and the seven day captions, that makes the 98
    // captions.
    for (const char* caption : {"Data:", "Ora:", "Tipo:", "Peso:", "Carpista:", "Esca:", "Innesco:", "Montatura:",
                                "Profondità:", "Condizioni meteo:", "Tipo vento:", "Forza vento:"})
        expected[QString::fromUtf8(caption)] = 6;
    EXPECT_EQ(texts, expected);
}

TEST_F(BlankFormTest, EverythingLiesOnOneA4PageAndTheRulesReachIntoTheRightMargin)
{
    for (const Placed& p : OnPaper()) {
        SCOPED_TRACE(p.object->objectName().toStdString());
        EXPECT_GE(p.onPaper.left(), Margin);
        EXPECT_GE(p.onPaper.top(), Margin);
        EXPECT_LE(p.onPaper.bottom(), 297 - Margin);
        // Only the double rules pass the right margin (by 1.1 mm).
        EXPECT_LE(p.onPaper.right(), qobject_cast<TppLine*>(p.object) ? 210 - Margin + 1.1 + 1e-9 : 210 - Margin);
    }
    const double tops[] = {8.7, 60.1, 121.4};
    int i = 0;
    for (TppLine* rule : All<TppLine>()) {
        EXPECT_EQ(rule->Style(), TppLineStyle::lsDouble);
        EXPECT_DOUBLE_EQ(rule->Weight(), 0.75);
        EXPECT_DOUBLE_EQ(rule->Left(), 0);
        EXPECT_NEAR(rule->Width(), 198.4, 1e-9);
        EXPECT_DOUBLE_EQ(rule->Height(), 4.0);
        // The tops are each rule's own band coordinate, taken in All's order; 653 shows that the
        // first rule is in the header.
        EXPECT_DOUBLE_EQ(rule->Top(), tops[i++]);
    }
    EXPECT_EQ(All<TppLine>()[0]->parent(), report.HeaderBand());
}

TEST_F(BlankFormTest, CatchBlocksLieOnTheirRectanglesShiftedAsTheirRowsRequire)
{
    struct Block {
        double top, height;
        int grey;
        double firstRow, shift;
    };
    // The fills alternate 192 and 153 grey. The texts of blocks 4 to 6 sit further right by 1.1 or
    // 2.1 mm. Rows lie 6.35 mm apart, so block 1's third row is at 132.0 + 12.7 = 144.7.
    const Block blocks[] = {
        {129.9, 21.2, 192, 132.0, 0},   {151.9, 20.4, 153, 153.2, 0},   {173.0, 21.2, 192, 174.4, 0},
        {195.0, 20.4, 153, 196.3, 1.1}, {216.2, 21.2, 192, 217.5, 1.1}, {238.1, 20.4, 153, 239.4, 2.1},
    };
    const std::vector<TppShape*> shapes = All<TppShape>();
    ASSERT_EQ(shapes.size(), 6u);
    // Block 1 as laid out: the first caption and the last blank of each row.
    struct Item {
        const char* text;
        int row;
        double left, width;
    };
    const Item firsts[] = {{"Data:", 0, 4.2, 9.7}, {"Esca:", 1, 4.2, 10.4}, {"Condizioni meteo:", 2, 4.2, 33.8}};
    for (int b = 0; b < 6; ++b) {
        SCOPED_TRACE(b + 1);
        const Block& block = blocks[b];
        TppShape* shape = shapes[b];
        EXPECT_NEAR(shape->Left(), 2.1, 1e-9);
        EXPECT_NEAR(shape->Width(), 194.5, 1e-9);
        EXPECT_NEAR(shape->Top(), block.top, 1e-9);
        EXPECT_NEAR(shape->Height(), block.height, 1e-9);
        EXPECT_EQ(shape->BrushColor(), QColor(block.grey, block.grey, block.grey));
        for (const Item& item : firsts) {
            TppLabel* label = Named(QString::fromUtf8(item.text))[b];
            EXPECT_NEAR(label->Left(), item.left + block.shift, Tolerance);
            EXPECT_NEAR(label->Top(), block.firstRow + 6.35 * item.row, Tolerance);
            EXPECT_NEAR(label->Width(), item.width, 1e-9);
        }
        // Every text of the block lies on its rectangle.
        int onIt = 0;
        for (TppLabel* label : All<TppLabel>()) {
            // Labels that do not touch the rectangle are skipped. Any label that touches it must
            // lie wholly inside, with a 1e-9 mm slack for rounding.
            if (label->parent() != report.DetailBand() || !shape->Box().intersects(label->Box()))
                continue;
            ++onIt;
            EXPECT_TRUE(shape->Box().adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(label->Box()))
                << label->Caption().toStdString();
        }
        EXPECT_EQ(onIt, 12 + 12);   // twelve captions, twelve blanks
    }
    // The last block's blanks after "Carpista:" and "Profondità:" end at the rectangle's edge.
    const std::vector<TppLabel*> sixes = Named(QString(6, u'_'));
    const std::vector<TppLabel*> twelves = Named(QString(12, u'_'));
    TppLabel* lastCarpista = nullptr;
    for (TppLabel* blank : twelves)
        if (blank->Top() > 239 && blank->Top() < 240)
            lastCarpista = blank;   // the row's last twelve-blank
    ASSERT_NE(lastCarpista, nullptr);
    // 196.6 is the rectangles' right edge: 2.1 + 194.5.
    EXPECT_NEAR(lastCarpista->Left() + lastCarpista->Width(), 196.6, 1e-9);
    TppLabel* lastDepth = sixes.back();
    // The last six-character blank lies on block 6's second row, at 239.4 + 6.35 = 245.75.
    EXPECT_NEAR(lastDepth->Top(), 239.4 + 6.35, Tolerance);
    EXPECT_NEAR(lastDepth->Left() + lastDepth->Width(), 196.6, 1e-9);
    // In block 5 the same blank keeps its shift of 1.1.
    EXPECT_NEAR(sixes[sixes.size() - 3]->Left(), 182.0 + 1.1, 1e-9);
}

TEST_F(BlankFormTest, EachRectangleIsDrawnBeforeTheTextsOnIt)
{
    // Objects are drawn in this order, so a shape's index must be lower than that of every label
    // it overlaps, or its fill would cover that label.
    const std::vector<TppComponent*> order = report.DetailBand()->Objects();
    for (size_t s = 0; s < order.size(); ++s) {
        auto* shape = qobject_cast<TppShape*>(order[s]);
        if (!shape)
            continue;
        for (size_t i = 0; i < order.size(); ++i) {
            if (qobject_cast<TppLabel*>(order[i]) && shape->Box().intersects(order[i]->Box())) {
                EXPECT_GT(i, s) << qPrintable(static_cast<TppLabel*>(order[i])->Caption());
            }
        }
    }
}

TEST_F(BlankFormTest, PositionsOfTheSessionAndGroundbaitSections)
{
    struct Item {
        const char* text;
        int index;
        double left, top, width;
    };
    // A width of −1 means the width is not checked. The index picks the n-th detail label with
    // that text, for example the second "°C".
    const Item items[] = {
        {"Dati principali", 0, 4.2, 0.3, -1},
        {"Tipo uscita:", 0, 4.2, 9.3, 22.0},
        {"a:", 0, 139.7, 9.3, 3.4},
        {"Specchio d'acqua:", 0, 4.2, 17.7, 34.1},
        {"°C", 1, 91.0, 26.2, 4.2},
        {"metri di profondità", 0, 135.5, 26.2, 34.4},
        {"Carpisti:", 0, 122.8, 34.7, 15.9},
        {"Pasturazione:", 0, 4.2, 62.2, -1},
        {"Pasturazione 3:", 0, 127.0, 68.5, 28.8},
        {"Kg.:", 2, 160.9, 68.5, 7.7},
        {"Giorno 1:", 0, 4.2, 74.9, 17.5},
        {"Giorno 7:", 0, 4.2, 113.0, 17.5},
        {"Prede:", 0, 4.2, 123.6, -1},
        {"_____________________________________________", 3, 16.9, 53.7, 97.1},
        {"_______________________", 0, 141.8, 34.7, 49.7},
        {"_____", 20, 159.3, 113.0, 10.8},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.text);
        const std::vector<TppLabel*> labels = Named(QString::fromUtf8(item.text));
        ASSERT_GT(labels.size(), size_t(item.index));
        TppLabel* label = labels[item.index];
        EXPECT_NEAR(label->Left(), item.left, Tolerance);
        EXPECT_NEAR(label->Top(), item.top, Tolerance);
        if (item.width > 0) {
            EXPECT_NEAR(label->Width(), item.width, Tolerance);
        }
    }
    const std::vector<TppLabel*> titles = Labels(Kind::Title);
    EXPECT_EQ(titles[0]->parent(), report.HeaderBand());
    EXPECT_NEAR(titles[0]->Left(), 60.3, Tolerance);
    EXPECT_NEAR(titles[0]->Top(), 2.1, Tolerance);
}

TEST_F(BlankFormTest, PrintedFormHasOnePageWithEveryText)
{
    const QString pdf = PrintToPdf();
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QSizeF size = PdfPageSizeMm(pdf);
    EXPECT_NEAR(size.width(), 210, 0.5);
    EXPECT_NEAR(size.height(), 297, 0.5);
    QString text = PdfPageText(pdf, 1);
    // Each text as many times as the form holds it.
    for (TppLabel* label : All<TppLabel>()) {
        if (KindOf(*label) == Kind::Blank)
            continue;
        SCOPED_TRACE(label->Caption().toStdString());
        // Each found occurrence is overwritten with spaces. A caption that appears six times must
        // therefore be found six separate times in the page text.
        const qsizetype at = text.indexOf(label->Caption());
        ASSERT_GE(at, 0);
        text.replace(at, label->Caption().size(), QString(label->Caption().size(), u' '));
    }
    // The shortest blank has four underscores, so the 130 blanks print at least 520.
    EXPECT_GE(text.count(u'_'), 130 * 4);
}

TEST_F(BlankFormTest, PrintedPageLooksAsLaidOut)
{
    constexpr int Dpi = 100;
    const QImage page = PdfPageImage(PrintToPdf(), 1, Dpi);
    // 210 mm at 100 dpi is 826.8 px, which rounds to 827.
    ASSERT_EQ(page.width(), qRound(210 / 25.4 * Dpi));
    auto at = [&](double x, double y) { return page.pixelColor(int(x / 25.4 * Dpi), int(y / 25.4 * Dpi)); };
    // The detail band starts below the top margin and the 12.4 mm header: 18.75 mm from the
    // paper's top.
    const double detail = Margin + 12.4;
    // The rectangles' fills, left of their texts, in their order.
    const QColor silver(192, 192, 192), grey(153, 153, 153);
    const double middles[] = {129.9 + 1, 151.9 + 1, 173.0 + 1, 195.0 + 1, 216.2 + 1, 238.1 + 1};
    // Odd b marks blocks 2, 4 and 6, whose fill is 153 grey, matching the shapes test.
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(at(Margin + 3, detail + middles[b]), b % 2 ? grey : silver) << b + 1;
    // White paper between the blocks' texts and outside the margins.
    EXPECT_EQ(at(Margin + 100, detail + 64), QColor(Qt::white));
    // 3 mm lies inside the left margin, and 205.5 mm lies past the rules' end at 204.75.
    EXPECT_EQ(at(3, 150), QColor(Qt::white));
    EXPECT_EQ(at(205.5, 150), QColor(Qt::white));
    // Navy title, a double rule under it reaching 204.75 mm.
    bool navy = false;
    for (double x = Margin + 60.3; x < Margin + 117; x += 0.2)
        for (double y = Margin + 2.1; y < Margin + 7.9; y += 0.2) {
            const QColor c = at(x, y);
            // No exact colour is required here, because antialiasing blends the navy glyph pixels;
            // one clearly blue pixel in the title's box is enough.
            navy |= c.blue() > 90 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_TRUE(navy);
    // At y 15.1 mm, just under the rule's top of 8.7 in the header, x 204.35 is still on the rule
    // and x 205.35 is already past its end.
    EXPECT_LT(at(Margin + 198.0, Margin + 8.75).lightness(), 200);
    EXPECT_EQ(at(Margin + 199.0, Margin + 8.75), QColor(Qt::white));
}

}   // namespace
