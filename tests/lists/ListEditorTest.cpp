// The list editor on a database of its own, opened as the list buttons open it:
// its layout, the one column and the edit field of each list, the toolbar, Enter,
// the grid's own actions, and the errors that reach the user.

#include "tests/lists/ListsFixture.h"

#include "platform/Exceptions.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TToolBar.h"
#include "tests/support/ExpectedTexts.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace {

// Adds helpers over the list fixture that drive the editor the way a user would, inside the
// callbacks that OpenEditor runs while the window is shown.
class ListEditorTest : public ListsTest {
protected:
    // Types a description into the edit field and presses Enter (with modifiers).
    void TypeAndEnter(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Focus goes to the edit field first, so the key events reach the field the editor expects
        // the user to be typing in.
        editor->DBEdit1->setFocus();
        QTest::keyClicks(editor->DBEdit1, text);
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return, modifiers);
    }

    // Reports whichever widget the application has focused. The tests use it to check where Save,
    // Enter and New leave the keyboard focus.
    QWidget* Focus() const { return QApplication::focusWidget(); }
};

// Checked right after the modules are created and before any list is opened, so the window is
// still hidden and has no caption.
TEST_F(ListEditorTest, LayoutOfTheWindow)
{
    CreateListModules();
    EXPECT_EQ(editor->objectName(), "FrmCambiaElenco");
    EXPECT_TRUE(editor->Caption().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->ClientWidth(), 202);
    EXPECT_EQ(editor->ClientHeight(), 266);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    EXPECT_EQ(editor->BorderIcons(), biSystemMenu);
    EXPECT_FALSE(editor->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(editor->Color(), clBtnFace());
    EXPECT_EQ(editor->font().pixelSize(), 11);
    EXPECT_FALSE(editor->windowIcon().isNull());

    // Each geometry is relative to the expected parent. The toolbar buttons sit inside
    // TB_Sessione, which sits inside GroupBox1.
    const struct {
        QWidget* control;
        QWidget* parent;
        int left, top, width, height;
    } places[] = {
        {editor->GroupBox1, editor, 8, 2, 185, 231},
        {editor->DBGrid1, editor->GroupBox1, 8, 11, 169, 164},
        {editor->TB_Sessione, editor->GroupBox1, 36, 176, 105, 26},
        {editor->SBNew_Sessione, editor->TB_Sessione, 2, 2, 23, 22},
        {editor->SBCancel_Sessione, editor->TB_Sessione, 25, 2, 23, 22},
        {editor->SBSave_Sessione, editor->TB_Sessione, 48, 2, 23, 22},
        {editor->SBDel_Sessione, editor->TB_Sessione, 71, 2, 23, 22},
        {editor->DBEdit1, editor->GroupBox1, 8, 203, 169, 21},
        {editor->SpeedButton1, editor, 64, 236, 65, 25},
    };
    for (const auto& place : places) {
        // Names the control in any failure message, since the loop body is the same for every row.
        SCOPED_TRACE(qPrintable(place.control->objectName()));
        EXPECT_EQ(place.control->parentWidget(), place.parent);
        EXPECT_EQ(place.control->geometry(), QRect(place.left, place.top, place.width, place.height));
    }

    EXPECT_TRUE(editor->GroupBox1->Caption().isEmpty());
    EXPECT_EQ(editor->GroupBox1->font().pixelSize(), 12);
    EXPECT_TRUE(editor->GroupBox1->font().bold());
    EXPECT_EQ(editor->DBGrid1->font().pixelSize(), 12);
    EXPECT_FALSE(editor->DBGrid1->font().bold());
    EXPECT_EQ(editor->DBEdit1->font().pixelSize(), 12);
    EXPECT_EQ(editor->DBGrid1->Options(),
              dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);
    // isVisibleTo is used because the window is hidden, so isVisible would be false for every
    // child. It asks whether the header would show once its grid is shown.
    EXPECT_FALSE(editor->DBGrid1->horizontalHeader()->isVisibleTo(editor->DBGrid1));
    EXPECT_FALSE(editor->DBGrid1->verticalHeader()->isVisibleTo(editor->DBGrid1));
    EXPECT_EQ(editor->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(editor->DBGrid1->DataSource(), DM_Elenco->DS_Elenco);
    EXPECT_EQ(editor->DBEdit1->DataSource(), DM_Elenco->DS_Elenco);
    EXPECT_TRUE(editor->DBEdit1->DataField().isEmpty());
    EXPECT_EQ(editor->TB_Sessione->EdgeBorders(), ebLeft | ebRight);
    EXPECT_EQ(editor->TB_Sessione->Indent(), 2);
    EXPECT_EQ(editor->DBGrid1->TabOrder(), 0);
    EXPECT_EQ(editor->DBEdit1->TabOrder(), 1);
    EXPECT_EQ(editor->TB_Sessione->TabOrder(), 2);

    // SpeedButton1 is the one button with no hint that is not flat. Every row still expects
    // ShowHint to be on.
    const struct {
        TSpeedButton* button;
        const char* hint;
        bool flat;
    } buttons[] = {
        {editor->SBNew_Sessione, "Nuovo elemento", true},
        {editor->SBCancel_Sessione, "Elimina le modifiche", true},
        {editor->SBSave_Sessione, "Salva le modifiche", true},
        {editor->SBDel_Sessione, "Elimina l'elemento corrente", true},
        {editor->SpeedButton1, "", false},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(qPrintable(b.button->objectName()));
        EXPECT_EQ(b.button->Hint(), QString::fromUtf8(b.hint));
        EXPECT_TRUE(b.button->ShowHint());
        EXPECT_EQ(b.button->Flat(), b.flat);
        EXPECT_EQ(b.button->NumGlyphs(), 2);
        // With two glyphs in a 32x16 image, each glyph is 16x16, laid side by side.
        EXPECT_EQ(b.button->Glyph().size(), QSize(32, 16));
        EXPECT_EQ(b.button->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(editor->SpeedButton1->Caption(), "OK");
    EXPECT_EQ(editor->SpeedButton1->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

// Every list in turn, then the lake list twice, the angler list right after it
// and back: each time the description column alone and the edit field on it.
TEST_F(ListEditorTest, EachListShowsOnlyItsDescriptionColumnAndBindsTheEditField)
{
    CreateListModules();
    // Lists are numbered from 1, as the captions show. Repeats of 1, 2 and 9 check that opening a
    // list again, or right after another one, rebinds the grid and the field each time.
    const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 1, 2, 1, 9, 9};
    for (int number : order) {
        // The 1-based list number indexes the 0-based AllLists table.
        const ListCase& list = AllLists[number - 1];
        SCOPED_TRACE(list.query);
        const QString caption = QStringLiteral("ELENCO %1").arg(number);
        // Set inside the callback, so the test fails if OpenEditor returns without ever showing
        // the window.
        bool shown = false;
        OpenEditor(
            number,
            [&] {
                shown = true;
                EXPECT_TRUE(editor->isVisible());
                EXPECT_EQ(editor->Caption(), caption);
                EXPECT_EQ(editor->DataSetName(), QString::fromLatin1(list.query));
                EXPECT_EQ(ListQuery()->objectName(), QString::fromLatin1(list.query));
                EXPECT_EQ(ShownColumns(), QStringList{QString::fromLatin1(list.field)});
                EXPECT_EQ(editor->DBEdit1->DataField(), QString::fromLatin1(list.field));
                ASSERT_NE(editor->DBEdit1->Field(), nullptr);
                // The edit field shows the description of the current item.
                const QString first =
                    db.Scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE NOCASE, %3 LIMIT 1")
                                  .arg(list.description, list.table, list.key))
                        .toString();
                EXPECT_EQ(editor->DBEdit1->Text(), first);
                EXPECT_EQ(editor->DBGrid1->model()->rowCount(),
                          Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(list.table)));
            },
            caption);
        // After OpenEditor returns, the modal window has closed and is hidden again.
        EXPECT_TRUE(shown);
        EXPECT_FALSE(editor->isVisible());
    }
    // One modal show per opening, 15 in all.
    EXPECT_EQ(dialogs.shownModal.size(), std::size(order));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ListEditorTest, DescriptionFieldInAnotherLetterCaseShowsNoColumnButBindsTheEditField)
{
    // The alias DS_DESC differs from the expected Ds_desc only in letter case. The expectations
    // below need the grid to match the column name exactly, while the edit field still finds its
    // field.
    UseListQuery(QStringLiteral("ADOQ_Lago"),
                 QStringLiteral("SELECT Id_lago AS Id_lago, Ds_desc AS DS_DESC FROM TLago ORDER BY Id_lago"));
    CreateListModules();
    OpenEditor(1, [&] {
        EXPECT_TRUE(ShownColumns().isEmpty());
        ASSERT_NE(editor->DBEdit1->Field(), nullptr);
        // "Lago di Garda" is the first row in this query's Id_lago order.
        EXPECT_EQ(editor->DBEdit1->Text(), "Lago di Garda");
    });
    EXPECT_TRUE(dialogs.Errors().isEmpty());
}

TEST_F(ListEditorTest, ListWithoutItsDescriptionFieldEndsBeforeTheWindowIsShown)
{
    // The description is aliased to Nome, so Ds_Pescatore is not in the result, and EditList must
    // raise a database error that names it.
    UseListQuery(QStringLiteral("ADOQ_Carpisti"),
                 QStringLiteral("SELECT Id_Pescatore AS Id_Pescatore, Ds_Pescatore AS Nome FROM TPescatore"));
    CreateListModules();
    try {
        // Called directly rather than through OpenEditor, because no window should appear.
        editor->EditList(QStringLiteral("ELENCO CARPISTI"), 2);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Ds_Pescatore"))) << qPrintable(error.Message());
    }
    // The error comes before the modal show, so no dialog was recorded.
    EXPECT_TRUE(dialogs.shownModal.empty());
    // The lake list opens as before afterwards.
    OpenEditor(1, [&] { EXPECT_EQ(ShownColumns(), QStringList{"Ds_desc"}); });
    EXPECT_EQ(dialogs.shownModal.size(), 1u);
}

class EnterTest : public ListEditorTest, public ::testing::WithParamInterface<int> {};

// Enter saves whatever Shift, Ctrl and Alt, and the focus goes to the grid.
TEST_P(EnterTest, NewItemTypedAndEnteredIsStoredAndShown)
{
    // The test parameter is an int because the flag combinations are listed as ints; here it
    // becomes the modifier flags for Enter.
    const Qt::KeyboardModifiers modifiers(GetParam());
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TLago"));
    CreateListModules();
    OpenEditor(1, [&] {
        // The grid gets the focus first, so the next check shows that New itself moves it to the
        // edit field.
        editor->DBGrid1->setFocus();
        editor->SBNew_Sessione->Click();
        EXPECT_EQ(Focus(), editor->DBEdit1);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        TypeAndEnter(QStringLiteral("Lago di Viverone"), modifiers);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Focus(), editor->DBGrid1);
        EXPECT_EQ(editor->DBEdit1->Text(), "Lago di Viverone");
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLago")), before + 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLago WHERE Ds_desc = 'Lago di Viverone'")), 1);
    // Nrec counts the lake list, which is the one just shown, so it grows by the new row.
    EXPECT_EQ(DM_Elenco->Nrec(), before + 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Five modifier combinations, including Ctrl and Shift together; each must save the same way.
INSTANTIATE_TEST_SUITE_P(Modifiers, EnterTest,
                         ::testing::Values(int(Qt::NoModifier), int(Qt::ShiftModifier), int(Qt::ControlModifier),
                                           int(Qt::AltModifier), int(Qt::ControlModifier | Qt::ShiftModifier)));

TEST_F(ListEditorTest, RenameWithEnterAndCancelChangesBack)
{
    CreateListModules();
    OpenEditor(2, [&] {
        // The anglers by name: Giovanni, Luca, Marco.
        editor->DBGrid1->SelectRow(1);
        EXPECT_EQ(editor->DBEdit1->Text(), "Luca");
        editor->DBEdit1->setFocus();
        // Selecting all first makes the typed text replace the name instead of adding to it.
        editor->DBEdit1->selectAll();
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("Luciano"));
        // Typing into a stored item puts the list into edit mode; Cancel then restores the stored
        // name.
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsEdit);
        editor->SBCancel_Sessione->Click();
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(editor->DBEdit1->Text(), "Luca");

        editor->DBEdit1->selectAll();
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("Luciano"));
        // The keypad Enter carries KeypadModifier and must save just like Return does.
        QTest::keyClick(editor->DBEdit1, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
    });
    // Exactly one Luciano and no Luca: the rename replaced the row instead of adding one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPescatore WHERE Ds_Pescatore = 'Luciano'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPescatore WHERE Ds_Pescatore = 'Luca'")), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ListEditorTest, SaveOrCancelWithNothingPendingShowNothingAndSaveGoesToTheGrid)
{
    CreateListModules();
    // With nothing pending, Cancel leaves the focus in the edit field, while Save and Enter both
    // move it to the grid and show no message.
    OpenEditor(5, [&] {
        editor->DBEdit1->setFocus();
        editor->SBCancel_Sessione->Click();
        EXPECT_EQ(Focus(), editor->DBEdit1);
        editor->SBSave_Sessione->Click();
        EXPECT_EQ(Focus(), editor->DBGrid1);
        editor->DBEdit1->setFocus();
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return);
        EXPECT_EQ(Focus(), editor->DBGrid1);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
    });
    EXPECT_TRUE(dialogs.messages.empty());
}

// Closing with OK neither posts nor cancels: the list keeps the new item, and
// new then brings the state warning.
TEST_F(ListEditorTest, OkDuringAnInsertLeavesItPendingAndNewThenWarns)
{
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TLago"));
    CreateListModules();
    OpenEditor(1, [&] {
        editor->SBNew_Sessione->Click();
        // Closing the window here with nothing posted or cancelled leaves the insert pending in
        // ADOQ_Lago.
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("Lago sospeso"));
    });
    EXPECT_EQ(DM_Elenco->ADOQ_Lago->State(), TDataSetState::dsInsert);
    // Another list meanwhile does not touch it.
    OpenEditor(3);
    EXPECT_EQ(DM_Elenco->ADOQ_Lago->State(), TDataSetState::dsInsert);

    OpenEditor(1, [&] {
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        // The pending row is already counted by the grid, one more than the table holds.
        EXPECT_EQ(editor->DBGrid1->model()->rowCount(), before + 1);
        editor->SBNew_Sessione->Click();
        // New during a pending insert shows the state warning and changes nothing. Delete does the
        // same below, giving two warnings in all.
        EXPECT_EQ(dialogs.Texts(), QStringList{StateWarning});
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        EXPECT_EQ(editor->DBGrid1->model()->rowCount(), before + 1);
        // Delete too, and nothing else happens.
        editor->SBDel_Sessione->Click();
        EXPECT_EQ(dialogs.Texts(), (QStringList{StateWarning, StateWarning}));
    });
    // The pending item was never posted, so the table keeps its original count.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLago")), before);
}

