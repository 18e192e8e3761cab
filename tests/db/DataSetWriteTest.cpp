// The dataset: insert, edit, post, cancel and delete, each written to the database at once.

#include "DataSetQueries.h"
#include "DbFixture.h"

TEST_F(DbTest, InsertAddsAPendingRowBeforeTheCurrentOne)
{
    auto q = Query(kPrede);
    q->Next();
    // Insert puts a blank row into the buffer at the current index: with three rows and row 2
    // current, the buffer grows to four, the new row takes index 1 and the former second row moves
    // to index 2. RecordCount still counts only stored rows, and RecNo is -1 because the pending
    // row has no stored position yet.
    q->Insert();
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(q->RecNo(), -1);
    EXPECT_EQ(q->RecordCount(), 3);   // not stored yet
    EXPECT_EQ(q->BufferRowCount(), 4);
    EXPECT_EQ(q->CurrentRow(), 1);
    EXPECT_FALSE(q->IsEmpty());
    EXPECT_FALSE(q->Modified());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Ds_tipo"))->IsNull());
    EXPECT_EQ(q->BufferValue(0, 4), QVariant(QStringLiteral("Regina")));
    EXPECT_EQ(q->BufferValue(2, 4), QVariant(QStringLiteral("Specchi")));

    // Setting a field sets Modified and writes into the pending buffer row at index 1; column 4 of
    // the buffer is the one Ds_tipo fills, as the BufferValue check below shows.
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Koi"));
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(q->BufferValue(1, 4), QVariant(QStringLiteral("Koi")));

    // Cancel: the row disappears, the row that was current is current again.
    q->Cancel();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->BufferRowCount(), 3);
    // After Cancel the buffer is back to three rows and the row that was second is current again,
    // so RecNo is 2.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Specchi"));
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}

TEST_F(DbTest, APostedInsertGetsItsKeyAndTheDatabaseDefaultsAtOnce)
{
    auto q = Query(kUscite);
    q->Last();
    q->Append();
    // The date text is trimmed and read day first, and the comma is the decimal separator: the
    // stored values are read back below as 2024-06-07 and 18.5.
    q->FieldByName(QStringLiteral("DataDa"))->SetAsString(QStringLiteral(" 7/6/2024 "));
    q->FieldByName(QStringLiteral("Nm_temp"))->SetAsString(QStringLiteral("18,5"));
    q->FieldByName(QStringLiteral("Nm_lago"))->SetValue(3);
    q->Post();

    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->RecNo(), 4);
    const QVariant key = q->FieldByName(QStringLiteral("Id_uscita"))->Value();
    ASSERT_TRUE(key.isValid());
    // The key is never set here; after Post it equals the largest stored Id_uscita, so the dataset
    // holds the key the database gave the new row.
    EXPECT_EQ(key, db.Scalar(QStringLiteral("SELECT max(Id_uscita) FROM TUscita")));
    // Stato is never set, so its value is the table default read back after Post.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Stato"))->AsString(), QStringLiteral("aperta"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa || '|' || Nm_temp || '|' || Nm_lago FROM TUscita "
                                       "WHERE Id_uscita = %1")
                            .arg(key.toLongLong())),
              QVariant(QStringLiteral("2024-06-07|18.5|3")));

    // A row with no value at all is stored with the table's defaults.
    q->Insert();
    q->Post();
    EXPECT_EQ(q->RecordCount(), 5);
    // Insert on row 4 puts the new row before it: once posted it is row 4 and the former last row
    // becomes row 5.
    EXPECT_EQ(q->RecNo(), 4);
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Id_uscita"))->IsNull());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Stato"))->AsString(), QStringLiteral("aperta"));
    EXPECT_EQ(Count(QStringLiteral("TUscita")), 5);
}

TEST_F(DbTest, AnInsertIntoAnEmptyResultIsItsOnlyRow)
{
    // The filter matches no lake, so Append starts from an empty buffer and the new row takes
    // index 0.
    auto q = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago WHERE Id_lago > 100"));
    q->Append();
    EXPECT_EQ(q->CurrentRow(), 0);
    q->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago d'Iseo"));
    q->Post();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->RecNo(), 1);
    // The generated key comes back as a 64-bit integer, hence 4LL. The row stays in the result
    // although it does not match the filter Id_lago > 100.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_lago"))->Value(), QVariant(4LL));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = 4")),
              QVariant(QStringLiteral("Lago d'Iseo")));
}

TEST_F(DbTest, AnEditWritesOnlyTheChangedColumnsOfItsRowByKey)
{
    auto q = Query(kPrede);
    q->Next();
    q->Edit();
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(q->RecNo(), 2);
    // A dot is accepted as the decimal separator on input, while the value reads back with a
    // comma.
    q->FieldByName(QStringLiteral("Peso"))->SetAsString(QStringLiteral("13.75"));
    // Someone else changes another column of the same row meanwhile.
    db.Exec(QStringLiteral("UPDATE TPreda SET Ds_tipo = 'Lineare' WHERE Id_preda = 2"));
    q->Post();

    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->AsString(), QStringLiteral("13,75"));
    // Ds_tipo keeps the other writer's 'Lineare', so the update sets only Peso and leaves
    // unchanged columns alone.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso || ' ' || Ds_tipo FROM TPreda WHERE Id_preda = 2")),
              QVariant(QStringLiteral("13.75 Lineare")));
    // The other rows keep their weights because the update targets only Id_preda 2.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(8.4));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 3")), QVariant(15.25));
}

TEST_F(DbTest, CancelGivesAnEditedRowItsStoredValuesBack)
{
    auto q = Query(kPrede);
    q->Edit();
    // The date is shown zero-padded, day first, as soon as it is set, before any Post.
    q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("1/1/2020"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("01/01/2020"));
    q->Cancel();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    // Cancel puts back the stored date, and the database row was never written.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Data FROM TPreda WHERE Id_preda = 1")),
              QVariant(QStringLiteral("2024-03-05")));
}

TEST_F(DbTest, DeleteRemovesTheCurrentRowFromTheDatabaseAtOnce)
{
    auto q = Query(kPrede);
    q->Next();
    // Deleting row 2 removes it from the table at once, and the next row, Cuoio, moves up to
    // become row 2.
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Cuoio"));
    EXPECT_EQ(Count(QStringLiteral("TPreda WHERE Id_preda = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 2);

    // The last row: the row before it becomes current.
    q->Delete();
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Regina"));

    // An edit pending on the row is dropped with it; an insert pending is only cancelled.
    q->Edit();
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Amur"));
    q->Insert();   // posts the edit first
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")),
              QVariant(QStringLiteral("Amur")));
    // Here the dataset is in insert state, so Delete only cancels the pending row: the table keeps
    // its one row.
    q->Delete();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 1);
    // Deleting the only row leaves an empty dataset with RecNo -1.
    q->Delete();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_EQ(q->RecNo(), -1);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 0);
}

TEST_F(DbTest, CloseDropsPendingChanges)
{
    auto q = Query(kPrede);
    q->Edit();
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Koi"));
    // Close drops the pending edit without writing it, so reopening shows the stored Regina.
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Regina"));
    q->Insert();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    // A pending insert is dropped by Close as well, so the table still has three rows.
    q->Close();
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")),
              QVariant(QStringLiteral("Regina")));
}
