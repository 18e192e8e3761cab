#pragma once
// What the connection, the queries and the commands share about SQLite:
// statements, binding values, reading columns and turning errors into messages.

#include "TField.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TParameters;
class TRowBuffer;

namespace sqlitesupport {

// A prepared statement, finalised when it goes. Preparing raises EDatabaseError, also for a
// text holding more than one statement (blanks, semicolons and comments may follow the one);
// subject names the text's owner in that message ("della query 'ADOQ_Sessioni'").
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QString& subject = QString());
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return stmt_; }
    bool Empty() const { return stmt_ == nullptr; }   // only blanks or comments
    // Runs the statement to its end (rows, if any, are skipped); raises on failure.
    void Run();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Prepared statements kept for repeated use on one connection, each under a key that
// names its text. Asking with another connection's handle first drops every kept one.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement kept under key, prepared from makeSql() when missing; it comes reset
    // and without bindings. Preparing raises EDatabaseError.
    template <typename MakeSql>
    sqlite3_stmt* Get(sqlite3* db, const std::string& key, MakeSql makeSql)
    {
        if (db != db_)
            Clear();
        db_ = db;
        for (const Entry& entry : entries_) {
            if (entry.key == key)
                return entry.stmt;
        }
        return Add(key, makeSql());
    }
    void Clear();   // finalises every kept statement

private:
    struct Entry {
        std::string key;
        sqlite3_stmt* stmt;
    };
    sqlite3_stmt* Add(const std::string& key, const QString& sql);

    sqlite3* db_ = nullptr;
    std::vector<Entry> entries_;
};

// Resets a kept statement and clears its bindings when it goes, so that it holds no
// lock and no value after use, whatever way its use ends.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit();
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Runs a statement to its end (rows, if any, are skipped); raises on failure.
void RunStatement(sqlite3* db, sqlite3_stmt* stmt);

// Binds a value: Null, integers as 64-bit, double, QDate as "YYYY-MM-DD", text.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// Binds the parameters by position; positions without a value get NULL.
void BindParameters(sqlite3_stmt* stmt, const TParameters& params);

// The field type a declared column type stands for; size = the width in parentheses.
TFieldType TypeFromDeclaration(const char* declared, int* size);

// "YYYY-MM-DD" (a time after it is ignored) naming a real day.
bool ParseIsoDate(const char* text, int length, std::int64_t* julianDay);

// Reads the rows of a statement into the buffer, from the step that gave rc on, and returns
// the step's code that ended it (SQLITE_DONE when every row was read). A column whose type
// is still unknown takes the type of its first value.
int ReadRows(sqlite3_stmt* stmt, int rc, std::vector<TFieldType>& types, TRowBuffer& rows);

// A column of the current row as a field of the type holds it.
QVariant ColumnValue(sqlite3_stmt* stmt, int column, TFieldType type);

// How the program opens its file: for reading and writing, never created, without SQLite's
// locking around every call (a connection is used from one thread), with extended result
// codes. Returns SQLite's code; db is set as sqlite3_open_v2 sets it.
int OpenFile(const char* path, sqlite3** db);
// What a connection runs once open: a read of the schema, which proves the file a database,
// and the connection's settings.
inline constexpr char kOpeningStatements[] =
    "SELECT count(*) FROM sqlite_master;"
    "PRAGMA foreign_keys = ON;"
    "PRAGMA synchronous = FULL;";

// The message of the last error on the connection, in Italian.
QString ErrorText(sqlite3* db);
// Raises that message.
[[noreturn]] void RaiseError(sqlite3* db);

QString QuoteName(const QString& name);   // an identifier, quoted so that it can only name one

}  // namespace sqlitesupport
