// The statistics window's chart as the user sees it after "OK": the labels of the
// count axis, the picture saved through "Salva" against the chart on the screen,
// and a pie of a single group.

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
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPixmap>
#include <QValueAxis>

namespace {

class FrmStatChartTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Lake 1: three catches of different weights (one each) in two seasons;
        // lake 2: one catch, at a depth of 7 m.
        db.Exec(QStringLiteral(
            "INSERT INTO TUscita (Id_uscita, Nm_lago, Nm_Stagione) VALUES (1, 1, 1), (2, 1, 2), (3, 2, 2);"
            "INSERT INTO TPreda (Nm_uscita, Peso, Nm_Esca) VALUES (1, 2.5, 1), (1, 3, 2), (2, 3.5, 1);"
            "INSERT INTO TPreda (Nm_uscita, Profondita) VALUES (3, 7);"));
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(FrmStat);
        app.CreateForm(DM_Statistiche);
        form = FrmStat;
        form->show();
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
        QStringList counts;    // the left axis's labels
        QString groupLabel;    // one label of the bottom axis
    };
    const Case cases[] = {
        {"bars by weight", 1, 6, {"0", "1"}, "2,5"},
        {"line by weight", 2, 6, {"0", "1"}, "3,5"},
        {"bars by season", 1, 1, {"0", "1", "2"}, "Primavera"},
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
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d")))) << qPrintable(text);
        }
        const auto* left = qobject_cast<QValueAxis*>(form->DBChart1->Chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(left, nullptr);
        EXPECT_GE(left->tickInterval(), 1.0);
    }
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
    const QPointF centre = plot.center();
    const double radius = 0.45 * std::min(plot.width(), plot.height());
    // Across the radius to twelve o'clock, a quarter and three quarters of the way up.
    for (double part : {0.25, 0.5, 0.75}) {
        const int y = int(centre.y() - part * radius);
        for (int x = int(centre.x()) - 4; x <= int(centre.x()) + 4; ++x) {
            EXPECT_EQ(picture.pixelColor(x, y), slice) << x << ", " << y;
        }
    }
    // The rim is drawn.
    EXPECT_LT(picture.pixelColor(int(centre.x()), int(centre.y() - radius)).lightness(), 200);
}

}  // namespace
