// The details of a session in the main window: the anglers taking part, the
// groundbait rows with their day numbers, the catches, and the catch photograph
// with its preview, its open, enlarge and remove buttons.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TDBComboBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TShape.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTest>
#include <ostream>
#include <tuple>

namespace {

// Fixture shared by every test below: each test seeds the database through the ProgramTest
// helpers, then calls Start, and only after that may it touch form or the data modules. The
// recorded dialogs stand in for every message box, file dialog and modal window.
class SessionDetailsTest : public ProgramTest {
protected:
    // The modules as the start-up creates them, then the window, shown.
    void Start() { form = StartMainWindow(app); }

    // Writes arbitrary bytes under the given name in the database directory and returns the full
    // path. A failed open is reported through EXPECT and does not end the test, so the path comes
    // back even when no file was written.
    QString TextFile(const QString& name, const QByteArray& contents) const
    {
        const QString path = db.Dir() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // The groundbait and catch datasets of the sessions data module, which Start creates; calling
    // these before Start dereferences a module that does not exist yet.
    TADOQuery* Groundbait() const { return DM_Sessioni->ADOQ_SESSPastura; }
    TADOQuery* Catches() const { return DM_Sessioni->ADOQ_SESSPrede; }
    // Collects the texts of a list's rows in the order they are shown, so comparing with a
    // QStringList checks both the members and their order.
    QStringList Names(TDBLookupListBox* list) const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Selects a row of a list as a left click does.
    void ClickRow(TDBLookupListBox* list, const QString& name)
    {
        // Exact matching, and the assertion that follows, make the click land on the one row with
        // that name. A fatal failure here returns only from this helper, so the calling test goes
        // on running.
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << qPrintable(name);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    // Texts of every message recorded since the start of the test, or since the last clear of
    // dialogs.messages.
    QStringList Texts() const { return dialogs.Texts(); }
    // The catch photograph is read off the window's thread: its read reported now.
    void WaitForPreview() const { form->Image1->findChild<TPictureLoader*>()->WaitForReads(); }

    // Stays null until Start, so each test must call Start before any access through form.
    TFrmUscita* form = nullptr;
};

// ---------------------------------------------------------------------------
// Anglers
// ---------------------------------------------------------------------------

TEST_F(SessionDetailsTest, AnglerHintsAndMessagesAreComposedExactly)
{
    Start();
    // The composed hint and message texts are checked only by their lengths; any change to their
    // wording breaks these counts.
    EXPECT_EQ(form->DBLookupListBox1->Hint().size(), 255);
    EXPECT_EQ(form->DBLookupListBox2->Hint().size(), 190);
    EXPECT_EQ(AddMessage.size(), 189);
    EXPECT_EQ(RemoveMessage.size(), 186);
}

// The window opens on the only session, and the available list holds exactly Anna and Bruno
// because every other angler is deleted first.
TEST_F(SessionDetailsTest, AddAndRemoveFollowTheKeyValuesOfTheTwoLists)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    db.Exec(QStringLiteral("DELETE FROM TPescatore"));   // only the two below
    const int anna = AddAngler(QStringLiteral("Anna"));
    AddAngler(QStringLiteral("Bruno"));
    Start();
    auto participants = [&] {
        return Count(QStringLiteral("SELECT COUNT(*) FROM TUscitaPescatore WHERE Nm_uscita = %1").arg(session));
    };

    // Nothing selected yet: the messages, no command.
    form->Aggiungi1->Click();
    form->MenuItem1->Click();
    // With no key value in either list, both menu commands show their message and run nothing. The
    // two texts arrive in click order.
    EXPECT_EQ(Texts(), QStringList({AddMessage, RemoveMessage}));
    EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(participants(), 0);

    // Added: the lists are read again and the available list selects nothing.
    ClickRow(form->DBLookupListBox1, QStringLiteral("Anna"));
    form->Aggiungi1->Click();
    EXPECT_EQ(participants(), 1);
    EXPECT_EQ(Names(form->DBLookupListBox1), QStringList({"Bruno"}));
    EXPECT_EQ(Names(form->DBLookupListBox2), QStringList({"Anna"}));
    // Because the add leaves no key value, the next click on Aggiungi1 finds a Null key and adds
    // the third message instead of a row.
    EXPECT_TRUE(form->DBLookupListBox1->KeyValue().isNull());
    // The catch's angler choice offers the participants.
    EXPECT_GE(form->DBLookupComboBox2->findText(QStringLiteral("Anna")), 0);
    EXPECT_LT(form->DBLookupComboBox2->findText(QStringLiteral("Bruno")), 0);
    // "Aggiungi" again: the key value is Null.
    form->Aggiungi1->Click();
    EXPECT_EQ(Texts().size(), 3);
    EXPECT_EQ(Texts().last(), AddMessage);

    // Removed, then "Togli" again without a new selection runs the command again, quietly.
    ClickRow(form->DBLookupListBox2, QStringLiteral("Anna"));
    form->MenuItem1->Click();
    EXPECT_EQ(participants(), 0);
    // After the removal the participants list still holds Anna's key value even though she is no
    // longer listed. That is why the second click on MenuItem1 runs again and shows nothing: the
    // count stays at 3.
    EXPECT_EQ(form->DBLookupListBox2->KeyValue().toInt(), anna);
    form->MenuItem1->Click();
    EXPECT_EQ(Texts().size(), 3);
    // Anna returns to the available list ahead of Bruno.
    EXPECT_EQ(Names(form->DBLookupListBox1), QStringList({"Anna", "Bruno"}));

    // A double click moves the row it selects.
    const auto bruno = form->DBLookupListBox1->findItems(QStringLiteral("Bruno"), Qt::MatchExactly);
    ASSERT_EQ(bruno.size(), 1);
    // A double click both selects and moves the row, without any menu command and without a
    // message.
    QTest::mouseDClick(form->DBLookupListBox1->viewport(), Qt::LeftButton, {},
                       form->DBLookupListBox1->visualItemRect(bruno[0]).center());
    EXPECT_EQ(Names(form->DBLookupListBox2), QStringList({"Bruno"}));
    EXPECT_EQ(Texts().size(), 3);
}

// Two sessions and one angler. Moving to the second session must not clear the selection in the
// available list, and a second add of the same pair must store nothing and say nothing.
TEST_F(SessionDetailsTest, SelectionSurvivesMovingToAnotherSessionAndAnAnglerAddedTwiceChangesNothing)
{
    AddSession(QStringLiteral("2024-05-01"));
    const int second = AddSession(QStringLiteral("2024-06-01"));
    const int anna = AddAngler(QStringLiteral("Anna"));
    Start();

    ClickRow(form->DBLookupListBox1, QStringLiteral("Anna"));
    // The navigator moves to the second session; the selection made on the first must still be
    // there afterwards.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    EXPECT_EQ(form->DBLookupListBox1->SelectedItem(), "Anna");
    form->Aggiungi1->Click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscitaPescatore WHERE Nm_uscita = %1 AND Nm_Pescatore = %2")
                        .arg(second)
                        .arg(anna)),
              1);

