// The writes of an open query reuse their prepared statements: these tests check that
// a kept statement never writes the wrong columns, never holds a lock after its use and
// survives what happens to the database and the connection between two writes.

#include "DbFixture.h"
#include "tests/support/ExpectedTexts.h"

#include <sqlite3.h>

namespace {

const QString kLaghi = QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago");
const QString kPrede = QStringLiteral("SELECT Id_preda, Nm_uscita, Data, Peso, Ds_tipo FROM TPreda ORDER BY Id_preda");

// Every catch as "id:outing:date:weight:kind", "-" for Null, in key order.
const QString kPredeRows = QStringLiteral(
    "SELECT group_concat(r, ' ') FROM (SELECT Id_preda || ':' || Nm_uscita || ':' || ifnull(Data, '-') || ':'"
    " || ifnull(Peso, '-') || ':' || ifnull(Ds_tipo, '-') AS r FROM TPreda ORDER BY Id_preda)");

class WriteStatementsTest : public DbTest {
protected:
    QString Lake(int id) const
    {
        return db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = %1").arg(id)).toString();
    }
    QString Catches() const { return db.Scalar(kPredeRows).toString(); }

    // Another connection writes at once (no waiting for a lock): nothing of ours is left
    // reading or writing.
    void ExpectOthersCanWrite()
    {
        EXPECT_TRUE(sqlite3_get_autocommit(connection->Handle()));
        EXPECT_NO_THROW(db.Exec(QStringLiteral("UPDATE TUscita SET Note = 'altrove' WHERE Id_uscita = 3")));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Note FROM TUscita WHERE Id_uscita = 3")),
                  QVariant(QStringLiteral("altrove")));
        db.Exec(QStringLiteral("UPDATE TUscita SET Note = 'data scritta a mano' WHERE Id_uscita = 3"));
    }
};

}   // namespace

TEST_F(WriteStatementsTest, ARefusedPostLeavesItsStatementReadyForTheNextPostOfTheSameColumns)
{
    auto lakes = Query(kLaghi);

    // Insert of Ds_desc: refused by the unique rule, then stored with a new name.
    lakes->Append();
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago di Garda"));
    EXPECT_TRUE(
        DatabaseErrorOf([&] { lakes->Post(); }).startsWith(QStringLiteral("Operazione rifiutata dal database")));
    ExpectOthersCanWrite();
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago d'Iseo"));
    lakes->Post();
    EXPECT_EQ(lakes->FieldByName(QStringLiteral("Id_lago"))->AsInteger(), 4);
    EXPECT_EQ(Lake(4), QStringLiteral("Lago d'Iseo"));

    // Update of Ds_desc: the same, on the first lake.
    lakes->First();
    lakes->Edit();
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago di Como"));
    EXPECT_TRUE(
        DatabaseErrorOf([&] { lakes->Post(); }).startsWith(QStringLiteral("Operazione rifiutata dal database")));
    EXPECT_EQ(lakes->State(), TDataSetState::dsEdit);
    ExpectOthersCanWrite();
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago Maggiore (sponda lombarda)"));
    lakes->Post();
    EXPECT_EQ(Lake(1), QStringLiteral("Lago Maggiore (sponda lombarda)"));
    EXPECT_EQ(Lake(3), QStringLiteral("Lago di Como"));
    EXPECT_EQ(Count(QStringLiteral("TLago")), 4);
    ExpectOthersCanWrite();
}

