// A query keeps its prepared statement and its field list between openings while its text
// stays the same. Whatever changes under it between two openings (rows or schema, by this
// program or by another one) the reopened query shows the rows and columns as they are now.

#include "DbFixture.h"

#include "platform/db/TADOCommand.h"
#include "platform/db/TField.h"

#include <QStringList>

namespace {

QStringList FieldNames(const TADOQuery& query)
{
    QStringList names;
    for (int i = 0; i < query.FieldCount(); ++i)
        names << query.Fields(i)->FieldName();
    return names;
}

QStringList Column(TADOQuery& query, const QString& field)
{
    QStringList values;
    query.First();
    for (int i = 0; i < query.RecordCount(); ++i, query.Next())
        values << query.FieldByName(field)->AsString();
    return values;
}

// A table of its own for the schema changes: nothing refers to it.
const char* kLakes = "CREATE TABLE TLaghi (Id_lago INTEGER PRIMARY KEY, Ds_desc VARCHAR(50));"
                     "INSERT INTO TLaghi VALUES (1, 'Lago Maggiore'), (2, 'Lago di Garda'), (3, 'Lago di Como');";

class KeptStatementTest : public DbTest {
protected:
    void Reopen(TADOQuery& query)
    {
        query.Close();
        query.Open();
    }
};

// Another program changes rows between two openings: the reopening reads them as they are.
TEST_F(KeptStatementTest, ReopeningReadsRowsChangedByAnotherProgram)
{
    auto query = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago"));
    ASSERT_EQ(query->RecordCount(), 3);
    db.Exec(QStringLiteral("INSERT INTO TLago (Ds_desc) VALUES ('Lago d''Iseo');"
                           "UPDATE TLago SET Ds_desc = 'Verbano' WHERE Id_lago = 1;"));
    Reopen(*query);
    EXPECT_EQ(Column(*query, QStringLiteral("Ds_desc")),
              (QStringList{"Verbano", "Lago di Garda", "Lago di Como", "Lago d'Iseo"}));
}

// Schema changes between two openings, each made by another program and by this program's
// own connection: the reopened query has the columns of the table as it is now, with the
// right values under the right names, and a post writes to the right columns.
TEST_F(KeptStatementTest, ReopeningAfterSchemaChangeLearnsTheNewColumns)
{
    struct Case {
        const char* name;
        const char* change;
        QStringList fields;
        QStringList descriptions;
    };
    const Case cases[] = {
        {"column added",
         "ALTER TABLE TLaghi ADD COLUMN Profondita INTEGER DEFAULT 7",
         {"Id_lago", "Ds_desc", "Profondita"},
         {"Lago Maggiore", "Lago di Garda", "Lago di Como"}},
        {"columns in another order",
         "CREATE TABLE TNuovo (Ds_desc VARCHAR(50), Id_lago INTEGER PRIMARY KEY);"
         "INSERT INTO TNuovo SELECT Ds_desc || ' (nuovo)', Id_lago FROM TLaghi;"
         "DROP TABLE TLaghi; ALTER TABLE TNuovo RENAME TO TLaghi",
         {"Ds_desc", "Id_lago"},
         {"Lago Maggiore (nuovo)", "Lago di Garda (nuovo)", "Lago di Como (nuovo)"}},
        {"column dropped",
         "ALTER TABLE TLaghi ADD COLUMN Extra TEXT; ALTER TABLE TLaghi DROP COLUMN Ds_desc;"
         "ALTER TABLE TLaghi RENAME COLUMN Extra TO Ds_desc; UPDATE TLaghi SET Ds_desc = 'lago ' || Id_lago",
         {"Id_lago", "Ds_desc"},
         {"lago 1", "lago 2", "lago 3"}},
    };
    for (const bool ownConnection : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ownConnection ? " (this program)" : " (another program)"));
            TestDatabase fresh(QString::fromUtf8(kLakes));
            auto connection = fresh.Connect();
            TADOQuery query;
            query.SetConnection(connection.get());
            query.SetSQL(QStringLiteral("SELECT * FROM TLaghi ORDER BY Id_lago"));
            query.Open();
            ASSERT_EQ(FieldNames(query), (QStringList{"Id_lago", "Ds_desc"}));
            query.Close();
            if (ownConnection) {
                TADOCommand command;
                command.SetConnection(connection.get());
                for (const QString& sql : QString::fromUtf8(c.change).split(QLatin1Char(';'))) {
                    command.SetCommandText(sql);
                    command.Execute();
                }
            } else {
                fresh.Exec(QString::fromUtf8(c.change));
            }
            query.Open();
            EXPECT_EQ(FieldNames(query), c.fields);
            EXPECT_EQ(Column(query, QStringLiteral("Ds_desc")), c.descriptions);

            // The key is found again, and a change goes to the column of that name.
            query.First();
            query.Edit();
            query.FieldByName(QStringLiteral("Ds_desc"))->SetValue(QStringLiteral("Ceresio"));
            query.Post();
            EXPECT_EQ(fresh.Scalar(QStringLiteral("SELECT Ds_desc FROM TLaghi WHERE Id_lago = 1")).toString(),
                      QStringLiteral("Ceresio"));
            EXPECT_TRUE(query.FieldByName(QStringLiteral("Id_lago"))->IsKey);
        }
    }
}

