/*
 * Prepares, keeps and runs SQLite statements. Statement owns one prepared statement;
 * StatementCache keeps a query's statements for one handle and clears them when another handle is
 * used; KeptStatements lists the caches of a connection, finalises them together and notes result
 * codes that show a failed read. Errors become EDatabaseError carrying ErrorText's message.
 */
#include "SqliteStatements.h"

#include "DatabaseMessages.h"
#include "platform/Exceptions.h"

#include <QByteArray>
#include <algorithm>
#include <sqlite3.h>

namespace sqlitesupport {

// Whether a text holds nothing but blanks, semicolons and comments.
static bool OnlyBlanksAndComments(const char* p, const char* end)
{
    while (p < end) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == ';') {
            ++p;
        } else if (*p == '-' && end - p >= 2 && p[1] == '-') {
            // A "--" comment runs to the newline, which the next pass skips as a blank; without a
            // newline it runs to the end.
            p = std::find(p, end, '\n');
        } else if (*p == '/' && end - p >= 2 && p[1] == '*') {
            const char close[] = "*/";
            const char* found = std::search(p + 2, end, close, close + 2);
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
        // For blanks or comments alone, SQLite returns OK with no statement and moves tail past
        // them, so the loop goes on with the rest.
        const int rc = sqlite3_prepare_v3(db, text, int(end - text), flags, &stmt_, &tail);
        if (rc != SQLITE_OK) {
            const QString message = ErrorText(db);
            if (kept_)
                kept_->Note(rc);
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw EDatabaseError(message);
        }
        // A tail that did not advance would repeat the same call forever; stmt_ then stays null.
        if (!tail || tail == text)
            break;
    }
    // "SELECT 1; -- end" passes and "SELECT 1; SELECT 2" raises; the statement is finalised here
    // because the destructor does not run when a constructor throws.
    if (stmt_ && tail && !OnlyBlanksAndComments(tail, end)) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw EDatabaseError(MoreThanOneStatementMessage(subject));
    }
}

Statement::~Statement()
{
    if (!stmt_)
        return;
    // Finalising returns the error of the statement's last run, so a failed read is noted here
    // too.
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
    Clear();
    Leave();
}

void StatementCache::Join(KeptStatements& kept)
{
    if (kept_ == &kept)
        return;
    // Statements prepared under the old list are finalised before the cache leaves it.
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
    if (db != db_)
        Clear();
    db_ = db;
}

sqlite3_stmt* StatementCache::Reading(sqlite3* db)
{
    Use(db);
    return reading_ ? reading_->Get() : nullptr;
}

sqlite3_stmt* StatementCache::KeepReading(sqlite3* db, std::unique_ptr<Statement> statement)
{
    Use(db);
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
    db_ = nullptr;
}

sqlite3_stmt* StatementCache::Add(const std::string& key, const QString& sql)
{
    // Few texts are in use at a time; past that many, the oldest makes room.
    constexpr std::size_t kMostKept = 16;
    auto statement = std::make_unique<Statement>(db_, sql, QString(), SQLITE_PREPARE_PERSISTENT, kept_);
    // The statement is prepared before anything is evicted, so a failed prepare drops nothing;
    // with 16 kept, adding a 17th finalises the first one added.
    if (writing_.size() >= kMostKept)
        writing_.erase(writing_.begin());
    writing_.push_back(Entry{key, std::move(statement)});
    return writing_.back().statement->Get();
}

KeptStatements::~KeptStatements()
{
    FinaliseAll();
    // Leave erases the cache from caches_, so the loop keeps taking the last entry until none is
    // left.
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
    ResetOnExit reset(open, statements_.Kept());
    RunStatement(db_, open);
}

void Savepoint::Release()
{
    sqlite3_stmt* release = statements_.Get(db_, "RELEASE", [] { return QStringLiteral("RELEASE riga"); });
    ResetOnExit reset(release, statements_.Kept());
    RunStatement(db_, release);
    // open_ is cleared only after the release succeeds, so a failed commit leaves the rollback to
    // the destructor.
    open_ = false;
}

Savepoint::~Savepoint()
{
    // Rare (a refused or failed change): prepared on the spot, so that nothing can be
    // left to make room for it.
    if (open_)
        sqlite3_exec(db_, "ROLLBACK TO riga; RELEASE riga", nullptr, nullptr, nullptr);
}

ResetOnExit::~ResetOnExit()
{
    // The reset returns the last step's error again, so Note sees it even when the code that
    // stepped the statement raised first.
    const int rc = sqlite3_reset(stmt_);
    if (kept_)
        kept_->Note(rc);
    sqlite3_clear_bindings(stmt_);
}

QString ErrorText(sqlite3* db)
{
    // A null file name is passed on as an empty path, which DatabaseMessage treats as unknown.
    const char* file = sqlite3_db_filename(db, "main");
    return DatabaseMessage(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                           file ? QString::fromUtf8(file) : QString());
}

void RaiseError(sqlite3* db)
{
    throw EDatabaseError(ErrorText(db));
}

}   // namespace sqlitesupport
