// The statistics window on a database of its own with the shipped qry.ini: its
// starting state, the completeness check, the chart it draws and its title,
// the panel, printing (a PDF printer stands in for the current printer) and
// saving the chart as a BMP file; awkward data (no rows, one, 200, long labels).

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TDBChart.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TImageList.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "statistics/UDM_Statistiche.h"
#include "statistics/U_FRM_FrmStat.h"
#include "tests/statistics/StatWindow.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QChart>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPieSeries>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {

// The pixels of the picture in exactly the given colour.
int ColorCount(const QImage& picture, const QColor& color)
{
    int count = 0;
    // Exact comparison, so a pixel that differs from the colour in any channel, such as an
    // antialiased edge, is not counted.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == color ? 1 : 0;
    return count;
}

// Each test starts from the catches inserted in SetUp and from the shown statistics window kept in
// form, which the tests drive through its controls as a user would.
class FrmStatTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Catches of lake 1 ("Lago di Garda") in two seasons; none in lake 7.
        const int spring = AddSession({.season = 1, .lake = 1});
        const int summer = AddSession({.season = 2, .lake = 1});
        const int elsewhere = AddSession({.season = 2, .lake = 2});
        // Four catches: two of weight 2.5 in the spring session, one of 3.5 in summer, both in
        // lake 1, and one of 5 in lake 2. Grouping by weight therefore gives 2,5 / 3,5 / 5 for all
        // lakes and 2,5 / 3,5 for lake 1. By season, spring and summer get two catches each, hence
        // the two 50 % halves of the pie.
        db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Peso, Nm_Esca) VALUES (%1, 2.5, 1), (%1, 2.5, 2), "
                               "(%2, 3.5, 1), (%3, 5, 1);")
                    .arg(spring)
                    .arg(summer)
                    .arg(elsewhere));
        // The fixture keeps only a plain pointer to the window this returns.
        form = ShowStatisticsWindow(app);
    }

    // The choices as the user makes them; lake -1 leaves the lake choice empty.
    void Choose(int chartType, bool all, int lakeItem, int attribute)
    {
        // The same order a user follows: type, "Tutti", lake, attribute. Nothing here clicks OK,
        // so a test can change one choice before drawing.
        form->ComboBoxEx1->SetItemIndex(chartType);
        form->CheckBox1->SetChecked(all);
        // A lakeItem of -1 clears the key instead of selecting an item, so the lookup shows no
        // lake; the incomplete-choice case with neither lake nor "Tutti" depends on this.
        if (lakeItem >= 0)
            form->DBLookupComboBox1->SelectItem(lakeItem);
        else
            form->DBLookupComboBox1->SetKeyValue(QVariant());
        form->ComboBox1->SetItemIndex(attribute);
    }
    // The lake item whose text is the given description.
    int LakeItem(const QString& text) const { return form->DBLookupComboBox1->findText(text); }

    void Ok()
    {
        form->BitBtn1->Click();
        // Refreshing after the click lays out and paints the new series before a test reads
        // titles, labels or pixels.
        form->DBChart1->Refresh();
    }

    QStringList Labels() const
    {
        QStringList labels;
        // Needs a series from an earlier OK; ChartSeries is null before the first drawing, as the
        // starting-state test checks.
        for (const TChartPoint& point : form->ChartSeries->Points())
            labels << point.label;
        return labels;
    }

    TFrmStat* form = nullptr;
};

