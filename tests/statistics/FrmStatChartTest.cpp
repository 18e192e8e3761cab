// The statistics window's chart as the user sees it after "OK": the labels of the
// count axis, the picture saved through "Salva" against the chart on the screen,
// and a pie of a single group.

#include "data/UDM_Connessione.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TChartShading.h"
#include "platform/chart/TDBChart.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TImageList.h"
#include "sessions/UDM_Sessioni.h"
#include "statistics/UDM_Statistiche.h"
#include "statistics/U_FRM_FrmStat.h"
#include "tests/statistics/StatWindow.h"
#include "tests/support/PrintedPdf.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QValueAxis>

namespace {

// The pixels within a small distance of the colour (a printed page is read back
// through a PDF renderer).
int PixelsNear(const QImage& picture, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            count += std::abs(pixel.red() - color.red()) <= 3 && std::abs(pixel.green() - color.green()) <= 3
                             && std::abs(pixel.blue() - color.blue()) <= 3
                         ? 1
                         : 0;
        }
    }
    return count;
}

// The smallest rectangle holding every pixel of the given colours.
QRect ExtentOf(const QImage& picture, const std::vector<QColor>& colors)
{
    QRect extent;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (std::find(colors.begin(), colors.end(), picture.pixelColor(x, y)) != colors.end())
                extent = extent.united(QRect(x, y, 1, 1));
    return extent;
}

class FrmStatChartTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Lake 1: three catches of different weights (one each) in two seasons;
        // lake 2: one catch, at a depth of 7 m.
        const int spring = AddSession({.season = 1, .lake = 1});
        const int summer = AddSession({.season = 2, .lake = 1});
        const int deep = AddSession({.season = 2, .lake = 2});
        db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Peso, Nm_Esca) VALUES (%1, 2.5, 1), (%1, 3, 2), "
                               "(%2, 3.5, 1);"
                               "INSERT INTO TPreda (Nm_uscita, Profondita) VALUES (%3, 7);")
                    .arg(spring)
                    .arg(summer)
                    .arg(deep));
        form = ShowStatisticsWindow(app);
    }

    // The choices made in the window, then "OK", and the chart drawn.
    void Draw(int chartType, const QString& lake, int attribute)
    {
        form->ComboBoxEx1->SetItemIndex(chartType);
        form->CheckBox1->SetChecked(lake.isEmpty());
        if (!lake.isEmpty())
            form->DBLookupComboBox1->SelectItem(form->DBLookupComboBox1->findText(lake));
        form->ComboBox1->SetItemIndex(attribute);
        form->BitBtn1->Click();
        form->DBChart1->Refresh();
    }

    // The texts the chart's scene shows: titles, axis labels.
    QStringList SceneTexts() const
    {
        QStringList texts;
        for (QGraphicsItem* item : form->DBChart1->Chart()->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                texts << text->toPlainText();
        }
        return texts;
    }

    TFrmStat* form = nullptr;
};

