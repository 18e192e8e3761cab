// A session whose first reportage photo is missing: browsing to it, saving and
// cancelling there in the main window show nothing; the error box comes when the
// user opens the reportage window, and again for each move onto that row there.

#include "data/UDM_Connessione.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TSpeedButton.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class MissingReportagePhotoTest : public ProgramTest {
protected:
    void SetUp() override
    {
        first = AddSession({.dataDa = QStringLiteral("2024-05-01"), .dataA = QStringLiteral("2024-05-02")});
        second = AddSession({.dataDa = QStringLiteral("2024-06-01"), .dataA = QStringLiteral("2024-06-02")});
        good = Jpeg(QStringLiteral("buona.jpg"), 40, 30);
        missing = db.Dir() + QStringLiteral("/sparita.jpg");
        AddReportage({.session = first, .comment = QStringLiteral("buona"), .path = good});
        AddReportage({.session = second, .comment = QStringLiteral("sparita"), .path = missing});
        AddReportage({.session = second, .comment = QStringLiteral("buona anche qui"), .path = good});
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Reportage);
        app.CreateForm(FrmReportage);
        FrmUscita = new TFrmUscita();
        main = FrmUscita;
        app.Adopt(main, [] { FrmUscita = nullptr; });
        main->show();
    }

    // Moves the session display to the session with the given id by the navigator.
    void BrowseTo(int session)
    {
        for (TNavigateBtn button : {TNavigateBtn::nbFirst, TNavigateBtn::nbNext, TNavigateBtn::nbNext}) {
            if (DM_Sessioni->CurrentSessionId() == session)
                return;
            QTest::mouseClick(main->DBN_Sessioni->Button(button), Qt::LeftButton);
        }
        ASSERT_EQ(DM_Sessioni->CurrentSessionId(), session);
    }

    TFrmUscita* main = nullptr;
    int first = 0;    // its photograph is there
    int second = 0;   // one photograph is missing, the other there
    QString good;
    QString missing;
};

TEST_F(MissingReportagePhotoTest, MainWindowIsQuietAndTheReportageWindowTells)
{
    BrowseTo(first);
    BrowseTo(second);
    BrowseTo(first);
    BrowseTo(second);
    QTest::mouseClick(main->SBCancel_Sessione, Qt::LeftButton);
    QTest::mouseClick(main->SBSave_Sessione, Qt::LeftButton);
    EXPECT_EQ(dialogs.Errors(), QStringList());
    EXPECT_EQ(main->SBReportage_sessione->Caption(), QStringLiteral("Reportage (2)"));

    // In the reportage window: one box as it opens on the missing photo, and one
    // more when the user comes back onto that row.
    dialogs.onShowModal = [&](QWidget*) {
        EXPECT_EQ(dialogs.Errors().size(), 1);
        FrmReportage->show();
        FrmReportage->DBGrid1->SelectRow(1);
        EXPECT_EQ(FrmReportage->Image1->Picture()->FileName(), good);
        FrmReportage->DBGrid1->SelectRow(0);
        FrmReportage->hide();
        return int(mrCancel);
    };
    QTest::mouseClick(main->SBReportage_sessione, Qt::LeftButton);
    ASSERT_EQ(dialogs.Errors().size(), 2);
    for (const QString& error : dialogs.Errors())
        EXPECT_TRUE(error.contains(QStringLiteral("file non trovato"))) << error.toStdString();

    // Back in the main window: quiet again.
    BrowseTo(first);
    BrowseTo(second);
    EXPECT_EQ(dialogs.Errors().size(), 2);
}

}   // namespace