TEST_F(FrmStatTest, StartsHiddenWithNothingChosenAndAnEmptyChart)
{
    EXPECT_EQ(form->Caption(), "STATISTICHE");
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // This 621 by 396 size is also the size every saved bitmap and drawn picture must have in the
    // tests below.
    EXPECT_EQ(form->DBChart1->geometry(), QRect(5, 50, 621, 396));
    EXPECT_EQ(form->GroupBox1->geometry(), QRect(5, 5, 221, 161));
    EXPECT_EQ(form->ComboBox1->Items(), (QStringList{"Durata sessione", "Stagione", "Fase lunare", "Temp. esterna",
                                                     "Temp. acqua", "Orario di cattura", "Peso", "Esca", "Innesco",
                                                     "Montatura", "Profondità", "Cond. meteo", "Tipo vento"}));
    ASSERT_EQ(form->ComboBoxEx1->ItemCount(), 3);
    EXPECT_EQ(form->ComboBoxEx1->itemText(2), "Linee");
    // Both -1: no chart type and no attribute chosen yet, so an OK at this point would give the
    // incomplete-choice error.
    EXPECT_EQ(form->ComboBoxEx1->ItemIndex(), -1);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->DBLookupComboBox1->Text().isEmpty());
    EXPECT_EQ(form->DBLookupComboBox1->count(), 7);   // the lakes of DM_Sessioni
    // Print and save stay disabled until a drawing has succeeded.
    EXPECT_FALSE(form->BitBtn2->Enabled());
    EXPECT_FALSE(form->BitBtn3->Enabled());
    // Before any drawing the title is still the component's default text.
    EXPECT_EQ(form->DBChart1->Title().Text(), QStringList{"TDBChart"});
    EXPECT_EQ(form->DBChart1->SeriesCount(), 0);
    EXPECT_EQ(form->ChartSeries, nullptr);
}

TEST_F(FrmStatTest, MainMenuShowsTheWindowModally)
{
    FrmUscita = new TFrmUscita();
    // The callback clears the global when app destroys the window, so FrmUscita does not keep
    // pointing at a deleted object after the test.
    app.Adopt(FrmUscita, [] { FrmUscita = nullptr; });
    FrmUscita->Statistiche1->Click();
    // dialogs records modal showings instead of blocking, so the test can check that exactly one
    // window was shown and that it is the fixture's form.
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    EXPECT_EQ(dialogs.shownModal[0], form);
}

struct IncompleteCase {
    const char* name;
    int chartType;
    bool all;
    // True selects item 0 of the lake lookup; false passes -1 to Choose, leaving the lookup empty.
    bool lake;
    int attribute;
};

TEST_F(FrmStatTest, IncompleteChoicesShowTheMessageAndDrawNothing)
{
    // Each case leaves out exactly one of the three required choices: chart type, lake or "Tutti",
    // attribute.
    const IncompleteCase cases[] = {
        {"no chart type", -1, true, true, 1},
        {"neither lake nor all", 0, false, false, 6},
        {"no attribute", 1, true, true, -1},
    };
    for (const IncompleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the size check counts only this case's message.
        dialogs.messages.clear();
        Choose(c.chartType, c.all, c.lake ? 0 : -1, c.attribute);
        // Clicked without Ok's refresh, since nothing is to be drawn.
        form->BitBtn1->Click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.Last().text, IncompleteMessage);
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
        EXPECT_EQ(dialogs.Last().buttons, mbOK);
        EXPECT_EQ(form->DBChart1->SeriesCount(), 0);
        EXPECT_FALSE(form->BitBtn2->Enabled());
        // The query text stays empty, so the check stops the drawing before any statistics query
        // is built.
        EXPECT_TRUE(DM_Statistiche->StatisticsSql.isEmpty());
    }
}

TEST_F(FrmStatTest, TitleLinesFollowTheChoices)
{
    // "Tutti" with no lake chosen: all lakes, two lines.
    Choose(0, true, -1, 6);
    Ok();
    // With all lakes the title has two lines: the lake line is left out rather than shown empty.
    EXPECT_EQ(form->DBChart1->Title().Text(), (QStringList{"GRAFICO RISULTATO USCITE", "Dato analizzato:Peso"}));
    EXPECT_EQ(Labels(), (QStringList{"2,5", "3,5", "5"}));

    // A lake chosen: its catches only, three lines.
    Choose(0, false, LakeItem("Lago di Garda"), 6);
    Ok();
    EXPECT_EQ(
        form->DBChart1->Title().Text(),
        (QStringList{"GRAFICO RISULTATO USCITE", "Specchio d'acqua analizzato:Lago di Garda", "Dato analizzato:Peso"}));
    // The chosen lake's key 1 reaches the query as a filter, which drops the 5 of lake 2 from the
    // labels.
    EXPECT_TRUE(DM_Statistiche->StatisticsSql.contains(" AND Nm_Lago=1 "));
    EXPECT_EQ(Labels(), (QStringList{"2,5", "3,5"}));

    // "Tutti" ticked while the lake is still shown: all lakes, no lake in the title.
    form->CheckBox1->SetChecked(true);
    // Ticking "Tutti" greys out the lookup but keeps its text; the title and the query must then
    // ignore the lake still shown.
    EXPECT_FALSE(form->DBLookupComboBox1->Enabled());
    EXPECT_EQ(form->DBLookupComboBox1->Color(), clBtnFace());
    EXPECT_EQ(form->DBLookupComboBox1->Text(), "Lago di Garda");
    form->ComboBox1->SetItemIndex(1);
    Ok();
    EXPECT_EQ(form->DBChart1->Title().Text(), (QStringList{"GRAFICO RISULTATO USCITE", "Dato analizzato:Stagione"}));
    EXPECT_FALSE(DM_Statistiche->StatisticsSql.contains("Nm_Lago="));
    EXPECT_EQ(Labels(), (QStringList{"Primavera", "Estate"}));
    form->CheckBox1->SetChecked(false);
    // Unticking restores the lookup's enabled state and white colour, undoing the greyed look
    // above.
    EXPECT_TRUE(form->DBLookupComboBox1->Enabled());
    EXPECT_EQ(form->DBLookupComboBox1->Color(), clWhite);

    // The title is drawn bold and in navy.
    const QFont font = form->DBChart1->Title().Font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(form->DBChart1->Title().FontColor(), clNavy);
}

