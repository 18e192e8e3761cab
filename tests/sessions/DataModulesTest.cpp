// The session data module and the reportage data module on a database of
// their own, with the shipped qry.ini (or a changed copy of it).

#include "data/UDM_Connessione.h"
#include "data/U_QFile.h"
#include "platform/Exceptions.h"
#include "platform/app/TApplication.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/QryIni.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

namespace {

// Builds the connection, session and reportage data modules the way start-up does, through
// CreateForm on the test database, with a qry.ini that UseQryIni may replace, and checks their
// components, how their queries open, the session id, count and position, Operazione dispatched by
// component name, the angler commands, the detail refreshes and the reportage loads. The three
// modules live in the globals DM_Conn, DM_Sessioni and DM_Reportage, which every test shares
// through the fixture. Tests that loop over cases call TearDown themselves between passes, so each
// CreateModules starts from fresh modules. Messages are recorded in dialogs instead of shown, and
// what reached the database is checked with Count and Scalar queries.
class DataModulesTest : public ProgramTest {
protected:
    // Also called in the middle of looping tests; because the globals are set to null, gtest's own
    // later call deletes only null pointers, which does nothing.
    void TearDown() override
    {
        // The session and reportage modules go first: their queries and command use
        // DM_Conn->ADOConnection1, so the connection is deleted last.
        delete DM_Reportage;
        delete DM_Sessioni;
        delete DM_Conn;
        DM_Reportage = nullptr;
        DM_Sessioni = nullptr;
        DM_Conn = nullptr;
        SetProgramDirForTests(QString());
    }

    // The modules as the start-up creates them: the connection, the session
    // module with its creation handler, the reportage module without one.
    void CreateModules()
    {
        // The connection must exist before the session module, whose creation handler opens
        // queries on DM_Conn->ADOConnection1.
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Reportage);
    }

    // The expected size of ADOQ_ELCarpisti: with no angler linked to the session it lists all of
    // them, and one fewer once one is linked.
    int AllAnglers() const { return Count(QStringLiteral("SELECT COUNT(*) FROM TPescatore")); }
};

// ---------------------------------------------------------------------------
// Session data module
// ---------------------------------------------------------------------------

