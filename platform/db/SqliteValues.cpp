/*
 * Converts between Qt values and SQLite. QVariants are bound to statement parameters, declared
 * column types are mapped to field types, and result rows are read either into a TRowBuffer or as
 * single QVariants. Dates travel as "YYYY-MM-DD" text in both directions. On reading, such text in
 * an ftDate column becomes a Julian day through ParseIsoDate, and text that does not parse is kept
 * as text. When a declared type is unknown, ReadRows learns it from the column's first non-null
 * value.
 */
#include "SqliteValues.h"

#include "TParameters.h"
#include "TRowBuffer.h"

#include <QDate>
#include <sqlite3.h>

namespace sqlitesupport {

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const int typeId = value.typeId();
    // Integer types and Bool share the 64-bit binding, so true is stored as 1.
    if (IsIntegerType(typeId) || typeId == QMetaType::Bool) {
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    }
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt, index, value.toDouble()); return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // From a QDateTime only the date part is bound.
        const QDate date = value.toDate();
        int year = 0;
        int month = 0;
        int day = 0;
        date.getDate(&year, &month, &day);
        if (date.isValid() && year >= 0 && year <= 9999) {
            // "YYYY-MM-DD" written by hand: every stored row with a date comes through here.
            char text[10];
            // Building the text digit by digit keeps short years padded: year 42, 31 December
            // becomes "0042-12-31".
            const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10};
            for (int i = 0; i < 4; ++i)
                text[i] = char('0' + digits[i]);
            text[4] = '-';
            text[5] = char('0' + month / 10);
            text[6] = char('0' + month % 10);
            text[7] = '-';
            text[8] = char('0' + day / 10);
            text[9] = char('0' + day % 10);
            // SQLITE_TRANSIENT has SQLite copy the text before the stack buffer goes out of scope.
            sqlite3_bind_text(stmt, index, text, 10, SQLITE_TRANSIENT);
            return;
        }
        // Reached for invalid dates and for years below 0 or above 9999, which are left to Qt's
        // ISO formatting.
        const QByteArray text = date.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void BindParameters(sqlite3_stmt* stmt, const TParameters& params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    // Parameter i goes to SQLite position i + 1. Missing parameters bind NULL, and surplus ones
    // are never bound.
    for (int i = 0; i < count; ++i)
        BindValue(stmt, i + 1, i < params.Count() ? params.Items(i).Value : QVariant());
}

