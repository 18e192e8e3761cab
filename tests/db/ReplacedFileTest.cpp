// Another program puts another file at the database's path while the connection has the
// old one open: moved in alone or with its own write-ahead log, copied over the old one,
// deleted and put back, or reached through a symbolic link pointed elsewhere. The next save
// goes into the file now at the path, and no file is changed by the other one's journal:
// both files read whole afterwards, each with its own rows.

#include "DbFixture.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/FileChanges.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString kSessions = QStringLiteral("SELECT Id_uscita, DataDa, Nm_temp, Note FROM TUscita ORDER BY Id_uscita");

// A file of its own written outside the program (set-up).
class OtherFile {
public:
    explicit OtherFile(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    ~OtherFile() { sqlite3_close(db_); }
    void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // Closing leaves the log and what it holds beside the file, as a program that ended
    // without writing it back.
    void KeepLogOnClose()
    {
        int on = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

// What another program reads of a file: its integrity check and the notes of its sessions.
struct FileState {
    QString integrity;
    QString notes;
};

FileState ReadFile(const QString& path)
{
    return {TestDatabase::ScalarOf(path, QStringLiteral("PRAGMA integrity_check")).toString(),
            TestDatabase::ScalarOf(path, QStringLiteral("SELECT group_concat(ifnull(Note, '-'), ',') FROM "
                                                        "(SELECT Note FROM TUscita ORDER BY Id_uscita)"))
                .toString()};
}

// The sessions query opened on the connection.
void OpenSessions(TADOQuery& q, TADOConnection& connection)
{
    q.SetConnection(&connection);
    q.SetSQL(kSessions);
    q.Open();
}

// A new session with the note, saved.
void SaveSession(TADOQuery& q, const char* note)
{
    q.Append();
    q.FieldByName(QStringLiteral("Note"))->SetAsString(QString::fromUtf8(note));
    q.Post();
}

enum class Change { MovedIn, MovedInWithItsLog, CopiedOver, DeletedAndPutBack, LinkRetargeted };

struct ReplacedCase {
    const char* name;
    const char* oldJournal;   // the old file's journal mode
    Change change;
    // The old file's rows once the program has followed the new one; empty where the old
    // file is gone (written over by the copy).
    const char* oldNotes;
};

class ReplacedFileTest : public ::testing::TestWithParam<ReplacedCase> {
protected:
    ReplacedFileTest() : db(QString::fromUtf8(kDbSchema)) {}

    QString Path(const char* name) const { return db.Dir() + QLatin1Char('/') + QLatin1String(name); }

    // The new file: the old one's rows as they were first, then three sessions of its own,
    // each written on its own as a file with a history of its own; with its log, those
    // three wait in its log. (SQLite tells a file written over in place by its change
    // counter: a copy whose counter happens to equal the old file's is not told apart.)
    void MakeNewFile(const QString& path, bool withLog)
    {
        ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {db.FilePath(), path}));
        OtherFile file(path);
        file.Exec(withLog ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE");
        for (const char* insert :
             {"INSERT INTO TUscita (Note) VALUES ('nuova 1')", "INSERT INTO TUscita (Note) VALUES ('nuova 2')",
              "INSERT INTO TUscita (Note) VALUES ('nuova 3')"})
            file.Exec(insert);
        if (withLog)
            file.KeepLogOnClose();
    }

    TestDatabase db;
};

TEST_P(ReplacedFileTest, TheNextSaveGoesIntoTheFileAtThePathAndNoFileTakesTheOthersLog)
{
    const ReplacedCase& c = GetParam();
    const QString path = db.FilePath();
    const QString oldFile = Path("vecchio.mdb");
    const QString newFile = Path("nuovo.mdb");
    MakeNewFile(newFile, c.change == Change::MovedInWithItsLog);
    if (c.change == Change::LinkRetargeted) {
        ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {path, oldFile}));
        ASSERT_EQ(symlink("vecchio.mdb", QFile::encodeName(path).constData()), 0);
    }
    db.Exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(c.oldJournal)));

    std::unique_ptr<TADOConnection> connection = db.Connect();
    TADOQuery q;
    OpenSessions(q, *connection);
    // A session saved before: with a write-ahead log it waits in the old file's log.
    SaveSession(q, "prima");
    // The old file stays reachable under another name, where it is not written over.
    if (c.change != Change::LinkRetargeted && c.change != Change::CopiedOver) {
        ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(oldFile).constData()), 0);
    }

    switch (c.change) {
    case Change::MovedIn: ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {newFile, path})); break;
    case Change::MovedInWithItsLog:
        ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {newFile, path}));
        ASSERT_TRUE(
            RunProgram(QStringLiteral("mv"), {newFile + QStringLiteral("-wal"), path + QStringLiteral("-wal")}));
        break;
    case Change::CopiedOver: ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {newFile, path})); break;
    case Change::DeletedAndPutBack:
        ASSERT_TRUE(QFile::remove(path));
        q.Append();
        q.FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("dopo"));
        EXPECT_EQ(DatabaseErrorOf([&] { q.Post(); }),
                  FileGoneMessage.arg(QLatin1Char('\'') + path + QLatin1Char('\'')));
        q.Cancel();
        ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {newFile, path}));
        break;
    case Change::LinkRetargeted:
        ASSERT_TRUE(RunProgram(QStringLiteral("ln"), {QStringLiteral("-sfn"), QStringLiteral("nuovo.mdb"), path}));
        break;
    }

    SaveSession(q, "dopo");
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 7);
    connection.reset();

    const FileState now = ReadFile(path);
    EXPECT_EQ(now.integrity, QStringLiteral("ok"));
    EXPECT_EQ(now.notes, QStringLiteral("prima uscita,-,data scritta a mano,nuova 1,nuova 2,nuova 3,dopo"));
    if (*c.oldNotes) {
        const FileState old = ReadFile(oldFile);
        EXPECT_EQ(old.integrity, QStringLiteral("ok"));
        EXPECT_EQ(old.notes, QString::fromUtf8(c.oldNotes));
    }
}

