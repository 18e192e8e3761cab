// Another program at work on the file while a query reads it: cutting the file short is a
// reading error of that query alone; writing waits for the query's read lock (rollback
// journal) or stays out of its snapshot (write-ahead log).

#include "DbFixture.h"
#include "tests/support/FileChanges.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char* kLargeTable = R"SQL(
CREATE TABLE TGrande (Id INTEGER PRIMARY KEY, Ds VARCHAR(255));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
INSERT INTO TGrande (Id, Ds) SELECT i, printf('%.250c', 'x') FROM n;
)SQL";

// at_row(Id): runs the action once, when the query reaching it reads the row with Id 200.
void CallAtRow200(sqlite3* db, std::function<void()>* action)
{
    sqlite3_create_function(
        db, "at_row", 1, SQLITE_UTF8, action,
        [](sqlite3_context* context, int, sqlite3_value** args) {
            if (sqlite3_value_int(args[0]) == 200)
                (*static_cast<std::function<void()>*>(sqlite3_user_data(context)))();
            sqlite3_result_int(context, 0);
        },
        nullptr, nullptr);
}

// Another program's connection to the file, without any wait for locks.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) { sqlite3_open(QFile::encodeName(path).constData(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

QString ErrorOfOpening(TADOQuery& query)
{
    return DatabaseErrorOf([&] { query.Open(); });
}

TEST(ReadWhileChangedTest, AFileCutShortWhileReadIsAReadingErrorOfThatQueryAndTheProgramGoesOn)
{
    TestDatabase db(QString::fromUtf8(kLargeTable));
    const QString copy = db.Dir() + QStringLiteral("/copia.mdb");
    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {db.FilePath(), copy}));
    const std::unique_ptr<TADOConnection> connection = db.Connect();
    const QByteArray path = QFile::encodeName(db.FilePath());
    std::function<void()> cut = [&] { ASSERT_EQ(truncate(path.constData(), 16384), 0); };
    CallAtRow200(connection->Handle(), &cut);

    TADOQuery query;
    query.SetConnection(connection.get());
    query.SetSQL(QStringLiteral("SELECT Id, Ds, at_row(Id) AS c FROM TGrande ORDER BY Id"));
    EXPECT_EQ(ErrorOfOpening(query),
              QStringLiteral("Errore di lettura del file di database '%1': il file non può essere letto per intero o "
                             "è danneggiato.")
                  .arg(db.FilePath()));
    EXPECT_FALSE(query.Active());

    // The next statement reads the file again, still cut short.
    query.SetSQL(QStringLiteral("SELECT Id FROM TGrande WHERE Id = 1"));
    EXPECT_EQ(ErrorOfOpening(query),
              QStringLiteral("Errore di lettura del file di database '%1': il file non può essere letto per intero o "
                             "è danneggiato.")
                  .arg(db.FilePath()));

    // The other program writes the file whole again: the next failure of another kind is
    // reported as itself, not as a reading error, and reading and writing go on, each once.
    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {copy, db.FilePath()}));
    query.SetSQL(QStringLiteral("SELECT Id FROM TNessuna"));
    EXPECT_EQ(ErrorOfOpening(query), QStringLiteral("La struttura del database non corrisponde a quella che il "
                                                    "programma si aspetta: manca la tabella 'TNessuna'."));
    query.SetSQL(QStringLiteral("SELECT Id, Ds FROM TGrande ORDER BY Id"));
    query.Open();
    EXPECT_EQ(query.RecordCount(), 4000);
    query.Append();
    query.FieldByName(QStringLiteral("Ds"))->SetAsString(QStringLiteral("nuova"));
    query.Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TGrande WHERE Ds = 'nuova'")), QVariant(1LL));
}

// The whole result is read under one read lock: another program cannot take the file for
// writing until the last row is read, and then it can.
TEST(ReadWhileChangedTest, WithARollbackJournalAWriterIsKeptOutWhileTheRowsAreRead)
{
    TestDatabase db(QString::fromUtf8(kLargeTable));
    const std::unique_ptr<TADOConnection> connection = db.Connect();
    OtherProgram other(db.FilePath());
    int exclusive = -1;
    int write = -1;
    std::function<void()> tryWriting = [&] {
        exclusive = other.Exec("BEGIN EXCLUSIVE");
        write = other.Exec("UPDATE TGrande SET Ds = 'altro' WHERE Id = 1");
    };
    CallAtRow200(connection->Handle(), &tryWriting);

    TADOQuery query;
    query.SetConnection(connection.get());
    query.SetSQL(QStringLiteral("SELECT Id, Ds, at_row(Id) AS c FROM TGrande ORDER BY Id"));
    query.Open();
    EXPECT_EQ(exclusive, SQLITE_BUSY);
    EXPECT_EQ(write, SQLITE_BUSY);
    EXPECT_EQ(query.RecordCount(), 4000);
    EXPECT_EQ(other.Exec("BEGIN EXCLUSIVE; UPDATE TGrande SET Ds = 'altro' WHERE Id = 1; COMMIT"), SQLITE_OK);
}

// With a write-ahead log the other program writes while the rows are read; the query reads
// the file as it was when it began, and the next opening sees the new rows.
TEST(ReadWhileChangedTest, WithAWriteAheadLogTheRowsReadAreOneSnapshot)
{
    TestDatabase db(QString::fromUtf8(kLargeTable) + QStringLiteral("PRAGMA journal_mode = WAL;"));
    const std::unique_ptr<TADOConnection> connection = db.Connect();
    OtherProgram other(db.FilePath());
    int written = -1;
    std::function<void()> write = [&] {
        written = other.Exec("INSERT INTO TGrande (Ds) VALUES ('a'), ('b'); DELETE FROM TGrande WHERE Id = 4000");
    };
    CallAtRow200(connection->Handle(), &write);

    TADOQuery query;
    query.SetConnection(connection.get());
    query.SetSQL(QStringLiteral("SELECT Id, Ds, at_row(Id) AS c FROM TGrande ORDER BY Id"));
    query.Open();
    EXPECT_EQ(written, SQLITE_OK);
    EXPECT_EQ(query.RecordCount(), 4000);
    query.Last();
    EXPECT_EQ(query.FieldByName(QStringLiteral("Id"))->Value(), QVariant(4000LL));

    query.Close();
    query.Open();
    EXPECT_EQ(query.RecordCount(), 4001);
    query.Last();
    EXPECT_EQ(query.FieldByName(QStringLiteral("Ds"))->AsString(), QStringLiteral("b"));
}

}   // namespace
