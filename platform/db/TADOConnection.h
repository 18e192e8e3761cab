#pragma once
// The program's database connection: an SQLite file named by the Data Source
// of a connection string, relative to the working directory, never created.

#include <QObject>
#include <QString>
#include <sys/types.h>

struct sqlite3;

class TADOConnection : public QObject {
    Q_OBJECT
public:
    explicit TADOConnection(QObject* owner = nullptr);
    ~TADOConnection() override;

    QString ConnectionString;   // "Provider=...;Data Source=DATA2.MDB;..."
    QString Provider;
    bool LoginPrompt = false;
    // Milliseconds a statement waits for a lock held by another program; read at
    // every wait, so that a change holds from the next statement on.
    int BusyTimeout = 5000;

    // Opens (true) or closes (false). Opening a missing, locked or non-database
    // file raises EDatabaseError; the connection then stays closed. One read at
    // opening decides: it waits out BusyTimeout for a file that another program
    // has locked, and after a failed opening the next tries do not wait again.
    void SetConnected(bool value);
    bool Connected() const { return db_ != nullptr; }
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // The file named by "Data Source" in ConnectionString.
    QString DataSourceName() const;

    // Opens the connection if closed (raises as SetConnected) and returns the handle. When
    // another file stands at the path than the one opened (the file was replaced, or deleted
    // and put back), the connection first closes and opens the file at the path; while no
    // file is there, raises EDatabaseError saying so.
    sqlite3* Handle();

signals:
    // Repeated while a statement waits for another program's lock (every few
    // milliseconds): the window layer shows that the program is busy.
    void LockWait();

private:
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
    };
    static int BusyHandler(void* connection, int count);
    static FileIdentity IdentityOf(const QByteArray& path);
    void FollowTheFile();

    sqlite3* db_ = nullptr;
    bool openFailed_ = false;
    int waitLimit_ = 0;        // milliseconds the current wait may last
    qint64 waitStarted_ = 0;   // milliseconds since the epoch
    QByteArray openedPath_;    // the full path of the file the handle has open
    FileIdentity opened_;      // that file as stat() saw it at opening
};
