// Typing into the edit field of a list that holds no item yet: the first key
// starts a new item, as the editing of an empty list does, and Enter stores it.

#include "tests/lists/ListsFixture.h"

#include <QTest>

namespace {

class EmptyListTypingTest : public ListsTest {};

TEST_F(EmptyListTypingTest, TypingIntoAnEmptyListStartsAnItemThatEnterStores)
{
    db.Exec(QStringLiteral("DELETE FROM TTipoCondMeteo"));
    CreateListModules();
    OpenEditor(8, [&] {
        ASSERT_TRUE(ListQuery()->IsEmpty());
        QTest::mouseClick(editor->DBEdit1, Qt::LeftButton);
        editor->DBEdit1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("Grandine"));
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        EXPECT_EQ(editor->DBEdit1->Text(), QStringLiteral("Grandine"));
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(ListQuery()->RecordCount(), 1);
        EXPECT_EQ(editor->DBGrid1->model()->rowCount(), 1);
    });
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(Ds_CondMeteo) FROM TTipoCondMeteo")).toString(),
              QStringLiteral("Grandine"));
}

// Cancel drops the item the typing started: the list stays empty.
TEST_F(EmptyListTypingTest, CancelLeavesTheEmptyListEmpty)
{
    db.Exec(QStringLiteral("DELETE FROM TEsca"));
    CreateListModules();
    OpenEditor(5, [&] {
        editor->DBEdit1->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("Mais"));
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        editor->SBCancel_Sessione->Click();
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
        EXPECT_TRUE(ListQuery()->IsEmpty());
        EXPECT_TRUE(editor->DBEdit1->Text().isEmpty());
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TEsca")), 0);
}

}   // namespace
