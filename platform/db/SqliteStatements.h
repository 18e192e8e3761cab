#pragma once
// SQLite statements as the connection, the queries and the commands use them: a prepared
// statement, the statements a query keeps, the statements kept on one connection, savepoints,
// and the Italian message of a failure.

#include <QString>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlitesupport {

class KeptStatements;

// A prepared statement, finalised when it goes. Preparing raises EDatabaseError, also for a
// text holding more than one statement (blanks, semicolons and comments may follow the one);
// subject names the text's owner in that message ("della query 'ADOQ_Sessioni'"); flags are
// those of sqlite3_prepare_v3 (SQLITE_PREPARE_PERSISTENT for a statement kept long); kept,
// when given, hears when the statement could not read the file.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QString& subject = QString(), unsigned flags = 0,
              KeptStatements* kept = nullptr);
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
    KeptStatements* kept_;
};

// The prepared statements of a query, kept for repeated use on one connection: the reading
// statement of its text and its writing statements, each of those under a key that names its
// text. Every call names the handle, and one rule holds for all of them: asked with another
// handle, the cache first finalises everything it keeps, so that no statement of a handle that
// was closed or replaced is ever used. The cache is listed in the KeptStatements of the
// connection it serves (Join), which finalises it before the connection closes its handle:
// a handle is closed only once no statement of it is kept, so its address is not reused while
// a cache still names it.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Lists the cache in the statements kept on a connection (and out of any other list,
    // after finalising what it kept there).
    void Join(KeptStatements& kept);
    KeptStatements* Kept() const { return kept_; }

    // The reading statement kept for db; nullptr when there is none (or only one of another
    // connection, which is dropped then with everything else).
    sqlite3_stmt* Reading(sqlite3* db);
    // Keeps a statement prepared on db as the reading statement and returns it.
    sqlite3_stmt* KeepReading(sqlite3* db, std::unique_ptr<Statement> statement);

    // The writing statement kept under key, prepared from makeSql() when missing; it comes
    // reset and without bindings. Preparing raises EDatabaseError. Making room for it may
    // finalise the oldest writing statement: use each one before asking for the next.
    template <typename MakeSql>
    sqlite3_stmt* Get(sqlite3* db, const std::string& key, MakeSql makeSql)
    {
        Use(db);
        for (const Entry& entry : writing_) {
            if (entry.key == key)
                return entry.statement->Get();
        }
        return Add(key, makeSql());
    }

    void DropWriting();   // finalises the writing statements (made for fields that changed)
    void Clear();         // finalises every kept statement

private:
    struct Entry {
        std::string key;
        std::unique_ptr<Statement> statement;
    };
    friend class KeptStatements;
    void Use(sqlite3* db);   // the one rule: the statements of another connection go
    sqlite3_stmt* Add(const std::string& key, const QString& sql);
    void Leave();

    KeptStatements* kept_ = nullptr;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> reading_;
    std::vector<Entry> writing_;
};

// The statements kept on one connection's handle, and what they met. The connection
// finalises every one of them before it closes its handle, so that the handle closes at once
// and not when the last query lets go of it; and a statement that could not read the file
// (cut short, damaged, or a failing disk) is noted, so that the connection opens the file
// again before the next statement: SQLite's cache may still hold what it read then, and a
// whole copy written over the file in place can carry the same change counter.
class KeptStatements {
public:
    KeptStatements() = default;
    ~KeptStatements();   // the caches still listed are finalised and leave the list
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    void FinaliseAll();
    // The result code of a statement that ended (stepped, reset, finalised or prepared).
    void Note(int resultCode);
    bool ReadingFailed() const { return readingFailed_; }
    void ForgetReadingFailure() { readingFailed_ = false; }

private:
    friend class StatementCache;
    std::vector<StatementCache*> caches_;
    bool readingFailed_ = false;
};

// A savepoint around statements of one change that must take effect together or not at
// all: opened when made, kept by Release(), rolled back when it goes unreleased. Outside a
// transaction, as the program always is, releasing it commits.
class Savepoint {
public:
    Savepoint(sqlite3* db, StatementCache& statements);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void Release();   // raises EDatabaseError when the commit fails; then it is rolled back

private:
    sqlite3* db_;
    StatementCache& statements_;
    bool open_ = true;
};

// Resets a kept statement and clears its bindings when it goes, so that it holds no
// lock and no value after use, whatever way its use ends; kept, when given, hears what the
// statement met.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt, KeptStatements* kept = nullptr) : stmt_(stmt), kept_(kept) {}
    ~ResetOnExit();
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
    KeptStatements* kept_;
};

// Runs a statement to its end (rows, if any, are skipped); raises on failure.
void RunStatement(sqlite3* db, sqlite3_stmt* stmt);

// The message of the last error on the connection, in Italian (DatabaseMessage).
QString ErrorText(sqlite3* db);
// Raises that message.
[[noreturn]] void RaiseError(sqlite3* db);

}   // namespace sqlitesupport
