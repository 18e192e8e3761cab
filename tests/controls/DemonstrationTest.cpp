// A small window in the style of the program's own: every data-aware control
// bound to queries on a fresh database, then rows edited, posted, cancelled,
// added and browsed through them.

#include "ControlsFixture.h"
#include "platform/app/TForm.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TDBComboBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBMemo.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TToolBar.h"

#include <QTest>

namespace {

// The window: a session group with its editors, a grid and a toolbar.
class TFrmDemo : public TForm {
public:
    // The form builds its children on itself, its group box and its toolbar. The sessions source
    // feeds the editors, lookup combo, grid and navigator. The lakes source feeds only the combo's
    // list, and the anglers source only the list box.
    TFrmDemo(TDataSource* sessions, TDataSource* lakes, TDataSource* anglers)
    {
        SetCaption(QStringLiteral("DIMOSTRAZIONE"));
        SetBorderStyle(TFormBorderStyle::bsSingle);
        SetClientSize(520, 330);
        SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 11));
        // clBtnFace is read from the application palette at the moment the form is built.
        SetColor(clBtnFace());

        GroupBox1 = new TGroupBox(this);
        GroupBox1->SetName(QStringLiteral("GroupBox1"));
        GroupBox1->SetBounds(0, 0, 520, 200);
        GroupBox1->SetCaption(QStringLiteral("SESSIONE"));
        GroupBox1->SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold));
        GroupBox1->SetFontColor(clNavy);

        auto* label = new TLabel(GroupBox1);
        label->SetCaption(QStringLiteral("Data: Da"));
        label->SetPos(16, 22);
        DataDa = new TDBEdit(GroupBox1);
        DataDa->SetBounds(72, 18, 65, 21);
        // Ten characters fit a date typed as two-digit day, two-digit month and four-digit year,
        // separated by slashes.
        DataDa->SetMaxLength(10);
        DataDa->SetDataSource(sessions);
        DataDa->SetDataField(QStringLiteral("DataDa"));
        DataDa->SetTabOrder(0);

        Nm_temp = new TDBEdit(GroupBox1);
        Nm_temp->SetBounds(184, 18, 41, 21);
        // Four characters fit a temperature such as 12,5.
        Nm_temp->SetMaxLength(4);
        Nm_temp->SetDataSource(sessions);
        Nm_temp->SetDataField(QStringLiteral("Nm_temp"));
        Nm_temp->SetTabOrder(1);

        Nm_lago = new TDBLookupComboBox(GroupBox1);
        Nm_lago->SetBounds(72, 45, 153, 21);
        Nm_lago->SetDataSource(sessions);
        Nm_lago->SetDataField(QStringLiteral("Nm_lago"));
        // The combo stores in Nm_lago the Id_lago of the chosen lake and shows that lake's
        // Ds_desc, so the first row, with Nm_lago 1, shows Lago Maggiore.
        Nm_lago->SetListSource(lakes);
        Nm_lago->SetKeyField(QStringLiteral("Id_lago"));
        Nm_lago->SetListField(QStringLiteral("Ds_desc"));
        Nm_lago->SetDropDownRows(12);
        Nm_lago->SetTabOrder(2);

        Tipo = new TDBComboBox(GroupBox1);
        Tipo->SetBounds(72, 72, 153, 21);
        // The items are fixed text, and Ds_tipo stores the chosen text itself, so SelectItem(2)
        // below stores Cuoio.
        Tipo->SetItems({"Regina", "Specchi", "Cuoio", "Lineare", "Amur", "Koi"});
        Tipo->SetDataSource(sessions);
        Tipo->SetDataField(QStringLiteral("Ds_tipo"));
        Tipo->SetTabOrder(3);

        Note = new TDBMemo(GroupBox1);
        Note->SetBounds(240, 18, 270, 86);
        Note->SetScrollBars(TScrollStyle::ssVertical);
        Note->SetDataSource(sessions);
        Note->SetDataField(QStringLiteral("Note"));
        Note->SetTabOrder(4);

        // The list box has a list source but no data source, so the key picked in it stays with
        // the control and is written to no session row.
        Carpisti = new TDBLookupListBox(GroupBox1);
        Carpisti->SetBounds(240, 110, 140, 56);
        Carpisti->SetColor(clListGreen);
        Carpisti->SetFontColor(clNavy);
        Carpisti->SetListSource(anglers);
        Carpisti->SetKeyField(QStringLiteral("Id_Pescatore"));
        // Ds_pescatore differs in case from the column Ds_Pescatore, but field names are matched
        // without regard to case.
        Carpisti->SetListField(QStringLiteral("Ds_pescatore"));

        DBGrid1 = new TDBGrid(this);
        DBGrid1->SetBounds(5, 205, 281, 120);
        DBGrid1->SetColor(clListGreen);
        DBGrid1->SetOptions(dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete
                            | dgCancelOnExit);
        DBGrid1->SetTitleFont(MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold), clMaroon);
        // Bound to sessions, the grid makes one column per field of the query, six here.
        DBGrid1->SetDataSource(sessions);

        TB_Sessione = new TToolBar(this);
        TB_Sessione->SetBounds(300, 205, 200, 31);
        TB_Sessione->SetEdgeBorders(ebLeft | ebRight);
        DBN_Sessioni = new TDBNavigator(TB_Sessione);
        DBN_Sessioni->SetBounds(2, 2, 104, 24);
        // Only the four moving buttons are shown, so the navigator cannot post, and saving goes
        // through SBSave.
        DBN_Sessioni->SetVisibleButtons(nbsFirst | nbsPrior | nbsNext | nbsLast);
        DBN_Sessioni->SetFlat(true);
        DBN_Sessioni->SetDataSource(sessions);
        // The button gets no OnClick here; the fixture sets one that posts the session query.
        SBSave = new TSpeedButton(TB_Sessione);
        SBSave->SetBounds(106, 2, 30, 24);
        SBSave->SetFlat(true);
        SBSave->SetHint(QStringLiteral("Salva le modifiche"));
        SBSave->SetCursor(Qt::PointingHandCursor);
    }

    // These point to the children made in the constructor and are kept so the tests can reach
    // them.
    TGroupBox* GroupBox1;
    TDBEdit* DataDa;
    TDBEdit* Nm_temp;
    TDBLookupComboBox* Nm_lago;
    TDBComboBox* Tipo;
    TDBMemo* Note;
    TDBLookupListBox* Carpisti;
    TDBGrid* DBGrid1;
    TToolBar* TB_Sessione;
    TDBNavigator* DBN_Sessioni;
    TSpeedButton* SBSave;
};