    // The same angler once more (a key value kept from before): nothing happens.
    form->DBLookupListBox1->SetKeyValue(anna);
    form->Aggiungi1->Click();
    // The total over the whole table is still 1, so the repeated add with a key value already
    // taken inserts no second pair.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscitaPescatore")), 1);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(Texts().join(" | "));
}

TEST_F(SessionDetailsTest, AFailingAnglerCommandReachesTheErrorBoxAndKeepsTheSelection)
{
    AddSession(QStringLiteral("2024-05-01"));
    AddAngler(QStringLiteral("Anna"));
    Start();
    // The table is dropped after Start, so the lists are already filled but the add command then
    // fails at the database.
    db.Exec(QStringLiteral("DROP TABLE TUscitaPescatore"));

    ClickRow(form->DBLookupListBox1, QStringLiteral("Anna"));
    form->Aggiungi1->Click();
    ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(Texts().join(" | "));
    // The error box must carry the failure itself and not the wording used when nothing is
    // selected. The key value checked next stays set, so the same angler can be tried again.
    EXPECT_FALSE(dialogs.Errors()[0].contains(QStringLiteral("abbinare")));
    EXPECT_FALSE(form->DBLookupListBox1->KeyValue().isNull());
}

// ---------------------------------------------------------------------------
// Toolbar states of the groundbait and catch groups
// ---------------------------------------------------------------------------

enum class From { Browsing, Editing, Entering };
enum class Press { New, Save, Cancel, Delete };

