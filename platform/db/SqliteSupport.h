#pragma once
// What the connection, the queries and the commands share about SQLite:
// statements, binding values, reading columns and turning errors into messages.

#include "TField.h"

#include <QString>
#include <QVariant>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;
class TParameters;

namespace sqlitesupport {

// A prepared statement, finalised when it goes. Preparing raises EDatabaseError.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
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

// Binds a value: Null, integers as 64-bit, double, QDate as "YYYY-MM-DD", text.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// Binds the parameters by position; positions without a value get NULL.
void BindParameters(sqlite3_stmt* stmt, const TParameters& params);

// The field type a declared column type stands for; size = the width in parentheses.
TFieldType TypeFromDeclaration(const char* declared, int* size);

// "YYYY-MM-DD" (a time after it is ignored) naming a real day.
bool ParseIsoDate(const char* text, int length, std::int64_t* julianDay);

// A column of the current row as a field of the type holds it.
QVariant ColumnValue(sqlite3_stmt* stmt, int column, TFieldType type);

// The message of the last error on the connection, in Italian.
QString ErrorText(sqlite3* db);
[[noreturn]] void RaiseError(sqlite3* db);

QString QuoteName(const QString& name);

}  // namespace sqlitesupport
