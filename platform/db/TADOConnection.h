#pragma once
// The program's database connection: an SQLite file named by the Data Source
// of a connection string, relative to the working directory, never created.

#include "SqliteStatements.h"

#include <QObject>
#include <QString>
#include <functional>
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

    // Opens the connection if closed (raises as SetConnected) and returns the handle. Once
    // in each pass of the event loop (at every call in a program without an application
    // object) it first looks at the path it opened, following a symbolic link: while no file is there it raises
    // EDatabaseError saying so; when another file stands there (replaced, deleted and put
    // back, or a link pointed elsewhere), it closes its handle and opens that file. After a
    // statement could not read the file, it opens the file again whatever stands there.
    //
    // No file is ever changed by another file's journal. The old handle is closed for good
    // before the new file is opened: a write-ahead log of the old file still at the path
    // is first written into the old file and emptied, and closing leaves every journal at
    // the path as it is. Where that cannot be done (a statement of the old handle is still
    // in use, or the old file's log cannot be emptied), nothing more is read or written:
    // every call raises EDatabaseError saying that the program must be started again.
    sqlite3* Handle();

    // Called again and again while a statement waits for another program's lock (every few
    // milliseconds): the window layer shows that the program is busy. Called from inside
    // SQLite: it must not raise.
    std::function<void(TADOConnection* sender)> OnLockWait;

    // The statements kept on the handle: each query lists its own here, so that they are
    // finalised before the handle closes.
    sqlitesupport::KeptStatements& Statements() { return kept_; }

private:
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
    };
    static int BusyHandler(void* connection, int count);
    void FollowTheFile();
    void OpenAgain(bool replaced);
    void CloseHandle();

    sqlite3* db_ = nullptr;
    sqlitesupport::KeptStatements kept_;
    bool openFailed_ = false;
    int waitLimit_ = 0;        // milliseconds the current wait may last
    qint64 waitStarted_ = 0;   // milliseconds since the epoch
    QByteArray openedPath_;    // the path opened, made absolute, links not followed
    FileIdentity opened_;      // the file there as stat() saw it at opening
    bool checked_ = false;     // the path was looked at in this pass of the event loop
    bool stranded_ = false;    // the file was replaced and could not be followed safely
};
