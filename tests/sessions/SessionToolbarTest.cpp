// The session toolbar of the main window and the three display states of its
// session group: new, save, cancel and delete, typed dates and numbers, the navigator.

#include "tests/sessions/MainWindowFixture.h"

namespace {

TEST_F(MainWindowTest, NewSessionOnAnEmptyDatabaseThenSave)
{
    Start();
    form->SBNew_Sessione->Click();
    ExpectNewSession();
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);

    form->DataDa->SetText(QStringLiteral("21/03/2024"));
    form->SBSave_Sessione->Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 1));
    ExpectBrowsing();
    EXPECT_EQ(Sessions(), 1);
    // The date typed day first, 21/03/2024, is stored year first as 2024-03-21, and the season,
    // which no editor was given, is stored as 1 after the save.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita")).toString(), "2024-03-21");
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita")).toInt(), 1);
}

TEST_F(MainWindowTest, NewSessionWithSessionsShowsPositionMinusOne)
{
    AddSession(QStringLiteral("2024-03-05"));
    AddSession(QStringLiteral("2024-04-10"));
    Start();
    form->SBNew_Sessione->Click();
    ExpectNewSession();
    // While a row is being inserted, the counter shows position -1 over the stored count, here 2,
    // because the new row is not yet one of the stored sessions.
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(-1, 2));
    EXPECT_TRUE(form->DataDa->Text().isEmpty());
}

// The parameter is how many sessions are stored before start. With 0, cancel must lead back to the
// empty state. With 1, it leads to browsing at 1 of 1.
class CancelNewTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelNewTest, CancelANewSessionGoesBackToWhereItCameFrom)
{
    const int stored = GetParam();
    for (int i = 0; i < stored; ++i)
        AddSession(QStringLiteral("2024-05-01"));
    Start();
    form->SBNew_Sessione->Click();
    form->DataDa->SetText(QStringLiteral("02/05/2024"));
    // The typed date goes away with the new row, so the stored count stays equal to the parameter.
    form->SBCancel_Sessione->Click();

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sessions(), stored);
    if (stored == 0) {
        ExpectEmpty();
    } else {
        EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 1));
        ExpectBrowsing();
    }
}

INSTANTIATE_TEST_SUITE_P(EmptyOrBrowsing, CancelNewTest, ::testing::Values(0, 1));

TEST_F(MainWindowTest, NewSessionWhileTheCurrentOneIsEditedWarnsAndAddsNothing)
{
    AddSession(QStringLiteral("2024-03-05"));
    Start();
    // Selecting all and typing over the shown date, as a user would, puts the query into edit
    // without any button being pressed.
    form->DataDa->selectAll();
    QTest::keyClicks(form->DataDa, QStringLiteral("06/03/2024"));
    ASSERT_EQ(SessionQuery()->State(), TDataSetState::dsEdit);

    form->SBNew_Sessione->Click();
    // The new button refuses while the current row is edited: one warning, the query stays in edit
    // and the buffer still holds the single row.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, StateWarning);
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(SessionQuery()->BufferRowCount(), 1);
    ExpectNewSession();
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 1));

    // The pending edit survived the refusal, so this save stores the typed 06/03/2024.
    form->SBSave_Sessione->Click();
    ExpectBrowsing();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita")).toString(), "2024-03-06");
}

TEST_F(MainWindowTest, SaveOrCancelWithNothingEditedShowsNothingAndRefreshes)
{
    const int first = AddSession(QStringLiteral("2024-08-15"));
    Start();
    // A row added behind the window's back shows up at the refresh (the reportage count).
    db.Exec(
        QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, 'x', '')").arg(first));
    // Cancel with nothing edited shows no message but reads the details again, so the reportage
    // caption counts the row inserted behind the window: 1.
    form->SBCancel_Sessione->Click();
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (1)");
    db.Exec(
        QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, 'y', '')").arg(first));
    // Save with nothing edited refreshes the same way, now counting 2.
    form->SBSave_Sessione->Click();
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (2)");
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectBrowsing();

    // The season digit went into the hidden editor, but the refused post stored nothing.
    EXPECT_EQ(form->Nm_Stagione->Text(), "2");
    EXPECT_TRUE(db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita")).isNull());
}

// One delete scenario: the sessions stored before, the answer given to the confirmation, the
// sessions left, and whether a confirmation was shown at all.
struct DeleteCase {
    const char* name;
    int sessions;
    int answer;
    int remaining;
    bool asked;
};

// Names each instance in test output by its name field, instead of the bytes of the struct.
void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeleteTest : public MainWindowTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, DeleteAsksAndRefreshes)
{
    const DeleteCase& c = GetParam();
    // The dates come from i+1 after a fixed "0", as in 2024-05-01 and 2024-05-02, so a case needs
    // fewer than ten sessions to keep them well formed.
    for (int i = 0; i < c.sessions; ++i)
        AddSession(QStringLiteral("2024-05-0%1").arg(i + 1));
    Start();
    // The answer is set before the click, ready for the confirmation that the delete raises.
    dialogs.Answer(c.answer);
    form->SBDel_Sessione->Click();

    ASSERT_EQ(dialogs.messages.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtConfirmation);
    }
    EXPECT_EQ(Sessions(), c.remaining);
    if (c.remaining == 0) {
        ExpectEmpty();
    } else {
        EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, c.remaining));
        ExpectBrowsing();
    }
}

