// The data grid and the navigator: columns rebuilt at every opening, rows that
// move the dataset, post before move, the grid's own delete and cancel-on-exit.

#include "ControlsFixture.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBNavigator.h"

#include <QTest>

namespace {

class GridTest : public ControlsTest {
protected:
    // query is declared before source, and members are initialised in declaration order, so
    // query.get() is valid when source is built. Reordering the fields would break this.
    GridTest()
        : query(Query(QStringLiteral("SELECT Id_uscita, DataDa, Nm_temp, Ds_tipo FROM TUscita ORDER BY Id_uscita"))),
          source(Source(query.get()))
    {
        grid = new TDBGrid(&window);
        grid->SetBounds(5, 15, 281, 166);
        // dgEditing is left out, so cells cannot be edited in place. dgConfirmDelete and
        // dgCancelOnExit are exercised by later tests.
        grid->SetOptions(dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);
        grid->SetDataSource(source.get());
        edit = new TDBEdit(&window);
        edit->SetDataSource(source.get());
        // The edit shares the grid's source, so typing in it puts the same query into dsEdit.
        edit->SetDataField(QStringLiteral("Ds_tipo"));
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            titles << grid->Columns().Items(i)->TitleCaption();
        return titles;
    }

    // The text is read through the grid's model, so it shows the grid's formatting rather than the
    // stored value.
    QString Cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }

    // The database is asked directly, bypassing the query's rows, so the count shows only what was
    // stored.
    qlonglong Count() const { return Scalar(QStringLiteral("SELECT count(*) FROM TUscita")).toLongLong(); }

    std::unique_ptr<TADOQuery> query;
    std::unique_ptr<TDataSource> source;
    TDBGrid* grid;
    TDBEdit* edit;
};

TEST_F(GridTest, OneColumnPerFieldTitledByName)
{
    EXPECT_EQ(Titles(), QStringList({"Id_uscita", "DataDa", "Nm_temp", "Ds_tipo"}));
    // The query orders by Id_uscita, so the three rows come in that order.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // The date stored as 2024-03-05 is shown as 05/03/2024, and the number is shown with a decimal
    // comma.
    EXPECT_EQ(Cell(0, 1), "05/03/2024");
    EXPECT_EQ(Cell(0, 2), "12,5");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(grid->SelectedRow(), 0);
    // Indexes outside 0 to Count() - 1, here 4 and -1, throw EListError instead of returning a
    // null pointer.
    EXPECT_THROW(grid->Columns().Items(4), EListError);
    EXPECT_THROW(grid->Columns().Items(-1), EListError);
}

TEST_F(GridTest, InPlaceEditingIsOffByDefaultAndWritesBackWhenTurnedOn)
{
    TDBGrid plain(&window);
    plain.SetDataSource(source.get());
    // A grid whose options were never set has no dgEditing, so its cells carry no editable flag.
    EXPECT_FALSE(plain.Options() & dgEditing);
    EXPECT_FALSE(plain.model()->flags(plain.model()->index(0, 3)) & Qt::ItemIsEditable);

    // Turned on, an in-place editor that is still open when the row is posted
    // writes its text into the row, and a text that does not convert stops the post.
    grid->SetOptions(grid->Options() | dgEditing);
    ShowWindow();
    struct Case {
        int column;
        const char* typed;
        bool stored;
    };
    // The text fits the VARCHAR column and is stored. 31/02/2024 is not a real date, so converting
    // it fails.
    const Case cases[] = {{3, "Carpa regina", true}, {1, "31/02/2024", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QModelIndex cell = grid->model()->index(0, c.column);
        grid->setCurrentIndex(cell);
        // The editor is opened and left open; the post itself must read the editor's text.
        grid->edit(cell);
        QWidget* editor = grid->indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        // Ctrl+A selects the existing text, so the typed text replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        if (c.stored) {
            query->Post();
            EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), c.typed);
        } else {
            query->Edit();
            // The failed conversion throws out of Post and leaves the query in dsEdit. Cancel then
            // drops the change, and the final check shows the stored date untouched.
            EXPECT_THROW(query->Post(), EConvertError);
            EXPECT_EQ(query->State(), TDataSetState::dsEdit);
            query->Cancel();
        }
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DataDa FROM TUscita WHERE Id_uscita = 1")).toString(), "2024-03-05");
}

// Ds_tipo is declared VARCHAR(20): its in-place editor takes no more from a paste.
TEST_F(GridTest, InPlaceEditorTakesNoMoreThanTheFieldsDeclaredWidth)
{
    grid->SetOptions(grid->Options() | dgEditing);
    ShowWindow();
    // The paste is 16 characters times 625, which is 10000 characters. The editor keeps the first
    // 20, "Regina del lago Regi", and the "xyz" typed after it is refused too.
    const QString pasted = QStringLiteral("Regina del lago ").repeated(625);
    const QModelIndex cell = grid->model()->index(0, 3);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    // F2 on the focused grid opens the editor by the keyboard, as in use.
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = grid->indexWidget(cell);
    ASSERT_NE(editor, nullptr);
    Paste(editor, pasted);
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    query->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), pasted.left(20));
}

