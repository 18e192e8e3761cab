// The dataset: writes the database refuses leave the row pending and the database as it was.

#include "DataSetQueries.h"
#include "DbFixture.h"

#include <sqlite3.h>

struct RefusedCase {
    const char* name;
    const char* column;
    QVariant value;
    const char* message;   // exact text, or the start of it when it ends with "*"
};

// Each RefusedCase below runs this test once, breaking one rule of TPreda or its trigger.
class RefusedInsertTest : public DbTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInsertTest, LeavesTheRowPendingAndTheDatabaseUnchanged)
{
    auto q = Query(kPrede);
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetValue(QStringLiteral("Amur"));
    // This overrides one column with a value the database refuses. An invalid QVariant leaves the
    // column null for the NOT NULL case. The foreign-key case replaces the outing set above with
    // one that does not exist.
    q->FieldByName(QString::fromUtf8(GetParam().column))->SetValue(GetParam().value);

    const QString message = DatabaseErrorOf([&] { q->Post(); });
    QString expected = QString::fromUtf8(GetParam().message);
    // A trailing '*' asks only for a prefix match, as the Check case does.
    if (expected.endsWith(QLatin1Char('*'))) {
        expected.chop(1);
        EXPECT_TRUE(message.startsWith(expected)) << message.toStdString();
    } else {
        EXPECT_EQ(message, expected);
    }
    // After the refusal the row stays in insert state with its typed values. RecordCount and the
    // table still show the 3 seeded catches.
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Amur"));
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
    // Autocommit being on shows that the failed post left no transaction open.
    EXPECT_TRUE(sqlite3_get_autocommit(connection->Handle()));

    // Corrected, the same row is stored.
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    // Resetting both columns corrects every case at once: outing 1 exists, and 5.0 lies above the
    // CHECK's 0 and below the trigger's 100.
    q->FieldByName(QStringLiteral("Peso"))->SetValue(5.0);
    q->Post();
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedInsertTest,
    ::testing::Values(
        RefusedCase{"Check", "Peso", QVariant(-2.0), "Operazione rifiutata dal database: un valore non è ammesso*"},
        RefusedCase{"Trigger", "Peso", QVariant(120.0), "Il peso indicato non è plausibile per una carpa"},
        RefusedCase{"ForeignKey", "Nm_uscita", QVariant(99),
                    "Operazione rifiutata dal database: il valore scelto non esiste o l'elemento è ancora in uso"},
        RefusedCase{"NotNull", "Nm_uscita", QVariant(),
                    "Operazione rifiutata dal database: il campo 'Nm_uscita' è obbligatorio"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Renaming lake 1 to a name already in use breaks the UNIQUE rule on Ds_desc. The database must
// still read Lago Maggiore, while the dataset keeps the typed text in edit state.
TEST_F(DbTest, ARefusedUpdateOrDeleteLeavesRowAndDatabaseAsTheyWere)
{
    auto lakes = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago"));
    lakes->Edit();
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago di Garda"));
    const QString unique = DatabaseErrorOf([&] { lakes->Post(); });
    EXPECT_TRUE(unique.startsWith(QStringLiteral("Operazione rifiutata dal database: esiste già")))
        << unique.toStdString();
    EXPECT_EQ(lakes->State(), TDataSetState::dsEdit);
    EXPECT_EQ(lakes->FieldByName(QStringLiteral("Ds_desc"))->AsString(), QStringLiteral("Lago di Garda"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = 1")),
              QVariant(QStringLiteral("Lago Maggiore")));
    // Cancel returns to lake 1, which outing 1 still refers to, so the Delete below is refused.
    lakes->Cancel();

    // A lake still used by an outing cannot go.
    EXPECT_EQ(
        DatabaseErrorOf([&] { lakes->Delete(); }),
        QStringLiteral("Operazione rifiutata dal database: il valore scelto non esiste o l'elemento è ancora in uso"));
    // A refused delete keeps the row in the dataset and the cursor on it.
    EXPECT_EQ(lakes->RecordCount(), 3);
    EXPECT_EQ(lakes->RecNo(), 1);
    EXPECT_EQ(Count(QStringLiteral("TLago")), 3);
}

TEST_F(DbTest, ARowRemovedMeanwhileCannotBeSaved)
{
    auto q = Query(kPrede);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(4.0);
    // Row 1 is deleted directly, so the post has nothing left to update. The count of 2 shows it
    // was not stored again.
    db.Exec(QStringLiteral("DELETE FROM TPreda WHERE Id_preda = 1"));
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 2);
}

TEST_F(DbTest, AWriteWhoseRowCannotBeReadBackStoresNothing)
{
    // The schema changes under the open query: a column it shows is renamed, so the
    // stored row can no longer be read back as the query shows it.
    auto q = Query(kPrede);
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Amur"));
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN Data TO DataCattura"));
    // Two attempts show that a failed post leaves nothing that alters the next try: the state and
    // counts are the same each time.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_THROW(q->Post(), EDatabaseError) << attempt;
        EXPECT_EQ(q->State(), TDataSetState::dsInsert) << attempt;
        EXPECT_EQ(q->RecordCount(), 3) << attempt;
        EXPECT_EQ(Count(QStringLiteral("TPreda")), 3) << attempt;
    }
    // No transaction is left open by the failed writes.
    EXPECT_TRUE(sqlite3_get_autocommit(connection->Handle()));
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN DataCattura TO Data"));
    q->Post();
    EXPECT_EQ(Count(QStringLiteral("TPreda WHERE Ds_tipo = 'Amur'")), 1);
    // After the successful post the dataset holds the key the database generated, the highest
    // Id_preda.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->Value(),
              db.Scalar(QStringLiteral("SELECT max(Id_preda) FROM TPreda")));

    // The same for a change: the database keeps the old value, the row stays in editing.
    q->First();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.5);
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN Data TO DataCattura"));
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    // Peso still reads 8.4, so the update was undone, yet the dataset keeps 9.5 for the post that
    // follows.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(8.4));
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN DataCattura TO Data"));
    q->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(9.5));
    // The stored ISO date is shown day first, as FormatValue does for ftDate.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("05/03/2024"));
}