// One row of the state table, run once for each group. Every case starts from two stored rows of
// the session, after one of the three starting steps.
struct ToolbarCase {
    const char* name;
    From from;
    Press press;
    bool pressable;           // the button is enabled in that state
    const char* message;      // "" none, "state" the state warning, "confirm" the delete question
    int storedRows;           // rows of the session in the database afterwards (two at the start)
    TDataSetState state;      // the dataset's state afterwards
    bool navigation;          // navigator, new and delete enabled afterwards
    bool editedValueStored;   // the edited value reached the database
};

// Lets gtest print a case by its name in failure output.
std::ostream& operator<<(std::ostream& out, const ToolbarCase& c)
{
    return out << c.name;
}

// In short: only the delete from browsing asks for confirmation and removes a row. New or delete
// pressed while editing gives the state warning; new keeps the edit, while delete ends in browse
// without storing the typed 7. While entering, new and delete are disabled, and only save stores,
// giving 3 rows.
const ToolbarCase ToolbarCases[] = {
    {"BrowsingNew", From::Browsing, Press::New, true, "", 2, TDataSetState::dsInsert, false, false},
    {"BrowsingSave", From::Browsing, Press::Save, true, "", 2, TDataSetState::dsBrowse, true, false},
    {"BrowsingCancel", From::Browsing, Press::Cancel, true, "", 2, TDataSetState::dsBrowse, true, false},
    {"BrowsingDelete", From::Browsing, Press::Delete, true, "confirm", 1, TDataSetState::dsBrowse, true, false},
    {"EditingNew", From::Editing, Press::New, true, "state", 2, TDataSetState::dsEdit, false, false},
    {"EditingSave", From::Editing, Press::Save, true, "", 2, TDataSetState::dsBrowse, true, true},
    {"EditingCancel", From::Editing, Press::Cancel, true, "", 2, TDataSetState::dsBrowse, true, false},
    {"EditingDelete", From::Editing, Press::Delete, true, "state", 2, TDataSetState::dsBrowse, true, false},
    {"EnteringNew", From::Entering, Press::New, false, "", 2, TDataSetState::dsInsert, false, false},
    {"EnteringSave", From::Entering, Press::Save, true, "", 3, TDataSetState::dsBrowse, true, false},
    {"EnteringCancel", From::Entering, Press::Cancel, true, "", 2, TDataSetState::dsBrowse, true, false},
    {"EnteringDelete", From::Entering, Press::Delete, false, "", 2, TDataSetState::dsInsert, false, false},
};

// What differs between the two groups: their dataset, buttons, editors, table.
struct Group {
    // The dataset whose state the test checks after the press.
    TADOQuery* query;
    TDBNavigator* navigator;
    TSpeedButton *add, *cancel, *save, *remove;
    // The editor into which the Editing cases type 7; its colour is checked as well.
    TDBEdit* quantity;   // an editor whose typing starts editing
    // Any other editor of the group, used only to check that the editors are enabled.
    QWidget* anyEditor;
    // Table counted for rows, and the field that receives the typed 7.
    QString table, field;
};

class ToolbarTest : public SessionDetailsTest, public ::testing::WithParamInterface<std::tuple<bool, ToolbarCase>> {
protected:
    // Picks the catch controls when catches is true, otherwise the groundbait controls. The values
    // are read from form, so this is valid only after Start.
    Group Of(bool catches) const
    {
        if (catches)
            return {Catches(),          form->DBN_Prede,
                    form->SBNew_Prede,  form->SBCancel_Prede,
                    form->SBSave_Prede, form->SBDel_Prede,
                    form->DBEdit3,      form->DBLookupComboBox6,
                    "TPreda",           "Peso"};
        return {Groundbait(),         form->DBN_Pastura,   form->SBNew_Pastura,   form->SBCancel_Pastura,
                form->SBSave_Pastura, form->SBDel_Pastura, form->DBEditQpastura1, form->DBLookupComboPastura3,
                "TPastura",           "q_pastura1"};
    }
};

