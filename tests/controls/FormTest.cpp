// Windows: placement, modal showing and modal results, closing, components.

#include "ControlsFixture.h"
#include "platform/app/TForm.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMainMenu.h"
#include "platform/controls/TMenuItem.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

namespace {

// Each test gets a fresh RecordingDialogs, because gtest builds a new fixture per test, so hooks
// set on it do not carry into the next test.
class FormTest : public ::testing::Test {
protected:
    RecordingDialogs dialogs;
};

TEST_F(FormTest, CentredAtTheFirstShowingThenKeepsItsPlace)
{
    TForm form;
    // The single border fixes the window's size, which the last check sees as equal minimum and
    // maximum sizes.
    form.SetBorderStyle(TFormBorderStyle::bsSingle);
    form.SetClientSize(202, 266);
    // Centring uses the screen's available area. For example, on a 1920 by 1040 area at the origin
    // the expected position is ((1920 - 202) / 2, (1040 - 266) / 2) = (859, 387), with the halves
    // truncated by integer division.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(screen.x() + (screen.width() - 202) / 2, screen.y() + (screen.height() - 266) / 2));
    form.Hide();
    // The form is moved while hidden. Showing it again must keep that place rather than centre it
    // a second time.
    form.move(10, 20);
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
    // With no menu bar, the window's size equals the client size given.
    EXPECT_EQ(form.size(), QSize(202, 266));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());   // a fixed border
}

TEST_F(FormTest, TheMenuBarSitsAboveTheClientArea)
{
    TForm form;
    form.SetBorderStyle(TFormBorderStyle::bsSingle);
    // The label exists before the menu bar is set, so its widget position has to follow the client
    // area once the bar takes room above it.
    auto* label = new TLabel(&form);
    label->SetBounds(0, 0, 50, 13);
    auto* menu = new TMainMenu(&form);
    // Items take the form as parent and join the menu tree only through Add. The separator is
    // added first, then the exit item.
    auto* top = new TMenuItem(&form);
    top->SetCaption(QStringLiteral("&Menu"));
    auto* exit = new TMenuItem(&form);
    exit->SetCaption(QStringLiteral("&Esci"));
    auto* line = new TMenuItem(&form);
    line->SetCaption(QStringLiteral("-"));
    top->Add(line);
    top->Add(exit);
    menu->Add(top);
    // The client size is set after the bar, so ClientHeight stays 544 while ClientTop becomes
    // greater than zero.
    form.SetMenuBar(menu->MenuBar());
    form.SetClientSize(778, 544);

    EXPECT_GT(form.ClientTop(), 0);
    EXPECT_EQ(form.ClientHeight(), 544);
    // Top() is measured from the client area, while y() is the widget's position in the form. The
    // two differ by ClientTop.
    EXPECT_EQ(label->Top(), 0);   // still at the top of the client area
    EXPECT_EQ(label->y(), form.ClientTop());
    auto* later = new TLabel(&form);
    later->SetBounds(5, 10, 20, 13);
    // A control made after the bar is shifted the same way. If the bar were 21 pixels tall, a top
    // of 10 would give y() = 31.
    EXPECT_EQ(later->y(), form.ClientTop() + 10);
    EXPECT_TRUE(line->Action()->isSeparator());

    int exits = 0;
    // Only a click whose sender is the item itself counts. Triggering the item's QAction must
    // reach OnClick with that sender.
    exit->OnClick = [&](QObject* sender) { exits += sender == exit; };
    exit->Action()->trigger();
    EXPECT_EQ(exits, 1);
}

