// The reader of stored dates ("YYYY-MM-DD", a time after it ignored) over any bytes.
// Checks: it accepts exactly the texts that have that shape and name a real day (the
// calendar as QDate knows it); the day it gives is the one written; and that day, bound as
// a statement value and read back as a date column, comes back as the same text and day.

#include "FuzzCheck.h"
#include "platform/db/SqliteStatements.h"
#include "platform/db/SqliteValues.h"

#include <QDate>
#include <QRegularExpression>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

// The day that text names when it has the shape of a stored date; an invalid QDate otherwise.
QDate ExpectedDate(const char* text, int length)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]|\\z)"));
    const QRegularExpressionMatch match = shape.match(QString::fromLatin1(text, length));
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

// "SELECT ?" on a database in memory, kept for the whole run.
sqlite3_stmt* EchoStatement()
{
    struct Echo {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        Echo()
        {
            if (sqlite3_open(":memory:", &db) != SQLITE_OK
                || sqlite3_prepare_v2(db, "SELECT ?", -1, &stmt, nullptr) != SQLITE_OK)
                Fail("an in-memory database opens", QString::fromUtf8(sqlite3_errmsg(db)));
        }
    };
    static const Echo echo;
    return echo.stmt;
}

void CheckStoredAndReadBack(const QDate& date, const QByteArray& written)
{
    sqlite3_stmt* stmt = EchoStatement();
    sqlitesupport::ResetOnExit reset(stmt);
    sqlitesupport::BindValue(stmt, 1, QVariant(date));
    if (sqlite3_step(stmt) != SQLITE_ROW)
        Fail("the echo statement gives a row", date.toString(Qt::ISODate));
    const QByteArray stored(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    if (stored != written)
        Fail("a date is stored as the text it was read from", QString::fromLatin1(stored + " / " + written));
    const QVariant back = sqlitesupport::ColumnValue(stmt, 0, TFieldType::ftDate);
    if (back != QVariant(date))
        Fail("a stored date reads back as the same day", back.toString());
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's length, so that reading past it is caught.
    const int length = int(size);
    const std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), data, size);

    std::int64_t julianDay = 0;
    const bool read = sqlitesupport::ParseIsoDate(text.get(), length, &julianDay);
    const QDate expected = ExpectedDate(text.get(), length);
    if (read != expected.isValid())
        Fail(read ? "only a real day is read" : "every real day is read",
             QString::fromLatin1(text.get(), std::min(length, 40)));
    if (!read)
        return 0;
    const QDate date = QDate::fromJulianDay(julianDay);
    if (date != expected)
        Fail("the day read is the day written", date.toString(Qt::ISODate));
    CheckStoredAndReadBack(date, QByteArray(text.get(), 10));
    return 0;
}