TEST_P(ToolbarTest, StateTransitions)
{
    // catches chooses the group, and c is the row of the state table.
    const auto& [catches, c] = GetParam();
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddGroundbait({.session = session, .day = 1});
    AddGroundbait({.session = session, .day = 2});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01")});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-02")});
    Start();
    const Group g = Of(catches);
    auto rows = [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(g.table)); };
    // Counts the rows holding 7, which only the Editing cases type. The count becomes 1 only once
    // a save has posted the edit.
    auto edited = [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 7").arg(g.table, g.field)); };

    // Brings the dataset to the case's starting state: typing into the quantity editor starts an
    // edit, and New starts an insert. Browsing needs nothing.
    if (c.from == From::Editing) {
        g.quantity->selectAll();
        QTest::keyClicks(g.quantity, QStringLiteral("7"));
        ASSERT_EQ(g.query->State(), TDataSetState::dsEdit);
    } else if (c.from == From::Entering) {
        g.add->Click();
        ASSERT_EQ(g.query->State(), TDataSetState::dsInsert);
    }
    // Discards anything the starting step showed, so only what the press shows is checked.
    dialogs.messages.clear();

    // Maps the case's press to the group's button.
    TSpeedButton* button = c.press == Press::New      ? g.add
                           : c.press == Press::Save   ? g.save
                           : c.press == Press::Cancel ? g.cancel
                                                      : g.remove;
    // Disabled buttons are not clicked at all; their cases check that nothing changed.
    EXPECT_EQ(button->isEnabled(), c.pressable);
    if (c.pressable) {
        // Queued before any click, so that a delete question is answered yes and the confirmed
        // delete removes a row.
        dialogs.Answer(mrYes);
        button->Click();
    }

    const QString message = QString::fromLatin1(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(Texts().join(" | "));
    } else {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // "state" means the state warning; any other non-empty value means the delete question,
        // recognised by its confirmation type.
        if (message == "state") {
            EXPECT_EQ(dialogs.Last().text, StateWarning);
        } else {
            EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtConfirmation);
        }
    }
    EXPECT_EQ(rows(), c.storedRows);
    EXPECT_EQ(g.query->State(), c.state);
    EXPECT_EQ(edited(), c.editedValueStored ? 1 : 0);
    // The first groundbait row is edited, and New pressed during that edit keeps its day at 1
    // instead of giving it a new number.
    if (!catches && c.from == From::Editing && c.press == Press::New) {
        EXPECT_EQ(g.query->FieldByName(QStringLiteral("giorno"))->Value().toInt(), 1);   // not renumbered
    }
    // The navigator, New and Delete are enabled together exactly when the case expects navigation,
    // which every case ending in browse does.
    for (QWidget* control : std::initializer_list<QWidget*>{g.navigator, g.add, g.remove})
        EXPECT_EQ(control->isEnabled(), c.navigation) << qPrintable(control->objectName());
    // Save and Cancel stay enabled in every state of the table.
    EXPECT_TRUE(g.save->isEnabled());
    EXPECT_TRUE(g.cancel->isEnabled());
    // The editors are enabled whenever the session has rows or one is being entered.
    EXPECT_TRUE(g.anyEditor->isEnabled());
    // In every case the quantity editor keeps the colour clWhite.
    EXPECT_EQ(g.quantity->Color(), clWhite);
}

INSTANTIATE_TEST_SUITE_P(GroundbaitAndCatches, ToolbarTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(ToolbarCases)),
                         [](const auto& info) {
                             // Prefixes each generated test name with its group, so that, for
                             // example, "Catches_EditingSave" and "Groundbait_EditingSave" differ.
                             return std::string(std::get<0>(info.param) ? "Catches_" : "Groundbait_")
                                    + std::get<1>(info.param).name;
                         });

// ---------------------------------------------------------------------------
// Groundbait rows
// ---------------------------------------------------------------------------

TEST_F(SessionDetailsTest, DayNumbersFollowTheHighestDayAndNeverFillGaps)
{
    // The first session has no groundbait; the second has days 1, 2 and 5, leaving a gap at 3 and
    // 4.
    const int first = AddSession(QStringLiteral("2024-05-01"));
    const int second = AddSession(QStringLiteral("2024-06-01"));
    AddGroundbait({.session = second, .day = 1});
    AddGroundbait({.session = second, .day = 2});
    AddGroundbait({.session = second, .day = 5});
    Start();
    auto day = [&] { return Groundbait()->FieldByName(QStringLiteral("giorno"))->Value().toInt(); };

    // The session's first row: day 1, the session's id, nothing stored yet.
    form->SBNew_Pastura->Click();
    // The session has no rows, so the first day is 1.
    EXPECT_EQ(day(), 1);
    EXPECT_EQ(Groundbait()->FieldByName(QStringLiteral("Nm_uscita"))->Value().toInt(), first);
    // New only fills the pending row; nothing reaches TPastura before the save.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPastura WHERE Nm_uscita = %1").arg(first)), 0);
    form->SBSave_Pastura->Click();
    // The query reads the stored day, so the 1 expected here is that value and not a number of
    // rows.
    EXPECT_EQ(Count(QStringLiteral("SELECT giorno FROM TPastura WHERE Nm_uscita = %1").arg(first)), 1);

    // Rows 1, 2 and 5: the next is 6.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    form->SBNew_Pastura->Click();
    // The next day is the highest plus one: max(1, 2, 5) + 1 = 6. The gaps at 3 and 4 are not
    // used.
    EXPECT_EQ(day(), 6);
    form->SBSave_Pastura->Click();

    // The highest row deleted: its number comes back.
    Groundbait()->Last();
    ASSERT_EQ(day(), 6);
    dialogs.Answer(mrYes);
    form->SBDel_Pastura->Click();
    form->SBNew_Pastura->Click();
    // Day 6 is free again because the new highest is 5, and 5 + 1 = 6.
    EXPECT_EQ(day(), 6);
    form->SBCancel_Pastura->Click();
    // The cancel drops the pending row, so the highest stored day stays 5.
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(giorno) FROM TPastura WHERE Nm_uscita = %1").arg(second)), 5);
}

