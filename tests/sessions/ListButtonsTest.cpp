// The nine list buttons of the main window: each opens the list editor on its
// list with its caption, and afterwards the main window's own query of that
// list is closed and opened again, so that its choices show the edited list.

#include "tests/lists/ListsFixture.h"

#include "platform/Exceptions.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBMemo.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"

#include <QClipboard>
#include <QTest>

namespace {

struct ButtonCase {
    TSpeedButton* TFrmUscita::*button;
    const char* caption;
    int list;
    TADOQuery* TDM_Sessioni::*query;   // the main window's query of the list
};

void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.caption;
}

const ButtonCase Buttons[] = {
    {&TFrmUscita::SpeedButton1, "ELENCO LAGHI", 1, &TDM_Sessioni::ADOQ_Lago},
    {&TFrmUscita::SpeedButton2, "ELENCO CARPISTI", 2, &TDM_Sessioni::ADOQ_ELCarpisti},
    {&TFrmUscita::SpeedButton3, "ELENCO VENTI", 3, &TDM_Sessioni::ADOQ_Tipovento},
    {&TFrmUscita::SpeedButton4, "ELENCO PASTURAZIONI", 4, &TDM_Sessioni::ADOQ_ELPastura},
    {&TFrmUscita::SpeedButton5, "ELENCO ESCHE", 5, &TDM_Sessioni::ADOQ_Esche},
    {&TFrmUscita::SpeedButton6, "ELENCO INNESCHI", 6, &TDM_Sessioni::ADOQ_Innesco},
    {&TFrmUscita::SpeedButton7, "ELENCO MONTATURE", 7, &TDM_Sessioni::ADOQ_Montature},
    {&TFrmUscita::SpeedButton8, "ELENCO CONDIZIONI METEO", 8, &TDM_Sessioni::ADOQ_TipoCondMeteo},
    {&TFrmUscita::SpeedButton9, "ELENCO TIPO SESSIONE", 9, &TDM_Sessioni::ADOQ_TipoSessione},
};

class ListButtonsTest : public ListsTest {
protected:
    // The modules in their start-up order, then the main window (without its
    // splash), shown as the splash shows it.
    void Start()
    {
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Elenco);
        app.CreateForm(DM_Reportage);
        app.CreateForm(FrmCambiaElenco);
        editor = FrmCambiaElenco;
        FrmUscita = new TFrmUscita();
        form = FrmUscita;
        app.Adopt(form, [] { FrmUscita = nullptr; });
        form->show();
    }

    // Clicks a list button; while the editor is open, whileOpen acts as the
    // user, then OK closes it.
    void ClickListButton(TSpeedButton* button, const std::function<void()>& whileOpen = {})
    {
        WithEditorOpen([button] { button->Click(); }, whileOpen);
    }

    // Adds an item to the list as a user of the open editor does: new, the text, Enter.
    void AddItem(const QString& text)
    {
        editor->SBNew_Sessione->Click();
        QTest::keyClicks(editor->DBEdit1, text);
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return);
    }

    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    TFrmUscita* form = nullptr;
};

class EachButtonTest : public ListButtonsTest, public ::testing::WithParamInterface<ButtonCase> {};

