#include "TReadAhead.h"

#include "MappedReads.h"
#include "SqliteSupport.h"
#include "TParameters.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace sqlitesupport;

namespace {

// The file's first 100 bytes. SQLite counts every committed change there, in a file that
// keeps a rollback journal (bytes 18 and 19 are 1); in write-ahead-log mode (2) a commit
// goes to the log and leaves them alone.
QByteArray Header(const QString& file)
{
    QFile database(file);
    return database.open(QIODevice::ReadOnly) ? database.read(100) : QByteArray();
}

bool TellsChanges(const QByteArray& header)
{
    return header.size() == 100 && header.startsWith("SQLite format 3") && header[18] == 1 && header[19] == 1;
}

// A reading connection of the read-ahead's own, closed when it goes.
class ReadOnlyConnection {
public:
    explicit ReadOnlyConnection(const QString& file)
    {
        // Never creates the file; never waits for another program's lock.
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        mappedreads::MapFile(db_);
    }
    ~ReadOnlyConnection() { sqlite3_close_v2(db_); }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

    sqlite3* Get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

TReadAhead::TReadAhead(const QString& file, const QString& sql)
    : file_(file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath()), sql_([&sql] {
          std::vector<QString> names;
          const QString parsed = TParameters::ParseSql(sql, &names);
          return names.empty() ? parsed : QString();
      }())
{
    if (!file_.isEmpty() && !sql_.trimmed().isEmpty())
        reader_ = std::jthread([this] { Read(); });
}

TReadAhead::~TReadAhead()
{
    Wait();
}

void TReadAhead::Wait()
{
    if (reader_.joinable())
        reader_.join();
}

void TReadAhead::Read()
{
    const std::uint64_t failures = mappedreads::Failures();
    try {
        const ReadOnlyConnection connection(file_);
        sqlite3* db = connection.Get();
        if (!db)
            return;
        const Statement statement(db, sql_);
        sqlite3_stmt* stmt = statement.Get();
        const int columns = stmt ? sqlite3_column_count(stmt) : 0;
        if (columns == 0)
            return;
        for (int c = 0; c < columns; ++c) {
            int size = 0;
            declared_.push_back(TypeFromDeclaration(sqlite3_column_decltype(stmt, c), &size));
        }
        types_ = declared_;
        int rc = sqlite3_step(stmt);
        // The statement has begun: the file stays as it is until the last row is read.
        header_ = Header(file_);
        rows_.Reset(columns);
        rc = ReadRows(stmt, rc, types_, rows_);
        sqlite3_reset(stmt);
        // A page that could not be read through the mapping may have left rows that are not
        // the file's: the query reads again and meets the failure itself.
        read_ = rc == SQLITE_DONE && TellsChanges(header_) && mappedreads::Failures() == failures;
    } catch (...) {
        read_ = false;
    }
    if (!read_)
        rows_.Release();
}

bool TReadAhead::Take(const QString& file, const QString& sql, std::vector<TFieldType>& types, TRowBuffer& rows)
{
    if (offered_ || sql != sql_ || sql_.isEmpty() || QFileInfo(file).absoluteFilePath() != file_)
        return false;
    Wait();
    offered_ = true;
    taken_ = read_ && types == declared_ && Header(file_) == header_;
    if (taken_) {
        types = types_;
        rows.Swap(rows_);
    }
    rows_.Release();
    return taken_;
}
