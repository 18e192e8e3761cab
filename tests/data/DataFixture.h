/*
 * Each test gets a fresh setup in which SetUp points the program folder at an empty temporary
 * folder, builds a database from TestSchema with three stored rows, and opens a connection to it.
 * Tests then write qry.ini into that folder with WriteQryIni and build queries on the connection
 * with MakeQuery. Count reads the table through the database object itself, not through the
 * connection under test. TearDown undoes these steps in reverse order.
 */
#pragma once
// A test's own database (table TProva) in a temporary working folder, a program
// folder of its own for qry.ini, and the recording dialog service.

#include "data/U_QFile.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Three rows, so Count() starts at 3; the NOT NULL on Ds lets a post with an empty name be
// refused, and the third row leaves Data and Peso null.
inline const QString TestSchema =
    QStringLiteral("CREATE TABLE TProva (Id INTEGER PRIMARY KEY AUTOINCREMENT, Ds VARCHAR(50) NOT NULL,"
                   " Data DATE, Peso DOUBLE, Nm_uscita INTEGER);"
                   "INSERT INTO TProva (Ds, Data, Peso, Nm_uscita) VALUES"
                   " ('primo', '2024-03-21', 1.5, 1), ('secondo', '2024-06-21', 2.5, 2), ('terzo', NULL, NULL, 1);");

class DataFixture : public ::testing::Test {
protected:
    // The program folder is set first, so any code that reads qry.ini during the test finds this
    // test's folder and no other.
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        SetProgramDirForTests(programDir.path());
        db = std::make_unique<TestDatabase>(TestSchema);
        connection = db->Connect();
    }
    // The connection is released before the database it was opened on.
    void TearDown() override
    {
        SetProgramDirForTests(QString());
        connection.reset();
        db.reset();
    }

    // Truncate replaces the whole file, so a second call in the same test drops every key the
    // first one wrote.
    void WriteQryIni(const QByteArray& content)
    {
        QFile file(programDir.filePath(QStringLiteral("qry.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // An empty condition counts all rows; Count("Ds = 'secondo'") runs SELECT COUNT(*) FROM TProva
    // WHERE Ds = 'secondo'.
    int Count(const QString& where = QString()) const
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM TProva")
                            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return db->Scalar(sql).toInt();
    }

    // A query on the test database, owned by owner.
    template <class Q = TADOQuery>
    Q* MakeQuery(QObject* owner, const QString& name, const QString& sql = QString())
    {
        // With a null owner the caller owns the query, as the tests' unique_ptr holders do.
        auto* query = new Q(owner);
        query->setObjectName(name);
        query->SetConnection(connection.get());
        // An empty text leaves the query's SQL unset, for tests that set it later.
        if (!sql.isEmpty())
            query->SetSQL(sql);
        return query;
    }

    QTemporaryDir programDir;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TADOConnection> connection;
    RecordingDialogs dialogs;
};