TEST_F(DataModulesTest, ComponentsStandInTheirOrderWithTheirNamesAndDataSources)
{
    CreateModules();
    // One row per component in declaration order; dataSet is set only for data sources and names
    // the query each one reads.
    struct Expected {
        const char* name;
        const char* className;
        const char* dataSet;
    };
    // 32 entries: 16 queries, 15 data sources (ADOQ_MAXGGPastura has none) and the one command, so
    // adding or moving a component means changing this table at the same place.
    const Expected expected[] = {
        {"ADOQ_Sessioni", "TADOQuery", nullptr},
        {"DS_QSessioni", "TDataSource", "ADOQ_Sessioni"},
        {"ADOQ_Lago", "TADOQuery", nullptr},
        {"DS_QLago", "TDataSource", "ADOQ_Lago"},
        {"ADOQ_SESSCarpisti", "TADOQuery", nullptr},
        {"DS_QSESSCarpisti", "TDataSource", "ADOQ_SESSCarpisti"},
        {"ADOQ_ELCarpisti", "TADOQuery", nullptr},
        {"DS_QELCarpisti", "TDataSource", "ADOQ_ELCarpisti"},
        {"ADOC_OperazCarpisti", "TADOCommand", nullptr},
        {"ADOQ_Tipovento", "TADOQuery", nullptr},
        {"DS_QTipovento", "TDataSource", "ADOQ_Tipovento"},
        {"ADOQ_SESSPastura", "TADOQuery", nullptr},
        {"DS_QSESSPastura", "TDataSource", "ADOQ_SESSPastura"},
        {"ADOQ_MAXGGPastura", "TADOQuery", nullptr},
        {"ADOQ_ELPastura", "TADOQuery", nullptr},
        {"DS_QELPastura", "TDataSource", "ADOQ_ELPastura"},
        {"ADOQ_SESSPrede", "TADOQuery", nullptr},
        {"DS_QSESSPrede", "TDataSource", "ADOQ_SESSPrede"},
        {"ADOQ_Esche", "TADOQuery", nullptr},
        {"DS_QEsche", "TDataSource", "ADOQ_Esche"},
        {"ADOQ_Innesco", "TADOQuery", nullptr},
        {"DS_Innesco", "TDataSource", "ADOQ_Innesco"},
        {"ADOQ_Montature", "TADOQuery", nullptr},
        {"DS_Montature", "TDataSource", "ADOQ_Montature"},
        {"ADOQ_TipoCondMeteo", "TADOQuery", nullptr},
        {"DS_QTipoCondMeteo", "TDataSource", "ADOQ_TipoCondMeteo"},
        {"ADOQ_TipoSessione", "TADOQuery", nullptr},
        {"DS_TipoSessione", "TDataSource", "ADOQ_TipoSessione"},
        {"ADOQ_Orario", "TADOQuery", nullptr},
        {"Ds_Orario", "TDataSource", "ADOQ_Orario"},
        {"ADOQ_Luna", "TADOQuery", nullptr},
        {"Ds_luna", "TDataSource", "ADOQ_Luna"},
    };
    EXPECT_EQ(DM_Sessioni->objectName(), "DM_Sessioni");
    const QObjectList components = DM_Sessioni->Components();
    // The counts must match exactly before the loop indexes both lists in step.
    ASSERT_EQ(components.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        QObject* component = components[int(i)];
        EXPECT_EQ(component->objectName(), QString::fromLatin1(expected[i].name));
        EXPECT_STREQ(component->metaObject()->className(), expected[i].className);
        // Only one of the three casts can succeed per component; the class name has already been
        // checked above.
        if (auto* source = qobject_cast<TDataSource*>(component)) {
            ASSERT_NE(source->DataSet(), nullptr);
            EXPECT_EQ(source->DataSet()->objectName(), QString::fromLatin1(expected[i].dataSet));
        }
        if (auto* query = qobject_cast<TADOQuery*>(component)) {
            EXPECT_EQ(query->Connection(), DM_Conn->ADOConnection1);
        }
        if (auto* command = qobject_cast<TADOCommand*>(component)) {
            EXPECT_EQ(command->Connection(), DM_Conn->ADOConnection1);
        }
    }
}

// The handler is called by hand on a module made with new, so it is tested apart from CreateForm;
// only the connection module is created first.
TEST_F(DataModulesTest, CreationHandlerOpensEveryQueryWithoutValuesAndLeavesTheCommand)
{
    app.CreateForm(DM_Conn);
    DM_Sessioni = new TDM_Sessioni();
    ASSERT_TRUE(DM_Sessioni->OnCreate);
    DM_Sessioni->OnCreate(DM_Sessioni);

    int queries = 0;
    for (QObject* component : DM_Sessioni->Components()) {
        if (auto* query = qobject_cast<TADOQuery*>(component)) {
            ++queries;
            EXPECT_TRUE(query->Active()) << qPrintable(query->objectName());
        }
    }
    // 16 is the number of TADOQuery rows in the table of the test above.
    EXPECT_EQ(queries, 16);
    EXPECT_TRUE(dialogs.messages.empty());
    // The session-dependent queries have their parameter, without a value yet.
    ASSERT_EQ(DM_Sessioni->ADOQ_SESSPrede->Parameters().Count(), 1);
    // The parameter exists but holds an invalid QVariant until a refresh binds a session id.
    EXPECT_FALSE(DM_Sessioni->ADOQ_SESSPrede->Parameters().Items(0).Value.isValid());
    // The command gets its text only when AnglerCommand runs; the key read for command 1 is
    // ADOC_OperazCarpisti1, removed in a test below.
    EXPECT_TRUE(DM_Sessioni->ADOC_OperazCarpisti->CommandText().isEmpty());
}

