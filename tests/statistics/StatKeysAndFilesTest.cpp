// The statistics window from the keyboard and on a full disk: Enter anywhere in
// the selection panel draws the chart as "OK" does, and a chart file that does
// not fit on the disk is reported as a full disk.

#include "data/UDM_Connessione.h"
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
#include "tests/support/ExpectedTexts.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

class StatKeysTest : public ProgramTest {
protected:
    void SetUp() override
    {
        const int spring = AddSession({.season = 1, .lake = 1});
        const int summer = AddSession({.season = 2, .lake = 1});
        db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Peso, Nm_Esca) VALUES (%1, 2.5, 1), (%2, 3.5, 1);")
                    .arg(spring)
                    .arg(summer));
        form = ShowStatisticsWindow(app);
    }

    void ChooseAllLakesBySeason()
    {
        form->ComboBoxEx1->SetItemIndex(1);
        form->CheckBox1->SetChecked(true);
        form->ComboBox1->SetItemIndex(1);
    }

    TFrmStat* form = nullptr;
};

TEST_F(StatKeysTest, EnterInTheSelectionPanelDrawsTheChart)
{
    ChooseAllLakesBySeason();
    QWidget* const focused[] = {form->ComboBoxEx1, form->CheckBox1, form->ComboBox1, form->BitBtn1};
    for (QWidget* control : focused) {
        SCOPED_TRACE(control->objectName().toStdString());
        form->ChartSeries = nullptr;
        control->setFocus();
        ASSERT_EQ(form->focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_NE(form->ChartSeries, nullptr);
        EXPECT_TRUE(form->BitBtn2->Enabled());
        EXPECT_TRUE(form->BitBtn3->Enabled());
        EXPECT_TRUE(dialogs.messages.empty());
    }
    // The keypad's Enter as well; it runs no dialog of "Stampa" or "Salva".
    form->ChartSeries = nullptr;
    form->ComboBox1->setFocus();
    QTest::keyClick(form->ComboBox1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_NE(form->ChartSeries, nullptr);
    EXPECT_TRUE(dialogs.fileDialogs.empty());
    EXPECT_TRUE(dialogs.printDialogs.empty());
}

TEST_F(StatKeysTest, EnterWithChoicesMissingShowsTheMessageOnce)
{
    form->ComboBoxEx1->SetItemIndex(0);
    form->ComboBox1->setFocus();
    QTest::keyClick(form->ComboBox1, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, IncompleteMessage);
    EXPECT_EQ(form->ChartSeries, nullptr);
    EXPECT_FALSE(form->BitBtn3->Enabled());
}

// /dev/full takes no byte: it stands in for a full disk. The chart is saved
// through a link named like a BMP file, as the user would name it.
TEST_F(StatKeysTest, ChartOnAFullDiskSaysTheDiskIsFull)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ChooseAllLakesBySeason();
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(form->BitBtn3->Enabled());
    const QString name = QDir(db.Dir()).filePath(QStringLiteral("grafico.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), name));
    dialogs.fileAnswers.push_back(name);

    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);

    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_EQ(dialogs.Errors()[0],
              QStringLiteral("Impossibile salvare il grafico nel file '%1': il disco è pieno.").arg(name));
    // The device is written through, never replaced.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    EXPECT_TRUE(QFileInfo(name).isSymLink());
}

}   // namespace
