// A database that another program holds locked: the opening fails after one
// wait, later tries fail at once, and the file opens as soon as it is free.

#include "DbFixture.h"

#include <QElapsedTimer>
#include <sqlite3.h>

namespace {

// Another program's exclusive lock on DATA2.MDB, held while the object lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &db_);
        // A write inside an exclusive transaction keeps every reader out.
        sqlite3_exec(db_, "BEGIN EXCLUSIVE; UPDATE T SET Ds = Ds;", nullptr, nullptr, nullptr);
    }
    ~ExclusiveLock() { Release(); }
    void Release()
    {
        if (!db_)
            return;
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

qint64 MillisecondsToFailOpening(TADOConnection& connection, QString* message)
{
    QElapsedTimer timer;
    timer.start();
    try {
        connection.Open();
    } catch (const EDatabaseError& error) {
        *message = error.Message();
        return timer.elapsed();
    }
    ADD_FAILURE() << "the locked database opened";
    return timer.elapsed();
}

TEST(LockedDatabaseTest, OneWaitThenImmediateFailuresUntilTheLockIsGone)
{
    TestDatabase db(
        QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Ds TEXT); INSERT INTO T (Ds) VALUES ('a');"));
    TADOConnection connection;
    connection.ConnectionString = TestDatabase::ConnectionString();
    connection.BusyTimeout = 1000;
    ExclusiveLock lock(db.FilePath());

    QString message;
    EXPECT_GE(MillisecondsToFailOpening(connection, &message), 900);
    EXPECT_EQ(message, QStringLiteral("Il file di database 'DATA2.MDB' è bloccato da un altro programma"));
    EXPECT_FALSE(connection.Connected());

    // Every query of the start-up tries again: none of them waits.
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_LT(MillisecondsToFailOpening(connection, &message), 500);
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT Id, Ds FROM T"));
    EXPECT_THROW(query.Open(), EDatabaseError);

    lock.Release();
    query.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(query.RecordCount(), 1);
}

}   // namespace
