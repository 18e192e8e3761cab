// A print or a save of the chart that fails says why in Italian: a print queue that
// refuses the job, is gone or stopped (a print queue answering as told stands in for
// the system's), and "Salva" into a protected folder or file, through a file, into a
// missing folder, onto a folder's name and with a name too long.

#include "platform/chart/TDBChart.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TImageList.h"
#include "tests/statistics/StatWindow.h"
#include "tests/support/AnsweringPrintQueue.h"
#include "tests/support/FileChanges.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

namespace {

// Each test starts with two sessions charted in the statistics window, and then checks that a
// print or a save that fails shows one box saying why while the window stays open.
class ChartFailuresTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // Two sessions with one catch each (2.5 and 3.5), in different seasons, so the statistics
        // window has rows to draw from.
        db.Exec(QStringLiteral("INSERT INTO TUscita (Id_uscita, Nm_lago, Nm_Stagione) VALUES (1, 1, 1), (2, 1, 2);"
                               "INSERT INTO TPreda (Nm_uscita, Peso) VALUES (1, 2.5), (2, 3.5);"));
        // The three choices are set before BitBtn1 is clicked, so the click runs with all of them
        // in place.
        form = ShowStatisticsWindow(app);
        form->ComboBoxEx1->SetItemIndex(1);
        form->CheckBox1->SetChecked(true);
        form->ComboBox1->SetItemIndex(1);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    }

    // Builds every path inside the test database's folder, so each file or folder a case makes
    // sits beside the database.
    QString InDir(const QString& name) const { return QDir(db.Dir()).filePath(name); }

    // "Salva" with the name typed into the save dialog.
    void SaveAs(const QString& typed)
    {
        // The name is queued before the click, because the save dialog that the click opens takes
        // its answer from this list.
        dialogs.fileAnswers.push_back(typed);
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    }

    TFrmStat* form = nullptr;
};

TEST_F(ChartFailuresTest, APrintTheQueueDoesNotTakeSaysWhyAndTheOrientationComesBack)
{
    struct Case {
        TPrintQueueAnswer answer;
        QString error;
    };
    const QString opening = QStringLiteral("Impossibile stampare il grafico: ");
    const Case cases[] = {
        {{TPrintQueueAnswer::NotAccepting, QStringLiteral("Ufficio"), 0x0506},
         opening + "la stampante 'Ufficio' non accetta lavori di stampa in questo momento."},
        {{TPrintQueueAnswer::Gone, QStringLiteral("Ufficio"), 0x0406},
         opening + "la stampante 'Ufficio' non esiste più nel sistema."},
        {{TPrintQueueAnswer::Unreachable, QStringLiteral("Ufficio"), 0x0502},
         opening + "il servizio di stampa del sistema non risponde."},
        {{TPrintQueueAnswer::NotAllowed, QStringLiteral("Ufficio"), 0x0403},
         opening + "il sistema non consente di stampare sulla stampante 'Ufficio'."},
        {{TPrintQueueAnswer::Refused, QStringLiteral("Ufficio"), 0x040a},
         opening + "il sistema di stampa ha rifiutato il lavoro sulla stampante 'Ufficio' (codice 0x040a)."},
    };
    // The chart prints into a PDF in the test folder, not onto a real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(InDir(QStringLiteral("grafico.pdf")));
    // Portrait is set here so that each case can check the orientation is portrait again after its
    // failed print.
    printer.setPageOrientation(QPageLayout::Portrait);
    form->DBChart1->SetPrinter(&printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        // A fresh queue for each case, giving that case's answer, so its jobs count starts again
        // from zero.
        AnsweringPrintQueue queue(c.answer);
        // Cleared so that each case counts only the boxes of its own print.
        dialogs.messages.clear();
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        EXPECT_EQ(queue.jobs, 1);
        EXPECT_EQ(dialogs.Errors().join(u'\n'), c.error);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(ChartFailuresTest, APrintQueuedOnAStoppedPrinterWarnsThatItWaits)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(InDir(QStringLiteral("grafico.pdf")));
    form->DBChart1->SetPrinter(&printer);
    // A stopped printer still takes the job, so it brings a warning and no error.
    AnsweringPrintQueue queue({TPrintQueueAnswer::Stopped, QStringLiteral("Ufficio"), 0});
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_EQ(dialogs.Last().text, "La stampante 'Ufficio' è ferma: il lavoro di stampa resta in coda e sarà "
                                   "stampato quando la stampante verrà riattivata.");

    // A queue that takes the job says nothing.
    queue.answer.kind = TPrintQueueAnswer::Accepted;
    // The same queue object is reused, so its jobs count reaches 2 over the two prints.
    dialogs.messages.clear();
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(queue.jobs, 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChartFailuresTest, ASaveThatCannotBeWrittenNamesTheCauseInItalian)
{
    // The folder's name already ends in ".bmp", so nothing is added and the save's target is the
    // folder itself.
    ASSERT_TRUE(QDir(db.Dir()).mkdir(QStringLiteral("cartella.bmp")));
    // An empty plain file, used below as if it were a folder on the path.
    QFile plain(InDir(QStringLiteral("testo.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // 253 characters plus ".bmp" make 257, past the 255-byte limit on a file name of common Linux
    // file systems.
    const QString longName = QString(253, u'g');
    struct Case {
        QString typed;
        QString written;   // the name written to, ".bmp" added
        QString cause;
    };
    // In the missing-folder case the message names only the first folder that is missing, "manca",
    // not the deeper "manca/sotto".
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
    // The failed saves replaced nothing: the folder is still a folder and the text file is still
    // empty.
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
    // If either protection did not take hold, the test is skipped instead of failing, since the
    // saves would then succeed.
    WriteProtection folderProtection(folder);
    WriteProtection fileProtection(earlier);
    if (!folderProtection.Active() || !fileProtection.Active())
        GTEST_SKIP() << "chattr +i is not available here";

    // Two saves, one into the folder and one over the file, so the two errors below are expected
    // in that order.
    SaveAs(folder + QStringLiteral("/grafico"));
    SaveAs(earlier);

    EXPECT_EQ(dialogs.Errors(),
              (QStringList{QStringLiteral("Impossibile salvare il grafico nel file '%1/grafico.bmp': la cartella '%1' "
                                          "è protetta da scrittura.")
                               .arg(folder),
                           QStringLiteral("Impossibile salvare il grafico nel file '%1': il file è protetto da "
                                          "scrittura.")
                               .arg(earlier)}));
    // The refused save left no file behind in the protected folder.
    EXPECT_TRUE(QDir(folder).isEmpty());
    // The protections are lifted before the file is opened again for reading.
    folderProtection.Remove();
    fileProtection.Remove();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The earlier contents are still there, so the refused save did not overwrite them.
    EXPECT_EQ(file.readAll(), "prima");
}

}   // namespace