TEST_F(SessionDetailsTest, AQuantityThatIsNoNumberIsRefusedWhenTypedAndReportedWhenPasted)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddGroundbait({.session = session, .day = 1});
    Start();
    form->SBNew_Pastura->Click();

    // Typing goes through the editor's key filter, which keeps the letter out of the text.
    QTest::keyClicks(form->DBEditQpastura2, QStringLiteral("x"));
    EXPECT_EQ(form->DBEditQpastura2->Text(), "");

    // Pasted: the database error box, the row still pending, the editors disabled.
    form->DBEditQpastura2->SetText(QStringLiteral("1,2,3"));
    form->SBSave_Pastura->Click();
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors()[0].contains("q_pastura2")) << qPrintable(dialogs.Errors()[0]);
    // After the failed post the row is still pending in insert, while the editors and New are
    // disabled until Cancel.
    EXPECT_EQ(Groundbait()->State(), TDataSetState::dsInsert);
    EXPECT_FALSE(form->DBEditQpastura2->isEnabled());
    EXPECT_FALSE(form->SBNew_Pastura->isEnabled());

    form->SBCancel_Pastura->Click();
    EXPECT_EQ(Groundbait()->State(), TDataSetState::dsBrowse);
    // The cancel drops the pending row; only the one seeded row remains.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPastura")), 1);
    EXPECT_TRUE(form->SBNew_Pastura->isEnabled());
    EXPECT_TRUE(form->DBEditQpastura2->isEnabled());
}

// ---------------------------------------------------------------------------
// Catches
// ---------------------------------------------------------------------------

TEST_F(SessionDetailsTest, CatchGridColumnsByPosition)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01")});
    Start();
    struct Column {
        const char* field;
        const char* title;
        int width;
        bool visible;
    };
    // A width of -1 marks a column whose width is not checked, since only positive widths are
    // compared.
    const Column columns[] = {
        {"Id_preda", "Id_preda", -1, false},
        {"Nm_uscita", "Nm_uscita", -1, false},
        {"Data", "Data", 70, true},
        {"Nm_Ora", "Ora", 40, false},
        {"Ds_tipo", "Tipo", 50, true},
        {"Peso", "Peso", 40, true},
        {"Nm_Pescatore", "Nm_Pescatore", -1, false},
        {"Nm_Esca", "Nm_Esca", -1, false},
        {"Nm_innesco", "Nm_innesco", -1, false},
        {"Nm_montatura", "Nm_montatura", -1, false},
        {"Profondita", "Profondita", -1, false},
        {"Nm_CondMeteo", "Nm_CondMeteo", -1, false},
        {"Nm_Vento_direz", "Nm_Vento_direz", -1, false},
        {"Ds_Vento_intens", "Ds_Vento_intens", -1, false},
        {"Foto", "Foto", -1, false},
    };
    // The layout holds after every reopen of the catch query.
    for (int pass = 0; pass < 2; ++pass) {
        TDBGridColumns& grid = form->DBGrid2->Columns();
        ASSERT_EQ(grid.Count(), 15);
        for (int i = 0; i < 15; ++i) {
            SCOPED_TRACE(columns[i].field);
            TColumn* column = grid.Items(i);
            EXPECT_EQ(column->FieldName(), QString::fromLatin1(columns[i].field));
            EXPECT_EQ(column->TitleCaption(), QString::fromLatin1(columns[i].title));
            if (columns[i].width > 0) {
                EXPECT_EQ(column->Width(), columns[i].width);
            }
            EXPECT_EQ(column->Visible(), columns[i].visible);
        }
        form->SBCancel_Prede->Click();
    }
}