class DemonstrationTest : public ControlsTest {
protected:
    // Members are built in declaration order, so the queries open before the sources that wrap
    // them, and both exist before the form whose controls bind to them.
    DemonstrationTest()
        : sessions(Query(
            QStringLiteral("SELECT Id_uscita, DataDa, Nm_lago, Nm_temp, Note, Ds_tipo FROM TUscita ORDER BY Id_uscita"),
            QStringLiteral("ADOQ_Sessioni"))),
          lakes(Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago"),
                      QStringLiteral("ADOQ_Lago"))),
          anglers(Query(QStringLiteral("SELECT Id_Pescatore, Ds_Pescatore FROM TPescatore ORDER BY Id_Pescatore"),
                        QStringLiteral("ADOQ_ELCarpisti"))),
          sessionSource(Source(sessions.get())), lakeSource(Source(lakes.get())), anglerSource(Source(anglers.get())),
          form(std::make_unique<TFrmDemo>(sessionSource.get(), lakeSource.get(), anglerSource.get()))
    {
        // The save button posts whatever row is being edited; a failing post ends up in the
        // application's error box, as the test shows.
        form->SBSave->OnClick = [this](QObject*) { sessions->Post(); };
    }

    // The form goes first, before the sources and queries its controls are bound to.
    ~DemonstrationTest() override { form.reset(); }

    QVariant Stored(const QString& column, int id) const
    {
        // The column name and id are put into the SQL text, so Stored("DataDa", 2) runs SELECT
        // DataDa FROM TUscita WHERE Id_uscita = 2.
        return Scalar(QStringLiteral("SELECT %1 FROM TUscita WHERE Id_uscita = %2").arg(column).arg(id));
    }

    static void Retype(QWidget* editor, const QString& text)
    {
        // Ctrl+A selects all the text, so the typed text replaces it rather than being added to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }

    std::unique_ptr<TADOQuery> sessions;
    std::unique_ptr<TADOQuery> lakes;
    std::unique_ptr<TADOQuery> anglers;
    std::unique_ptr<TDataSource> sessionSource;
    std::unique_ptr<TDataSource> lakeSource;
    std::unique_ptr<TDataSource> anglerSource;
    std::unique_ptr<TFrmDemo> form;
};