TEST_F(WriteStatementsTest, InsertsAndUpdatesOfDifferentColumnsInARowWriteEachTheirOwnColumns)
{
    auto q = Query(kPrede);
    // Updates: weight, kind, both, then weight again.
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.5);
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Amur"));
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(7.0);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Koi"));
    q->Post();
    q->Prior();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(11.5);
    q->Post();
    EXPECT_EQ(Catches(), QStringLiteral("1:1:2024-03-05:9.5:Regina 2:1:2024-03-06:11.5:Amur 3:2:2024-04-10:7:Koi"));

    // Inserts: outing and weight, outing, date and kind, then outing and weight again.
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    q->FieldByName(QStringLiteral("Peso"))->SetValue(3.5);
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("01/05/2024"));
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Cuoio"));
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->FieldByName(QStringLiteral("Peso"))->SetValue(4.5);
    q->Post();
    // And an update of the row just stored, by the key it was given.
    q->Edit();
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Lineare"));
    q->Post();

    EXPECT_EQ(Catches(), QStringLiteral("1:1:2024-03-05:9.5:Regina 2:1:2024-03-06:11.5:Amur 3:2:2024-04-10:7:Koi "
                                        "4:1:-:3.5:- 5:2:2024-05-01:-:Cuoio 6:2:-:4.5:Lineare"));
    EXPECT_EQ(q->RecordCount(), 6);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->AsInteger(), 6);
    ExpectOthersCanWrite();
}

TEST_F(WriteStatementsTest, AnotherConnectionWritesRightAfterEachKindOfWrite)
{
    auto q = Query(kPrede);
    ExpectOthersCanWrite();

    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    q->Post();
    ExpectOthersCanWrite();

    q->First();
    q->Edit();
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Koi"));
    q->Post();
    ExpectOthersCanWrite();

    q->Delete();
    ExpectOthersCanWrite();
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}

TEST_F(WriteStatementsTest, ARowDeletedByAnotherConnectionIsNotSavedAndLeavesAtTheCancelOrTheDelete)
{
    auto q = Query(kPrede);
    // The statements for a change of weight and for a delete are prepared and used once.
    q->Last();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(16.0);
    q->Post();
    q->Delete();
    ASSERT_EQ(Count(QStringLiteral("TPreda")), 2);

    db.Exec(QStringLiteral("DELETE FROM TPreda WHERE Id_preda = 1"));
    q->First();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(5.0);
    EXPECT_TRUE(DatabaseErrorOf([&] { q->Post(); }).startsWith(ChangedMeanwhileMessage));
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    ExpectOthersCanWrite();
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->AsInteger(), 2);

    // The other one, deleted by the other connection as well, is deleted here without a complaint.
    db.Exec(QStringLiteral("DELETE FROM TPreda WHERE Id_preda = 2"));
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 0);
    ExpectOthersCanWrite();
}

TEST_F(WriteStatementsTest, TheConnectionClosedWhileTheQueryIsOpenIsReopenedByTheNextPost)
{
    auto q = Query(kPrede);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.0);
    q->Post();

    // Closed and opened again: the statements of the old handle are not used.
    connection->Close();
    connection->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.25);
    q->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(9.25));
    ExpectOthersCanWrite();

    // Closed only: the post opens it.
    connection->Close();
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->FieldByName(QStringLiteral("Peso"))->SetValue(6.0);
    q->Post();
    EXPECT_TRUE(connection->Connected());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->AsInteger(), 4);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 4);
    ExpectOthersCanWrite();
}

TEST_F(WriteStatementsTest, AnIndexCreatedBetweenTwoPostsChangesNothingForTheSecond)
{
    auto q = Query(kPrede);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.0);
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    q->FieldByName(QStringLiteral("Peso"))->SetValue(2.5);
    q->Post();

    db.Exec(QStringLiteral("CREATE INDEX TPreda_Peso ON TPreda (Peso)"));

    q->First();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(10.5);
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->FieldByName(QStringLiteral("Peso"))->SetValue(3.5);
    q->Post();
    EXPECT_EQ(Catches(),
              QStringLiteral("1:1:2024-03-05:10.5:Regina 2:1:2024-03-06:12:Specchi 3:2:2024-04-10:15.25:Cuoio "
                             "4:1:-:2.5:- 5:2:-:3.5:-"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TPreda INDEXED BY TPreda_Peso WHERE Peso > 10")),
              QVariant(3LL));
    ExpectOthersCanWrite();
}