TEST_F(SessionDetailsTest, NewCatchBelongsToTheSessionAndItsFixedListsStoreTheirTexts)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    Start();
    // Before a catch exists, the date editor and the open-image button are disabled; New enables
    // both.
    EXPECT_FALSE(form->DBEdit2->isEnabled());
    EXPECT_FALSE(form->SB_Prede_ApriImg->isEnabled());

    form->SBNew_Prede->Click();
    EXPECT_EQ(Catches()->FieldByName(QStringLiteral("Nm_uscita"))->Value().toInt(), session);
    EXPECT_TRUE(form->DBEdit2->isEnabled());
    EXPECT_TRUE(form->SB_Prede_ApriImg->isEnabled());
    form->DBEdit2->SetText(QStringLiteral("02/05/2024"));
    // Index 5 is the sixth item: "Koi" in the species list below, and "Molto Forte" in the wind
    // list, as the stored texts show.
    form->DBComboTipoPreda->SelectItem(5);
    form->DBComboBox2->SelectItem(5);
    form->SBSave_Prede->Click();

    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(Texts().join(" | "));
    // The typed date 02/05/2024 is stored as 2024-05-02, and the row carries the current session's
    // id.
    EXPECT_EQ(db.Scalar(QStringLiteral(
                  "SELECT Ds_tipo || '/' || Ds_Vento_intens || '/' || Data || '/' || Nm_uscita FROM TPreda")),
              QStringLiteral("Koi/Molto Forte/2024-05-02/%1").arg(session));
    EXPECT_EQ(form->DBComboTipoPreda->Items(), QStringList({"Regina", "Specchi", "Cuoio", "Lineare", "Amur", "Koi"}));
}

TEST_F(SessionDetailsTest, ACatchDateThatNamesNoDayGivesTheDateMessageAndTheRowIsDropped)
{
    AddSession(QStringLiteral("2024-05-01"));
    Start();
    form->SBNew_Prede->Click();
    // The date has a valid form but names no day, since February has no 31st.
    form->DBEdit2->SetText(QStringLiteral("31/02/2024"));
    form->SBSave_Prede->Click();
    EXPECT_EQ(Texts(), QStringList({DateFormatMessage}));
    // The row is dropped rather than left pending: the dataset is back in browse and nothing is
    // stored.
    EXPECT_EQ(Catches()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPreda")), 0);
    EXPECT_TRUE(form->SBNew_Prede->isEnabled());
}

// ---------------------------------------------------------------------------
// Catch photograph
// ---------------------------------------------------------------------------

TEST_F(SessionDetailsTest, PreviewFollowsTheCurrentCatchAndIsNotReloadedForTheSamePath)
{
    // Both photographs are made by the shared helper; the second has an upper-case extension and
    // is still expected to load.
    const QString green = Jpeg(QStringLiteral("verde.jpg"), 1200, 900);
    const QString red = Jpeg(QStringLiteral("rossa.JPEG"), 600, 800, Qt::red);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = green});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-02"), .photo = green});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-03")});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-04"), .photo = red});
    Start();
    WaitForPreview();
    TPicture* picture = form->Image1->Picture();
    int loads = 0;
    // The original handler is kept and called from the wrapper, so the picture still repaints
    // while each change is counted.
    const auto repaint = picture->OnChange;
    picture->OnChange = [&] {
        ++loads;
        repaint();
    };

    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_EQ(picture->FileName(), green);
    // Shown at the size the preview shows it, decoded at that size.
    EXPECT_EQ(form->Image1->PictureRect(), QRect(9, 0, 144, 108));
    // 1200 by 900 fitted to a height of 108 gives a width of 144, and the decoded image has that
    // size rather than the file's.
    EXPECT_EQ(picture->Image().size(), QSize(144, 108));

    // The second catch has the same path as the first, so the picture is not reloaded and the
    // count stays at 0.
    form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);   // the same path
    EXPECT_EQ(loads, 0);
    form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);   // no photograph
    // With no path, the picture is hidden and Shape1 is shown in its place.
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_TRUE(form->Shape1->isVisible());
    form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
    WaitForPreview();
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_EQ(picture->FileName(), red);
    // 600 by 800 fitted to a height of 108 gives a width of 81. Only this one load changed the
    // picture.
    EXPECT_EQ(form->Image1->PictureRect(), QRect(41, 0, 81, 108));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SessionDetailsTest, PathsThatCannotBeShownWarnAndKeepThePreviousPicture)
{
    const QString good = Jpeg(QStringLiteral("buona.jpg"), 400, 300);
    QByteArray damaged("\xFF\xD8\xFF\xE0 not really a jpeg at all");
    const struct {
        const char* name;
        QString path;
    } bad[] = {
        {"missing", db.Dir() + QStringLiteral("/sparita.jpg")},
        {"no decoder", TextFile(QStringLiteral("nota.txt"), "una nota")},
        {"damaged", TextFile(QStringLiteral("rotta.jpg"), damaged)},
    };
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = good});
    // Each bad path gets its own catch after the good one, so the loop below steps onto them one
    // at a time.
    for (const auto& b : bad)
        AddCatch({.session = session, .date = QStringLiteral("2024-05-02"), .photo = b.path});
    Start();
    WaitForPreview();
    ASSERT_EQ(form->Image1->Picture()->FileName(), good);

    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        dialogs.messages.clear();
        form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
        WaitForPreview();
        // Confirms the navigation reached the catch with this path before its message is checked.
        ASSERT_EQ(form->DBEditQPredeImg->Text(), b.path);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.Last().text, PhotoNotFound);
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(form->Image1->isVisible());
        // A failed read leaves the earlier picture loaded and visible.
        EXPECT_EQ(form->Image1->Picture()->FileName(), good);
        EXPECT_FALSE(form->Image1->Picture()->Empty());
    }
}