// Counts of one catch each: the axis runs 0, 1 in whole steps; numbers use the comma.
TEST_F(FrmStatChartTest, CountAxisShowsWholeNumbersAndDecimalCommas)
{
    struct Case {
        const char* name;
        int chartType;
        int attribute;
        QStringList counts;     // the left axis's labels
        QString groupLabel;     // one label of the bottom axis
        QString earlierLabel;   // one of the drawing before, which must be gone at once
    };
    const Case cases[] = {
        {"bars by weight", 1, 6, {"0", "1"}, "2,5", ""},
        {"line by weight", 2, 6, {"0", "1"}, "3,5", ""},
        {"bars by season", 1, 1, {"0", "1", "2"}, "Primavera", "3,5"},
        {"line by weight again", 2, 6, {"0", "1"}, "2,5", "Primavera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(c.chartType, QStringLiteral("Lago di Garda"), c.attribute);
        form->DBChart1->Picture();
        const QStringList texts = SceneTexts();
        for (const QString& count : c.counts) {
            EXPECT_TRUE(texts.contains(count)) << qPrintable(texts.join(" | "));
        }
        EXPECT_TRUE(texts.contains(c.groupLabel)) << qPrintable(texts.join(" | "));
        if (!c.earlierLabel.isEmpty()) {
            EXPECT_FALSE(texts.contains(c.earlierLabel)) << qPrintable(texts.join(" | "));
        }
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d")))) << qPrintable(text);
        }
        const auto* left = qobject_cast<QValueAxis*>(form->DBChart1->Chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(left, nullptr);
        EXPECT_GE(left->tickInterval(), 1.0);
    }
}

// Weights in Garda: three points of one catch each, in red, green and yellow.
// The pie is a tilted disc standing on a wall in the slices' darker colours, the
// bars are blocks with a lighter top and a darker side, the line a ribbon with a
// lighter top; the walls show the depth. "Stampa" prints the same faces. A bar's
// side shows wherever the next bar leaves it uncovered.
TEST_F(FrmStatChartTest, EachTypeIsDrawnIn3DOnScreenAndInPrint)
{
    struct Face {
        QColor color;
        int pixels;   // at least, on the screen
    };
    const QColor red(255, 0, 0);
    const QColor green(0, 128, 0);
    const QColor yellow(255, 255, 0);
    struct Case {
        const char* name;
        int chartType;
        std::vector<Face> faces;
    };
    const Case cases[] = {
        {"pie", 0, {{SideShade(red), 300}, {SideShade(green), 300}, {SideShade(yellow), 300}}},
        {"bars", 1, {{TopShade(red), 300}, {TopShade(green), 300}, {TopShade(yellow), 300}, {SideShade(yellow), 300}}},
        {"line", 2, {{TopShade(red), 2000}}},
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    form->DBChart1->SetPrinter(&printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(c.chartType, QStringLiteral("Lago di Garda"), 6);
        const QImage screen = form->DBChart1->Picture();
        const QString pdf = db.Dir() + QStringLiteral("/grafico%1.pdf").arg(c.chartType);
        printer.setOutputFileName(pdf);
        form->BitBtn2->Click();
        const QImage printed = PdfPageImage(pdf, 1, 72);
        for (const Face& face : c.faces) {
            EXPECT_GE(PixelsNear(screen, face.color), face.pixels) << qPrintable(face.color.name());
            EXPECT_GE(PixelsNear(printed, face.color), face.pixels) << qPrintable(face.color.name());
        }
        const QRectF plot = form->DBChart1->Chart()->plotArea();
        if (c.chartType == 0) {
            // Seen from 45 degrees above: the top is 0.71 times as high as wide.
            const QRect top = ExtentOf(screen.copy(plot.toRect()), {red, green, yellow});
            EXPECT_NEAR(double(top.height()) / top.width(), 0.71, 0.03);
        } else {
            // The back wall's white stands above the front face, up and to the right.
            EXPECT_EQ(screen.pixelColor(int(plot.right()) + 5, int(plot.top()) + 2), QColor(Qt::white));
            EXPECT_NE(screen.pixelColor(int(plot.left()) + 2, int(plot.top()) - 2), QColor(Qt::white));
        }
    }
    // Baits in Garda: two catches on the first, one on the second. The first bar's
    // side shows above the second, lower bar standing against it.
    Draw(1, QStringLiteral("Lago di Garda"), 7);
    const QImage baits = form->DBChart1->Picture();
    EXPECT_GE(PixelsNear(baits, SideShade(red)), 1000);
    EXPECT_GE(PixelsNear(baits, SideShade(green)), 1000);
    EXPECT_TRUE(dialogs.messages.empty());
}

// "Salva" writes the chart exactly as the screen shows it, plot frame included.
TEST_F(FrmStatChartTest, SavedBitmapIsTheChartOnTheScreen)
{
    for (int chartType : {0, 1, 2}) {
        SCOPED_TRACE(chartType);
        Draw(chartType, QString(), 6);
        form->DBChart1->Picture();
        const QImage screen = form->DBChart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString path = db.Dir() + QStringLiteral("/grafico%1.bmp").arg(chartType);
        dialogs.fileAnswers.push_back(path);
        form->BitBtn3->Click();
        QImage saved;
        ASSERT_TRUE(saved.load(path, "BMP"));
        saved = saved.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(saved.size(), screen.size());
        int differing = 0;
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x)
                differing += saved.pixel(x, y) != screen.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        if (chartType != 0) {
            // The plot's frame: grey on its left edge, half way down.
            const QRectF plot = form->DBChart1->Chart()->plotArea();
            const QColor frame = saved.pixelColor(int(plot.left()), int(plot.center().y()));
            EXPECT_LT(frame.lightness(), 230) << qPrintable(frame.name());
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A pie of one group is one disc: no edge from its centre to twelve o'clock.
TEST_F(FrmStatChartTest, OneSlicePieHasNoSeam)
{
    Draw(0, QStringLiteral("Lago Maggiore"), 10);
    ASSERT_EQ(form->ChartSeries->Count(), 1);
    const QImage picture = form->DBChart1->Picture();
    const QColor slice = form->DBChart1->LegendRows().at(0).color;
    const QRectF plot = form->DBChart1->Chart()->plotArea();
    const int centre = int(plot.center().x());
    // Down from the top of the plot to the rim at twelve o'clock.
    int rim = int(plot.top());
    while (rim < plot.center().y() && picture.pixelColor(centre, rim) == QColor(Qt::white))
        ++rim;
    EXPECT_LT(picture.pixelColor(centre, rim).lightness(), 200);
    // Down from the rim towards the centre, a few pixels either side of where a seam would be.
    for (int y = rim + 4; y < rim + 40; y += 4) {
        for (int x = centre - 4; x <= centre + 4; ++x) {
            EXPECT_EQ(picture.pixelColor(x, y), slice) << x << ", " << y;
        }
    }
}

// A line of one group is its point, as wide as the line: nothing runs from it into
// the depth or anywhere else.
TEST_F(FrmStatChartTest, OnePointLineIsADotWithoutAStroke)
{
    Draw(2, QStringLiteral("Lago Maggiore"), 10);
    ASSERT_EQ(form->ChartSeries->Count(), 1);
    // Only the line is red once the legend's red swatch is hidden.
    form->DBChart1->Legend().SetVisible(false);
    const QImage picture = form->DBChart1->Picture();
    // The line's colours: pixels clearly redder than grey, antialiased edges included.
    QRect extent;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() - std::max(pixel.green(), pixel.blue()) > 40)
                extent = extent.united(QRect(x, y, 1, 1));
        }
    }
    ASSERT_FALSE(extent.isEmpty());
    EXPECT_LE(extent.width(), 4) << extent.x() << ", " << extent.y();
    EXPECT_LE(extent.height(), 4) << extent.x() << ", " << extent.y();
}

}   // namespace