TEST_F(DataModulesTest, CreationWithoutItsSectionShowsSixteenMessagesAndGoesOn)
{
    // Renaming the section header leaves every query key unreachable, so each of the 16 queries
    // reports the missing text once and creation still finishes.
    UseQryIni(db, ShippedQryIni().replace(QStringLiteral("[DM_Sessioni]"), QStringLiteral("[Altro]")));
    CreateModules();

    ASSERT_EQ(dialogs.messages.size(), 16u);
    for (const MessageRequest& message : dialogs.messages) {
        EXPECT_EQ(message.text, MissingQueryText);
        EXPECT_EQ(message.type, TMsgDlgType::mtError);
    }
    EXPECT_FALSE(DM_Sessioni->ADOQ_Sessioni->Active());
    EXPECT_FALSE(DM_Sessioni->ADOQ_Luna->Active());
    // With ADOQ_Sessioni closed there is no current row, which reads as session 0.
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), 0);
}

TEST_F(DataModulesTest, ClosedSessionQueryReadsIdZeroButCannotBeCounted)
{
    AddSession(QStringLiteral("2024-05-01"));
    // SQL naming a table that does not exist, so the open fails.
    UseQryIni(db, WithKey(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_Sessioni"),
                          QStringLiteral("SELECT * FROM TNessuna")));
    CreateModules();

    EXPECT_TRUE(dialogs.messages.empty()) << "a failed open is silent";
    ASSERT_FALSE(DM_Sessioni->ADOQ_Sessioni->Active());
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    // Count and position do not fall back to 0 as the id does: on a closed query they throw.
    EXPECT_THROW(DM_Sessioni->SessionCount(), EDataSetClosed);
    EXPECT_THROW(DM_Sessioni->SessionRecNo(), EDataSetClosed);
    // The other queries were loaded all the same.
    EXPECT_TRUE(DM_Sessioni->ADOQ_Lago->Active());
}

TEST_F(DataModulesTest, NoSessionsMeansSessionZeroAndEmptyDetailLists)
{
    CreateModules();

    // An empty session list reads as id 0, count 0 and position -1.
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), 0);
    EXPECT_EQ(DM_Sessioni->SessionCount(), 0);
    EXPECT_EQ(DM_Sessioni->SessionRecNo(), -1);

    DM_Sessioni->RefreshAnglers();
    // The angler lists are bound to session 0, which links no one, so the list of anglers not in
    // the session is every angler.
    EXPECT_EQ(DM_Sessioni->ADOQ_ELCarpisti->Parameters().Items(0).Value.toInt(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_ELCarpisti->RecordCount(), AllAnglers());
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSCarpisti->RecordCount(), 0);
    EXPECT_EQ(DM_Sessioni->RefreshGroundbait(), 0);
    // The maximum over no groundbait rows is NULL, not 0.
    EXPECT_TRUE(DM_Sessioni->ADOQ_MAXGGPastura->Fields(0)->IsNull());
    EXPECT_EQ(DM_Sessioni->RefreshCatches(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSPrede->Parameters().Items(0).Value.toInt(), 0);
}

TEST_F(DataModulesTest, SessionIdCountAndPositionFollowTheCurrentRow)
{
    const int first = AddSession(QStringLiteral("2024-05-01"));
    const int second = AddSession(QStringLiteral("2024-06-01"));
    CreateModules();

    EXPECT_EQ(DM_Sessioni->SessionCount(), 2);
    // Positions start at 1: the first of two sessions is row 1.
    EXPECT_EQ(DM_Sessioni->SessionRecNo(), 1);
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), first);
    DM_Sessioni->ADOQ_Sessioni->Next();
    EXPECT_EQ(DM_Sessioni->SessionRecNo(), 2);
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), second);
}

