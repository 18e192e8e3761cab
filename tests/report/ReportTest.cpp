// The banded page report: where its bands and objects land on the page, what a
// printed PDF holds, and the print preview with its way to the print dialog
// (answered by the recording dialog service, which prints into PDF files).

#include "platform/report/TppBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppPrintPreview.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"
#include "tests/support/PreviewDriver.h"
#include "tests/support/PrintedPdf.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// Pictures of the page are drawn at 10 dots per millimetre.
constexpr double DotsPerMm = 10;

// Each test gets its own recording dialog service, application, temporary folder and report.
// Members are built in the order declared, so the report is built after the application and
// destroyed before it.
class ReportTest : public ::testing::Test {
protected:
    ReportTest()
    {
        // The header's 12.4 mm puts the detail band's top at 6.35 + 12.4 = 18.75 mm with the
        // default margins, which the band and drawing tests rely on.
        report.HeaderBand()->SetHeight(12.4);
        report.DetailBand()->SetHeight(259.8);
    }

    // PDF paths lie in the temporary folder, so every printed file goes away with the fixture.
    QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The page drawn on white paper.
    QImage Page() const
    {
        // An A4 portrait paper of 210 x 297 mm gives a picture of 2100 x 2970 pixels at 10 dots
        // per millimetre.
        const QSizeF paper = report.PaperSizeMm();
        QImage image(qRound(paper.width() * DotsPerMm), qRound(paper.height() * DotsPerMm), QImage::Format_RGB32);
        // 10 dots per mm is 10,000 dots per metre, the resolution set on the image that the
        // painter draws onto.
        image.setDotsPerMeterX(qRound(DotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(DotsPerMm * 1000));
        // An RGB32 image starts with undefined pixels, so it is filled white before drawing; the
        // tests compare against this white.
        image.fill(Qt::white);
        QPainter painter(&image);
        report.DrawPage(painter);
        return image;
    }

    // The colour at a point in millimetres from the paper's top left corner.
    static QColor At(const QImage& page, double x, double y)
    {
        // The millimetres are truncated to a pixel, for example x = 17.35 mm gives column 173.
        return page.pixelColor(int(x * DotsPerMm), int(y * DotsPerMm));
    }

    // Prints the report (device "Screen"): the preview shows, act gets it.
    void Preview(const std::function<void(TppPrintPreview&)>& act)
    {
        // The driver answers the preview's modal showing with act, so Print returns once act has
        // closed the preview or left it open; StillShown is read only after Print returns.
        PreviewDriver driver(dialogs, act);
        report.Print();
        stillShown = driver.StillShown();
        EXPECT_EQ(driver.PageCount(), 1);
    }

    RecordingDialogs dialogs;
    TestApplication app;
    QTemporaryDir dir;
    TppReport report;
    bool stillShown = false;
};

// Every label gets the same font and a fixed height of 4.8 mm; only text, position and width vary.
TppLabel* AddLabel(TppBand* band, const QString& text, double left, double top, double width)
{
    auto* label = new TppLabel(band);
    label->SetCaption(text);
    label->SetFont(QStringLiteral("Arial"), 11, true);
    label->SetBounds(left, top, width, 4.8);
    return label;
}

// Band tops in mm: the header at the top margin, the detail below the header, and the footer at
// paper height minus bottom margin minus footer height. The default case gives 297 - 6.35 for the
// footer, with the footer having no height.
TEST_F(ReportTest, BandsStandBetweenTheMarginsOfThePaper)
{
    EXPECT_EQ(report.PaperSizeMm(), QSizeF(210, 297));
    auto bands = report.PageBands();
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].band, report.HeaderBand());
    EXPECT_DOUBLE_EQ(bands[0].top, 6.35);
    EXPECT_EQ(bands[1].band, report.DetailBand());
    EXPECT_DOUBLE_EQ(bands[1].top, 6.35 + 12.4);
    EXPECT_EQ(bands[2].band, report.FooterBand());
    EXPECT_DOUBLE_EQ(bands[2].top, 297 - 6.35);

    // Landscape with margins 10, 5, 10, 8 and a 10 mm footer: the header at 5, the detail at 5 +
    // 12.4 = 17.4, and the footer at 210 - 8 - 10 = 192. Left and right margins do not move any
    // top.
    report.FooterBand()->SetHeight(10);
    report.SetOrientation(QPageLayout::Landscape);
    report.SetMargins(QMarginsF(10, 5, 10, 8));
    EXPECT_EQ(report.PaperSizeMm(), QSizeF(297, 210));
    bands = report.PageBands();
    EXPECT_DOUBLE_EQ(bands[0].top, 5);
    EXPECT_DOUBLE_EQ(bands[1].top, 5 + 12.4);
    EXPECT_DOUBLE_EQ(bands[2].top, 210 - 8 - 10);
}

