/*
 * Wraps the SQLite C API for the rest of the program: it prepares single statements, keeps
 * prepared ones for reuse, opens savepoints, binds values and reads rows into a buffer or as
 * QVariants. A StatementCache is tied to one connection handle and may join a KeptStatements. The
 * KeptStatements can clear every joined cache at once, and through Note it collects the result
 * codes of finalise and reset, so a corrupt or unreadable file is remembered in readingFailed_.
 * Savepoint and ResetOnExit take statements from a cache and rely on leaving scope to reset them
 * or roll back. Failures are thrown as EDatabaseError carrying ErrorText's message.
 */
#include "SqliteSupport.h"

#include "DatabaseMessages.h"

#include "TParameters.h"
#include "TRowBuffer.h"
#include "platform/Exceptions.h"

#include <QDate>
#include <algorithm>
#include <sqlite3.h>

namespace sqlitesupport {

// Whether a text holds nothing but blanks, semicolons and comments.
static bool OnlyBlanksAndComments(const char* p, const char* end)
{
    // Each branch moves p forward, so the scan stops either at end or at the first character that
    // starts real SQL. Example: " ; -- note\n" gives true, while "; x" gives false at x.
    while (p < end) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == ';') {
            ++p;
        } else if (*p == '-' && end - p >= 2 && p[1] == '-') {
            // A line comment runs up to the newline, which the blank branch then consumes; with no
            // newline, find returns end and the rest counts as comment.
            p = std::find(p, end, '\n');
        } else if (*p == '/' && end - p >= 2 && p[1] == '*') {
            const char close[] = "*/";
            const char* found = std::search(p + 2, end, close, close + 2);
            // An unterminated block comment swallows the rest of the text.
            p = found == end ? end : found + 2;
        } else {
            return false;
        }
    }
    return true;
}

Statement::Statement(sqlite3* db, const QString& sql, const QString& subject, unsigned flags, KeptStatements* kept)
    : db_(db), kept_(kept)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* end = utf8.constData() + utf8.size();
    const char* tail = utf8.constData();
    // Empty statements before the first one (a leading ";") are passed over.
    while (!stmt_ && tail < end) {
        const char* text = tail;
        const int rc = sqlite3_prepare_v3(db, text, int(end - text), flags, &stmt_, &tail);
        if (rc != SQLITE_OK) {
            // The message is read before finalising, so it still describes the failed prepare.
            const QString message = ErrorText(db);
            if (kept_)
                kept_->Note(rc);
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw EDatabaseError(message);
        }
        // A tail that did not move would repeat the same prepare forever.
        if (!tail || tail == text)
            break;
    }
    // Anything but blanks, semicolons and comments after the first statement is refused, and the
    // prepared statement is finalised before the throw.
    if (stmt_ && tail && !OnlyBlanksAndComments(tail, end)) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        // With a subject, the subject and a trailing space fill %1; without one, %1 takes nothing.
        const QString owner = subject.isEmpty() ? QString() : subject + QLatin1Char(' ');
        throw EDatabaseError(
            QStringLiteral("Il testo SQL %1contiene più di un'istruzione: ne è ammessa una sola").arg(owner));
    }
}

Statement::~Statement()
{
    if (!stmt_)
        return;
    // Finalise returns the code of the statement's last failure, so that code is passed to Note
    // like any other.
    const int rc = sqlite3_finalize(stmt_);
    if (kept_)
        kept_->Note(rc);
}

void Statement::Run()
{
    if (stmt_)
        RunStatement(db_, stmt_);
}

void RunStatement(sqlite3* db, sqlite3_stmt* stmt)
{
    // Result rows are stepped over. Any code other than SQLITE_ROW or SQLITE_DONE throws, and
    // resetting the statement is left to the caller.
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            RaiseError(db);
    }
}

StatementCache::~StatementCache()
{
    // Leave follows Clear, so the owner's list never keeps a pointer to a destroyed cache.
    Clear();
    Leave();
}

void StatementCache::Join(KeptStatements& kept)
{
    // Joining the same owner again keeps the statements. Moving to another owner drops them,
    // because their Note calls would still go to the old one.
    if (kept_ == &kept)
        return;
    Clear();
    Leave();
    kept_ = &kept;
    kept.caches_.push_back(this);
}