// A column added by another program while the query is open: the open result keeps its
// columns, a post still writes its row, and the next opening shows the new column.
TEST_F(KeptStatementTest, SchemaChangedWhileOpenAppliesAtTheNextOpening)
{
    auto query = Query(QStringLiteral("SELECT * FROM TUscita ORDER BY Id_uscita"));
    const int columns = query->FieldCount();
    db.Exec(QStringLiteral("ALTER TABLE TUscita ADD COLUMN Vento VARCHAR(10) DEFAULT 'nord'"));
    EXPECT_EQ(query->FieldCount(), columns);
    query->First();
    query->Edit();
    query->FieldByName(QStringLiteral("Note"))->SetValue(QStringLiteral("scritta dopo la modifica"));
    query->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Note FROM TUscita WHERE Id_uscita = 1")).toString(),
              QStringLiteral("scritta dopo la modifica"));

    Reopen(*query);
    ASSERT_EQ(query->FieldCount(), columns + 1);
    EXPECT_EQ(query->Fields(columns)->FieldName(), QStringLiteral("Vento"));
    EXPECT_EQ(Column(*query, QStringLiteral("Vento")), (QStringList{"nord", "nord", "nord"}));

    // An insert after the change names the new column in its statement.
    query->Append();
    query->FieldByName(QStringLiteral("DataDa"))->SetValue(QStringLiteral("2024-07-01"));
    query->FieldByName(QStringLiteral("Vento"))->SetValue(QStringLiteral("sud"));
    query->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Vento FROM TUscita WHERE DataDa = '2024-07-01'")).toString(),
              QStringLiteral("sud"));
}

// The table goes under an open program: the next opening fails with the database's error and
// leaves the query closed; once the table is back the query opens on it again.
TEST_F(KeptStatementTest, TableDroppedAndMadeAgain)
{
    db.Exec(QString::fromUtf8(kLakes));
    auto query = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLaghi ORDER BY Id_lago"));
    query->Close();
    db.Exec(QStringLiteral("DROP TABLE TLaghi"));
    EXPECT_THROW(query->Open(), EDatabaseError);
    EXPECT_FALSE(query->Active());
    EXPECT_THROW(query->Open(), EDatabaseError);

    db.Exec(QStringLiteral("CREATE TABLE TLaghi (Id_lago INTEGER PRIMARY KEY, Ds_desc TEXT, Altro TEXT);"
                           "INSERT INTO TLaghi VALUES (9, 'Trasimeno', 'a')"));
    query->Open();
    EXPECT_EQ(FieldNames(*query), (QStringList{"Id_lago", "Ds_desc"}));
    EXPECT_EQ(Column(*query, QStringLiteral("Ds_desc")), QStringList{"Trasimeno"});
}

// A key that stops being one: the table made again without its integer key is read-only to
// the reopened query: nothing can be stored through it.
TEST_F(KeptStatementTest, KeyLearntAgainAfterSchemaChange)
{
    db.Exec(QString::fromUtf8(kLakes));
    auto query = Query(QStringLiteral("SELECT * FROM TLaghi ORDER BY Ds_desc"));
    ASSERT_TRUE(query->FieldByName(QStringLiteral("Id_lago"))->IsKey);
    query->Close();
    db.Exec(QStringLiteral("CREATE TABLE TNuovo (Id_lago INTEGER, Ds_desc TEXT);"
                           "INSERT INTO TNuovo SELECT Id_lago, Ds_desc FROM TLaghi;"
                           "DROP TABLE TLaghi; ALTER TABLE TNuovo RENAME TO TLaghi"));
    query->Open();
    EXPECT_FALSE(query->FieldByName(QStringLiteral("Id_lago"))->IsKey);
    EXPECT_TRUE(query->BaseTable().isEmpty());
    query->Edit();
    query->FieldByName(QStringLiteral("Ds_desc"))->SetValue(QStringLiteral("x"));
    EXPECT_THROW(query->Post(), EDatabaseError);
    query->Cancel();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TLaghi WHERE Ds_desc = 'x'")).toInt(), 0);
}

// Parameters bound anew at each opening of the kept statement, and the connection closed and
// opened again between two openings.
TEST_F(KeptStatementTest, ParametersAndConnectionChangesBetweenOpenings)
{
    auto query =
        Query(QStringLiteral("SELECT Id_preda, Peso FROM TPreda WHERE Nm_uscita = :Id ORDER BY Id_preda"), false);
    const struct {
        QVariant session;
        QStringList weights;
    } cases[] = {{1, {"8,4", "12"}}, {2, {"15,25"}}, {QVariant(), {}}, {1, {"8,4", "12"}}};
    for (const auto& c : cases) {
        query->Close();
        query->Parameters().Items(0).Value = c.session;
        query->Open();
        EXPECT_EQ(query->RecordCount(), c.weights.size());
        if (!c.weights.isEmpty()) {
            EXPECT_EQ(Column(*query, QStringLiteral("Peso")), c.weights);
        }
    }
    query->Close();
    connection->SetConnected(false);
    connection->SetConnected(true);
    query->Open();
    EXPECT_EQ(query->RecordCount(), 2);
}

// A changed text is prepared anew; the same text set again keeps the statement and the
// fields the controls hold.
TEST_F(KeptStatementTest, ChangedTextGivesItsOwnColumns)
{
    auto query = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago"));
    TField* description = query->FieldByName(QStringLiteral("Ds_desc"));
    query->SetSQL(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago"));
    query->Close();
    query->Open();
    EXPECT_EQ(query->FieldByName(QStringLiteral("Ds_desc")), description);
    query->Close();
    query->SetSQL(QStringLiteral("SELECT Ds_desc, Id_lago * 2 AS Doppio FROM TLago ORDER BY Id_lago"));
    query->Open();
    EXPECT_EQ(FieldNames(*query), (QStringList{"Ds_desc", "Doppio"}));
    EXPECT_EQ(Column(*query, QStringLiteral("Doppio")), (QStringList{"2", "4", "6"}));
    EXPECT_EQ(query->FieldByName(QStringLiteral("Ds_desc")), description);
}

}   // namespace