TEST_F(ListEditorTest, LeavingTheGridDropsAnEmptyNewItem)
{
    CreateListModules();
    // After New, the grid taking the focus keeps the insert. Moving the focus on to the edit field
    // with a Tab reason drops the untouched new row; the cancel-on-exit option was set on the grid
    // in the layout test, and the row count returns to its earlier value.
    OpenEditor(7, [&] {
        const int rows = editor->DBGrid1->model()->rowCount();
        editor->SBNew_Sessione->Click();
        editor->DBGrid1->setFocus();
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        editor->DBEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(editor->DBGrid1->model()->rowCount(), rows);
    });
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ListEditorTest, DeleteAsksAndRemovesTheItem)
{
    // "Ananas" sorts before the shipped baits, so it is the current item on opening.
    db.Exec(QStringLiteral("INSERT INTO TEsca (Ds_Esca) VALUES ('Ananas')"));
    CreateListModules();
    OpenEditor(5, [&] {
        // "Ananas" comes first by name.
        EXPECT_EQ(editor->DBEdit1->Text(), "Ananas");
        // Each answer is queued before the click that asks. No keeps the item; Yes removes it, and
        // the next item, Boilie, becomes current.
        dialogs.Answer(mrNo);
        editor->SBDel_Sessione->Click();
        EXPECT_EQ(editor->DBEdit1->Text(), "Ananas");
        dialogs.Answer(mrYes);
        editor->SBDel_Sessione->Click();
        EXPECT_EQ(editor->DBEdit1->Text(), "Boilie");
    });
    EXPECT_EQ(dialogs.Texts(), (QStringList{DeleteQuestion, DeleteQuestion}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TEsca WHERE Ds_Esca = 'Ananas'")), 0);
}

TEST_F(ListEditorTest, DeleteOnAnEmptyListDoesNothing)
{
    // With the table emptied, both the toolbar delete and the grid's Ctrl+Delete must return
    // without asking anything.
    db.Exec(QStringLiteral("DELETE FROM TMontatura"));
    CreateListModules();
    OpenEditor(7, [&] {
        editor->SBDel_Sessione->Click();
        QTest::keyClick(editor->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    });
    EXPECT_TRUE(dialogs.messages.empty());
}

// The toolbar's delete and the grid's own Ctrl+Delete: the database refuses a
// lake that a session names, the error box says why, and nothing is lost.
class InUseTest : public ListEditorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InUseTest, DeletingALakeThatASessionUsesIsRefusedWithItsReason)
{
    // The parameter picks the path: true for the grid's own Ctrl+Delete, false for the toolbar
    // button.
    const bool fromGrid = GetParam();
    // A session naming lake 1 makes the database refuse to delete that lake.
    const int session = AddSession({.lake = 1});
    const int lakes = Count(QStringLiteral("SELECT COUNT(*) FROM TLago"));
    CreateListModules();
    OpenEditor(1, [&] {
        ASSERT_TRUE(MoveToKey(ListQuery(), QStringLiteral("Id_lago"), 1));
        EXPECT_EQ(editor->DBEdit1->Text(), "Lago di Garda");
        if (fromGrid) {
            // The grid's confirmation is answered with OK, and the toolbar's question with Yes; in
            // both cases the user agrees and the refusal comes from the database.
            dialogs.Answer(mrOk);
            editor->DBGrid1->setFocus();
            QTest::keyClick(editor->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        } else {
            dialogs.Answer(mrYes);
            editor->SBDel_Sessione->Click();
        }
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->DBEdit1->Text(), "Lago di Garda");
        EXPECT_EQ(editor->DBGrid1->model()->rowCount(), lakes);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
    });
    // Two messages: the confirmation, then the one error box carrying the database's reason.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.Errors(), QStringList{LakeInUse});
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLago")), lakes);
    // The session still points at lake 1, so the refused delete did not change the rows that use
    // it.
    EXPECT_EQ(Count(QStringLiteral("SELECT Nm_lago FROM TUscita WHERE Id_uscita = %1").arg(session)), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, InUseTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two instances readable names instead of the parameter
                             // index.
                             return std::string(info.param ? "CtrlDeleteInTheGrid" : "DeleteButton");
                         });

// A description field that holds dates: a text that is no date gives the
// conversion message, and the item stays pending with its text.
TEST_F(ListEditorTest, ConversionErrorOnSaveShowsItsMessageAndKeepsTheItem)
{
    // Session dates stand in as the description field, so saving converts the typed text into a
    // date.
    UseListQuery(QStringLiteral("ADOQ_Lago"),
                 QStringLiteral("SELECT Id_uscita AS Id_lago, DataDa AS Ds_desc FROM TUscita ORDER BY Id_uscita"));
    CreateListModules();
    OpenEditor(1, [&] {
        editor->SBNew_Sessione->Click();
        // February 31 is no valid date, so the save raises the conversion message, an error box
        // with only an OK button.
        TypeAndEnter(QStringLiteral("31/02/2024"));
        ASSERT_EQ(dialogs.Texts(), QStringList{ConversionMessage});
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
        EXPECT_EQ(dialogs.Last().buttons, int(mbOK));
        // The failed save keeps the insert pending, with the text still in the edit field and the
        // focus there for correcting it.
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsInsert);
        EXPECT_EQ(editor->DBEdit1->Text(), "31/02/2024");
        EXPECT_EQ(Focus(), editor->DBEdit1);

        editor->DBEdit1->selectAll();
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("28/02/2024"));
        editor->SBSave_Sessione->Click();
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
    });
    // The retyped valid date is stored in year-month-day form.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita")).toString(), "2024-02-28");
}

