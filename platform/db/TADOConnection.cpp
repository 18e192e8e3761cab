#include "TADOConnection.h"

#include "DatabaseMessages.h"
#include "SqliteFile.h"
#include "SqliteStatements.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

TADOConnection::TADOConnection(QObject* owner) : QObject(owner) {}

TADOConnection::~TADOConnection()
{
    SetConnected(false);
}

QString TADOConnection::DataSourceName() const
{
    for (const QString& part : ConnectionString.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
            && value.endsWith(value.front()))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

void TADOConnection::SetConnected(bool value)
{
    if (!value) {
        CloseHandle();
        return;
    }
    if (db_)
        return;

    const bool retry = openFailed_;
    openFailed_ = true;   // until the opening below succeeds
    const QString name = DataSourceName();
    if (name.isEmpty())
        throw EDatabaseError(sqlitesupport::NoFileNamedMessage());
    const QFileInfo info(name);
    if (!info.exists())
        throw EDatabaseError(sqlitesupport::FileNotFoundMessage(name));
    if (!info.isFile() || info.size() == 0)
        throw EDatabaseError(sqlitesupport::NotADatabaseMessage(name));

    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    int rc = sqlitesupport::OpenFile(path.constData(), &db);
    if (rc != SQLITE_OK) {
        const QString message = db ? sqlitesupport::ErrorText(db) : sqlitesupport::CannotOpenMessage(name);
        sqlite3_close_v2(db);
        throw EDatabaseError(message);
    }
    // Reading the schema proves that the file is a database and can be read; a file
    // locked by another program is waited for once, not again at every later try.
    waitLimit_ = retry ? 0 : BusyTimeout;
    sqlite3_busy_handler(db, &TADOConnection::BusyHandler, this);
    rc = sqlite3_exec(db, sqlitesupport::kOpeningStatements, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = sqlite3_extended_errcode(db) & 0xff;
        const QString message = sqlitesupport::ErrorText(db);
        sqlite3_close_v2(db);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            throw EDatabaseError(sqlitesupport::FileLockedMessage(name));
        throw EDatabaseError(message);
    }
    waitLimit_ = -1;   // BusyTimeout from now on
    db_ = db;
    openFailed_ = false;
    kept_.ForgetReadingFailure();
    // The path as the program named it: a symbolic link pointed at another file later is
    // seen as another file there. stat() opens nothing.
    openedPath_ = path;
    struct stat opened {};
    stat(path.constData(), &opened);
    opened_ = {.device = opened.st_dev, .inode = opened.st_ino};
}

// Closes the handle, its kept statements finalised first so that it closes now.
void TADOConnection::CloseHandle()
{
    if (!db_)
        return;
    kept_.FinaliseAll();
    // A statement prepared outside the kept ones keeps the handle alive until it is finalised.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Waits in short sleeps until the lock is gone or the limit has passed, and says
// so at every sleep.
int TADOConnection::BusyHandler(void* connection, int count)
{
    auto* self = static_cast<TADOConnection*>(connection);
    const int limit = self->waitLimit_ >= 0 ? self->waitLimit_ : self->BusyTimeout;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (count == 0)
        self->waitStarted_ = now;
    const qint64 waited = now - self->waitStarted_;
    if (waited >= limit)
        return 0;
    if (self->OnLockWait)
        self->OnLockWait(self);
    sqlite3_sleep(int(std::min<qint64>(10, limit - waited)));
    return 1;
}

sqlite3* TADOConnection::Handle()
{
    if (db_)
        FollowTheFile();
    if (!db_)
        SetConnected(true);
    return db_;
}

// The handle keeps the file it opened, even when another program has deleted it or put
// another file at its path: it would go on reading a file that is gone, and with a
// write-ahead log take writes into a log that no database will read. A file gone from its
// path is an error of every statement until one is there again; another file at the path
// (put back, or put in place of the old one) is opened instead, with the same settings.
//
// The path is looked at once in each pass of the event loop, that is once for each thing
// the user does: a file may change between the look and the write whenever the look is
// made, and a stat() at every statement cost a tenth of a query's reopening.
void TADOConnection::FollowTheFile()
{
    if (stranded_)
        throw EDatabaseError(sqlitesupport::FileReplacedMessage(QFile::decodeName(openedPath_)));
    if (checked_ && !kept_.ReadingFailed())
        return;
    if (QCoreApplication::instance()) {
        checked_ = true;
        QMetaObject::invokeMethod(
            this, [this] { checked_ = false; }, Qt::QueuedConnection);
    }
    struct stat info {};
    if (stat(openedPath_.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EDatabaseError(sqlitesupport::FileGoneMessage(QFile::decodeName(openedPath_)));
        return;
    }
    if (info.st_dev != opened_.device || info.st_ino != opened_.inode)
        OpenAgain(true);
    else if (kept_.ReadingFailed())
        OpenAgain(false);   // SQLite's cache may hold what it read of a file cut short
}

// Closes the handle for good and opens the file at the path. SQLite applies a write-ahead
// log found beside a database to that database, whichever file the log belongs to, and a
// handle in WAL mode that closes empties and deletes the log at its path: either would let
// one file's log change another. So the old handle closes only once nothing of it is in use,
// the log it holds written into its own file and emptied first when another file stands at
// the path, and it closes without touching any journal at the path: the new file then finds
// at the path either its own log or an empty one.
void TADOConnection::OpenAgain(bool replaced)
{
    kept_.FinaliseAll();
    auto strand = [this] {
        stranded_ = true;
        throw EDatabaseError(sqlitesupport::FileReplacedMessage(QFile::decodeName(openedPath_)));
    };
    if (replaced) {
        // From now on, also if the handle has to stay open until the program ends.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The old file's own log, into the old file through the handle's descriptors,
        // whatever now stands at the path. Not in WAL mode: nothing done, and log = -1.
        int log = -1;
        int done = -1;
        if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, &log, &done) != SQLITE_OK || log > 0)
            strand();
    }
    if (sqlite3_next_stmt(db_, nullptr)) {
        if (replaced)
            strand();
        sqlite3_db_release_memory(db_);   // the same file: read afresh what can be
        kept_.ForgetReadingFailure();
        return;
    }
    // The same file: its log stays for the new handle, as after the program's end.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_close(db_) != SQLITE_OK)
        strand();
    db_ = nullptr;
    SetConnected(true);
}
