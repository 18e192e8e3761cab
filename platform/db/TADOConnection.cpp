#include "TADOConnection.h"

#include "DatabaseMessages.h"
#include "SqliteSupport.h"
#include "platform/Exceptions.h"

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
        if (db_) {
            // A statement still prepared on the handle keeps it alive until it is finalised.
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
        return;
    }
    if (db_)
        return;

    const bool retry = openFailed_;
    openFailed_ = true;   // until the opening below succeeds
    const QString name = DataSourceName();
    if (name.isEmpty())
        throw EDatabaseError(QStringLiteral("La stringa di connessione non indica il file del database"));
    const QFileInfo info(name);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("Impossibile trovare il file di database '%1'").arg(name));
    if (!info.isFile() || info.size() == 0)
        throw EDatabaseError(QStringLiteral("Il file '%1' non è un database valido").arg(name));

    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(name);
    int rc = sqlitesupport::OpenFile(path.constData(), &db);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? sqlitesupport::ErrorText(db) : QStringLiteral("Impossibile aprire il file di database '%1'").arg(name);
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
            throw EDatabaseError(QStringLiteral("Il file di database '%1' è bloccato da un altro programma").arg(name));
        throw EDatabaseError(message);
    }
    waitLimit_ = -1;   // BusyTimeout from now on
    db_ = db;
    openFailed_ = false;
    openedPath_ = QByteArray(sqlite3_db_filename(db_, "main"));
    opened_ = IdentityOf(openedPath_);
}

// The device and inode of the file at path; zeros when there is none. stat() opens nothing.
TADOConnection::FileIdentity TADOConnection::IdentityOf(const QByteArray& path)
{
    struct stat info {};
    if (stat(path.constData(), &info) != 0)
        return {};
    return {.device = info.st_dev, .inode = info.st_ino};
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
    emit self->LockWait();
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
void TADOConnection::FollowTheFile()
{
    struct stat info {};
    if (stat(openedPath_.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EDatabaseError(sqlitesupport::FileGoneMessage(QFile::decodeName(openedPath_)));
        return;
    }
    if (info.st_dev != opened_.device || info.st_ino != opened_.inode)
        SetConnected(false);
}