// A list query that failed at start-up: an empty grid; the toolbar's actions
// end in the error box, the window stays open.
TEST_F(ListEditorTest, ListWhoseQueryFailedShowsAnEmptyGridAndTheToolbarReportsErrors)
{
    // The query names a table that does not exist, so it fails at start-up and stays closed.
    UseListQuery(QStringLiteral("ADOQ_Innesco"), QStringLiteral("SELECT * FROM TNessuna"));
    CreateListModules();
    ASSERT_FALSE(DM_Elenco->ADOQ_Innesco->Active());
    OpenEditor(6, [&] {
        EXPECT_EQ(editor->DBGrid1->Columns().Count(), 0);
        EXPECT_EQ(editor->DBGrid1->model()->rowCount(), 0);
        EXPECT_TRUE(editor->DBEdit1->Text().isEmpty());
        // Of the four toolbar actions on the closed list, exactly two end in the error box, and
        // the window stays open between them.
        editor->SBNew_Sessione->Click();
        editor->SBDel_Sessione->Click();
        EXPECT_TRUE(editor->isVisible());
        editor->SBSave_Sessione->Click();
        editor->SBCancel_Sessione->Click();
    });
    // The expected box text is the closed-dataset message with a full stop added.
    const QString closed = EDataSetClosed().Message() + u'.';
    EXPECT_EQ(dialogs.Errors(), (QStringList{closed, closed}));
}