// The session list is read from one index alone, in its order, on a new database and
// on an older one once it has connected: a large log's sessions are never reached in
// random order through the table.
TEST_F(DataModulesTest, SessionListIsReadFromOneIndexInItsOrder)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older database" : "new database");
        // Dropping the index makes the database look older; the expected plan below still uses it,
        // so connecting must have restored it.
        if (older)
            db.Exec(QStringLiteral("DROP INDEX IX_TUscita_Elenco"));
        CreateModules();
        // A separate query on the same connection; EXPLAIN QUERY PLAN returns one row per step,
        // and exactly one step, the covering index scan, is expected.
        TADOQuery plan;
        plan.SetConnection(DM_Conn->ADOConnection1);
        plan.SetSQL(QStringLiteral("EXPLAIN QUERY PLAN ") + DM_Sessioni->ADOQ_Sessioni->SQL());
        plan.Open();
        QStringList steps;
        for (plan.First(); !plan.Eof(); plan.Next())
            steps << plan.FieldByName(QStringLiteral("detail"))->AsString();
        EXPECT_EQ(steps, QStringList{QStringLiteral("SCAN TUscita USING COVERING INDEX IX_TUscita_Elenco")});
        plan.Close();
        // Deletes the modules so the second pass's CreateModules opens a fresh connection on the
        // changed database.
        TearDown();
    }
}

TEST_F(DataModulesTest, SessionIdThatDoesNotFitReadsZero)
{
    // 5000000000 is larger than the 32-bit maximum of 2147483647, so the id cannot be read as int
    // and reads 0 while the row still counts.
    db.Exec(QStringLiteral("INSERT INTO TUscita (Id_uscita, DataDa) VALUES (5000000000, '2024-05-01')"));
    CreateModules();
    ASSERT_EQ(DM_Sessioni->SessionCount(), 1);
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), 0);
}

TEST_F(DataModulesTest, NewUnsavedSessionReadsZeroAndPositionMinusOne)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .weight = 12.4});
    CreateModules();
    ASSERT_EQ(DM_Sessioni->CurrentSessionId(), session);

    // Operation 1 appends a row and leaves ADOQ_Sessioni in dsInsert, returning 0.
    EXPECT_EQ(DM_Sessioni->Operazione(1, 0, QStringLiteral("ADOQ_Sessioni")), 0);
    ASSERT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsInsert);
    EXPECT_EQ(DM_Sessioni->CurrentSessionId(), 0);
    EXPECT_EQ(DM_Sessioni->SessionRecNo(), -1);
    // The unsaved row is not counted: the count stays at the one saved session while the position
    // reads -1.
    EXPECT_EQ(DM_Sessioni->SessionCount(), 1);
    // The detail lists are renewed for the unsaved row: session 0 has no catches.
    EXPECT_EQ(DM_Sessioni->RefreshCatches(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsInsert);
}