const char* kOldRows = "prima uscita,-,data scritta a mano,prima";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedFileTest,
    ::testing::Values(ReplacedCase{"RollbackMovedIn", "DELETE", Change::MovedIn, kOldRows},
                      ReplacedCase{"RollbackMovedInWithItsLog", "DELETE", Change::MovedInWithItsLog, kOldRows},
                      ReplacedCase{"RollbackCopiedOver", "DELETE", Change::CopiedOver, ""},
                      ReplacedCase{"RollbackDeletedAndPutBack", "DELETE", Change::DeletedAndPutBack, kOldRows},
                      ReplacedCase{"RollbackLinkRetargeted", "DELETE", Change::LinkRetargeted, kOldRows},
                      ReplacedCase{"WalMovedIn", "WAL", Change::MovedIn, kOldRows},
                      ReplacedCase{"WalMovedInWithItsLog", "WAL", Change::MovedInWithItsLog, kOldRows},
                      ReplacedCase{"WalDeletedAndPutBack", "WAL", Change::DeletedAndPutBack, kOldRows},
                      ReplacedCase{"WalLinkRetargeted", "WAL", Change::LinkRetargeted, kOldRows}),
    [](const ::testing::TestParamInfo<ReplacedCase>& info) { return std::string(info.param.name); });

// A statement of the old handle still in use (here one prepared outside the queries) keeps
// the handle open: the program cannot follow the new file safely, so it writes nothing and
// says to start again; the edit stays pending, both files keep their own rows.
TEST(ReplacedFileRefusedTest, WithTheOldHandleInUseNothingIsWrittenAndTheUserIsToldToRestart)
{
    TestDatabase db(QString::fromUtf8(kDbSchema));
    db.Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    const QString path = db.FilePath();
    const QString newFile = db.Dir() + QStringLiteral("/nuovo.mdb");
    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {path, newFile}));
    const QString oldFile = db.Dir() + QStringLiteral("/vecchio.mdb");
    std::unique_ptr<TADOConnection> connection = db.Connect();
    TADOQuery q;
    OpenSessions(q, *connection);
    SaveSession(q, "prima");
    sqlite3_stmt* inUse = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection->Handle(), "SELECT 1", -1, &inUse, nullptr), SQLITE_OK);
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(oldFile).constData()), 0);
    ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {newFile, path}));

    q.Edit();
    q.FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("dopo"));
    const QString replaced = QStringLiteral("Il file del database '%1' è stato sostituito mentre il programma era in "
                                            "uso: le modifiche non sono state salvate. Chiudere il programma e "
                                            "avviarlo di nuovo.")
                                 .arg(path);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(DatabaseErrorOf([&] { q.Post(); }), replaced) << attempt;
        EXPECT_EQ(q.State(), TDataSetState::dsEdit) << attempt;
        EXPECT_EQ(q.FieldByName(QStringLiteral("Note"))->AsString(), QStringLiteral("dopo")) << attempt;
    }
    // Once the statement is let go, the program still does not know what it would write where.
    sqlite3_finalize(inUse);
    EXPECT_EQ(DatabaseErrorOf([&] { q.Post(); }), replaced);
    connection.reset();

    EXPECT_EQ(ReadFile(path).integrity, QStringLiteral("ok"));
    EXPECT_EQ(ReadFile(path).notes, QStringLiteral("prima uscita,-,data scritta a mano"));
    EXPECT_EQ(ReadFile(oldFile).integrity, QStringLiteral("ok"));
    EXPECT_EQ(ReadFile(oldFile).notes, QStringLiteral("prima uscita,-,data scritta a mano,prima"));
}

// A file cut short while the program runs is a reading error; a whole copy written over it
// in place (the same inode) is read again at the next statement, and takes the save.
class PutBackInPlaceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PutBackInPlaceTest, AfterAReadingErrorTheFileIsReadAgainWhateverItsInode)
{
    const char* kLarge = "CREATE TABLE TGrande (Id INTEGER PRIMARY KEY, Ds VARCHAR(255));"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                         "INSERT INTO TGrande (Id, Ds) SELECT i, printf('%.250c', 'x') FROM n;";
    TestDatabase db(QString::fromUtf8(kLarge));
    db.Exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(GetParam())));
    const QString copy = db.Dir() + QStringLiteral("/copia.mdb");
    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {db.FilePath(), copy}));
    std::unique_ptr<TADOConnection> connection = db.Connect();
    TADOQuery q;
    q.SetConnection(connection.get());
    q.SetSQL(QStringLiteral("SELECT Id, Ds FROM TGrande ORDER BY Id"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2000);

    ASSERT_TRUE(RunProgram(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("40960"), db.FilePath()}));
    const QString reading = QStringLiteral("Errore di lettura del file di database '%1': il file non può essere letto "
                                           "per intero o è danneggiato.")
                                .arg(db.FilePath());
    q.Last();
    q.Edit();
    q.FieldByName(QStringLiteral("Ds"))->SetAsString(QStringLiteral("ultima"));
    EXPECT_EQ(DatabaseErrorOf([&] { q.Post(); }), reading);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);

    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {copy, db.FilePath()}));
    q.Post();
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    connection.reset();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds FROM TGrande WHERE Id = 2000")), QVariant(QStringLiteral("ultima")));
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")), QVariant(QStringLiteral("ok")));
}

INSTANTIATE_TEST_SUITE_P(Journals, PutBackInPlaceTest, ::testing::Values("DELETE", "WAL"));

}   // namespace
