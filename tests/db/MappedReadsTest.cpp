// The database file read through a memory mapping: a page that the disk cannot deliver
// (here, a file cut short by another program while a query reads it) is a reading error
// like any other, never the end of the program.

#include "DbFixture.h"

#include <QFile>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char* kLargeTable = R"SQL(
CREATE TABLE TGrande (Id INTEGER PRIMARY KEY, Ds VARCHAR(255));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
INSERT INTO TGrande (Id, Ds) SELECT i, printf('%.250c', 'x') FROM n;
)SQL";

qlonglong MmapSize(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA mmap_size", -1, &stmt, nullptr);
    const qlonglong size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return size;
}

// cut_file(id): when id reaches 200, another program cuts the file to its first 16 KiB.
void AddFileCutter(sqlite3* db, QByteArray* path)
{
    sqlite3_create_function(
        db, "cut_file", 1, SQLITE_UTF8, path,
        [](sqlite3_context* context, int, sqlite3_value** args) {
            if (sqlite3_value_int(args[0]) == 200)
                truncate(static_cast<QByteArray*>(sqlite3_user_data(context))->constData(), 16384);
            sqlite3_result_int(context, 0);
        },
        nullptr, nullptr);
}

TEST(MappedReadsTest, AFileCutShortWhileReadGivesTheReadingErrorAndReadsGoOnWithoutTheMapping)
{
    TestDatabase db(QString::fromUtf8(kLargeTable));
    const std::unique_ptr<TADOConnection> connection = db.Connect();
    sqlite3* handle = connection->Handle();
    ASSERT_GT(MmapSize(handle), 0);
    QByteArray path = QFile::encodeName(db.FilePath());
    AddFileCutter(handle, &path);

    TADOQuery query;
    query.SetConnection(connection.get());
    query.SetSQL(QStringLiteral("SELECT Id, Ds, cut_file(Id) AS c FROM TGrande ORDER BY Id"));
    try {
        query.Open();
        FAIL() << "the rows of a file cut short were taken as read";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Errore di lettura del file di database")))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(MmapSize(handle), 0);

    // The damaged file now fails as any damaged file does, through ordinary reads.
    query.SetSQL(QStringLiteral("SELECT Id, Ds FROM TGrande ORDER BY Id"));
    EXPECT_THROW(query.Open(), EDatabaseError);
    // The next failure of another kind is reported as itself, not as a reading error.
    query.SetSQL(QStringLiteral("SELECT Id FROM TNessuna"));
    try {
        query.Open();
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_FALSE(error.Message().startsWith(QStringLiteral("Errore di lettura"))) << error.Message().toStdString();
    }
}

}  // namespace