TEST_F(DemonstrationTest, BrowsesEditsPostsCancelsAndAddsRows)
{
    TFrmDemo& f = *form;
    f.Show();
    // The window must be active before focus changes and keys reach the editors.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // The first row in every control.
    EXPECT_EQ(f.DataDa->Text(), "05/03/2024");
    // The stored 12.5 is shown with a comma as the decimal separator.
    EXPECT_EQ(f.Nm_temp->Text(), "12,5");
    EXPECT_EQ(f.Nm_lago->Text(), "Lago Maggiore");
    EXPECT_EQ(f.Tipo->Text(), "Regina");
    EXPECT_EQ(f.Note->Text(), "prima uscita");
    EXPECT_EQ(f.DBGrid1->Columns().Count(), 6);
    EXPECT_EQ(f.DBGrid1->SelectedRow(), 0);
    EXPECT_EQ(f.DataDa->geometry(), QRect(72, 18, 65, 21));
    EXPECT_EQ(f.ClientWidth(), 520);

    // Browsing with the navigator.
    QTest::mouseClick(f.DBN_Sessioni->Button(TNavigateBtn::nbNext), Qt::LeftButton);
    EXPECT_EQ(f.Nm_lago->Text(), "Lago di Garda");
    EXPECT_EQ(f.Tipo->Text(), "Specchi");
    // The grid's selected row follows the dataset's current row, which is the second one after one
    // Next.
    EXPECT_EQ(f.DBGrid1->SelectedRow(), 1);

    // Editing through every kind of editor, then the save button.
    f.DataDa->setFocus();
    Retype(f.DataDa, QStringLiteral("11/04/2024"));
    // The first typed character put the row into editing.
    EXPECT_EQ(sessions->State(), TDataSetState::dsEdit);
    f.Nm_temp->setFocus(Qt::TabFocusReason);
    Retype(f.Nm_temp, QStringLiteral("9,5"));
    f.Note->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.Note, QStringLiteral("vento forte"));
    // Index 2 is the third lake, so the stored Nm_lago becomes its Id_lago, 3.
    f.Nm_lago->SelectItem(2);
    f.Tipo->SelectItem(2);
    // The click runs the fixture's handler, which posts all the edits at once.
    QTest::mouseClick(f.SBSave, Qt::LeftButton);
    EXPECT_EQ(sessions->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored("DataDa", 2).toString(), "2024-04-11");
    EXPECT_DOUBLE_EQ(Stored("Nm_temp", 2).toDouble(), 9.5);
    EXPECT_EQ(Stored("Note", 2).toString(), "vento forte");
    EXPECT_EQ(Stored("Nm_lago", 2).toLongLong(), 3);
    EXPECT_EQ(Stored("Ds_tipo", 2).toString(), "Cuoio");
    // Column 1 of the grid is DataDa because column 0 holds Id_uscita, and the grid shows the
    // posted value.
    EXPECT_EQ(f.DBGrid1->model()->index(1, 1).data().toString(), "11/04/2024");

    // A cancelled change comes back in every control.
    Retype(f.DataDa, QStringLiteral("01/01/2020"));
    f.Tipo->SelectItem(5);
    // Cancel brings back the posted values in the editor and the combo alike, and nothing reached
    // the database.
    sessions->Cancel();
    EXPECT_EQ(f.DataDa->Text(), "11/04/2024");
    EXPECT_EQ(f.Tipo->Text(), "Cuoio");
    EXPECT_EQ(Stored("Ds_tipo", 2).toString(), "Cuoio");

    // A wrong date stays in the editor until corrected; the row stays in editing.
    Retype(f.DataDa, QStringLiteral("32/13/2024"));
    // The post fails on the impossible date, and its error does not leave the click but is shown
    // once in the recorded error box.
    QTest::mouseClick(f.SBSave, Qt::LeftButton);
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(f.DataDa->Text(), "32/13/2024");
    EXPECT_EQ(sessions->State(), TDataSetState::dsEdit);
    Retype(f.DataDa, QStringLiteral("12/04/2024"));

    // Choosing another row in the grid stores the pending one first.
    f.DBGrid1->SelectRow(0);
    // Choosing row 0 posts the corrected pending row first, and only then do the editors show row
    // 0.
    EXPECT_EQ(Stored("DataDa", 2).toString(), "2024-04-12");
    EXPECT_EQ(f.DataDa->Text(), "05/03/2024");

    // A new row through the editors, stored by moving with the navigator.
    sessions->Append();
    // Append emptied every editor, and the new row already counts in the grid, which shows 4 rows.
    EXPECT_EQ(f.DataDa->Text(), "");
    EXPECT_EQ(f.Nm_lago->Text(), "");
    EXPECT_EQ(f.Tipo->ItemIndex(), -1);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 4);
    QTest::keyClicks(f.DataDa, QStringLiteral("01/06/2024"));
    f.Nm_lago->SelectItem(0);
    // Moving to the first row posts the appended row, so the table grows to 4 rows.
    f.DBN_Sessioni->BtnClick(TNavigateBtn::nbFirst);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TUscita")).toLongLong(), 4);
    // SelectItem(0) picked the first lake, which is stored as Id_lago 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nm_lago FROM TUscita WHERE DataDa = '2024-06-01'")).toLongLong(), 1);
    f.DBN_Sessioni->BtnClick(TNavigateBtn::nbLast);
    EXPECT_EQ(f.DataDa->Text(), "01/06/2024");
    EXPECT_EQ(f.Nm_lago->Text(), "Lago Maggiore");

    // The angler list holds its own key, untouched by the session rows.
    QTest::mouseClick(f.Carpisti->viewport(), Qt::LeftButton, {},
                      f.Carpisti->visualItemRect(f.Carpisti->item(2)).center());
    // The click at the centre of the third item picks it, and its key, Id_Pescatore 3, comes from
    // the third row of the anglers query.
    EXPECT_EQ(f.Carpisti->KeyValue().toLongLong(), 3);
    f.DBN_Sessioni->BtnClick(TNavigateBtn::nbFirst);
    // Moving through the session rows leaves the list box's choice as it was.
    EXPECT_EQ(f.Carpisti->SelectedItem(), "Anna");

    // Reopening the session query rebuilds the grid and fills the editors again.
    sessions->Close();
    EXPECT_EQ(f.DataDa->Text(), "");
    EXPECT_EQ(f.DBGrid1->Columns().Count(), 0);
    EXPECT_FALSE(f.DBN_Sessioni->ButtonEnabled(TNavigateBtn::nbNext));
    sessions->Open();
    EXPECT_EQ(f.DBGrid1->Columns().Count(), 6);
    EXPECT_EQ(f.DataDa->Text(), "05/03/2024");
    // Reopening reads the table again, now with the appended row, so the grid shows 4 rows.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 4);
}

}   // namespace