// Creation order is drawing order: the rectangle is created first, so both labels are painted over
// it.
TEST_F(ReportTest, ObjectsAreDrawnAtTheirMillimetresInCreationOrder)
{
    TppBand* detail = report.DetailBand();
    // A silver rectangle with a transparent label on it and an opaque one half on it.
    auto* shape = new TppShape(detail);
    shape->SetBrushColor(QColor(192, 192, 192));
    shape->SetBounds(10, 20, 60, 10);
    AddLabel(detail, QStringLiteral("Peso:"), 12, 22, 10.6)->SetTransparent(true);
    TppLabel* opaque = AddLabel(detail, QStringLiteral("Ora:"), 50, 22, 30);
    opaque->SetTransparent(false);
    auto* line = new TppLine(detail);
    line->SetStyle(TppLineStyle::lsDouble);
    line->SetWeight(0.75);
    line->SetBounds(0, 50, 100, 4);

    const QImage page = Page();
    // The detail band's origin on the page: left margin 6.35 mm, and top margin 6.35 plus the 12.4
    // mm header.
    const double left = 6.35, top = 6.35 + 12.4;
    const QColor silver(192, 192, 192), white(Qt::white);
    // The rectangle's fill, around and behind the transparent label, and the paper outside it.
    EXPECT_EQ(At(page, left + 11, top + 29), silver);
    EXPECT_EQ(At(page, left + 40, top + 26.5), silver);
    EXPECT_EQ(At(page, left + 9.5, top + 25), white);
    EXPECT_EQ(At(page, left + 71, top + 25), white);
    // The opaque label hides the rectangle behind its box.
    EXPECT_EQ(At(page, left + 68, top + 26.5), white);
    // The transparent label's text is drawn inside its box.
    int dark = 0;
    // The label's box is sampled every 0.1 mm, about 106 x 48 samples. More than 100 nearly black
    // ones show that glyphs were drawn.
    for (double x = left + 12; x < left + 22.6; x += 0.1)
        for (double y = top + 22; y < top + 26.8; y += 0.1)
            dark += At(page, x, y).lightness() < 64;
    EXPECT_GT(dark, 100);

    // The double rule: two dark lines with a light gap between them, as long as its box.
    std::vector<bool> column;
    // One sample per pixel down a column at x 50, from just above the line's top to 1.5 mm below
    // it, about 17 samples marked dark or light.
    for (double y = top + 49.8; y < top + 51.5; y += 1 / DotsPerMm)
        column.push_back(At(page, left + 50, y).lightness() < 128);
    int runs = 0;
    for (size_t i = 0; i < column.size(); ++i)
        runs += column[i] && (i == 0 || !column[i - 1]);
    EXPECT_EQ(runs, 2);
    // The line's box ends at x 100: 0.3 mm before that is still dark, and 0.3 mm after is paper
    // white.
    EXPECT_LT(At(page, left + 99.7, top + 50.1).lightness(), 128);
    EXPECT_EQ(At(page, left + 100.3, top + 50.1), white);
}

TEST_F(ReportTest, PrintsOnePdfPageOfItsPaperWithItsTexts)
{
    AddLabel(report.HeaderBand(), QStringLiteral("Intestazione"), 10, 2, 40);
    AddLabel(report.DetailBand(), QStringLiteral("Profondità:"), 10, 200, 40);
    QPrinter printer(QPrinter::HighResolution);
    // The report sets up the printer first; the PDF output and its file are chosen afterwards.
    report.SetUpPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Pdf("report.pdf"));
    report.PrintTo(printer);

    EXPECT_EQ(PdfPageCount(Pdf("report.pdf")), 1);
    const QSizeF size = PdfPageSizeMm(Pdf("report.pdf"));
    EXPECT_NEAR(size.width(), 210, 0.5);
    EXPECT_NEAR(size.height(), 297, 0.5);
    const QString text = PdfPageText(Pdf("report.pdf"), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Intestazione")));
    EXPECT_TRUE(text.contains(QStringLiteral("Profondità:")));
    // The header above the detail band.
    EXPECT_LT(text.indexOf(QStringLiteral("Intestazione")), text.indexOf(QStringLiteral("Profondità:")));
}