TEST_F(SessionDetailsTest, ChosenPhotographWaitsForSaveOrCancel)
{
    const QString first = Jpeg(QStringLiteral("prima.jpg"), 320, 240);
    const QString chosen = Jpeg(QStringLiteral("scelta.jpg"), 320, 240, Qt::blue);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const int id = AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = first});
    Start();
    auto stored = [&] {
        return db.Scalar(QStringLiteral("SELECT Foto FROM TPreda WHERE Id_preda = %1").arg(id)).toString();
    };

    // The queued answer is what the open dialog returns; with no queued answer the dialog counts
    // as cancelled.
    dialogs.fileAnswers.push_back(chosen);
    form->SB_Prede_ApriImg->Click();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].filter, "Bitmaps (*.bmp)|*.bmp");
    // Choosing a file starts an edit and shows the file at once. The database keeps the old path
    // until a save.
    EXPECT_EQ(Catches()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(form->Image1->Picture()->FileName(), chosen);
    EXPECT_EQ(stored(), first);

    // Cancel drops the choice, and the preview reads the stored path again.
    form->SBCancel_Prede->Click();
    WaitForPreview();
    EXPECT_EQ(form->Image1->Picture()->FileName(), first);
    EXPECT_EQ(stored(), first);

    dialogs.fileAnswers.push_back(chosen);
    form->SB_Prede_ApriImg->Click();
    form->SBSave_Prede->Click();
    EXPECT_EQ(stored(), chosen);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(Texts().join(" | "));

    // A cancelled dialog changes nothing.
    form->SB_Prede_ApriImg->Click();
    EXPECT_EQ(Catches()->State(), TDataSetState::dsBrowse);
}

// Foto is declared VARCHAR(255): a wider path would name another file once cut,
// so it is refused with a warning and the catch stays as it was.
TEST_F(SessionDetailsTest, ChosenPathWiderThanItsFieldIsRefusedWhole)
{
    const QString first = Jpeg(QStringLiteral("prima.jpg"), 320, 240);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const int id = AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = first});
    Start();
    // "/foto/" is 6 characters, plus 300, plus ".jpg" at 4, for 310 in all; the warning below
    // quotes that count.
    const QString longPath = QStringLiteral("/foto/") + QString(300, u'x') + QStringLiteral(".jpg");
    dialogs.fileAnswers.push_back(longPath);
    form->SB_Prede_ApriImg->Click();
    ASSERT_EQ(dialogs.messages.size(), 1u) << qPrintable(Texts().join(" | "));
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(dialogs.Last().text.contains(QStringLiteral("troppo lungo (310 caratteri)")));
    EXPECT_TRUE(dialogs.Last().text.contains(QStringLiteral("al massimo 255")));
    EXPECT_EQ(Catches()->State(), TDataSetState::dsBrowse);
    // The editor still shows the stored path, so nothing of the long path was written into the
    // row.
    EXPECT_EQ(form->DBEditQPredeImg->Text(), first);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Foto FROM TPreda WHERE Id_preda = %1").arg(id)).toString(), first);
}