TEST_F(DataModulesTest, OperazioneMatchesTheComponentNameExactly)
{
    AddSession(QStringLiteral("2024-05-01"));
    CreateModules();
    struct Case {
        const char* name;
        bool runs;
    };
    // Case, trailing space and spelling all must match; the one exact name comes last because the
    // row it appends stays pending for the checks below.
    const Case cases[] = {
        {"adoq_sessioni", false}, {"ADOQ_SESSIONI", false}, {"ADOQ_Sessioni ", false},
        {"Nessuno", false},       {"ADOQ_Sessioni", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = DM_Sessioni->Operazione(1, 0, QString::fromLatin1(c.name));
        EXPECT_NE(result, 3);
        // Each name before the last leaves the query browsing; only the exact name starts the
        // insert.
        EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), c.runs ? TDataSetState::dsInsert : TDataSetState::dsBrowse);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // A name that matches nothing runs nothing and answers 0, even with a row pending.
    EXPECT_EQ(DM_Sessioni->Operazione(1, 0, QStringLiteral("nessuno")), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    // The exact name reaches the pending row: the state warning, not a second row.
    EXPECT_NE(DM_Sessioni->Operazione(1, 0, QStringLiteral("ADOQ_Sessioni")), 3);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(DataModulesTest, OperazioneOnAComponentThatIsNoQueryRaisesInvalidCast)
{
    AddSession(QStringLiteral("2024-05-01"));
    CreateModules();
    // These names exist in the module but are not TADOQuery, so both the append (1) and the delete
    // (4) throw before touching any data.
    for (const char* name : {"DS_QSessioni", "ADOC_OperazCarpisti", "Ds_luna"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(DM_Sessioni->Operazione(1, 0, QString::fromLatin1(name)), EInvalidCast);
        EXPECT_THROW(DM_Sessioni->Operazione(4, 0, QString::fromLatin1(name)), EInvalidCast);
    }
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogs.messages.empty());
    // The delete attempts removed nothing: the one session is still there.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscita")), 1);
}

TEST_F(DataModulesTest, OperazioneRunsOnTheNamedDetailQueryAndPassesTheResultOn)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddCatch({.session = session, .weight = 12.4});
    CreateModules();
    ASSERT_EQ(DM_Sessioni->RefreshCatches(), 1);

    // Operation 2 on the detail query returns 2, the value that comes back from the query's own
    // operation.
    EXPECT_EQ(DM_Sessioni->Operazione(2, 0, QStringLiteral("ADOQ_SESSPrede")), 2);
    // Answer queues the reply to the next question; deleting asks for confirmation, so no keeps
    // the catch and yes removes it.
    dialogs.Answer(mrNo);
    EXPECT_EQ(DM_Sessioni->Operazione(4, 0, QStringLiteral("ADOQ_SESSPrede")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPreda")), 1);
    dialogs.Answer(mrYes);
    EXPECT_EQ(DM_Sessioni->Operazione(4, 0, QStringLiteral("ADOQ_SESSPrede")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPreda")), 0);
    // One confirmation question per delete attempt, and nothing else.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // The session itself was left alone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscita")), 1);
}

TEST_F(DataModulesTest, AnglerCommandsAddAndRemoveTheCurrentSessionsLink)
{
    AddSession(QStringLiteral("2024-05-01"));
    const int session = AddSession(QStringLiteral("2024-06-01"));
    const int angler = AddAngler(QStringLiteral("Zeno"));
    CreateModules();
    // Moves to the second session so the link is shown to follow the current row, not the first
    // one.
    DM_Sessioni->ADOQ_Sessioni->Last();
    ASSERT_EQ(DM_Sessioni->CurrentSessionId(), session);
    const QString linkCount =
        QStringLiteral("SELECT COUNT(*) FROM TUscitaPescatore WHERE Nm_uscita = %1 AND Nm_Pescatore = %2")
            .arg(session)
            .arg(angler);

    // Command 1 inserts the link between the current session and the angler; command 2 below
    // removes it.
    DM_Sessioni->AnglerCommand(1, angler);
    EXPECT_EQ(Count(linkCount), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscitaPescatore")), 1);
    // The lists are not refreshed by the command itself: they are reopened here before their
    // counts are read.
    DM_Sessioni->RefreshAnglers();
    ASSERT_EQ(DM_Sessioni->ADOQ_SESSCarpisti->RecordCount(), 1);
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSCarpisti->FieldByName(QStringLiteral("Id_Pescatore"))->AsInteger(), angler);
    EXPECT_EQ(DM_Sessioni->ADOQ_ELCarpisti->RecordCount(), AllAnglers() - 1);

    DM_Sessioni->AnglerCommand(2, angler);
    EXPECT_EQ(Count(linkCount), 0);
    DM_Sessioni->RefreshAnglers();
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSCarpisti->RecordCount(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_ELCarpisti->RecordCount(), AllAnglers());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DataModulesTest, AnglerCommandWithoutItsTextShowsTheMessageAndFails)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    const int angler = AddAngler(QStringLiteral("Zeno"));
    UseQryIni(db, WithKey(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOC_OperazCarpisti1"), std::nullopt));
    CreateModules();
    ASSERT_EQ(DM_Sessioni->CurrentSessionId(), session);

    // The missing text gives the message first and then the list error; no link is written.
    EXPECT_THROW(DM_Sessioni->AnglerCommand(1, angler), EListError);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, MissingQueryText);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscitaPescatore")), 0);
}

TEST_F(DataModulesTest, RefreshesReopenInOrderAndCountTheCurrentSessionsRows)
{
    const int first = AddSession(QStringLiteral("2024-05-01"));
    const int second = AddSession(QStringLiteral("2024-06-01"));
    AddGroundbait({.session = first, .day = 1, .quantity = 2.5});
    AddGroundbait({.session = first, .day = 3, .quantity = 2.5});
    AddGroundbait({.session = second, .day = 1, .quantity = 2.5});
    AddCatch({.session = first, .weight = 12.4});
    AddCatch({.session = first, .weight = 12.4});
    AddCatch({.session = first, .weight = 12.4});
    CreateModules();

    QStringList opened;
    // AfterOpen records the name of each query as it reopens, so the list shows the reopening
    // order.
    for (TADOQuery* query :
         {DM_Sessioni->ADOQ_ELCarpisti, DM_Sessioni->ADOQ_SESSCarpisti, DM_Sessioni->ADOQ_SESSPastura,
          DM_Sessioni->ADOQ_MAXGGPastura, DM_Sessioni->ADOQ_SESSPrede})
        query->AfterOpen = [&opened](TDataSet* dataSet) { opened << dataSet->objectName(); };

    DM_Sessioni->RefreshAnglers();
    // The refreshes return the current session's row count: two groundbait days and three catches
    // for the first session.
    EXPECT_EQ(DM_Sessioni->RefreshGroundbait(), 2);
    EXPECT_EQ(DM_Sessioni->RefreshCatches(), 3);
    EXPECT_EQ(opened, QStringList({"ADOQ_ELCarpisti", "ADOQ_SESSCarpisti", "ADOQ_SESSPastura", "ADOQ_MAXGGPastura",
                                   "ADOQ_SESSPrede"}));
    // The highest groundbait day of the first session, from days 1 and 3.
    EXPECT_EQ(DM_Sessioni->ADOQ_MAXGGPastura->Fields(0)->AsInteger(), 3);

    DM_Sessioni->ADOQ_Sessioni->Next();
    // After moving to the second session: one groundbait row on day 1 and no catches.
    EXPECT_EQ(DM_Sessioni->RefreshGroundbait(), 1);
    EXPECT_EQ(DM_Sessioni->ADOQ_MAXGGPastura->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(DM_Sessioni->RefreshCatches(), 0);
}

TEST_F(DataModulesTest, FailedReopenEndsTheRefreshThere)
{
    struct Case {
        const char* brokenKey;
        std::function<void()> refresh;
        // Pointers to members choose, per case, the query that reopens first and the query whose
        // SQL is broken.
        TADOQuery* TDM_Sessioni::*reopenedFirst;
        TADOQuery* TDM_Sessioni::*failing;
    };
    const Case cases[] = {
        {"ADOQ_SESSCarpisti", [] { DM_Sessioni->RefreshAnglers(); }, &TDM_Sessioni::ADOQ_ELCarpisti,
         &TDM_Sessioni::ADOQ_SESSCarpisti},
        {"ADOQ_MAXGGPastura", [] { DM_Sessioni->RefreshGroundbait(); }, &TDM_Sessioni::ADOQ_SESSPastura,
         &TDM_Sessioni::ADOQ_MAXGGPastura},
    };
    // Added once before the loop; the rows stay in the database across both passes.
    const int session = AddSession(QStringLiteral("2024-05-01"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brokenKey);
        // The broken SQL keeps the :Id_uscita parameter, so the parameter is bound and only the
        // open fails.
        UseQryIni(db, WithKey(QStringLiteral("DM_Sessioni"), QString::fromLatin1(c.brokenKey),
                              QStringLiteral("SELECT * FROM TNessuna WHERE Id = :Id_uscita")));
        CreateModules();
        // The refresh throws at the failing query: the query before it is already open and bound
        // to the session, the failing one stays closed.
        EXPECT_THROW(c.refresh(), EDatabaseError);
        TADOQuery* first = DM_Sessioni->*c.reopenedFirst;
        EXPECT_TRUE(first->Active());
        EXPECT_EQ(first->Parameters().Items(0).Value.toInt(), session);
        EXPECT_FALSE((DM_Sessioni->*c.failing)->Active());
        TearDown();
    }
}

// ---------------------------------------------------------------------------
// Reportage data module
// ---------------------------------------------------------------------------

TEST_F(DataModulesTest, ReportageStaysClosedUntilItsFirstLoad)
{
    CreateModules();
    EXPECT_EQ(DM_Reportage->objectName(), "DM_Reportage");
    // The reportage module has no creation handler, so its query stays closed until LoadReportage.
    EXPECT_FALSE(DM_Reportage->OnCreate);
    ASSERT_EQ(DM_Reportage->DS_QReportage->DataSet(), DM_Reportage->ADOQ_Reportage);
    EXPECT_TRUE(DM_Reportage->DS_QReportage->AutoEdit);
    EXPECT_EQ(DM_Reportage->ADOQ_Reportage->Connection(), DM_Conn->ADOConnection1);
    EXPECT_FALSE(DM_Reportage->ADOQ_Reportage->Active());

    EXPECT_THROW(DM_Reportage->ReportageCount(), EDataSetClosed);
    // Operations 2 and 3 return 2 on the closed query without throwing, while 1 and 4 throw.
    EXPECT_EQ(DM_Reportage->ReportageOperation(2), 2);
    EXPECT_EQ(DM_Reportage->ReportageOperation(3), 2);
    EXPECT_THROW(DM_Reportage->ReportageOperation(1), EDataSetClosed);
    EXPECT_THROW(DM_Reportage->ReportageOperation(4), EDataSetClosed);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DataModulesTest, LoadReportageOpensTheRowsOfTheCurrentSession)
{
    const int first = AddSession(QStringLiteral("2024-05-01"));
    const int second = AddSession(QStringLiteral("2024-06-01"));
    AddReportage({.session = first, .comment = QStringLiteral("alba")});
    AddReportage({.session = first, .comment = QStringLiteral("tramonto")});
    AddReportage({.session = second, .comment = QStringLiteral("notte")});
    CreateModules();

    DM_Reportage->LoadReportage();
    // LoadReportage binds the current session's id, here the first session with two rows.
    EXPECT_EQ(DM_Reportage->ADOQ_Reportage->Parameters().Items(0).Value.toInt(), first);
    EXPECT_EQ(DM_Reportage->ReportageCount(), 2);
    DM_Sessioni->ADOQ_Sessioni->Next();
    DM_Reportage->LoadReportage();
    EXPECT_EQ(DM_Reportage->ReportageCount(), 1);
    EXPECT_EQ(DM_Reportage->ADOQ_Reportage->FieldByName(QStringLiteral("Ds_commento"))->AsString(), "notte");

    // A new, unsaved session reads as session 0.
    DM_Sessioni->Operazione(1, 0, QStringLiteral("ADOQ_Sessioni"));
    DM_Reportage->LoadReportage();
    EXPECT_EQ(DM_Reportage->ADOQ_Reportage->Parameters().Items(0).Value.toInt(), 0);
    EXPECT_EQ(DM_Reportage->ReportageCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DataModulesTest, NewReportageRowCountsOnlyOnceSaved)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("alba")});
    CreateModules();
    DM_Reportage->LoadReportage();
    ASSERT_EQ(DM_Reportage->ReportageCount(), 1);

    // The appended row is not counted until operation 2 saves it.
    EXPECT_EQ(DM_Reportage->ReportageOperation(1), 0);
    EXPECT_EQ(DM_Reportage->ReportageCount(), 1);
    TADOQuery* query = DM_Reportage->ADOQ_Reportage;
    // The new row is filled through its fields before the save.
    query->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(session);
    query->FieldByName(QStringLiteral("Ds_commento"))->SetAsString(QStringLiteral("la prima carpa"));
    EXPECT_EQ(DM_Reportage->ReportageOperation(2), 0);
    EXPECT_EQ(DM_Reportage->ReportageCount(), 2);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM TReportage WHERE Nm_uscita = %1 AND Ds_commento = 'la prima carpa'")
                  .arg(session)),
        1);

    // Delete after confirmation: declined, then accepted.
    dialogs.Answer(mrNo);
    // A declined delete returns 0 and keeps both rows; the accepted one removes one.
    EXPECT_EQ(DM_Reportage->ReportageOperation(4), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TReportage")), 2);
    dialogs.Answer(mrYes);
    EXPECT_EQ(DM_Reportage->ReportageOperation(4), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TReportage")), 1);
    EXPECT_EQ(DM_Reportage->ReportageCount(), 1);
}

TEST_F(DataModulesTest, LoadReportageDropsAPendingEdit)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("alba")});
    CreateModules();
    DM_Reportage->LoadReportage();
    TADOQuery* query = DM_Reportage->ADOQ_Reportage;
    query->Edit();
    query->FieldByName(QStringLiteral("Ds_commento"))->SetAsString(QStringLiteral("cambiato"));

    // Loading again cancels the pending edit: neither the row shown nor the database holds the
    // changed comment.
    DM_Reportage->LoadReportage();
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(query->FieldByName(QStringLiteral("Ds_commento"))->AsString(), "alba");
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_commento FROM TReportage")).toString(), "alba");
}

TEST_F(DataModulesTest, EveryReportageLoadReadsQryIniAgain)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("alba")});
    AddReportage({.session = session, .comment = QStringLiteral("tramonto")});
    UseQryIni(db, ShippedQryIni());
    CreateModules();
    DM_Reportage->LoadReportage();
    ASSERT_EQ(DM_Reportage->ReportageCount(), 2);

    // The reportage SQL is changed after the first load; the next load counting one row shows it
    // was read again.
    UseQryIni(db, WithKey(QStringLiteral("DM_Reportage"), QStringLiteral("ADOQ_Reportage"),
                          QStringLiteral("SELECT Id_reportage, Nm_uscita, Ds_commento, Ds_percorso FROM TReportage "
                                         "WHERE Nm_uscita = :Id_uscita AND Ds_commento = 'tramonto'")));
    DM_Reportage->LoadReportage();
    EXPECT_EQ(DM_Reportage->ReportageCount(), 1);
}

