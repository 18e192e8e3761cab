// The splash window's fade, hold and hand-over, and the start-up order of the
// main routine with and without the database and the query text file. The
// splash's timers are driven by calling their ticks; nothing waits for them.

#include "data/UDM_Connessione.h"
#include "data/U_QFile.h"
#include "app/U_Startup.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TTimer.h"
#include "platform/db/TADOConnection.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "sessions/U_FRM_FrmStart.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Messages that stay open a while: during each one, whatever the test asks for
// runs as the box's own message loop would run it (the splash's timer ticks).
class OpenBoxDialogs : public RecordingDialogs {
public:
    std::function<void()> whileOpen;

    int Message(const MessageRequest& request) override
    {
        const int answer = RecordingDialogs::Message(request);
        if (whileOpen)
            whileOpen();
        return answer;
    }
};

// The offscreen platform has no window opacity and no raising; it says so at
// every step of the fade, which only clutters the output.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousHandler = qInstallMessageHandler(QuietOffscreen);
        Application = new TApplication;
        Application->Title = QStringLiteral("VORLENTA");
    }

    void TearDown() override
    {
        dialogs.whileOpen = nullptr;
        delete Application;
        Application = nullptr;
        // The released splash goes with its deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramDirForTests(QString());
        qInstallMessageHandler(previousHandler);
    }

    // One tick of the fade timer, as its 8 ms timer gives it.
    static void Tick() { FrmStart->Timer1->Tick(); }

    // Ticks the fade timer n times; the opacity after each tick.
    static std::vector<int> Ticks(int n)
    {
        std::vector<int> seen;
        for (int i = 0; i < n && FrmStart; ++i) {
            Tick();
            if (FrmStart)
                seen.push_back(FrmStart->AlphaBlendValue());
        }
        return seen;
    }

    // Runs the splash as its timers would for `ticks` fade ticks, the hold
    // timer firing as soon as it runs (its 3000 ms have no meaning here).
    static void RunSplash(int ticks)
    {
        for (int i = 0; i < ticks && FrmStart; ++i) {
            Tick();
            if (FrmStart && FrmStart->Timer2->Running())
                FrmStart->Timer2->Tick();
        }
    }

    static std::vector<int> Expected(int from, int to)
    {
        std::vector<int> values;
        const int step = from < to ? 15 : -15;
        for (int v = from + step; step > 0 ? v <= to : v >= to; v += step)
            values.push_back(v);
        return values;
    }

    static QStringList ModuleNames()
    {
        QStringList names;
        for (QObject* module : Application->Modules())
            names << module->objectName();
        return names;
    }

    QtMessageHandler previousHandler = nullptr;
    OpenBoxDialogs dialogs;
    TestDatabase db;
};

// ---- The splash window --------------------------------------------------------