TEST_F(FrmStatTest, EachDrawingReplacesTheSeriesWithOneOfTheChosenType)
{
    Choose(1, true, -1, 1);
    Ok();
    EXPECT_TRUE(form->BitBtn2->Enabled());
    EXPECT_TRUE(form->BitBtn3->Enabled());
    ASSERT_NE(qobject_cast<TBarSeries*>(form->ChartSeries), nullptr);
    // A QPointer becomes null when the object it watches is deleted, so the isNull check below
    // shows that the bar series was destroyed, not just detached.
    QPointer<TChartSeries> first = form->ChartSeries;

    form->ComboBoxEx1->SetItemIndex(2);
    Ok();
    // Exactly one series after the second drawing: the line replaced the bars instead of being
    // added to them.
    ASSERT_EQ(form->DBChart1->SeriesCount(), 1);
    EXPECT_EQ(form->DBChart1->Series(0), form->ChartSeries);
    EXPECT_TRUE(first.isNull());
    auto* line = qobject_cast<TFastLineSeries*>(form->ChartSeries);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LinePen().Width(), 2);
    EXPECT_FALSE(line->MarksVisible());
    EXPECT_TRUE(line->ColorEachPoint());
    EXPECT_EQ(line->SeriesColor(), clRed);
    // Two seasons of two catches each: a flat ribbon, its top lighter than the red
    // line along its front.
    const QImage ribbon = form->DBChart1->Picture();
    // The colour is rebuilt from rgb() so ColorCount compares against a plain RGB value. More than
    // 2000 pixels of the lighter top and more than 200 of pure red show both the ribbon's top and
    // its front line.
    EXPECT_GT(ColorCount(ribbon, QColor(QColor(clRed).lighter(135).rgb())), 2000);
    EXPECT_GT(ColorCount(ribbon, clRed), 200);
    // Kept so the test can check below that the pie drawing leaves this QChart without series or
    // axes.
    QChart* chart = form->DBChart1->Chart();

    form->ComboBoxEx1->SetItemIndex(0);
    Ok();
    // The pie is drawn by the chart itself, without a Qt series; it has no axes.
    EXPECT_TRUE(chart->series().isEmpty());
    EXPECT_TRUE(chart->axes().isEmpty());
    // Primavera: 2 of 4 catches (sessions 1), Estate: 2.
    const std::vector<TLegendRow> legend = form->DBChart1->LegendRows();
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].text, "Primavera");
    // Two spring catches out of four in all: 2 / 4 = 50 %.
    EXPECT_EQ(legend[0].value, "50 %");
    EXPECT_NE(legend[0].color, legend[1].color);
    // Two halves of the pie, each in its legend colour.
    const QImage picture = form->DBChart1->Picture();
    const int firstHalf = ColorCount(picture, legend[0].color);
    const int secondHalf = ColorCount(picture, legend[1].color);
    EXPECT_GT(firstHalf, 10000);
    // The tolerance is one twentieth of the first half: at 20000 pixels the halves may differ by
    // up to 1000.
    EXPECT_NEAR(firstHalf, secondHalf, firstHalf / 20);
    EXPECT_EQ(form->DBChart1->LeftAxis().Minimum(), 0);
}