TEST_F(DataModulesTest, ReportageWithoutItsTextShowsTheMessageThenTheListIndexError)
{
    AddSession(QStringLiteral("2024-05-01"));
    UseQryIni(db, WithKey(QStringLiteral("DM_Reportage"), QStringLiteral("ADOQ_Reportage"), std::nullopt));
    CreateModules();

    // The message about the missing text comes first, then LoadReportage throws the list error and
    // the query stays closed.
    EXPECT_THROW(DM_Reportage->LoadReportage(), EListError);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, MissingQueryText);
    EXPECT_FALSE(DM_Reportage->ADOQ_Reportage->Active());
    EXPECT_THROW(DM_Reportage->ReportageCount(), EDataSetClosed);
}

// ---------------------------------------------------------------------------
// Both modules under the application object, bound to the connection by name
// ---------------------------------------------------------------------------

TEST_F(DataModulesTest, ApplicationCreatesTheModulesBoundToTheConnectionByName)
{
    const int session = AddSession(QStringLiteral("2024-05-01"));
    AddReportage({.session = session, .comment = QStringLiteral("alba")});
    {
        // A local application object takes the place of the fixture's, with the global Application
        // pointed at it while it lives.
        TApplication application;
        Application = &application;
        application.CreateForm(DM_Conn);
        application.CreateForm(DM_Sessioni);
        application.CreateForm(DM_Reportage);

        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(DM_Sessioni->ADOC_OperazCarpisti->Connection(), DM_Conn->ADOConnection1);
        EXPECT_EQ(DM_Reportage->ADOQ_Reportage->Connection(), DM_Conn->ADOConnection1);
        for (QObject* component : DM_Sessioni->Components()) {
            if (auto* query = qobject_cast<TADOQuery*>(component)) {
                EXPECT_TRUE(query->Active()) << qPrintable(query->objectName());
            }
        }
        EXPECT_EQ(DM_Sessioni->CurrentSessionId(), session);
        // Even under the application object the reportage query waits for LoadReportage.
        EXPECT_FALSE(DM_Reportage->ADOQ_Reportage->Active());
        DM_Reportage->LoadReportage();
        EXPECT_EQ(DM_Reportage->ReportageCount(), 1);
    }
    // Leaving the block destroyed the application, and with it all three modules, whose globals
    // now read null.
    Application = nullptr;
    EXPECT_EQ(DM_Sessioni, nullptr);
    EXPECT_EQ(DM_Reportage, nullptr);
    EXPECT_EQ(DM_Conn, nullptr);
}

}   // namespace
