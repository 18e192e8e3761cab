// The reportage's pictures are read off the window's thread: loaded quietly by
// the main window, a picture whose drawing fails late never gives a box; opened,
// the window gives one, and waits for its picture without holding its thread.

#include "platform/app/TApplication.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TSpeedButton.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/EventLoopPause.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MetafileFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

namespace Fixture = MetafileFixture;
using namespace std::chrono_literals;

class LateReportagePicturesTest : public ProgramTest {
protected:
    void Start()
    {
        main = StartMainWindow(app, true);
        form = FrmReportage;
    }
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    TPictureLoader* Reader() const { return form->Image1->findChild<TPictureLoader*>(); }

    TFrmReportage* form = nullptr;
    TFrmUscita* main = nullptr;
};

// An EMF of 1152 x 864 pixels whose 4,000 polygons take longer than 25 ms to
// draw at the reportage's size: 0.3 s on an idle machine, more on a busy one.
// Drawn in time, the picture would rightly be shown and never reported.
TEST_F(LateReportagePicturesTest, AQuietLoadNeverReportsAFailureThatComesLate)
{
    const Fixture::DrawTime drawTime(25ms);
    const QString slow = db.Dir() + QStringLiteral("/lenta.emf");
    Fixture::WriteEmfPolygons(slow, 4000, 3);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddSession(QStringLiteral("2024-06-01"));
    AddReportage({.session = session, .comment = QStringLiteral("lenta"), .path = slow});
    Start();
    ASSERT_EQ(form->Ds_percorso->Text(), slow);
    ASSERT_TRUE(Reader()->Pending());   // read after the load has ended
    Reader()->WaitForReads();
    QTest::qWait(500);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));

    // Away from the session and back: loaded quietly again.
    Click(main->DBN_Sessioni->Button(TNavigateBtn::nbNext));
    Click(main->DBN_Sessioni->Button(TNavigateBtn::nbPrior));
    ASSERT_EQ(form->Ds_percorso->Text(), slow);
    Reader()->WaitForReads();
    QTest::qWait(500);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));

    // Opened, the window reports it, once.
    Click(main->SBReportage_sessione);
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(" | "));
    EXPECT_TRUE(dialogs.Errors().front().contains(QStringLiteral("lenta.emf")));
    QTest::qWait(500);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A fresh metafile chosen in the open window is converted and drawn while the
// window's event loop keeps running, and shown when the choice returns.
TEST_F(LateReportagePicturesTest, AChosenMetafileNeverHoldsTheWindow)
{
    const Fixture::DrawTime ampleTime(10s);   // drawn, however busy the machine
    const QString heavy = db.Dir() + QStringLiteral("/pesante.emf");
    Fixture::WriteEmfPolygons(heavy, 8000);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("vuota")});
    Start();
    form->show();
    form->SessionId = session;
    form->PrepareReportage();
    // A bitmap first: what choosing a picture costs the window besides reading it.
    const QString bitmap = db.Dir() + QStringLiteral("/prima.bmp");
    ASSERT_TRUE(Plain(400, 300, Qt::darkGreen).save(bitmap));
    dialogs.fileAnswers.push_back(bitmap);
    Click(form->SpeedButton1);
    ASSERT_EQ(form->Image1->Picture()->FileName(), bitmap);

    const EventLoopPause pause;
    dialogs.fileAnswers.push_back(heavy);
    Click(form->SpeedButton1);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
    EXPECT_EQ(form->Image1->Picture()->FileName(), heavy);
    // A frame or two, and room for a machine so busy that the scheduler alone
    // gives 100 ms; reading the metafile on the window's thread holds it 0.5 to 2 s.
    EXPECT_LT(pause.Longest(), 250);
}

}   // namespace
