/*
 * Tests of TADOConnection opening the SQLite file named in an ADO-style connection string. Each
 * test builds a TestDatabase from kOneTable, which leaves DATA2.MDB in the working directory, then
 * uses Configure to point a connection at that name, or at the same name after the file is hidden,
 * replaced or out of reach. The checks cover how the data source name is read, the settings the
 * connection applies when it opens, and the failed openings. A failed opening must leave the
 * connection closed and the file on disk exactly as it was.
 */
#include "DbFixture.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sqlite3.h>

namespace {

// One table with an integer key and a single row, so a query reading Ds sees 'a'.
const char* kOneTable = "CREATE TABLE T (Id INTEGER PRIMARY KEY, Ds TEXT); INSERT INTO T (Ds) VALUES ('a');";

// Only the Data Source part decides the file. The default is the name the TestDatabase leaves in
// the working directory.
void Configure(TADOConnection& connection, const QString& dataSource = QStringLiteral("DATA2.MDB"))
{
    connection.ConnectionString =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(dataSource);
}

}   // namespace

TEST(TADOConnectionTest, ReadsTheDataSourceFromTheConnectionString)
{
    TADOConnection connection;
    connection.ConnectionString = TestDatabase::ConnectionString();
    EXPECT_EQ(connection.DataSourceName(), QStringLiteral("DATA2.MDB"));
    // The key matches whatever its case and the spaces around it, double quotes around the value
    // are dropped, and the part may stand before the others.
    connection.ConnectionString = QStringLiteral(" data source = \"my file.db\" ;Provider=X");
    EXPECT_EQ(connection.DataSourceName(), QStringLiteral("my file.db"));
    // With no Data Source part the name is empty.
    connection.ConnectionString = QStringLiteral("Provider=X");
    EXPECT_EQ(connection.DataSourceName(), QString());
}

TEST(TADOConnectionTest, OpensTheFileInTheWorkingDirectoryWithForeignKeysOnReadThroughSQLitesOwnCache)
{
    TestDatabase db(QString::fromUtf8(kOneTable));
    // The SIGBUS handler is saved before opening, so that afterwards the test can show that
    // opening did not replace it.
    struct sigaction busErrorBefore {};
    ASSERT_EQ(sigaction(SIGBUS, nullptr, &busErrorBefore), 0);
    TADOConnection connection;
    Configure(connection);
    connection.Open();
    ASSERT_TRUE(connection.Connected());

    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection.Handle(), "PRAGMA foreign_keys", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(connection.Handle(), "PRAGMA synchronous", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);   // FULL
    sqlite3_finalize(stmt);
    // A nonzero autocommit means the opening left no transaction open.
    EXPECT_TRUE(sqlite3_get_autocommit(connection.Handle()));
    // No memory mapping of the file, and so no bus-error handler set by the opening: an
    // unreadable page is a failed read of the statement that meets it.
    ASSERT_EQ(sqlite3_prepare_v2(connection.Handle(), "PRAGMA mmap_size", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(stmt, 0), 0);
    sqlite3_finalize(stmt);
    struct sigaction busError {};
    ASSERT_EQ(sigaction(SIGBUS, nullptr, &busError), 0);
    // The handler is unchanged from before the opening.
    EXPECT_EQ(busError.sa_handler, busErrorBefore.sa_handler);

    connection.Close();
    EXPECT_FALSE(connection.Connected());
}

// Each case leaves something other than a database under the name, or nothing.
struct BadFileCase {
    // Names the case in the test's name.
    const char* name;
    // Builds, at the absolute path it is given, what stands under the database name, or leaves
    // nothing there.
    void (*make)(const QString& path);
};

class TADOConnectionBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(TADOConnectionBadFile, RaisesAndStaysClosedWithoutCreatingAFile)
{
    TestDatabase db(QString::fromUtf8(kOneTable));
    // The TestDatabase's own file is removed so that only what the case makes stands under the
    // name.
    QFile::remove(QStringLiteral("DATA2.MDB"));
    GetParam().make(QDir::current().filePath(QStringLiteral("DATA2.MDB")));
    // Existence and size are recorded so the test can show that Open neither created the file nor
    // wrote to it. For the missing case these are false and 0.
    const bool existedBefore = QFileInfo::exists(QStringLiteral("DATA2.MDB"));
    const qint64 sizeBefore = QFileInfo(QStringLiteral("DATA2.MDB")).size();

    TADOConnection connection;
    Configure(connection);
    EXPECT_THROW(connection.Open(), EDatabaseError);
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("DATA2.MDB")), existedBefore);
    EXPECT_EQ(QFileInfo(QStringLiteral("DATA2.MDB")).size(), sizeBefore);
    // Asking for the handle tries once more and fails the same way.
    EXPECT_THROW(connection.Handle(), EDatabaseError);
    EXPECT_FALSE(connection.Connected());
}

// The last argument gives each instance the name of its case.
INSTANTIATE_TEST_SUITE_P(
    Files, TADOConnectionBadFile,
    ::testing::Values(BadFileCase{"Missing", [](const QString&) {}},
                      BadFileCase{"ZeroBytes",
                                  [](const QString& path) {
                                      // Opening write-only creates the file empty. It is closed at
                                      // the end of the lambda, leaving zero bytes.
                                      QFile file(path);
                                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                  }},
                      BadFileCase{"TextFile",
                                  [](const QString& path) {
                                      QFile file(path);
                                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                      // The text repeated 20 times runs well past the 100-byte
                                      // SQLite header, so the file is long enough to read but
                                      // holds no database.
                                      file.write(
                                          QByteArray("Standard Jet DB - not really, just some text that is long enough "
                                                     "to fill a header of one hundred bytes and more than that. ")
                                              .repeated(20));
                                  }},
                      BadFileCase{"Directory", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(TADOConnectionTest, AQueryOpenRetriesAClosedConnectionOnce)
{
    TestDatabase db(QString::fromUtf8(kOneTable));
    // Hiding the file makes the connection's own Open fail first.
    ASSERT_TRUE(QFile::rename(QStringLiteral("DATA2.MDB"), QStringLiteral("hidden.db")));
    TADOConnection connection;
    Configure(connection);
    EXPECT_THROW(connection.Open(), EDatabaseError);

    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT Ds FROM T"));
    // The query's Open also tries to open the closed connection. That failure comes out of the
    // query's Open, and the query stays inactive.
    EXPECT_THROW(query.Open(), EDatabaseError);
    EXPECT_FALSE(query.Active());
    EXPECT_FALSE(connection.Connected());

    // The file is back: the next opening succeeds and the connection stays open.
    ASSERT_TRUE(QFile::rename(QStringLiteral("hidden.db"), QStringLiteral("DATA2.MDB")));
    // The connection is still closed from its failure, and this Open opens it.
    query.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(query.FieldByName(QStringLiteral("Ds"))->AsString(), QStringLiteral("a"));
}

TEST(TADOConnectionTest, TheFileIsFoundRelativeToTheWorkingDirectoryOnly)
{
    TestDatabase db(QString::fromUtf8(kOneTable));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("elsewhere")));
    // The file is looked up relative to the new working directory, which holds no database.
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("elsewhere")));
    TADOConnection connection;
    Configure(connection);
    EXPECT_THROW(connection.Open(), EDatabaseError);
    // The failed opening created no file in that directory.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("DATA2.MDB")));
}
