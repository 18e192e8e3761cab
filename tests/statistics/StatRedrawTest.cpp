// The statistics window drawn again and again as the user does it: the chart
// type, "Tutti", the lake and the attribute chosen with the keyboard and the
// mouse, "OK" clicked, and the chart painted after each drawing. Every change of
// chart type, from a chart with points to one without and back, must paint only
// the new drawing; an empty chart prints and saves like any other.

#include "data/UDM_Connessione.h"
#include "platform/chart/TChartSeries.h"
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
#include "tests/support/PrintedPdf.h"
#include "tests/statistics/StatWindow.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QTest>

namespace {

const char* const TypeNames[] = {"Torta", "Barre", "Linee"};

// The colours of the first points: none of them may show on an empty chart.
const QColor FirstPointColors[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(255, 255, 0)};

int PixelsOf(const QImage& picture, const QColor& color)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = color.rgb();
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += (line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

class StatRedrawTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Lake 1 ("Lago di Garda"): three catches of different weights; the other lakes none.
        const int spring = AddSession({.season = 1, .lake = 1});
        const int summer = AddSession({.season = 2, .lake = 1});
        db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Peso) VALUES (%1, 2.5), (%1, 3), (%2, 3.5);")
                    .arg(spring)
                    .arg(summer));
        form = ShowStatisticsWindow(app);
    }

    // An item of a pick-only list chosen from the keyboard: the first item, then down.
    static void Pick(QComboBox* combo, int item)
    {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), item);
    }

    void ClickTutti(bool ticked)
    {
        if (form->CheckBox1->Checked() != ticked)
            QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
        ASSERT_EQ(form->CheckBox1->Checked(), ticked);
    }

    // Weights over all lakes (points), or weights in a lake without catches (none),
    // "OK" clicked, and the chart painted as the screen shows it.
    QImage DrawAndPaint(int type, bool withPoints)
    {
        Pick(form->ComboBoxEx1, type);
        ClickTutti(withPoints);
        if (!withPoints)
            Pick(form->DBLookupComboBox1, form->DBLookupComboBox1->findText(QStringLiteral("Lago di Bracciano")));
        Pick(form->ComboBox1, 6);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        // The view repaints once the click's handler has returned.
        QApplication::processEvents();
        QApplication::processEvents();
        return form->DBChart1->grab().toImage();
    }

    TFrmStat* form = nullptr;
};

// From each chart type, with or without points, to each chart type with or without them.
TEST_F(StatRedrawTest, EveryChangeOfTypeAndPointsPaintsOnlyTheNewDrawing)
{
    for (int fromType = 0; fromType < 3; ++fromType) {
        for (bool fromPoints : {true, false}) {
            for (int toType = 0; toType < 3; ++toType) {
                for (bool toPoints : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << TypeNames[fromType] << (fromPoints ? " with" : " without") << " points, then "
                                 << TypeNames[toType] << (toPoints ? " with" : " without") << " points");
                    DrawAndPaint(fromType, fromPoints);
                    const QImage picture = DrawAndPaint(toType, toPoints);
                    ASSERT_NE(form->ChartSeries, nullptr);
                    ASSERT_EQ(form->ChartSeries->Count(), toPoints ? 3 : 0);
                    EXPECT_EQ(form->DBChart1->LegendRows().size(), toPoints ? 3u : 0u);
                    if (toPoints) {
                        // The first point's colour: a slice, a bar, or the line and the legend's box.
                        EXPECT_GT(PixelsOf(picture, FirstPointColors[0]), 20);
                    } else {
                        for (const QColor& color : FirstPointColors)
                            EXPECT_EQ(PixelsOf(picture, color), 0) << qPrintable(color.name());
                    }
                }
            }
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// An empty chart after one with points: "Stampa" prints one page and "Salva" writes
// the chart as the screen shows it, without an error.
TEST_F(StatRedrawTest, AnEmptyChartPrintsAndSaves)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    form->DBChart1->SetPrinter(&printer);
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(TypeNames[type]);
        DrawAndPaint(type, true);
        const QImage screen = DrawAndPaint(type, false).convertToFormat(QImage::Format_RGB32);

        const QString pdf = db.Dir() + QStringLiteral("/vuoto%1.pdf").arg(type);
        printer.setOutputFileName(pdf);
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        EXPECT_EQ(PdfPageCount(pdf), 1);
        const QImage printed = PdfPageImage(pdf, 1, 50);
        for (const QColor& color : FirstPointColors)
            EXPECT_EQ(PixelsOf(printed, color), 0) << qPrintable(color.name());

        const QString bmp = db.Dir() + QStringLiteral("/vuoto%1.bmp").arg(type);
        dialogs.fileAnswers.push_back(bmp);
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        QImage saved;
        ASSERT_TRUE(saved.load(bmp, "BMP"));
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

}   // namespace
