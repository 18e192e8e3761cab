// A save of the chart that fails says why in Italian: "Salva" into a protected folder
// or file, through a file, into a missing folder, onto a folder's name and with a name
// too long.

#include "platform/chart/TDBChart.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TImageList.h"
#include "tests/statistics/StatWindow.h"
#include "tests/support/FileChanges.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

class ChartFailuresTest : public ProgramTest {
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("INSERT INTO TUscita (Id_uscita, Nm_lago, Nm_Stagione) VALUES (1, 1, 1), (2, 1, 2);"
                               "INSERT INTO TPreda (Nm_uscita, Peso) VALUES (1, 2.5), (2, 3.5);"));
        form = ShowStatisticsWindow(app);
        form->ComboBoxEx1->SetItemIndex(1);
        form->CheckBox1->SetChecked(true);
        form->ComboBox1->SetItemIndex(1);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    }

    QString InDir(const QString& name) const { return QDir(db.Dir()).filePath(name); }

    // "Salva" with the name typed into the save dialog.
    void SaveAs(const QString& typed)
    {
        dialogs.fileAnswers.push_back(typed);
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    }

    TFrmStat* form = nullptr;
};

TEST_F(ChartFailuresTest, ASaveThatCannotBeWrittenNamesTheCauseInItalian)
{
    ASSERT_TRUE(QDir(db.Dir()).mkdir(QStringLiteral("cartella.bmp")));
    QFile plain(InDir(QStringLiteral("testo.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString longName = QString(253, u'g');
    struct Case {
        QString typed;
        QString written;   // the name written to, ".bmp" added
        QString cause;
    };
    const Case cases[] = {
        {InDir("testo.txt/grafico"), InDir("testo.txt/grafico.bmp"),
         "'" + InDir("testo.txt") + "' è un file, non una cartella."},
        {InDir("manca/sotto/grafico"), InDir("manca/sotto/grafico.bmp"),
         "la cartella '" + InDir("manca") + "' non esiste."},
        {InDir("cartella.bmp"), InDir("cartella.bmp"), "il nome è quello di una cartella, non di un file."},
        {InDir(longName), InDir(longName + ".bmp"), "il nome del file è troppo lungo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.messages.clear();
        SaveAs(c.typed);
        EXPECT_EQ(
            dialogs.Errors(),
            QStringList{QStringLiteral("Impossibile salvare il grafico nel file '%1': %2").arg(c.written, c.cause)});
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(QFileInfo(InDir("cartella.bmp")).isDir());
    EXPECT_EQ(QFileInfo(InDir("testo.txt")).size(), 0);
}

// chmod does not stop root, under whom the tests may run; an immutable folder or file stops anyone.
TEST_F(ChartFailuresTest, ASaveIntoAProtectedFolderOrOverAProtectedFileSaysSo)
{
    const QString folder = InDir(QStringLiteral("protetta"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString earlier = InDir(QStringLiteral("grafico.bmp"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("prima");
    file.close();
    WriteProtection folderProtection(folder);
    WriteProtection fileProtection(earlier);
    if (!folderProtection.Active() || !fileProtection.Active())
        GTEST_SKIP() << "chattr +i is not available here";

    SaveAs(folder + QStringLiteral("/grafico"));
    SaveAs(earlier);

    EXPECT_EQ(dialogs.Errors(),
              (QStringList{QStringLiteral("Impossibile salvare il grafico nel file '%1/grafico.bmp': la cartella '%1' "
                                          "è protetta da scrittura.")
                               .arg(folder),
                           QStringLiteral("Impossibile salvare il grafico nel file '%1': il file è protetto da "
                                          "scrittura.")
                               .arg(earlier)}));
    EXPECT_TRUE(QDir(folder).isEmpty());
    folderProtection.Remove();
    fileProtection.Remove();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "prima");
}

}   // namespace
