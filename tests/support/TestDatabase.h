#pragma once
// A database of its own for one test: a temporary folder holding DATA2.MDB,
// made the working directory for the test's lifetime.

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class TADOConnection;

class TestDatabase {
public:
    // DATA2.MDB made from resources/schema.sql.
    TestDatabase();
    // DATA2.MDB made from the given SQL script (several statements).
    explicit TestDatabase(const QString& schemaSql);
    ~TestDatabase();   // the old working directory back, the folder removed

    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString Dir() const { return dir_.path(); }
    QString FilePath() const;   // full path of DATA2.MDB

    // Runs SQL outside the program's layer (set-up and checks); raises std::runtime_error.
    void Exec(const QString& sql) const;
    // The first column of the first row, Null when no row.
    QVariant Scalar(const QString& sql) const;
    // The same of another database file.
    static QVariant ScalarOf(const QString& path, const QString& sql);

    // A connection on DATA2.MDB with the program's connection string, opened.
    std::unique_ptr<TADOConnection> Connect() const;

    static QString ConnectionString();

private:
    void Create(const QString& schemaSql);

    QString oldDir_;
    QTemporaryDir dir_;
};