TEST_F(GridTest, ColumnsAreBuiltAnewAtEveryOpening)
{
    grid->Columns().Items(0)->SetVisible(false);
    grid->Columns().Items(2)->SetTitleCaption(QStringLiteral("Temp."));
    grid->Columns().Items(2)->SetWidth(50);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(2), 50);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Temp.");

    // Closing the query empties both the columns and the rows.
    query->Close();
    EXPECT_EQ(grid->Columns().Count(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);

    query->SetSQL(QStringLiteral("SELECT Ds_tipo, Id_uscita FROM TUscita ORDER BY Id_uscita"));
    query->Open();
    // The reopened query has different fields in a different order. The columns are rebuilt from
    // the fields, so the hidden state, title and width set above are gone.
    EXPECT_EQ(Titles(), QStringList({"Ds_tipo", "Id_uscita"}));
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->Columns().Items(0)->Visible());   // fresh columns
    EXPECT_EQ(Cell(1, 0), "Specchi");
}

TEST_F(GridTest, HidingByExactFieldNameLeavesOnlyThatColumn)
{
    // As the windows do it: every column whose field name differs, letter case
    // included, is hidden.
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn* column = grid->Columns().Items(i);
        // The comparison is case-sensitive, so "ds_tipo" matches none of the fields and all four
        // columns are hidden.
        if (column->FieldName() != QLatin1String("ds_tipo"))
            column->SetVisible(false);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(grid->isColumnHidden(i)) << i;
}

TEST_F(GridTest, ChoosingARowMovesTheDatasetAndPostsFirst)
{
    // End then "X" appends to the first row's text, making "ReginaX" and putting the query into
    // dsEdit.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("X"));
    ASSERT_EQ(query->State(), TDataSetState::dsEdit);
    // The centre of a cell in the third row, in viewport coordinates, is where the click lands.
    const QPoint third = grid->visualRect(grid->model()->index(2, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third);
    // RecNo counts from 1, so grid row 2 is record 3. The edit was posted before the move.
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 1")).toString(), "ReginaX");
    EXPECT_EQ(Cell(0, 3), "ReginaX");
    EXPECT_EQ(grid->SelectedRow(), 2);
    // The edit now shows the third row's Ds_tipo, which is empty.
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(GridTest, AFailedPostKeepsTheRowAndTheSelection)
{
    auto* temp = new TDBEdit(&window);
    temp->SetDataSource(source.get());
    temp->SetDataField(QStringLiteral("Nm_temp"));
    // Nm_temp is numeric, so "caldo" cannot be stored and the post before the move fails.
    Paste(temp, QStringLiteral("caldo"));
    grid->SelectRow(1);
    // SelectRow does not throw. The post's error goes to the error box and the move is abandoned.
    ASSERT_EQ(Errors().size(), 1);   // the post's error reaches the error box
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);
    // CurrentRow counts from 0, unlike RecNo.
    EXPECT_EQ(query->CurrentRow(), 0);
    EXPECT_EQ(grid->SelectedRow(), 0);
    EXPECT_EQ(temp->Text(), "caldo");
}

TEST_F(GridTest, AnUnchangedNewRowIsDroppedWhenAnotherRowIsChosen)
{
    query->Last();
    // Insert places the new row before the current last row. The new row is at index 2, the old
    // last row at index 3, and there are four rows.
    query->Insert();   // before the last row
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->SelectedRow(), 2);
    // Choosing another row drops the untouched new row, so the old last row returns to index 2,
    // which is RecNo 3.
    grid->SelectRow(3);   // the old last row, now third again
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_EQ(grid->SelectedRow(), 2);
    EXPECT_EQ(Count(), 3);

    // A typed new row is stored instead.
    query->Insert();
    // Typing changes the new row, so choosing row 0 stores it: the table grows to 4 and the query
    // moves to RecNo 1.
    QTest::keyClicks(edit, QStringLiteral("Amur"));
    grid->SelectRow(0);
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(query->RecNo(), 1);
}

