// The two angler lists of the main window driven as the user drives them: a
// right click on the list, the item of the real pop-up menu clicked, the focus
// coming back to the list when the menu closes, Tab and window activation.
// The angler chosen is always the one the user clicked, or none.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TPopupMenu.h"
#include "tests/support/ExpectedTexts.h"

#include <QMenu>

namespace {

class AnglerListsTest : public ShownMainWindowTest {
protected:
    // One session and the anglers Anna, Bruno and Carla, the window shown and active.
    void SetUp() override
    {
        session = AddSession(QStringLiteral("2024-05-01"));
        db.Exec(QStringLiteral("DELETE FROM TPescatore"));
        for (const char* name : {"Anna", "Bruno", "Carla"})
            db.Exec(QStringLiteral("INSERT INTO TPescatore (Ds_Pescatore) VALUES ('%1')").arg(QLatin1String(name)));
        Start();
    }

    QStringList Participants() const
    {
        const QString names = db.Scalar(QStringLiteral("SELECT group_concat(Ds_Pescatore) FROM (SELECT p.Ds_Pescatore "
                                                       "FROM TUscitaPescatore u JOIN TPescatore p ON p.Id_Pescatore = "
                                                       "u.Nm_Pescatore WHERE u.Nm_uscita = %1 ORDER BY 1)")
                                            .arg(session))
                                  .toString();
        return names.isEmpty() ? QStringList() : names.split(u',');
    }

    static QPoint RowCentre(TDBLookupListBox* list, const QString& name)
    {
        const auto items = list->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << qPrintable(name);
        return items.isEmpty() ? QPoint(2, 2) : list->visualItemRect(items[0]).center();
    }

    // A left click on a row, through the window as the pointer gives it.
    void ClickRow(TDBLookupListBox* list, const QString& name) { ClickAt(list->viewport(), RowCentre(list, name)); }

    // A right click on the list (at a row, or below the rows), then the one
    // item of the pop-up menu that opens clicked with the left button.
    void ChooseFromPopup(TDBLookupListBox* list, const QString& rowUnderPointer = QString())
    {
        const QPoint inViewport =
            rowUnderPointer.isEmpty() ? QPoint(5, list->viewport()->height() - 3) : RowCentre(list, rowUnderPointer);
        ClickAt(list->viewport(), inViewport, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no pop-up menu opened";
        ASSERT_EQ(menu, list->PopupMenu()->Menu());
        ASSERT_EQ(menu->actions().size(), 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    int session = 0;
};

// Nothing clicked after the start: each pop-up item shows its message, and the
// focus the closing menu gives back to the list selects nothing either.
TEST_F(AnglerListsTest, PopupWithNothingClickedShowsTheMessagesAndChangesNothing)
{
    ChooseFromPopup(form->DBLookupListBox1);
    EXPECT_EQ(dialogs.Texts(), QStringList({AddMessage}));
    ChooseFromPopup(form->DBLookupListBox1, QStringLiteral("Bruno"));   // the right button selects nothing
    EXPECT_EQ(dialogs.Texts(), QStringList({AddMessage, AddMessage}));
    EXPECT_TRUE(Participants().isEmpty());
    EXPECT_TRUE(form->DBLookupListBox1->KeyValue().isNull());
    EXPECT_TRUE(form->DBLookupListBox1->SelectedItem().isEmpty());

    ChooseFromPopup(form->DBLookupListBox2);
    ASSERT_EQ(dialogs.Texts().size(), 3);
    EXPECT_EQ(dialogs.Texts().last(), RemoveMessage);
    EXPECT_TRUE(Participants().isEmpty());
}

// The add, then the add again: the second shows the message. The remove, then
// the remove again: the second runs quietly with the same angler, and never
// takes the next participant.
TEST_F(AnglerListsTest, SecondAddShowsTheMessageAndSecondRemoveRepeatsTheSameAngler)
{
    ClickRow(form->DBLookupListBox1, QStringLiteral("Anna"));
    ChooseFromPopup(form->DBLookupListBox1);
    EXPECT_EQ(Participants(), QStringList({"Anna"}));
    ChooseFromPopup(form->DBLookupListBox1);
    EXPECT_EQ(dialogs.Texts(), QStringList({AddMessage}));
    EXPECT_EQ(Participants(), QStringList({"Anna"}));

    ClickRow(form->DBLookupListBox1, QStringLiteral("Carla"));
    ChooseFromPopup(form->DBLookupListBox1);
    EXPECT_EQ(Participants(), QStringList({"Anna", "Carla"}));

    ClickRow(form->DBLookupListBox2, QStringLiteral("Anna"));
    ChooseFromPopup(form->DBLookupListBox2);
    EXPECT_EQ(Participants(), QStringList({"Carla"}));
    ChooseFromPopup(form->DBLookupListBox2);
    EXPECT_EQ(Participants(), QStringList({"Carla"}));
    EXPECT_EQ(dialogs.Texts().size(), 1);
}

// The focus reaching a list by Tab or by the window's activation selects
// nothing; a press dragged to another row and the arrow keys in the focused
// list do select.
TEST_F(AnglerListsTest, FocusAloneSelectsNothingWhileDragAndKeysSelect)
{
    form->DBLookupListBox2->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), form->DBLookupListBox1);
    QTest::keyClick(form->DBLookupListBox1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->DBLookupListBox2);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    EXPECT_TRUE(form->DBLookupListBox1->KeyValue().isNull());
    EXPECT_TRUE(form->DBLookupListBox2->KeyValue().isNull());
    ChooseFromPopup(form->DBLookupListBox1);
    EXPECT_EQ(dialogs.Texts(), QStringList({AddMessage}));

    // A press on one row released over another selects the second.
    TDBLookupListBox* available = form->DBLookupListBox1;
    const QPoint anna = available->viewport()->mapTo(form, RowCentre(available, QStringLiteral("Anna")));
    const QPoint carla = available->viewport()->mapTo(form, RowCentre(available, QStringLiteral("Carla")));
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, anna);
    QTest::mouseMove(form->windowHandle(), carla);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, carla);
    EXPECT_EQ(available->SelectedItem(), QStringLiteral("Carla"));
    ChooseFromPopup(available);
    EXPECT_EQ(Participants(), QStringList({"Carla"}));

    form->DBLookupListBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->DBLookupListBox1, Qt::Key_Down);
    QTest::keyClick(form->DBLookupListBox1, Qt::Key_Down);
    EXPECT_EQ(form->DBLookupListBox1->SelectedItem(), QStringLiteral("Bruno"));
    ChooseFromPopup(form->DBLookupListBox1);
    EXPECT_EQ(Participants(), QStringList({"Bruno", "Carla"}));
    EXPECT_EQ(dialogs.Texts().size(), 1);
}

}   // namespace