// A new item in every list while the editor is open: afterwards only the
// button's own query of the main window shows it.
TEST_P(EachButtonTest, OpensItsListWithItsCaptionThenReopensOnlyItsOwnQuery)
{
    const ButtonCase& c = GetParam();
    AddSession();
    Start();
    std::vector<int> before;
    for (const ButtonCase& other : Buttons)
        before.push_back((DM_Sessioni->*other.query)->RecordCount());

    ClickListButton(form->*c.button, [&] {
        EXPECT_EQ(editor->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(editor->DataSetName(), QString::fromLatin1(AllLists[c.list - 1].query));
        for (const ListCase& list : AllLists)
            db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Nuovo')").arg(list.table, list.description));
    });
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    EXPECT_EQ(dialogs.shownModal[0], editor);
    for (size_t i = 0; i < std::size(Buttons); ++i) {
        SCOPED_TRACE(Buttons[i].caption);
        TADOQuery* query = DM_Sessioni->*Buttons[i].query;
        EXPECT_TRUE(query->Active());
        EXPECT_EQ(query->RecordCount(), before[i] + (Buttons[i].list == c.list ? 1 : 0));
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Every list's names are declared VARCHAR(50). A name pasted from a clipboard of
// 10,000 characters, with more typed after it, is stored cut to the first 50, and
// the grid, which takes no typing, changes nothing when the user pastes into it.
TEST_P(EachButtonTest, PastedNameIsCutToTheWidthOfItsColumn)
{
    const ButtonCase& c = GetParam();
    const ListCase& list = AllLists[c.list - 1];
    Start();
    const QString pasted = QStringLiteral("Lago della Serra di Ivrea ").repeated(385).left(10000);
    QApplication::clipboard()->setText(pasted);
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(list.table));
    ClickListButton(form->*c.button, [&] {
        QTest::mouseClick(editor->SBNew_Sessione, Qt::LeftButton);
        ASSERT_TRUE(editor->DBEdit1->hasFocus());
        QTest::keyClick(editor->DBEdit1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("fine"));
        EXPECT_EQ(editor->DBEdit1->Text(), pasted.left(50));
        QTest::mouseClick(editor->SBSave_Sessione, Qt::LeftButton);
        ASSERT_TRUE(editor->DBGrid1->hasFocus());
        QTest::keyClick(editor->DBGrid1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(editor->DBGrid1, QStringLiteral("altro"));
        EXPECT_EQ(ListQuery()->State(), TDataSetState::dsBrowse);
    });
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(list.table)), before + 1);
    const QString stored = db.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%3) FROM %2)")
                                         .arg(list.description, list.table, list.key))
                               .toString();
    EXPECT_EQ(stored, pasted.left(50));
}

