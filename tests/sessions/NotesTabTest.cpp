// Tab through the session editors: the notes memo is left with Tab as any
// other editor, typing no tab character and starting no editing.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBMemo.h"
#include "platform/db/TADOQuery.h"

namespace {

class NotesTabTest : public ShownMainWindowTest {};

TEST_F(NotesTabTest, TabLeavesTheNotesForTheAnglersAndShiftTabComesBack)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    db.Exec(QStringLiteral("UPDATE TUscita SET Note = 'Vento da nord' WHERE Id_uscita = %1").arg(session));
    Start();
    ClickAt(form->Note);
    ASSERT_EQ(QApplication::focusWidget(), form->Note);

    QTest::keyClick(form->Note, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->DBLookupListBox1);
    EXPECT_EQ(form->Note->Text(), QStringLiteral("Vento da nord"));
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(form->DBLookupListBox1->KeyValue().isNull());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->Note);
    QTest::keyClick(form->Note, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->DBLookupComboBox8);

    // Saving finds nothing to store: the row was never put into editing.
    ClickAt(form->SBSave_Sessione);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Note FROM TUscita")).toString(), QStringLiteral("Vento da nord"));
}

}   // namespace
