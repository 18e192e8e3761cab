#pragma once
// Values between the program and SQLite: binding values and parameters, the field type of a
// declared column type, ISO dates, reading rows and columns, quoting names.

#include "TField.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

struct sqlite3_stmt;
class TParameters;
class TRowBuffer;

namespace sqlitesupport {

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

QString QuoteName(const QString& name);   // an identifier, quoted so that it can only name one

}   // namespace sqlitesupport