TEST_F(SessionDetailsTest, ChosenFileThatCannotBeReadGivesBothReportsAndStaysPending)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const int id = AddCatch({.session = session, .date = QStringLiteral("2024-05-01")});
    Start();
    const QString missing = db.Dir() + QStringLiteral("/nessuna.bmp");
    dialogs.fileAnswers.push_back(missing);
    form->SB_Prede_ApriImg->Click();

    // Two messages are expected: the not-found warning first, then an error.
    ASSERT_EQ(dialogs.messages.size(), 2u) << qPrintable(Texts().join(" | "));
    EXPECT_EQ(dialogs.messages[0].text, PhotoNotFound);
    EXPECT_EQ(dialogs.Errors().size(), 1);
    EXPECT_EQ(Catches()->State(), TDataSetState::dsEdit);
    form->SBSave_Prede->Click();
    // Although neither read succeeded, the save stores the chosen path as it is.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Foto FROM TPreda WHERE Id_preda = %1").arg(id)).toString(), missing);
}

TEST_F(SessionDetailsTest, RemovingStoresAnEmptyPathAtOnce)
{
    const QString photo = Jpeg(QStringLiteral("foto.jpg"), 320, 240);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const int id = AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = photo});
    Start();
    WaitForPreview();
    ASSERT_TRUE(form->Image1->isVisible());

    // Removing empties the path and posts at once: the catch returns to browse without a save.
    form->SpeedButton10->Click();
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_EQ(Catches()->State(), TDataSetState::dsBrowse);
    // Either NULL or an empty text passes, because IFNULL turns NULL into the empty text.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM TPreda WHERE Id_preda = %1 AND IFNULL(Foto, '') = ''").arg(id)), 1);

    // A row that cannot be posted stays pending with its path emptied, without a word.
    db.Exec(QStringLiteral("UPDATE TPreda SET Foto = '%1' WHERE Id_preda = %2").arg(photo).arg(id));
    form->SBCancel_Prede->Click();
    WaitForPreview();
    ASSERT_TRUE(form->Image1->isVisible());
    Catches()->Edit();
    // A date that names no day, so the post made by the removal fails.
    form->DBEdit2->SetText(QStringLiteral("31/02/2024"));
    form->SpeedButton10->Click();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(Texts().join(" | "));
    EXPECT_EQ(Catches()->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(form->Image1->isVisible());
    // The failed post leaves the stored path untouched, even though the preview is already hidden.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Foto FROM TPreda WHERE Id_preda = %1").arg(id)).toString(), photo);
}

TEST_F(SessionDetailsTest, EnlargingShowsTheViewerOnlyForAPictureItCanRead)
{
    const QString photo = Jpeg(QStringLiteral("grande.jpg"), 2000, 1000);
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = photo});
    AddCatch({.session = session, .date = QStringLiteral("2024-05-02")});
    // A path under the database directory for which no file is created.
    AddCatch(
        {.session = session, .date = QStringLiteral("2024-05-03"), .photo = db.Dir() + QStringLiteral("/via.jpg")});
    Start();

    form->SB_Prede_ZoomImg->Click();
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    // The viewer is shown modally and loads the same path as the current catch.
    EXPECT_EQ(dialogs.shownModal[0], FrmVisFoto);
    EXPECT_EQ(FrmVisFoto->Image1->Picture()->FileName(), photo);

    form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);   // no photograph: nothing
    form->SB_Prede_ZoomImg->Click();
    EXPECT_EQ(dialogs.shownModal.size(), 1u);

    form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);   // a file that went away
    dialogs.messages.clear();
    form->SB_Prede_ZoomImg->Click();
    EXPECT_EQ(dialogs.shownModal.size(), 1u);
    // The unreadable file gives one error and no viewer, and the viewer keeps the earlier picture.
    EXPECT_EQ(dialogs.Errors().size(), 1);
    EXPECT_EQ(FrmVisFoto->Image1->Picture()->FileName(), photo);
}

}   // namespace
