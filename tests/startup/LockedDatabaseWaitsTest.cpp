// Waiting for a database that another program holds locked: at start-up the
// splash keeps being painted during the one wait, and the index check of the
// connection never waits again; a save that waits shows the busy cursor until
// the window is back in its loop.

#include "app/U_Startup.h"
#include "data/UDM_Connessione.h"
#include "data/U_QFile.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TDBMemo.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOConnection.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "sessions/U_FRM_FrmStart.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

// Another program holding DATA2.MDB: an exclusive lock (nobody reads) or a write
// in progress (others read, nobody else writes), from the constructor until
// release, or until holdMs have passed when given.
class OtherProgram {
public:
    OtherProgram(const QString& path, const char* lockSql, int holdMs = -1)
    {
        const QByteArray file = path.toUtf8();
        thread_ = std::thread([this, file, lockSql, holdMs] {
            sqlite3* db = nullptr;
            sqlite3_open(file.constData(), &db);
            sqlite3_exec(db, lockSql, nullptr, nullptr, nullptr);
            locked_ = true;
            const auto start = std::chrono::steady_clock::now();
            while (!release_
                   && (holdMs < 0 || std::chrono::steady_clock::now() - start < std::chrono::milliseconds(holdMs)))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        while (!locked_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OtherProgram()
    {
        Release();
        thread_.join();
    }
    void Release() { release_ = true; }

private:
    std::thread thread_;
    std::atomic<bool> locked_{false};
    std::atomic<bool> release_{false};
};

const char* const ExclusiveLock = "BEGIN EXCLUSIVE; UPDATE TUscita SET Note = Note;";
const char* const WriteInProgress = "BEGIN IMMEDIATE; UPDATE TUscita SET Note = Note;";

// Counts the paintings of the splash window and of its controls.
class SplashPaints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && FrmStart && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == FrmStart)
            ++count;
        return false;
    }
};

// The offscreen platform reports at every fade step that it has no opacity.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class StartupLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousHandler = qInstallMessageHandler(QuietOffscreen);
        TestData(db).AddSession({.dataDa = QStringLiteral("2024-05-01"), .dataA = QStringLiteral("2024-05-02")});
        Application = new TApplication;
        Application->Title = QStringLiteral("VORLENTA");
    }
    void TearDown() override
    {
        delete Application;
        Application = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramDirForTests(QString());
        qInstallMessageHandler(previousHandler);
    }

    QtMessageHandler previousHandler = nullptr;
    RecordingDialogs dialogs;
    TestDatabase db;
};

// The lock goes away while the connection waits: the start-up goes on with an
// open database, and the splash was painted and faded in during the wait.
TEST_F(StartupLockTest, SplashIsPaintedWhileTheConnectionWaits)
{
    // The other program lets go once the splash has faded in: that happens only
    // while the connection waits, as nothing else runs the timers during creation.
    OtherProgram other(db.FilePath(), ExclusiveLock, 4000);
    QTimer letGo;
    QObject::connect(&letGo, &QTimer::timeout, [&] {
        if (FrmStart && FrmStart->AlphaBlendValue() >= 60)
            other.Release();
    });
    letGo.start(10);
    SplashPaints paints;
    QApplication::instance()->installEventFilter(&paints);
    CreateModules();
    QApplication::instance()->removeEventFilter(&paints);
    letGo.stop();

    EXPECT_TRUE(DM_Conn->ADOConnection1->Connected());
    EXPECT_EQ(dialogs.messages.size(), 0u);
    ASSERT_NE(FrmStart, nullptr);
    EXPECT_GT(paints.count, 0);
    EXPECT_GT(FrmStart->AlphaBlendValue(), 0);
    EXPECT_FALSE(FrmUscita->isVisible());
}

// Another program writing: the database opens for reading at once, and the
// indexes that cannot be made now are not waited for.
TEST_F(StartupLockTest, IndexCheckDoesNotWaitForAWriter)
{
    db.Exec(QStringLiteral("DROP INDEX IX_TUscita_Nm_lago; DROP INDEX IX_TPreda_Statistiche;"));
    OtherProgram other(db.FilePath(), WriteInProgress);
    QElapsedTimer startup;
    startup.start();
    CreateModules();
    EXPECT_LT(startup.elapsed(), 2500);
    EXPECT_TRUE(DM_Conn->ADOConnection1->Connected());
    EXPECT_EQ(dialogs.Texts(), QStringList());
    EXPECT_EQ(DM_Conn->ADOConnection1->BusyTimeout, 5000);
}

class SaveLockTest : public ProgramTest {
protected:
    void SetUp() override
    {
        AddSession({.dataDa = QStringLiteral("2024-05-01"), .dataA = QStringLiteral("2024-05-02")});
        form = StartMainWindow(app);
    }

    TFrmUscita* form = nullptr;
};

TEST_F(SaveLockTest, BusyCursorWhileASaveWaitsForTheLock)
{
    form->Note->setFocus();
    QTest::keyClicks(form->Note, QStringLiteral("vento forte"));
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        OtherProgram other(db.FilePath(), ExclusiveLock, 400);
        QTest::mouseClick(form->SBSave_Sessione, Qt::LeftButton);
        // The save waited and is done; the window has not been back in its loop.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogs.Errors(), QStringList());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Note FROM TUscita")).toString(), QStringLiteral("vento forte"));
}

}   // namespace
