/*
 * Each dataset test gets a database built from kDbSchema: DbTest creates a TestDatabase from it,
 * connects to it, and hands out TADOQuery objects on that connection through Query. Count and
 * db.Scalar read the database directly, so a test can compare what the dataset shows with what was
 * stored. DatabaseErrorOf turns an expected EDatabaseError into its message, and PrintTo makes
 * gtest print QString values as quoted text.
 */
#pragma once
// Small tables shared by the dataset tests: lakes, outings and catches with the
// kinds of column the program uses, a rule of each kind and a trigger.

#include "platform/Exceptions.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The seed rows get ids 1 to 3 in each table, so the next lake is Id_lago 4. Outing 3 holds a date
// that is not ISO text. Peso has two rules: the BEFORE INSERT trigger aborts values over 100 with
// its own message, and the CHECK refuses values of 0 or below.
inline const char* kDbSchema = R"SQL(
CREATE TABLE TLago (
    Id_lago INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_desc VARCHAR(50) NOT NULL UNIQUE
);
CREATE TABLE TUscita (
    Id_uscita INTEGER PRIMARY KEY AUTOINCREMENT,
    DataDa DATE,
    Nm_lago INTEGER REFERENCES TLago(Id_lago),
    Nm_temp REAL,
    Note MEMO,
    Stato VARCHAR(10) DEFAULT 'aperta'
);
CREATE TABLE TPreda (
    Id_preda INTEGER PRIMARY KEY AUTOINCREMENT,
    Nm_uscita INTEGER NOT NULL REFERENCES TUscita(Id_uscita),
    Data DATE,
    Peso NUMERIC CHECK (Peso IS NULL OR Peso > 0),
    Ds_tipo VARCHAR(20)
);
CREATE TRIGGER TPreda_PesoPlausibile BEFORE INSERT ON TPreda
WHEN NEW.Peso > 100
BEGIN
    SELECT RAISE(ABORT, 'Il peso indicato non è plausibile per una carpa');
END;
CREATE TABLE TSessCarpisti (
    Id_uscita INTEGER NOT NULL,
    Id_Pescatore INTEGER NOT NULL,
    PRIMARY KEY (Id_uscita, Id_Pescatore)
);
INSERT INTO TLago (Ds_desc) VALUES ('Lago Maggiore'), ('Lago di Garda'), ('Lago di Como');
INSERT INTO TUscita (DataDa, Nm_lago, Nm_temp, Note) VALUES
    ('2024-03-05', 1, 12.5, 'prima uscita'),
    ('2024-04-10', 2, 12, NULL),
    ('10 aprile', 2, NULL, 'data scritta a mano');
INSERT INTO TPreda (Nm_uscita, Data, Peso, Ds_tipo) VALUES
    (1, '2024-03-05', 8.4, 'Regina'),
    (1, '2024-03-06', 12, 'Specchi'),
    (2, '2024-04-10', 15.25, 'Cuoio');
INSERT INTO TSessCarpisti VALUES (1, 1);
)SQL";

class DbTest : public ::testing::Test {
protected:
    // db must exist before connection. The member order below guarantees this, because members are
    // initialised in declaration order.
    DbTest() : db(QString::fromUtf8(kDbSchema)), connection(db.Connect()) {}

    // Pass open = false to set parameters before the first opening.
    std::unique_ptr<TADOQuery> Query(const QString& sql, bool open = true)
    {
        auto query = std::make_unique<TADOQuery>();
        query->setObjectName(QStringLiteral("ADOQ_Test"));
        query->SetConnection(connection.get());
        query->SetSQL(sql);
        if (open)
            query->Open();
        return query;
    }

    qlonglong Count(const QString& table) const
    {
        // The argument is pasted into the SQL, so a caller may pass a table followed by a WHERE
        // clause.
        return db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }

    TestDatabase db;
    std::unique_ptr<TADOConnection> connection;
};

// Runs a statement and returns the message of the EDatabaseError it must raise.
template <class F>
QString DatabaseErrorOf(F f)
{
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    // Only EDatabaseError is caught. A call that throws nothing records a non-fatal failure and
    // yields an empty message.
    ADD_FAILURE() << "no EDatabaseError raised";
    return QString();
}