// An empty description is what the database takes: the item is stored without text.
TEST_F(ListEditorTest, EmptyDescriptionIsStoredAsAnItemWithoutText)
{
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TTipoSessione"));
    CreateListModules();
    OpenEditor(9, [&] {
        editor->SBNew_Sessione->Click();
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return);
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
    });
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTipoSessione")), before + 1);
    // IFNULL accepts the stored description whether it is NULL or an empty string.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTipoSessione WHERE IFNULL(Ds_TipoSessione, '') = ''")), 1);
}

}   // namespace

// The grid at its size shows a horizontal scroll bar exactly when its one column is
// wider than the room inside the frame, scrolling by the difference: a name column
// declared 50 characters wide needs one, a column of 20 characters fits.
TEST_F(ListEditorTest, HorizontalScrollBarOnlyWhenTheColumnIsWiderThanTheGrid)
{
    // An expression has no declared width: its column is 20 characters wide.
    UseListQuery(QStringLiteral("ADOQ_Lago"),
                 QStringLiteral("SELECT Id_lago AS Id_lago, Ds_desc || '' AS Ds_desc FROM TLago"));
    // Lists 1 and 9 are both checked, and the lake list is opened again after the angler list, so
    // each column width is set afresh on every opening.
    CreateListModules();
    for (int list : {1, 2, 1, 9}) {
        SCOPED_TRACE(list);
        OpenEditor(list, [&] {
            // Lets pending layout events run, so the header and scroll bar sizes are final before
            // they are measured.
            QApplication::processEvents();
            TDBGrid* grid = editor->DBGrid1;
            ASSERT_EQ(grid->size(), QSize(169, 164));
            // The header length is the total width of all columns. Matching it against column 1
            // alone means the single shown column sits at index 1 and no other column adds width.
            const int column = grid->horizontalHeader()->length();
            const int room = grid->viewport()->width();
            EXPECT_EQ(column, grid->columnWidth(1));
            // Only the lake list, whose expression column is 20 characters wide, fits in the
            // viewport.
            EXPECT_EQ(list == 1, column < room) << column << " in " << room;
            const QScrollBar* bar = grid->horizontalScrollBar();
            EXPECT_EQ(bar->isVisible(), column > room);
            // The scroll range equals the overflow. When the column fits, the maximum is 0.
            EXPECT_EQ(bar->maximum(), std::max(0, column - room));
        });
    }
}