TEST_F(GridTest, CtrlDeleteAsksTheGridsOwnQuestion)
{
    grid->SelectRow(1);
    // The recorded dialogs answer the next question with mrCancel, so nothing is deleted.
    dialogs.Answer(mrCancel);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, "Delete record?");
    EXPECT_EQ(dialogs.Last().buttons, mbOK | mbCancel);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Count(), 3);

    dialogs.Answer(mrOk);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Count(), 2);
    // The count for Id_uscita 2 is 0, which converts to false.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT count(*) FROM TUscita WHERE Id_uscita = 2")).toBool());
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // Delete alone does nothing; without confirmation the row goes at once.
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->SetOptions(grid->Options() & ~dgConfirmDelete);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Count(), 1);
    // Only the two confirmed Ctrl+Delete presses asked a question. Plain Delete asked nothing and
    // deleted nothing, and the unconfirmed delete asked nothing.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(GridTest, LeavingTheGridDropsAnUnchangedNewRowOnly)
{
    ShowWindow();
    // Focus changes need an active window, so the test waits before moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus(Qt::OtherFocusReason);
    query->Append();
    // Focus leaving the grid with dgCancelOnExit cancels the unchanged new row, and the row count
    // returns to 3.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    grid->setFocus(Qt::OtherFocusReason);
    query->Append();
    // A field value set on the new row marks it changed, so leaving the grid keeps the insert.
    query->FieldByName(QStringLiteral("Ds_tipo"))->SetValue(QStringLiteral("Koi"));
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(query->State(), TDataSetState::dsInsert);

    // Without the option the new row stays.
    query->Cancel();
    grid->SetOptions(grid->Options() & ~dgCancelOnExit);
    grid->setFocus(Qt::OtherFocusReason);
    query->Append();
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(query->State(), TDataSetState::dsInsert);
}

class NavigatorTest : public GridTest {
protected:
    NavigatorTest()
    {
        navigator = new TDBNavigator(&window);
        navigator->SetBounds(2, 2, 104, 24);
        // Four visible buttons share the 104-pixel width at 26 each, so nbPrior, the second
        // button, starts at x 26.
        navigator->SetVisibleButtons(nbsFirst | nbsPrior | nbsNext | nbsLast);
        navigator->SetFlat(true);
        navigator->SetDataSource(source.get());
        // Each click records the button and the RecNo seen when OnClick runs, which shows whether
        // the handler ran before or after the move.
        navigator->OnClick = [this](QObject*, TNavigateBtn button) { clicks.push_back({button, query->RecNo()}); };
    }

    // The order is first, prior, next, last, matching the expected vectors.
    std::vector<bool> Enabled() const
    {
        return {navigator->ButtonEnabled(TNavigateBtn::nbFirst), navigator->ButtonEnabled(TNavigateBtn::nbPrior),
                navigator->ButtonEnabled(TNavigateBtn::nbNext), navigator->ButtonEnabled(TNavigateBtn::nbLast)};
    }

    TDBNavigator* navigator;
    std::vector<std::pair<TNavigateBtn, int>> clicks;
};

TEST_F(NavigatorTest, ButtonsFollowBeginningAndEnd)
{
    // On the first record, First and Prior are disabled.
    EXPECT_EQ(Enabled(), std::vector<bool>({false, false, true, true}));
    QTest::mouseClick(navigator->Button(TNavigateBtn::nbNext), Qt::LeftButton);
    EXPECT_EQ(Enabled(), std::vector<bool>({true, true, true, true}));
    EXPECT_EQ(grid->SelectedRow(), 1);
    navigator->BtnClick(TNavigateBtn::nbLast);
    EXPECT_EQ(Enabled(), std::vector<bool>({true, true, false, false}));
    query->Close();
    // A closed dataset disables every button.
    EXPECT_EQ(Enabled(), std::vector<bool>({false, false, false, false}));
    // Four buttons share the width.
    EXPECT_EQ(navigator->Button(TNavigateBtn::nbPrior)->geometry(), QRect(26, 0, 26, 24));
}

TEST_F(NavigatorTest, OnClickRunsAfterTheMoveAndNotWhenThePostFails)
{
    navigator->BtnClick(TNavigateBtn::nbNext);
    ASSERT_EQ(clicks.size(), 1u);
    // RecNo is already 2 when OnClick runs, so the handler runs after the move.
    EXPECT_EQ(clicks[0], std::make_pair(TNavigateBtn::nbNext, 2));

    // A changed row is stored before the move; an unchanged edit is dropped.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("!"));
    navigator->BtnClick(TNavigateBtn::nbFirst);
    // The changed row 2 was stored before moving to the first record.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 2")).toString(), "Specchi!");
    query->Edit();
    navigator->BtnClick(TNavigateBtn::nbNext);
    // An edit with no change is dropped on the move rather than posted, and the third click is
    // still recorded.
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(clicks.size(), 3u);

    auto* temp = new TDBEdit(&window);
    temp->SetDataSource(source.get());
    temp->SetDataField(QStringLiteral("Nm_temp"));
    // "x" cannot be stored in the numeric field. The post fails, so the move to the last record,
    // its OnClick and the change of RecNo all do not happen, and one error is shown.
    Paste(temp, QStringLiteral("x"));
    navigator->BtnClick(TNavigateBtn::nbLast);
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(query->RecNo(), 2);
}

}   // namespace
