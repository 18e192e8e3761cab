// Another program writing the database while the start-up reads the session list: the list
// is the sessions as they were when reading began, read under the program's read lock
// (rollback journal: the writer must wait) or from one snapshot (write-ahead log).

#include "tests/sessions/MainWindowFixture.h"

#include <sqlite3.h>

namespace {

struct JournalCase {
    const char* name;
    const char* mode;
    int writerResult;   // what the other program's write gets while the list is read
};

class StartupWhileWrittenTest : public MainWindowTest, public ::testing::WithParamInterface<JournalCase> {
protected:
    void TearDown() override
    {
        sqlite3_close(other_);
        MainWindowTest::TearDown();
    }

    // Each row of the session list passes through at_row(Id_uscita): when it is the row
    // of session id, the other program adds a session dated before every other one.
    void WriteWhenReading(int id)
    {
        sqlite3_open(QFile::encodeName(db.FilePath()).constData(), &other_);
        trigger_ = id;
        sqlite3_create_function(
            DM_Conn->ADOConnection1->Handle(), "at_row", 1, SQLITE_UTF8, this,
            [](sqlite3_context* context, int, sqlite3_value** args) {
                auto* self = static_cast<StartupWhileWrittenTest*>(sqlite3_user_data(context));
                if (sqlite3_value_int(args[0]) == self->trigger_ && self->written_ == -1)
                    self->written_ = sqlite3_exec(
                        self->other_, "INSERT INTO TUscita (DataDa, DataA) VALUES ('2024-01-01', '2024-01-01')",
                        nullptr, nullptr, nullptr);
                sqlite3_result_int(context, 0);
            },
            nullptr, nullptr);
    }

    sqlite3* other_ = nullptr;
    int trigger_ = 0;
    int written_ = -1;
};

TEST_P(StartupWhileWrittenTest, TheSessionListIsTheOneReadingBeganWith)
{
    db.Exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(GetParam().mode)));
    AddSession(QStringLiteral("2024-03-05"));
    const int second = AddSession(QStringLiteral("2024-04-10"));
    AddSession(QStringLiteral("2024-05-20"));
    UseQryIni(db, WithKey(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_Sessioni"),
                          QStringLiteral(
                              "SELECT Id_uscita AS Id_uscita, DataDa AS DataDa, DataA AS DataA, Nm_TipoUscita AS "
                              "Nm_TipoUscita, Nm_lago AS Nm_lago, Nm_temp AS Nm_temp, Nm_TempAcqua AS Nm_TempAcqua, "
                              "Nm_ProfRilev AS Nm_ProfRilev, Nm_luna AS Nm_luna, Nm_Stagione AS Nm_Stagione, Note AS "
                              "Note FROM TUscita WHERE at_row(Id_uscita) = 0 ORDER BY DataDa, Id_uscita")));

    app.CreateForm(DM_Conn);
    WriteWhenReading(second);
    app.CreateForm(DM_Sessioni);
    app.CreateForm(DM_Reportage);
    CreateWindow();
    form->show();

    EXPECT_EQ(written_, GetParam().writerResult);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(u'\n'));
    EXPECT_EQ(SessionQuery()->RecordCount(), 3);
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 3));
    EXPECT_EQ(form->DataDa->Text(), QStringLiteral("05/03/2024"));
    // Once the list is read, the other program writes.
    EXPECT_EQ(sqlite3_exec(other_, "UPDATE TUscita SET Note = 'dopo' WHERE Id_uscita = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

INSTANTIATE_TEST_SUITE_P(Journals, StartupWhileWrittenTest,
                         ::testing::Values(JournalCase{"Rollback", "DELETE", SQLITE_BUSY},
                                           JournalCase{"WriteAheadLog", "WAL", SQLITE_OK}),
                         [](const ::testing::TestParamInfo<JournalCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
