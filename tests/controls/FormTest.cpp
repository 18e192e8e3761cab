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

class FormTest : public ::testing::Test {
protected:
    RecordingDialogs dialogs;
};

TEST_F(FormTest, CentredAtTheFirstShowingThenKeepsItsPlace)
{
    TForm form;
    form.SetBorderStyle(TFormBorderStyle::bsSingle);
    form.SetClientSize(202, 266);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(screen.x() + (screen.width() - 202) / 2, screen.y() + (screen.height() - 266) / 2));
    form.Hide();
    form.move(10, 20);
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
    EXPECT_EQ(form.size(), QSize(202, 266));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());   // a fixed border
}

TEST_F(FormTest, TheMenuBarSitsAboveTheClientArea)
{
    TForm form;
    form.SetBorderStyle(TFormBorderStyle::bsSingle);
    auto* label = new TLabel(&form);
    label->SetBounds(0, 0, 50, 13);
    auto* menu = new TMainMenu(&form);
    auto* top = new TMenuItem(&form);
    top->SetCaption(QStringLiteral("&Menu"));
    auto* exit = new TMenuItem(&form);
    exit->SetCaption(QStringLiteral("&Esci"));
    auto* line = new TMenuItem(&form);
    line->SetCaption(QStringLiteral("-"));
    top->Add(line);
    top->Add(exit);
    menu->Add(top);
    form.SetMenuBar(menu->MenuBar());
    form.SetClientSize(778, 544);

    EXPECT_GT(form.ClientTop(), 0);
    EXPECT_EQ(form.ClientHeight(), 544);
    EXPECT_EQ(label->Top(), 0);   // still at the top of the client area
    EXPECT_EQ(label->y(), form.ClientTop());
    auto* later = new TLabel(&form);
    later->SetBounds(5, 10, 20, 13);
    EXPECT_EQ(later->y(), form.ClientTop() + 10);
    EXPECT_TRUE(line->Action()->isSeparator());

    int exits = 0;
    exit->OnClick = [&](QObject* sender) { exits += sender == exit; };
    exit->Action()->trigger();
    EXPECT_EQ(exits, 1);
}

TEST_F(FormTest, AModalResultEndsShowModalAndHidesTheWindow)
{
    TForm form;
    auto* ok = new TBitBtn(&form);
    ok->SetKind(TBitBtnKind::bkOK);
    int clicks = 0;
    ok->OnClick = [&](QObject*) { ++clicks; };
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
    EXPECT_FALSE(form.Modal());

    // A modal result set while not modal only records it.
    form.Show();
    form.SetModalResult(mrOk);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, ClosingAModalWindowAnswersCancelAndRunsOnClose)
{
    TForm form;
    std::vector<QString> events;
    form.OnShow = [&](QObject*) { events.push_back(QStringLiteral("show")); };
    form.OnClose = [&](QObject*, TCloseAction& action) {
        events.push_back(QStringLiteral("close"));
        EXPECT_EQ(action, TCloseAction::caHide);
    };
    dialogs.onShowModal = [&](QWidget* window) {
        window->show();
        form.Close();
        return window->property("modalResult").toInt();
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(events, std::vector<QString>({"show", "close"}));

    // caNone keeps the window open.
    form.OnClose = [](QObject*, TCloseAction& action) { action = TCloseAction::caNone; };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, DoCreateRunsOnCreateByNameAndFindComponentSearchesDescendants)
{
    TForm form;
    int created = 0;
    form.OnCreate = [&](QObject* sender) { created += sender == &form; };
    ASSERT_TRUE(QMetaObject::invokeMethod(&form, "DoCreate"));
    EXPECT_EQ(created, 1);

    auto* group = new TGroupBox(&form);
    auto* label = new TLabel(group);
    label->setObjectName(QStringLiteral("Label15"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("Label15")), label);
    EXPECT_EQ(form.FindComponent(QStringLiteral("Label16")), nullptr);
    EXPECT_STREQ(label->metaObject()->className(), "TLabel");
}

}   // namespace
