/*
 * Gives each test a SQLite file named DATA2.MDB in a temporary folder, built from a schema script.
 * That folder becomes the working directory, so the relative Data Source in ConnectionString
 * resolves to it. Every Create, Exec and Scalar opens its own handle and closes it on return, so
 * no handle stays open between calls. The constructor saves the old directory, creates the file,
 * then switches directory; the destructor switches back before the folder is removed.
 */
#include "TestDatabase.h"

#include "platform/db/TADOConnection.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString ReadSchemaFile()
{
    QFile file(QStringLiteral(VORLENTA_SOURCE_DIR "/resources/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("resources/schema.sql cannot be read");
    return QString::fromUtf8(file.readAll());
}

struct Handle {
    sqlite3* db = nullptr;
    explicit Handle(const QString& path, int flags)
    {
        // sqlite3_open_v2 can return a handle even when it fails, so its message is read and the
        // handle closed before throwing; a null handle means there was no memory for one.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
            const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close_v2(db);
            throw std::runtime_error("cannot open " + path.toStdString() + ": " + message);
        }
    }
    // Closing on scope exit also covers the exceptions thrown by ExecOrThrow and ScalarOf.
    ~Handle() { sqlite3_close_v2(db); }
};

}   // namespace

TestDatabase::TestDatabase() : TestDatabase(ReadSchemaFile()) {}

TestDatabase::TestDatabase(const QString& schemaSql) : oldDir_(QDir::currentPath())
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    Create(schemaSql);
    // The directory is switched only after the file exists, so a failing schema leaves the working
    // directory untouched.
    QDir::setCurrent(dir_.path());
}

TestDatabase::~TestDatabase()
{
    // The body runs before the members are destroyed, so the working directory leaves the folder
    // before QTemporaryDir deletes it.
    QDir::setCurrent(oldDir_);
}

QString TestDatabase::FilePath() const
{
    return dir_.filePath(QStringLiteral("DATA2.MDB"));
}

QString TestDatabase::ConnectionString()
{
    // The Data Source is relative, so it names this test's file only while the constructor's
    // change of working directory is in effect.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=DATA2.MDB;Persist Security Info=False");
}

// Runs SQL text on an open database; a failure throws, its message after what.
static void ExecOrThrow(sqlite3* db, const QString& sql, const std::string& what)
{
    const QByteArray utf8 = sql.toUtf8();
    char* error = nullptr;
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(what + message);
    }
}

void TestDatabase::Create(const QString& schemaSql)
{
    Handle handle(FilePath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ExecOrThrow(handle.db, schemaSql, "schema failed: ");
}

void TestDatabase::Exec(const QString& sql) const
{
    Handle handle(FilePath(), SQLITE_OPEN_READWRITE);
    sqlite3_exec(handle.db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    ExecOrThrow(handle.db, sql, "SQL failed: ");
}

QVariant TestDatabase::Scalar(const QString& sql) const
{
    return ScalarOf(FilePath(), sql);
}

QVariant TestDatabase::ScalarOf(const QString& path, const QString& sql)
{
    // The file is opened read-only, so a check cannot change it; only the first column of the
    // first row is read.
    Handle handle(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(handle.db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL failed: ") + sqlite3_errmsg(handle.db));
    QVariant result;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        // Integers become qlonglong and reals become double, NULL leaves the variant invalid, and
        // any other type is read as UTF-8 text of its stored byte length.
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: result = QVariant(qlonglong(sqlite3_column_int64(stmt, 0))); break;
        case SQLITE_FLOAT: result = QVariant(sqlite3_column_double(stmt, 0)); break;
        case SQLITE_NULL: break;
        default:
            result = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                                sqlite3_column_bytes(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

std::unique_ptr<TADOConnection> TestDatabase::Connect() const
{
    auto connection = std::make_unique<TADOConnection>();
    connection->ConnectionString = ConnectionString();
    connection->Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    // A new connection is built on each call, and the caller owns the opened connection.
    connection->Open();
    return connection;
}