TEST_F(StartupTest, SplashLayoutAsTheMainWindowShowsIt)
{
    CreateModules();
    ASSERT_NE(FrmStart, nullptr);

    EXPECT_EQ(FrmStart->objectName(), QStringLiteral("FrmStart"));
    EXPECT_STREQ(FrmStart->metaObject()->className(), "TFrmStart");
    EXPECT_EQ(FrmStart->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_TRUE(FrmStart->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(FrmStart->ClientWidth(), 511);
    EXPECT_EQ(FrmStart->ClientHeight(), 481);
    EXPECT_TRUE(FrmStart->AlphaBlend());
    EXPECT_EQ(FrmStart->AlphaBlendValue(), 0);
    EXPECT_DOUBLE_EQ(FrmStart->windowOpacity(), 0.0);
    // Shown, transparent, centred; it is the application's main window.
    EXPECT_TRUE(FrmStart->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(FrmStart->x(), screen.x() + (screen.width() - FrmStart->width()) / 2);
    EXPECT_EQ(FrmStart->y(), screen.y() + (screen.height() - FrmStart->height()) / 2);
    EXPECT_EQ(Application->MainForm(), FrmStart);

    // Components in creation order.
    QStringList names;
    for (QObject* child : FrmStart->children())
        if (!child->objectName().isEmpty())
            names << child->objectName();
    EXPECT_EQ(names, (QStringList{"Image1", "Label1", "CheckBox1", "Timer1", "Timer2"}));

    EXPECT_EQ(FrmStart->Image1->geometry(), QRect(0, 0, 511, 481));
    EXPECT_EQ(FrmStart->Image1->Picture()->Width(), 511);
    EXPECT_EQ(FrmStart->Image1->Picture()->Height(), 480);
    EXPECT_EQ(FrmStart->Image1->PictureRect(), QRect(0, 0, 511, 480));   // natural size

    TLabel* label = FrmStart->Label1;
    EXPECT_EQ(label->Caption(), QStringLiteral("Continua"));
    EXPECT_EQ(label->geometry(), QRect(410, 450, 91, 28));
    EXPECT_FALSE(label->AutoSize());
    EXPECT_EQ(label->Font().family(), QStringLiteral("Monotype Corsiva"));
    EXPECT_EQ(label->Font().pixelSize(), 24);
    EXPECT_TRUE(label->Font().bold());
    EXPECT_EQ(label->FontColor(), clWhite);
    EXPECT_EQ(label->Color(), clBlack);
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(label->Visible());

    EXPECT_EQ(FrmStart->CheckBox1->geometry(), QRect(441, 425, 14, 17));
    EXPECT_FALSE(FrmStart->CheckBox1->Visible());
    EXPECT_FALSE(FrmStart->CheckBox1->Checked());

    // The fade timer was started by the main window; the hold waits.
    EXPECT_EQ(FrmStart->Timer1->Interval(), 8);
    EXPECT_TRUE(FrmStart->Timer1->Enabled());
    EXPECT_TRUE(FrmStart->Timer1->Running());
    EXPECT_EQ(FrmStart->Timer2->Interval(), 3000);
    EXPECT_FALSE(FrmStart->Timer2->Enabled());
}

TEST_F(StartupTest, FadesInHoldsFadesOutAndHandsOverAtZero)
{
    CreateModules();
    ASSERT_NE(FrmStart, nullptr);
    QPointer<TFrmStart> splash = FrmStart;

    // 17 raising steps; the hold has not started yet.
    std::vector<int> seen;
    for (int i = 0; i < 17; ++i) {
        Tick();
        ASSERT_NE(FrmStart, nullptr);
        seen.push_back(FrmStart->AlphaBlendValue());
        EXPECT_FALSE(FrmStart->Timer2->Enabled()) << "after raising tick " << i + 1;
    }
    EXPECT_EQ(seen, Expected(0, 255));
    EXPECT_DOUBLE_EQ(FrmStart->windowOpacity(), 1.0);

    // The next tick at 255 starts the hold; further ticks change nothing.
    Tick();
    EXPECT_EQ(FrmStart->AlphaBlendValue(), 255);
    EXPECT_TRUE(FrmStart->Timer2->Enabled());
    EXPECT_TRUE(FrmStart->Timer2->Running());
    EXPECT_EQ(Ticks(20), std::vector<int>(20, 255));
    EXPECT_TRUE(FrmStart->Timer2->Running());
    EXPECT_FALSE(FrmStart->CheckBox1->Checked());

    // End of the hold: the continue flag, and the hold timer stops for good.
    FrmStart->Timer2->Tick();
    EXPECT_TRUE(FrmStart->CheckBox1->Checked());
    EXPECT_FALSE(FrmStart->Timer2->Enabled());
    EXPECT_FALSE(FrmStart->Timer2->Running());

    // 17 lowering steps; the splash stays on screen, the main window hidden.
    EXPECT_EQ(Ticks(17), Expected(255, 0));
    ASSERT_NE(FrmStart, nullptr) << "handed over before the tick after 0";
    EXPECT_TRUE(FrmStart->isVisible());
    EXPECT_FALSE(FrmUscita->isVisible());
    EXPECT_FALSE(FrmStart->Timer2->Enabled());

    // One more tick: the hand-over. The splash hides, the main window shows and
    // its first showing releases the splash.
    Tick();
    EXPECT_EQ(FrmStart, nullptr);
    EXPECT_TRUE(FrmUscita->isVisible());
    ASSERT_FALSE(splash.isNull());   // deleted once the tick has returned
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(ModuleNames().contains(QStringLiteral("FrmStart")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());

    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(u'|'));
}

TEST_F(StartupTest, TicksDuringTheHoldDoNotRestartIt)
{
    CreateModules();
    ASSERT_NE(FrmStart, nullptr);
    // Only the test ticks the fade timer while Qt's loop runs for the short wait.
    FrmStart->Timer1->SetEnabled(false);

    Ticks(18);
    ASSERT_TRUE(FrmStart->Timer2->Running());
    const int atStart = FrmStart->Timer2->RemainingTime();
    // The one place a little real time must pass: a restarted hold would
    // show its full 3000 ms again.
    QTest::qWait(40);
    Ticks(10);
    EXPECT_TRUE(FrmStart->Timer2->Running());
    EXPECT_LE(FrmStart->Timer2->RemainingTime(), atStart - 30);
    EXPECT_EQ(FrmStart->AlphaBlendValue(), 255);
}

TEST_F(StartupTest, ClickDuringFadeInTurnsIntoFadeOutWithoutHold)
{
    CreateModules();
    ASSERT_NE(FrmStart, nullptr);

    EXPECT_EQ(Ticks(5), Expected(0, 75));
    FrmStart->Label1->OnClick(FrmStart->Label1);   // the label's click binding
    EXPECT_TRUE(FrmStart->CheckBox1->Checked());

    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Tick();
        ASSERT_NE(FrmStart, nullptr) << "handed over before the tick after 0";
        seen.push_back(FrmStart->AlphaBlendValue());
        EXPECT_FALSE(FrmStart->Timer2->Enabled());
        EXPECT_FALSE(FrmStart->Label1->Visible());
    }
    EXPECT_EQ(seen, Expected(75, 0));
    EXPECT_FALSE(FrmUscita->isVisible());

    Tick();
    EXPECT_EQ(FrmStart, nullptr);
    EXPECT_TRUE(FrmUscita->isVisible());
}

TEST_F(StartupTest, LabelStaysHiddenAndSwapsColoursUnderTheMouse)
{
    CreateModules();
    ASSERT_NE(FrmStart, nullptr);
    TLabel* label = FrmStart->Label1;

    label->OnMouseMove(label, 5, 5);
    EXPECT_EQ(label->Color(), clWhite);
    EXPECT_EQ(label->FontColor(), clBlack);
    label->OnMouseLeave(label);
    EXPECT_EQ(label->Color(), clBlack);
    EXPECT_EQ(label->FontColor(), clWhite);

    // Nothing in the whole run makes it visible.
    for (int i = 0; i < 60 && FrmStart; ++i) {
        EXPECT_FALSE(FrmStart->Label1->Visible());
        RunSplash(1);
    }
    EXPECT_EQ(FrmStart, nullptr);
}

// ---- Start-up ---------------------------------------------------------------

struct StartupCase {
    const char* name;
    bool database;    // DATA2.MDB in the working directory
    bool queryFile;   // qry.ini in the program's directory
    QStringList creationMessages;
    bool locked = false;   // another program holds DATA2.MDB locked
};

// Another program's exclusive lock on a database, held while the object lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    ~ExclusiveLock()
    {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

void PrintTo(const StartupCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupOrderTest : public StartupTest, public ::testing::WithParamInterface<StartupCase> {};

// While each start-up message is open, the splash runs through far more than
// its whole fade; the main window must still wait for the last module.
TEST_P(StartupOrderTest, MainWindowShownOnlyAfterEveryModuleExists)
{
    const StartupCase& c = GetParam();
    if (!c.database) {
        ASSERT_TRUE(QFile::remove(db.FilePath()));
    }
    if (!c.queryFile) {
        SetProgramDirForTests(db.Dir());   // a folder without qry.ini
    }
    std::unique_ptr<ExclusiveLock> lock;
    if (c.locked)
        lock = std::make_unique<ExclusiveLock>(db.FilePath());

    int openBoxes = 0;
    dialogs.whileOpen = [&] {
        if (Application->CreationComplete())
            return;
        ++openBoxes;
        ASSERT_NE(FrmStart, nullptr);
        RunSplash(60);
        ASSERT_NE(FrmStart, nullptr) << "splash released during start-up";
        EXPECT_FALSE(FrmUscita->isVisible()) << "main window shown during start-up";
        EXPECT_EQ(FrmStart->AlphaBlendValue(), 0);
        EXPECT_FALSE(FrmStart->isVisible());   // waits hidden at opacity 0
    };

    QElapsedTimer startup;
    startup.start();
    CreateModules();
    // A locked database is waited for once (5 s), not once for every query.
    EXPECT_LT(startup.elapsed(), 8000);

    EXPECT_EQ(dialogs.Texts(), c.creationMessages);
    for (const MessageRequest& message : dialogs.messages)
        EXPECT_EQ(message.type, TMsgDlgType::mtError);
    EXPECT_TRUE(Application->CreationComplete());
    // Start-up went on to the last module, in order.
    EXPECT_EQ(ModuleNames(),
              (QStringList{"FrmUscita", "FrmStart", "DM_Conn", "DM_Sessioni", "DM_Elenco", "DM_Reportage",
                           "FrmReportage", "FrmCambiaElenco", "FrmVisFoto", "FrmStat", "DM_Statistiche", "FrmAbout"}));
    EXPECT_EQ(DM_Conn->ADOConnection1->Connected(), c.database && !c.locked);
    ASSERT_NE(FrmStart, nullptr);
    EXPECT_FALSE(FrmUscita->isVisible());
    EXPECT_EQ(Application->MainForm(), FrmStart);

    // The hand-over: at once when it fell due during start-up, else at the end of the fade.
    QPointer<TFrmStart> splash = FrmStart;
    const size_t creationCount = dialogs.messages.size();
    RunSplash(openBoxes > 0 ? 1 : 40);
    EXPECT_TRUE(FrmUscita->isVisible());
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->isVisible());

    // With the database and the queries present the first showing releases the
    // splash. Without them it fails on a closed query: the error box, and the
    // splash stays hidden with its fade timer stopped, so that nothing raises
    // the main window above the boxes opened later.
    if (c.database && c.queryFile && !c.locked) {
        EXPECT_EQ(FrmStart, nullptr);
        EXPECT_EQ(dialogs.messages.size(), creationCount);
        return;
    }
    ASSERT_GT(dialogs.messages.size(), creationCount);
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("VORLENTA"));
    ASSERT_EQ(FrmStart, splash.data());
    EXPECT_FALSE(splash->Timer1->Enabled());
    const size_t afterShowing = dialogs.messages.size();
    RunSplash(10);
    EXPECT_EQ(FrmStart, splash.data());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(FrmUscita->isVisible());
    EXPECT_EQ(dialogs.messages.size(), afterShowing);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupOrderTest,
    ::testing::Values(StartupCase{"Everything", true, true, {}},
                      StartupCase{"NoDatabase", false, true, {ConnectionMessage}},
                      StartupCase{"NoQueryFile", true, false, QStringList(16 + 9, MissingQueryText)},
                      StartupCase{"LockedDatabase", true, true, {ConnectionMessage}, true}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

}   // namespace