// With nothing stored, delete asks nothing and the window stays empty.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteTest,
                         ::testing::Values(DeleteCase{"declined", 1, mrNo, 1, true},
                                           DeleteCase{"accepted_last", 1, mrYes, 0, true},
                                           DeleteCase{"accepted_one_of_two", 2, mrYes, 1, true},
                                           DeleteCase{"empty_database", 0, mrYes, 0, false}));

TEST_F(MainWindowTest, DateThatNamesNoDayGivesTheDateFormatMessage)
{
    AddSession(QStringLiteral("2024-03-05"));
    Start();
    form->SBNew_Sessione->Click();
    // 31/02/2024 has the right shape but names no day, so the save stops at the date check.
    form->DataDa->SetText(QStringLiteral("31/02/2024"));
    form->SBSave_Sessione->Click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, DateFormatMessage);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_EQ(dialogs.Last().buttons, mbOK);
    // The row is still being inserted; the browsing controls are back already.
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Sessions(), 1);
    ExpectBrowsing();
    // The row is still being inserted, so the counter stays at -1 over the one stored session.
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(-1, 1));

    // Corrected and saved again.
    form->DataDa->SetText(QStringLiteral("28/02/2024"));
    form->SBSave_Sessione->Click();
    // The message count stays at one, because the corrected save raised no further message, and
    // the row now joins the stored one.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Sessions(), 2);
}

TEST_F(MainWindowTest, NumberTextThatIsNoNumberReachesTheErrorBoxAndTheRowStaysPending)
{
    Start();
    form->SBNew_Sessione->Click();
    form->DataDa->SetText(QStringLiteral("21/03/2024"));
    // Two separators in a row make the text no number, so the post fails and the error box names
    // the field.
    form->Nm_temp->SetText(QStringLiteral("1,,2"));
    form->SBSave_Sessione->Click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
    EXPECT_EQ(dialogs.Last().title, "VORLENTA");
    EXPECT_TRUE(dialogs.Last().text.contains("Nm_temp")) << qPrintable(dialogs.Last().text);
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Sessions(), 0);
    // The browsing controls were restored before the post; no refresh followed it.
    EXPECT_TRUE(form->GroupBox2->Visible());
    EXPECT_TRUE(form->SBNew_Sessione->Enabled());

    // Cancel drops the pending insert, and since nothing was stored the window goes back to its
    // empty state.
    form->SBCancel_Sessione->Click();
    ExpectEmpty();
}

TEST_F(MainWindowTest, MovingWithTheNavigatorStoresChangesWithoutRecomputingTheSeason)
{
    // The season is stored as 4 by hand, so any recomputation from the new date would show up as a
    // different value.
    const int first = AddSession({.dataDa = QStringLiteral("2024-01-10"), .season = 4});
    AddSession({.dataDa = QStringLiteral("2024-02-10"), .season = 4});
    Start();
    form->DataDa->selectAll();
    QTest::keyClicks(form->DataDa, QStringLiteral("15/08/2024"));
    ASSERT_EQ(SessionQuery()->State(), TDataSetState::dsEdit);

    // Moving with the navigator posts the pending edit. The stored date changes to August, yet the
    // stored season stays 4.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita WHERE Id_uscita = %1").arg(first)).toString(),
              "2024-08-15");
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita WHERE Id_uscita = %1").arg(first)).toInt(), 4);
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(2, 2));
    // After the move, the editor shows the second session's date, day first.
    EXPECT_EQ(form->DataDa->Text(), "10/02/2024");
}

}   // namespace