TEST_F(ReportTest, PreviewShowsThePageAndClosingItPrintsNothing)
{
    AddLabel(report.DetailBand(), QStringLiteral("Data:"), 10, 10, 20);
    Preview([&](TppPrintPreview& preview) {
        EXPECT_EQ(preview.windowTitle(), "Anteprima di stampa");
        EXPECT_EQ(preview.Printer().pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(preview.Printer().docName(), "Report");
        // Were closing to print, it would print here.
        preview.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview.Printer().setOutputFileName(Pdf("closed.pdf"));
        preview.CloseAction()->trigger();
    });
    EXPECT_EQ(dialogs.shownModal.size(), 1u);
    EXPECT_FALSE(stillShown);
    EXPECT_TRUE(dialogs.printDialogs.empty());
    EXPECT_FALSE(QFileInfo::exists(Pdf("closed.pdf")));
    EXPECT_TRUE(dialogs.Errors().isEmpty());
}

TEST_F(ReportTest, PrintingFromThePreviewGoesThroughThePrintDialogAndEndsThePreview)
{
    AddLabel(report.DetailBand(), QStringLiteral("Esca:"), 10, 10, 20);
    // The queued answer is the file the recording service prints into when the print dialog is
    // shown.
    dialogs.printAnswers.push_back(Pdf("printed.pdf"));
    Preview([](TppPrintPreview& preview) { preview.PrintAction()->trigger(); });

    EXPECT_FALSE(stillShown);
    ASSERT_EQ(dialogs.printDialogs.size(), 1u);
    // The layout the print dialog was offered must carry the report's paper, orientation and 6.35
    // mm margin.
    const QPageLayout offered = dialogs.printDialogs[0].layout;
    EXPECT_EQ(offered.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(offered.orientation(), QPageLayout::Portrait);
    EXPECT_NEAR(offered.margins(QPageLayout::Millimeter).left(), 6.35, 0.01);
    EXPECT_EQ(dialogs.printDialogs[0].docName, "Report");
    EXPECT_EQ(PdfPageCount(Pdf("printed.pdf")), 1);
    EXPECT_TRUE(PdfPageText(Pdf("printed.pdf"), 1).contains(QStringLiteral("Esca:")));
}

TEST_F(ReportTest, CancelledPrintDialogLeavesThePreviewOpenAndPrintsNothing)
{
    // No print answer is queued here. The test expects the print dialog to end without printing
    // and the preview to remain shown.
    Preview([&](TppPrintPreview& preview) {
        preview.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview.Printer().setOutputFileName(Pdf("cancelled.pdf"));
        preview.PrintAction()->trigger();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(dialogs.printDialogs.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(Pdf("cancelled.pdf")));
}

TEST_F(ReportTest, WithoutAnyPrinterPrintingSaysSoBeforeThePrintDialog)
{
    // The no-printer warning can be seen only where no printer is installed, so the test is
    // skipped elsewhere.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    dialogs.printAnswers.push_back(Pdf("no-printer.pdf"));
    Preview([](TppPrintPreview& preview) { preview.PrintAction()->trigger(); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, NoPrinterMessage);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    // The print dialog still offers the PDF file.
    EXPECT_EQ(dialogs.printDialogs.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(Pdf("no-printer.pdf")));
}

TEST_F(ReportTest, AFailedPrintJobIsReportedAndThePreviewStaysOpen)
{
    // The answer names a file in a folder that does not exist. The error text gives the document
    // name, that file and the missing folder.
    const QString pdf = dir.filePath(QStringLiteral("no-such-folder/report.pdf"));
    dialogs.printAnswers.push_back(pdf);
    Preview([](TppPrintPreview& preview) { preview.PrintAction()->trigger(); });
    EXPECT_TRUE(stillShown);
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_EQ(dialogs.Errors()[0], QStringLiteral("Impossibile stampare \"Report\" nel file '%1': la cartella '%2' "
                                                  "non esiste.")
                                       .arg(pdf, dir.filePath(QStringLiteral("no-such-folder"))));
}

TEST_F(ReportTest, DevicePrinterGoesStraightToThePrintDialog)
{
    // With the printer device, Print shows no preview and goes to the print dialog directly.
    report.SetDeviceType(TppDeviceType::dtPrinter);
    dialogs.printAnswers.push_back(Pdf("direct.pdf"));
    report.Print();
    EXPECT_TRUE(dialogs.shownModal.empty());
    EXPECT_EQ(dialogs.printDialogs.size(), 1u);
    EXPECT_EQ(PdfPageCount(Pdf("direct.pdf")), 1);
}

}   // namespace