// A lake named with 270 characters before its column was kept to 50 is shown
// whole; typing cannot lengthen it, and a name pasted over it is cut to 50.
TEST_F(ListButtonsTest, LakeStoredLongerThanItsColumnIsShownWholeAndRenamedWithinIt)
{
    const QString stored = QStringLiteral("Lago di Viverone ").repeated(16).left(270);
    db.Exec(QStringLiteral("INSERT INTO TLago (Ds_desc) VALUES ('%1')").arg(stored));
    const int lake = Count(QStringLiteral("SELECT MAX(Id_lago) FROM TLago"));
    Start();
    const QString pasted = QStringLiteral("Lago della Serra ").repeated(600);
    QApplication::clipboard()->setText(pasted);
    ClickListButton(form->SpeedButton1, [&] {
        ASSERT_TRUE(MoveToKey(ListQuery(), QStringLiteral("Id_lago"), lake));
        EXPECT_EQ(editor->DBEdit1->Text(), stored);
        editor->DBEdit1->setFocus();
        QTest::keyClick(editor->DBEdit1, Qt::Key_End);
        QTest::keyClicks(editor->DBEdit1, QStringLiteral(" (BI)"));
        EXPECT_EQ(editor->DBEdit1->Text(), stored);
        QTest::keyClick(editor->DBEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor->DBEdit1, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(editor->SBSave_Sessione, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = %1").arg(lake)).toString(),
              pasted.left(50));
    EXPECT_TRUE(Items(form->Nm_lago).contains(pasted.left(50)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, EachButtonTest, ::testing::ValuesIn(Buttons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             return "List" + std::to_string(info.param.list);
                         });

// The whole road of a new lake: added with Enter, renamed, chosen for the session.
TEST_F(ListButtonsTest, NewLakeAddedRenamedAndChosenForTheSession)
{
    const int session = AddSession({.lake = 1});
    Start();
    ClickListButton(form->SpeedButton1, [&] {
        AddItem(QStringLiteral("Lago di Viverone"));
        // Renamed: the item is the current one after its save.
        editor->DBEdit1->setFocus();
        editor->DBEdit1->selectAll();
        QTest::keyClicks(editor->DBEdit1, QStringLiteral("Lago di Viverone (BI)"));
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogs.messages.empty());
    const int lake = Count(QStringLiteral("SELECT Id_lago FROM TLago WHERE Ds_desc = 'Lago di Viverone (BI)'"));
    ASSERT_GT(lake, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLago WHERE Ds_desc = 'Lago di Viverone'")), 0);

    const QStringList lakes = Items(form->Nm_lago);
    const int index = int(lakes.indexOf(QStringLiteral("Lago di Viverone (BI)")));
    ASSERT_GE(index, 0) << qPrintable(lakes.join(u','));
    EXPECT_EQ(form->Nm_lago->Text(), "Lago di Garda");
    form->Nm_lago->SelectItem(index);
    form->SBSave_Sessione->Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Count(QStringLiteral("SELECT Nm_lago FROM TUscita WHERE Id_uscita = %1").arg(session)), lake);
    EXPECT_EQ(form->Nm_lago->Text(), "Lago di Viverone (BI)");
}

// The available anglers are read again with the current session's id, from the
// text loaded at start-up: qry.ini is not read again.
TEST_F(ListButtonsTest, NewAnglerIsAvailableAtOnceWithTheSessionsParameterKept)
{
    const int session = AddSession();
    db.Exec(QStringLiteral("INSERT INTO TUscitaPescatore (Nm_uscita, Nm_Pescatore) VALUES (%1, 1)").arg(session));
    Start();
    EXPECT_EQ(Items(form->DBLookupListBox1), (QStringList{"Giovanni", "Luca"}));
    ClickListButton(form->SpeedButton2, [&] {
        AddItem(QStringLiteral("Paolo"));
        UseQryIni(db, WithKey(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_ELCarpisti"),
                              QStringLiteral("SELECT * FROM TNessuna")));
    });
    EXPECT_TRUE(dialogs.messages.empty());
    TADOQuery* available = DM_Sessioni->ADOQ_ELCarpisti;
    ASSERT_TRUE(available->Active());
    QStringList names;
    for (available->First(); !available->Eof(); available->Next())
        names << available->FieldByName(QStringLiteral("Ds_Pescatore"))->AsString();
    // Marco (1) takes part already; Paolo is new.
    EXPECT_EQ(names, (QStringList{"Giovanni", "Luca", "Paolo"}));
    EXPECT_EQ(Items(form->DBLookupListBox1), names);
}

TEST_F(ListButtonsTest, SessionBeingEditedStaysSoAndItsChoicesShowTheEditedList)
{
    AddSession({.lake = 1});
    Start();
    form->Note->setFocus();
    QTest::keyClicks(form->Note, QStringLiteral("vento forte"));
    ASSERT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsEdit);
    ClickListButton(form->SpeedButton9, [&] { AddItem(QStringLiteral("Due notti")); });
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(Items(form->DS_tipouscita).contains(QStringLiteral("Due notti")));
    EXPECT_EQ(form->Nm_lago->Text(), "Lago di Garda");
    EXPECT_TRUE(dialogs.messages.empty());
}

// An error before the editor is shown ends the handler: nothing is reopened.
TEST_F(ListButtonsTest, ErrorOpeningTheEditorReachesTheErrorBoxAndReopensNothing)
{
    UseListQuery(QStringLiteral("ADOQ_Lago"), QStringLiteral("SELECT Id_lago AS Id_lago, Ds_desc AS Nome FROM TLago"));
    Start();
    const int lakes = DM_Sessioni->ADOQ_Lago->RecordCount();
    db.Exec(QStringLiteral("INSERT INTO TLago (Ds_desc) VALUES ('Lago di Viverone')"));
    form->SpeedButton1->Click();
    EXPECT_TRUE(dialogs.shownModal.empty());
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors()[0].contains(QStringLiteral("Ds_desc")));
    EXPECT_EQ(DM_Sessioni->ADOQ_Lago->RecordCount(), lakes);
}

// Reopening that fails: the error box, and the query stays closed.
TEST_F(ListButtonsTest, ReopeningThatFailsReachesTheErrorBoxAndLeavesTheQueryClosed)
{
    Start();
    ClickListButton(form->SpeedButton5, [&] { db.Exec(QStringLiteral("ALTER TABLE TEsca RENAME TO TEscaVecchia")); });
    EXPECT_EQ(dialogs.Errors().size(), 1);
    EXPECT_FALSE(DM_Sessioni->ADOQ_Esche->Active());
    EXPECT_EQ(form->DBLookupComboBox3->count(), 0);
}

// The database refuses a lake that a session names; the session keeps it.
TEST_F(ListButtonsTest, LakeThatASessionUsesCannotBeDeletedAndTheSessionKeepsIt)
{
    const int session = AddSession({.lake = 1});
    Start();
    ClickListButton(form->SpeedButton1, [&] {
        ASSERT_TRUE(MoveToKey(ListQuery(), QStringLiteral("Id_lago"), 1));
        dialogs.Answer(mrYes);
        editor->SBDel_Sessione->Click();
    });
    EXPECT_EQ(dialogs.Errors(), QStringList{LakeInUse});
    EXPECT_EQ(Count(QStringLiteral("SELECT Nm_lago FROM TUscita WHERE Id_uscita = %1").arg(session)), 1);
    EXPECT_TRUE(Items(form->Nm_lago).contains(QStringLiteral("Lago di Garda")));
    EXPECT_EQ(form->Nm_lago->Text(), "Lago di Garda");
}

}   // namespace
