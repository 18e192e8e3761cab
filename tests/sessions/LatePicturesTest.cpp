// Pictures that take long to read, from the main window: the viewer is shown
// only with the picture asked for, a read for a catch moved away from is never
// shown nor reported, and no read holds the window's thread.

#include "platform/app/TApplication.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TSpeedButton.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/EventLoopPause.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MetafileFixtures.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

namespace Fixture = MetafileFixture;
using namespace std::chrono_literals;

// A drawing may take 25 ms here. The slow picture is an EMF of 1152 x 864
// pixels whose 4,000 polygons take far longer than that at the viewer's size
// (0.3 s on an idle machine): drawn in time, it would rightly be shown.
constexpr auto kDrawTime = 25ms;
// The longest the window's thread may go without an event-loop pass: a frame or
// two, and room for a machine so busy that the scheduler alone gives 100 ms.
// Reading the metafile below on the window's thread holds it 0.5 to 2 s.
constexpr qint64 kLongestPause = 250;

class LatePicturesTest : public ProgramTest {
protected:
    void Start() { form = StartMainWindow(app); }
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Next() { Click(form->DBN_Prede->Button(TNavigateBtn::nbNext)); }
    TPictureLoader* Reader() const { return form->Image1->findChild<TPictureLoader*>(); }

    QString SlowMetafile(const QString& name) const
    {
        const QString path = db.Dir() + u'/' + name;
        Fixture::WriteEmfPolygons(path, 4000, 3);
        return path;
    }
    QString Bitmap(const QString& name, QColor color) const
    {
        const QString path = db.Dir() + u'/' + name;
        EXPECT_TRUE(Plain(400, 300, color).save(path));
        return path;
    }

    Fixture::DrawTime drawTime{kDrawTime};
    TFrmUscita* form = nullptr;
};

// Catch 1 has a bitmap, catch 2 a metafile too slow to draw at the viewer's
// size: enlarging catch 2 gives one error box, and the viewer, which still
// holds catch 1's picture, is not shown.
TEST_F(LatePicturesTest, TheViewerIsNotShownWhenItsPictureFailsLate)
{
    const QString bitmap = Bitmap(QStringLiteral("prima.bmp"), Qt::darkGreen);
    const QString slow = SlowMetafile(QStringLiteral("lenta.emf"));
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = bitmap});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-02"), .photo = slow});
    Start();
    Reader()->WaitForReads();

    Click(form->SB_Prede_ZoomImg);
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    EXPECT_EQ(FrmVisFoto->Image1->Picture()->FileName(), bitmap);

    Next();
    Reader()->WaitForReads();
    dialogs.messages.clear();   // the preview's own warning, if it too takes too long here

    Click(form->SB_Prede_ZoomImg);
    EXPECT_EQ(dialogs.shownModal.size(), 1u);
    ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(" | "));
    EXPECT_TRUE(dialogs.Errors().front().contains(QStringLiteral("lenta.emf")));
    // Nothing comes after: the drawing that failed was the viewer's last.
    QTest::qWait(500);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(FrmVisFoto->isVisible());
    EXPECT_EQ(FrmVisFoto->Image1->Picture()->FileName(), bitmap);
}

// A catch moved away from before its picture was read never gets it, and the
// failure of that read is never reported.
TEST_F(LatePicturesTest, AReadForACatchMovedAwayFromIsDropped)
{
    const QString unreadable = db.Dir() + QStringLiteral("/rotta.emf");
    Fixture::WriteEmfPolygons(unreadable, 30000);   // converts slowly, then fails as too complex
    const QString bitmap = Bitmap(QStringLiteral("seconda.bmp"), Qt::darkBlue);
    const QString slow = SlowMetafile(QStringLiteral("lenta.emf"));
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = bitmap});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-02"), .photo = unreadable});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-03"), .photo = slow});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-04"), .photo = bitmap});
    Start();
    Reader()->WaitForReads();
    ASSERT_EQ(form->Image1->Picture()->FileName(), bitmap);

    Next();   // the unreadable one, left at once
    Next();   // the slow one, left at once
    Next();
    Reader()->WaitForReads();
    QTest::qWait(1500);   // longer than the unreadable one takes to fail
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
    EXPECT_EQ(form->Image1->Picture()->FileName(), bitmap);
}

// A fresh metafile chosen as a catch photo is converted and drawn off the
// window's thread: the window's event loop keeps running all the while.
TEST_F(LatePicturesTest, AChosenMetafileNeverHoldsTheWindow)
{
    const QString bitmap = Bitmap(QStringLiteral("prima.bmp"), Qt::darkGreen);
    const QString heavy = db.Dir() + QStringLiteral("/pesante.emf");
    Fixture::WriteEmfPolygons(heavy, 8000);
    AddCatch(
        {.session = AddSession(QStringLiteral("2024-05-01")), .date = QStringLiteral("2024-05-01"), .photo = bitmap});
    Start();
    Reader()->WaitForReads();

    const Fixture::DrawTime ampleTime(10s);   // drawn, however busy the machine
    const EventLoopPause pause;
    dialogs.fileAnswers.push_back(heavy);
    Click(form->SB_Prede_ApriImg);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
    EXPECT_EQ(form->Image1->Picture()->FileName(), heavy);   // shown when the choice returns
    EXPECT_LT(pause.Longest(), kLongestPause);
}

}   // namespace