TFieldType TypeFromDeclaration(const char* declared, int* size)
{
    *size = 0;
    // Nothing declared yields ftUnknown, which ReadCell later settles from the data.
    if (!declared || !*declared)
        return TFieldType::ftUnknown;
    const QString type = QString::fromUtf8(declared).trimmed().toUpper();
    const qsizetype open = type.indexOf(QLatin1Char('('));
    const QString base = (open < 0 ? type : type.left(open)).trimmed();
    auto width = [&] {
        if (open < 0)
            return 0;
        const qsizetype close = type.indexOf(QLatin1Char(')'), open);
        const QString inside = type.mid(open + 1, close < 0 ? -1 : close - open - 1);
        bool ok = false;
        const int n = inside.section(QLatin1Char(','), 0, 0).trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    if (base == u"MEMO" || base == u"LONGTEXT" || base == u"CLOB" || base == u"NOTE" || base == u"MEDIUMTEXT")
        return TFieldType::ftMemo;
    // This is tested before INT, so DATETIME and TIMESTAMP land here, as does any name holding
    // both DATE or TIME and INT.
    if (base.contains(u"DATE") || base.contains(u"TIME"))
        return TFieldType::ftDate;
    if (base.contains(u"INT") || base == u"LONG" || base == u"COUNTER" || base == u"AUTOINCREMENT" || base == u"BIT"
        || base == u"BOOLEAN" || base == u"BYTE" || base == u"YESNO")
        return TFieldType::ftInteger;
    if (base.contains(u"REAL") || base.contains(u"FLOA") || base.contains(u"DOUB") || base == u"NUMERIC"
        || base == u"DECIMAL" || base == u"CURRENCY" || base == u"MONEY" || base == u"SINGLE" || base == u"NUMBER")
        return TFieldType::ftFloat;
    // Example: NVARCHAR(40) gives ftString with size 40. DECIMAL(10,2) leaves size at 0, because
    // only this branch reads the width.
    if (base.contains(u"CHAR") || base.contains(u"TEXT") || base == u"STRING") {
        *size = width();
        return TFieldType::ftString;
    }
    // Unmatched names, BLOB for one, also become strings of size 0.
    return TFieldType::ftString;
}

static int Digits(const char* p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

bool ParseIsoDate(const char* text, int length, std::int64_t* julianDay)
{
    // Called for every date of a result: plain arithmetic, no calls into Qt.
    if (length < 10 || text[4] != '-' || text[7] != '-')
        return false;
    // A time may follow after a space or a T; it is not checked.
    if (length > 10 && text[10] != ' ' && text[10] != 'T')
        return false;
    const int year = Digits(text, 4);
    const int month = Digits(text + 5, 2);
    const int day = Digits(text + 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gains a day in leap years: 2024-02-29 passes, 2023-02-29 fails, and so does
    // 1900-02-29.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    const std::int64_t a = (14 - month) / 12;
    const std::int64_t y = year + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    *julianDay = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return true;
}

// One value of the row being read, stored as a compact cell. The column's value is
// read once through sqlite3_value_*, which spares the statement calls their locking.
static TRowBuffer::Cell ReadCell(sqlite3_stmt* stmt, int column, TFieldType& type, TRowBuffer& rows)
{
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return TRowBuffer::Cell::Null();
    case SQLITE_INTEGER: {
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftInteger;
        const sqlite3_int64 v = sqlite3_value_int64(value);
        // An integer read into a float column is widened, so that column still yields real cells.
        return type == TFieldType::ftFloat ? TRowBuffer::Cell::Real(double(v)) : TRowBuffer::Cell::Int(v);
    }
    case SQLITE_FLOAT:
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftFloat;
        return TRowBuffer::Cell::Real(sqlite3_value_double(value));
    default: {
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftString;
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int length = sqlite3_value_bytes(value);
        std::int64_t julian = 0;
        // Only ftDate columns try the parse. Blobs also reach this branch and are read as text.
        if (type == TFieldType::ftDate && ParseIsoDate(text, length, &julian))
            return TRowBuffer::Cell::Day(julian);
        return rows.Text(text, std::size_t(length));
    }
    }
}

int ReadRows(sqlite3_stmt* stmt, int rc, std::vector<TFieldType>& types, TRowBuffer& rows)
{
    const int columns = int(types.size());
    // The caller supplies the code of the first step. An error code ends the loop just as
    // SQLITE_DONE does, and it is returned rather than raised.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        TRowBuffer::Cell* cells = rows.AppendRow();
        for (int c = 0; c < columns; ++c)
            cells[c] = ReadCell(stmt, c, types[std::size_t(c)], rows);
    }
    return rc;
}

QVariant ColumnValue(sqlite3_stmt* stmt, int column, TFieldType type)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        const qlonglong v = sqlite3_column_int64(stmt, column);
        if (type == TFieldType::ftFloat)
            return QVariant(double(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int length = sqlite3_column_bytes(stmt, column);
        std::int64_t julian = 0;
        if (type == TFieldType::ftDate && ParseIsoDate(text, length, &julian))
            return QVariant(QDate::fromJulianDay(julian));
        return QVariant(QString::fromUtf8(text, length));
    }
    }
}

// Grave accents, not double quotes: SQLite reads a double-quoted name that names no column
// as a text literal, so a column gone from the table would be written or read back as its
// own name instead of failing.
QString QuoteName(const QString& name)
{
    QString quoted = name;
    // Grave accents inside the name are doubled, so the quoted result can only name this one
    // identifier.
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

}   // namespace sqlitesupport