void StatementCache::Leave()
{
    if (!kept_)
        return;
    std::erase(kept_->caches_, this);
    kept_ = nullptr;
}

void StatementCache::Use(sqlite3* db)
{
    // Statements belong to the connection that prepared them, so a different handle drops all of
    // them before any is handed out.
    if (db != db_)
        Clear();
    db_ = db;
}

sqlite3_stmt* StatementCache::Reading(sqlite3* db)
{
    Use(db);
    // Null when no reading statement is kept, or when a change of connection has just dropped it.
    return reading_ ? reading_->Get() : nullptr;
}

sqlite3_stmt* StatementCache::KeepReading(sqlite3* db, std::unique_ptr<Statement> statement)
{
    Use(db);
    // The cache takes ownership; any previous reading statement is finalised as it is replaced.
    reading_ = std::move(statement);
    return reading_->Get();
}

void StatementCache::DropWriting()
{
    writing_.clear();
}

void StatementCache::Clear()
{
    writing_.clear();
    reading_.reset();
    // db_ is forgotten too, so the next Use with any handle starts afresh.
    db_ = nullptr;
}

sqlite3_stmt* StatementCache::Add(const std::string& key, const QString& sql)
{
    // Few texts are in use at a time; past that many, the oldest makes room.
    constexpr std::size_t kMostKept = 16;
    // The statement is prepared before anything is evicted, so a failing prepare throws and leaves
    // the cache unchanged.
    auto statement = std::make_unique<Statement>(db_, sql, QString(), SQLITE_PREPARE_PERSISTENT, kept_);
    // The front entry is the oldest, and erasing it finalises its statement, so a pointer handed
    // out for it earlier must no longer be in use. Example: the 17th key evicts the 1st.
    if (writing_.size() >= kMostKept)
        writing_.erase(writing_.begin());
    writing_.push_back(Entry{key, std::move(statement)});
    return writing_.back().statement->Get();
}

KeptStatements::~KeptStatements()
{
    FinaliseAll();
    // Leave erases from caches_ the cache it is called on, so each pass shrinks the list and the
    // loop ends.
    while (!caches_.empty())
        caches_.back()->Leave();
}

void KeptStatements::FinaliseAll()
{
    for (StatementCache* cache : caches_)
        cache->Clear();
}

void KeptStatements::Note(int resultCode)
{
    // Extended codes keep the primary code in the low eight bits, so SQLITE_IOERR_READ, for one,
    // lands on SQLITE_IOERR.
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR: readingFailed_ = true; break;
    default: break;
    }
}

Savepoint::Savepoint(sqlite3* db, StatementCache& statements) : db_(db), statements_(statements)
{
    sqlite3_stmt* open = statements_.Get(db_, "SAVEPOINT", [] { return QStringLiteral("SAVEPOINT riga"); });
    // Resets the statement even when the step throws, so the cached SAVEPOINT is left clean either
    // way.
    ResetOnExit reset(open, statements_.Kept());
    RunStatement(db_, open);
}

void Savepoint::Release()
{
    sqlite3_stmt* release = statements_.Get(db_, "RELEASE", [] { return QStringLiteral("RELEASE riga"); });
    ResetOnExit reset(release, statements_.Kept());
    RunStatement(db_, release);
    // open_ is cleared only after RELEASE succeeds; if RELEASE throws, the destructor still rolls
    // back.
    open_ = false;
}

// The result of the rollback is ignored, because a destructor must not throw and this one may run
// while an exception is unwinding.
Savepoint::~Savepoint()
{
    // Rare (a refused or failed change): prepared on the spot, so that nothing can be
    // left to make room for it.
    if (open_)
        sqlite3_exec(db_, "ROLLBACK TO riga; RELEASE riga", nullptr, nullptr, nullptr);
}