TEST_F(FormTest, AModalResultEndsShowModalAndHidesTheWindow)
{
    TForm form;
    // Clicking a bkOK button stores mrOk as the modal result. That ends the modal run and hides
    // the window, which the hook checks at once.
    auto* ok = new TBitBtn(&form);
    ok->SetKind(TBitBtnKind::bkOK);
    int clicks = 0;
    ok->OnClick = [&](QObject*) { ++clicks; };
    // The hook stands in for the modal run. It shows the window, clicks inside it and returns the
    // window's "modalResult" property, which ShowModal passes back.
    dialogs.onShowModal = [&](QWidget* window) {
        window->show();
        EXPECT_TRUE(form.Modal());
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        return window->property("modalResult").toInt();
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.ModalResult(), mrOk);
    // Modal() is true only while ShowModal runs.
    EXPECT_FALSE(form.Modal());

    // A modal result set while not modal only records it.
    form.Show();
    // Outside a modal run, setting a result leaves the window visible.
    form.SetModalResult(mrOk);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, ClosingAModalWindowAnswersCancelAndRunsOnClose)
{
    TForm form;
    std::vector<QString> events;
    form.OnShow = [&](QObject*) { events.push_back(QStringLiteral("show")); };
    // The close action comes by reference; inside a modal run it starts as caHide.
    form.OnClose = [&](QObject*, TCloseAction& action) {
        events.push_back(QStringLiteral("close"));
        EXPECT_EQ(action, TCloseAction::caHide);
    };
    dialogs.onShowModal = [&](QWidget* window) {
        window->show();
        // Closing inside the modal run with no result set gives mrCancel, and OnClose runs after
        // OnShow.
        form.Close();
        return window->property("modalResult").toInt();
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(events, std::vector<QString>({"show", "close"}));

    // caNone keeps the window open.
    form.OnClose = [](QObject*, TCloseAction& action) { action = TCloseAction::caNone; };
    // The handler now sets caNone, so Close leaves the shown window open.
    form.Show();
    form.Close();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, DoCreateRunsOnCreateByNameAndFindComponentSearchesDescendants)
{
    TForm form;
    int created = 0;
    form.OnCreate = [&](QObject* sender) { created += sender == &form; };
    // DoCreate is reached through Qt's meta-object system by name, so it must be invokable;
    // invokeMethod returns false otherwise.
    ASSERT_TRUE(QMetaObject::invokeMethod(&form, "DoCreate"));
    EXPECT_EQ(created, 1);

    auto* group = new TGroupBox(&form);
    // The label's parent is the group box, so FindComponent must search nested children, not only
    // the form's direct ones.
    auto* label = new TLabel(group);
    label->setObjectName(QStringLiteral("Label15"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("Label15")), label);
    EXPECT_EQ(form.FindComponent(QStringLiteral("Label16")), nullptr);
    // The class name comes from the most derived meta-object, so TLabel reports itself rather than
    // a base class.
    EXPECT_STREQ(label->metaObject()->className(), "TLabel");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Each paint event adds one. Returning false lets the widget still handle the event.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// What the window shows once it has repainted (the screen's copy, not a new painting).
QImage Shown(TForm& form)
{
    // Pending paint events run first, so the grab shows the latest state rather than an older
    // frame.
    QCoreApplication::processEvents();
    return form.screen()->grabWindow(form.winId()).toImage();
}

// A window with a group box (a label inside it) that first shows the caption given.
struct GroupWindow {
    explicit GroupWindow(const QString& caption)
    {
        form.SetClientSize(240, 120);
        group = new TGroupBox(&form);
        group->SetBounds(8, 8, 220, 100);
        group->SetCaption(caption);
        label = new TLabel(group);
        label->SetCaption(QStringLiteral("Lago"));
        label->SetBounds(12, 40, 60, 16);
        form.Show();
        // The wait for exposure makes the first grab show a painted window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    TForm form;
    TGroupBox* group = nullptr;
    TLabel* label = nullptr;
};

TEST_F(FormTest, ANewCaptionRepaintsItsBandAndShowsAsAFreshBox)
{
    struct Case {
        QString before;
        QString after;
    };
    // The cases shorten and lengthen the caption by one character, and go from empty to non-empty
    // and back.
    const Case cases[] = {
        {.before = QStringLiteral("SESSIONI (9 di 10)"), .after = QStringLiteral("SESSIONI (10 di 10)")},
        {.before = QStringLiteral("SESSIONI (10 di 10)"), .after = QStringLiteral("SESSIONI (1 di 10)")},
        {.before = QString(), .after = QStringLiteral("PREDE")},
        {.before = QStringLiteral("PREDE"), .after = QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " -> " + c.after.toStdString());
        GroupWindow changed(c.before);
        // This first grab lets the initial painting finish, so the counter made next sees only
        // paints caused by the caption change.
        Shown(changed.form);
        const PaintCounter label(changed.label);
        // When exactly one caption is empty the label may be repainted, so its paint count is
        // checked only in the other cases.
        const bool frameMoves = c.before.isEmpty() != c.after.isEmpty();
        changed.group->SetCaption(c.after);
        const QImage shown = Shown(changed.form);
        EXPECT_EQ(changed.group->Caption(), c.after);
        if (!frameMoves)
            EXPECT_EQ(label.paints, 0);   // the label below the caption stays as it was
        GroupWindow fresh(c.after);
        // Pixels are compared with a new window showing the new caption, so no trace of the old,
        // longer caption may remain in its band.
        EXPECT_EQ(shown, Shown(fresh.form));
    }
}

}   // namespace