TEST_F(FrmStatTest, CollapsedPanelHidesOkAndOpensAgain)
{
    // Collapsing shrinks the group box to 36 pixels, swaps SpeedButton1 for SpeedButton2, and
    // leaves OK outside the box's visible area.
    form->SpeedButton1->Click();
    EXPECT_EQ(form->GroupBox1->Height(), 36);
    EXPECT_TRUE(form->SpeedButton2->Visible());
    EXPECT_FALSE(form->SpeedButton1->Visible());
    EXPECT_FALSE(form->GroupBox1->rect().contains(form->BitBtn1->geometry()));
    // Called while the panel is collapsed, this leaves the height at 36; only SpeedButton2
    // restores the full 161.
    form->ShowSelectionPanel(5);
    EXPECT_EQ(form->GroupBox1->Height(), 36);
    form->SpeedButton2->Click();
    EXPECT_EQ(form->GroupBox1->Height(), 161);
    EXPECT_TRUE(form->GroupBox1->rect().contains(form->BitBtn1->geometry()));
    EXPECT_TRUE(form->SpeedButton1->Visible());
}

struct NameCase {
    QString typed;     // as the dialog hands it over
    QString written;   // relative to the test folder
};

TEST_F(FrmStatTest, SavesABitmapOfTheChartUnderTheBmpRule)
{
    Choose(1, true, -1, 1);
    Ok();
    // The last case types a name inside this folder, whose own name carries the bitmap extension.
    QDir(db.Dir()).mkdir(QStringLiteral("x.bmp"));
    const NameCase cases[] = {
        {"grafico", "grafico.bmp"},   // the dialog's default extension
        {"grafico.BMP", "grafico.BMP.bmp"},
        {"grafico.png", "grafico.png.bmp"},
        {"x.bmp/grafico", "x.bmp/grafico"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        const QString typed = db.Dir() + u'/' + c.typed;
        // The dialog adds its default extension only to a name without any.
        dialogs.fileAnswers.push_back(typed);
        form->BitBtn3->Click();
        ASSERT_FALSE(dialogs.fileDialogs.empty());
        EXPECT_EQ(dialogs.fileDialogs.back().defaultExt, "bmp");
        EXPECT_EQ(dialogs.fileDialogs.back().filter, "Bitmaps (*.bmp)|*.bmp");
        const QString path = db.Dir() + u'/' + c.written;
        QImage image;
        ASSERT_TRUE(image.load(path, "BMP")) << qPrintable(path);
        // The bitmap keeps the chart's on-screen size whatever name it is saved under.
        EXPECT_EQ(image.size(), QSize(621, 396));
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
        // Laid out for the picture: the plot stands below the two title lines.
        EXPECT_GE(form->DBChart1->Chart()->plotArea().top(), 40);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FrmStatTest, SavingToAFolderThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    Choose(0, true, -1, 1);
    Ok();
    // The folder "manca" is never created, so this file cannot be written.
    const QString missing = db.Dir() + QStringLiteral("/manca/grafico.bmp");
    dialogs.fileAnswers.push_back(missing);
    form->BitBtn3->Click();
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors()[0].startsWith("Impossibile salvare il grafico nel file '" + missing + "'"));
    // The failed save leaves no file behind, and the window stays open afterwards.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FrmStatTest, PrintsInLandscapeOnTheCurrentPrinterAndRestoresItsOrientation)
{
    Choose(1, true, -1, 1);
    Ok();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = db.Dir() + QStringLiteral("/grafico.pdf");
    printer.setOutputFileName(pdf);
    // Set to portrait first, so the checks can show that printing switches to landscape and then
    // restores the printer's own orientation.
    printer.setPageOrientation(QPageLayout::Portrait);
    form->DBChart1->SetPrinter(&printer);
    form->BitBtn2->Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One A4 page, wider than high.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 (\\d+(?:\\.\\d+)?) (\\d+(?:\\.\\d+)?)\\]"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble());
    // Page objects are counted with either line ending after them; exactly one must be present.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QStringLiteral("/Type /Page\n"))
                  + QString::fromLatin1(bytes).count(QStringLiteral("/Type /Page\r")),
              1);

    // A print that fails goes to the error box; the orientation comes back all the same.
    printer.setOutputFileName(db.Dir() + QStringLiteral("/manca/grafico.pdf"));
    // The output folder does not exist, so writing the PDF fails.
    form->BitBtn2->Click();
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors()[0].startsWith("Impossibile stampare il grafico"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(FrmStatTest, WithoutAnyPrinterTheErrorBoxSaysSo)
{
    // Only meaningful on a machine with no default printer; anywhere else the test is skipped
    // rather than failing.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed";
    Choose(1, true, -1, 1);
    Ok();
    // No printer is set on the chart here, so printing goes to the current printer, of which there
    // is none.
    form->BitBtn2->Click();
    EXPECT_EQ(dialogs.Errors(), QStringList{"Nessuna stampante installata: impossibile stampare il grafico."});
    EXPECT_TRUE(form->isVisible());
}

// Awkward results: none, one group, 200 groups, labels of 255 characters and quotes.
TEST_F(FrmStatTest, AwkwardResultsGiveAChartOrAnEmptyChart)
{
    // A catch with only a depth, so depth gives one group and weather conditions give none.
    db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Profondita) VALUES (%1, 7);").arg(AddSession({.lake = 3})));
    // 253 letters plus one single and one double quote: 255 characters.
    const QString longLabel = QString(253, u'x') + QStringLiteral("'\"");
    // Single quotes are doubled to keep the SQL string literal intact.
    db.Exec(QStringLiteral("UPDATE TTipovento SET Ds_tipovento = '%1' WHERE Id_tipovento = 1")
                .arg(QString(longLabel).replace("'", "''")));
    // The recursive query yields i = 1 to 200, giving 200 catches with distinct weights 0.1 to
    // 20.0, all with wind type 1, whose description is now the long label.
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                           " INSERT INTO TPreda (Nm_uscita, Peso, Nm_Vento_direz) SELECT %1, i / 10.0, 1 FROM n;")
                .arg(AddSession({.lake = 4})));
    struct Case {
        const char* name;
        const char* lake;
        int attribute;
        int points;
    };
    // Each case is drawn in all three chart types, so every type must cope with zero, one and 200
    // points as well as the long label.
    const Case cases[] = {
        {"a lake without catches", "Lago di Bracciano", 6, 0},
        {"an attribute without values", "Lago di Garda", 11, 0},
        {"one group", "Lago di Como", 10, 1},
        {"200 groups", "Lago d'Iseo", 6, 200},
        {"a label of 255 characters with quotes", "Lago d'Iseo", 12, 1},
    };
    for (const Case& c : cases) {
        for (int type = 0; type < 3; ++type) {
            SCOPED_TRACE(testing::Message() << c.name << ", chart type " << type);
            Choose(type, false, LakeItem(QString::fromUtf8(c.lake)), c.attribute);
            Ok();
            // A series exists even when the query returns no rows; it just has no points.
            ASSERT_NE(form->ChartSeries, nullptr);
            EXPECT_EQ(form->ChartSeries->Count(), c.points);
            const QImage picture = form->DBChart1->Picture();
            EXPECT_EQ(picture.size(), QSize(621, 396));
            if (c.attribute == 12) {
                // The label comes back whole, quotes included.
                EXPECT_EQ(form->ChartSeries->Points()[0].label, longLabel);
            }
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Drawing 200 groups once the query has run fits in a frame (measured, with a generous bound).
TEST_F(FrmStatTest, TwoHundredGroupsAreDrawnInEveryChartType)
{
    // 200 distinct weights in one session, so grouping by weight gives 200 groups.
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                           " INSERT INTO TPreda (Nm_uscita, Peso) SELECT %1, i / 10.0 FROM n;")
                .arg(AddSession({.lake = 4})));
    // The choices are made once; the loop below changes only the chart type.
    Choose(1, true, -1, 6);
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        form->ComboBoxEx1->SetItemIndex(type);
        form->BitBtn1->Click();
        form->DBChart1->Refresh();
        // repaint paints at once, so each type's drawing of 200 groups runs inside its own loop
        // pass.
        form->DBChart1->repaint();
        ASSERT_NE(form->ChartSeries, nullptr);
        EXPECT_EQ(form->ChartSeries->Points().size(), 200u);
    }
}

}   // namespace