ResetOnExit::~ResetOnExit()
{
    // sqlite3_reset returns the code of the last step, so a failure during use is noted here as
    // well.
    const int rc = sqlite3_reset(stmt_);
    if (kept_)
        kept_->Note(rc);
    // Clearing the bindings means a later use of the cached statement cannot pick up a value left
    // from this one.
    sqlite3_clear_bindings(stmt_);
}

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const int typeId = value.typeId();
    if (IsIntegerType(typeId) || typeId == QMetaType::Bool) {
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    }
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt, index, value.toDouble()); return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate date = value.toDate();
        int year = 0;
        int month = 0;
        int day = 0;
        date.getDate(&year, &month, &day);
        if (date.isValid() && year >= 0 && year <= 9999) {
            // "YYYY-MM-DD" written by hand: every stored row with a date comes through here.
            char text[10];
            // Writing each digit separately keeps leading zeros: year 987, 5 March gives
            // "0987-03-05".
            const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10};
            for (int i = 0; i < 4; ++i)
                text[i] = char('0' + digits[i]);
            text[4] = '-';
            text[5] = char('0' + month / 10);
            text[6] = char('0' + month % 10);
            text[7] = '-';
            text[8] = char('0' + day / 10);
            text[9] = char('0' + day % 10);
            sqlite3_bind_text(stmt, index, text, 10, SQLITE_TRANSIENT);
            return;
        }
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
    // Positions are 1-based in SQLite. Parameters beyond the statement's count are ignored.
    for (int i = 0; i < count; ++i)
        BindValue(stmt, i + 1, i < params.Count() ? params.Items(i).Value : QVariant());
}

TFieldType TypeFromDeclaration(const char* declared, int* size)
{
    *size = 0;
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
    // Order matters here. The memo names are tested before TEXT, so LONGTEXT becomes ftMemo. DATE
    // and TIME are tested before INT, so a name holding both is a date. The substring tests also
    // catch names such as POINT through INT.
    if (base == u"MEMO" || base == u"LONGTEXT" || base == u"CLOB" || base == u"NOTE" || base == u"MEDIUMTEXT")
        return TFieldType::ftMemo;
    if (base.contains(u"DATE") || base.contains(u"TIME"))
        return TFieldType::ftDate;
    if (base.contains(u"INT") || base == u"LONG" || base == u"COUNTER" || base == u"AUTOINCREMENT" || base == u"BIT"
        || base == u"BOOLEAN" || base == u"BYTE" || base == u"YESNO")
        return TFieldType::ftInteger;
    if (base.contains(u"REAL") || base.contains(u"FLOA") || base.contains(u"DOUB") || base == u"NUMERIC"
        || base == u"DECIMAL" || base == u"CURRENCY" || base == u"MONEY" || base == u"SINGLE" || base == u"NUMBER")
        return TFieldType::ftFloat;
    // Only strings take a width: VARCHAR(50) gives 50 and CHAR(10,2) gives 10.
    if (base.contains(u"CHAR") || base.contains(u"TEXT") || base == u"STRING") {
        *size = width();
        return TFieldType::ftString;
    }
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
    if (length > 10 && text[10] != ' ' && text[10] != 'T')
        return false;
    const int year = Digits(text, 4);
    const int month = Digits(text + 5, 2);
    const int day = Digits(text + 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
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
        // type is shared across all rows, so the first non-null value fixes an unknown column's
        // type for the rows that follow.
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftInteger;
        const sqlite3_int64 v = sqlite3_value_int64(value);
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
        if (type == TFieldType::ftDate && ParseIsoDate(text, length, &julian))
            return TRowBuffer::Cell::Day(julian);
        return rows.Text(text, std::size_t(length));
    }
    }
}

int ReadRows(sqlite3_stmt* stmt, int rc, std::vector<TFieldType>& types, TRowBuffer& rows)
{
    const int columns = int(types.size());
    // rc is the code of the caller's first step; SQLITE_DONE and error codes both end the loop and
    // are returned, not raised.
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

int OpenFile(const char* path, sqlite3** db)
{
    const int rc = sqlite3_open_v2(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A handle may come back even when opening fails; closing it is left to the caller, and
    // extended codes are switched on for it too.
    if (*db)
        sqlite3_extended_result_codes(*db, 1);
    return rc;
}

QString ErrorText(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    return DatabaseMessage(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                           file ? QString::fromUtf8(file) : QString());
}

void RaiseError(sqlite3* db)
{
    throw EDatabaseError(ErrorText(db));
}

// Grave accents, not double quotes: SQLite reads a double-quoted name that names no column
// as a text literal, so a column gone from the table would be written or read back as its
// own name instead of failing.
QString QuoteName(const QString& name)
{
    // Grave accents inside the name are doubled: a`b becomes `a``b`.
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

}   // namespace sqlitesupport
