/*
 * Exercises TADOQuery end to end on the DbFixture tables: opening a SELECT builds typed fields and
 * a row buffer, moves keep RecNo, Bof and Eof in step, and Edit, Insert, Append, Post, Cancel and
 * Delete write through the query's base table. Each test gets a query from the fixture's Query
 * helper, drives it, then checks the query's own state and the stored data through db.Scalar,
 * db.Exec and Count, so what the query shows is compared with what was written. The parameterized
 * suites run one body over several SQL texts or refused values, naming each instance after its
 * case. Several tests change the database behind an open query (an update, a delete, a column
 * rename) to show that a post writes only changed columns, keeps the row pending when it fails and
 * leaves no transaction open.
 */
#include "DbFixture.h"

#include <QDate>
#include <sqlite3.h>

namespace {

// The same texts as in DataSetQueries.h, here local to this file.
const QString kUscite = QStringLiteral("SELECT * FROM TUscita ORDER BY Id_uscita");
const QString kPrede = QStringLiteral("SELECT Id_preda, Nm_uscita, Data, Peso, Ds_tipo FROM TPreda ORDER BY Id_preda");

}  // namespace

// ---- Opening ------------------------------------------------------------------------------

TEST_F(DbTest, OpenReadsEveryRowWithFieldsFromTheDeclarations)
{
    // TUscita has three rows; after Open the first row is current, so RecNo is 1 and Bof is
    // already true.
    auto q = Query(kUscite);
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    // BaseTable is the table that Post and Delete write to; here it is the only table in FROM.
    EXPECT_EQ(q->BaseTable(), QStringLiteral("TUscita"));

    ASSERT_EQ(q->FieldCount(), 6);
    // Types follow the column order of SELECT *; Fields(3) is the float Nm_temp, as its origin
    // column below confirms.
    const std::vector<TFieldType> types{TFieldType::ftInteger, TFieldType::ftDate,  TFieldType::ftInteger,
                                        TFieldType::ftFloat,   TFieldType::ftMemo, TFieldType::ftString};
    for (int i = 0; i < q->FieldCount(); ++i)
        EXPECT_EQ(q->Fields(i)->DataType(), types[std::size_t(i)]) << q->Fields(i)->FieldName().toStdString();
    EXPECT_EQ(q->FieldByName(QStringLiteral("Stato"))->Size(), 10);
    // Only the key column is both IsKey and ReadOnly; ordinary base columns such as Fields(1) stay
    // writable.
    EXPECT_TRUE(q->Fields(0)->IsKey);
    EXPECT_TRUE(q->Fields(0)->ReadOnly);
    EXPECT_FALSE(q->Fields(1)->ReadOnly);
    // OriginTable and OriginColumn name the stored column behind a field.
    EXPECT_EQ(q->Fields(3)->OriginTable, QStringLiteral("TUscita"));
    EXPECT_EQ(q->Fields(3)->OriginColumn, QStringLiteral("Nm_temp"));
    // Six fields have indexes 0 to 5; index 6 raises EListError, while FindField on an unknown
    // name returns nullptr.
    EXPECT_THROW(q->Fields(6), EListError);

    // Names ignore letter case.
    EXPECT_EQ(q->FindField(QStringLiteral("id_USCITA")), q->Fields(0));
    // FieldByName differs from FindField only on a miss: it raises a database error naming the
    // field.
    EXPECT_EQ(q->FindField(QStringLiteral("nessuno")), nullptr);
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Nessuno")); }),
              QStringLiteral("Campo 'Nessuno' non trovato"));

    // Dates held as QDate, numbers as double, texts shown as stored.
    EXPECT_EQ(q->FieldByName(QStringLiteral("DataDa"))->Value(), QVariant(QDate(2024, 3, 5)));
    // Dates show day first with two digits, floats with a decimal comma, and integers come back as
    // qlonglong.
    EXPECT_EQ(q->FieldByName(QStringLiteral("DataDa"))->AsString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_temp"))->AsString(), QStringLiteral("12,5"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_lago"))->Value(), QVariant(1LL));
    q->Next();
    // A whole float such as 12 is still a Double and shows without decimals.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_temp"))->Value().typeId(), QMetaType::Double);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_temp"))->AsString(), QStringLiteral("12"));
    // A null Note reads IsNull and shows an empty string rather than raising.
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Note"))->IsNull());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Note"))->AsString(), QString());
    q->Next();
    // A stored date text that is no ISO date stays a text.
    EXPECT_EQ(q->FieldByName(QStringLiteral("DataDa"))->Value(), QVariant(QStringLiteral("10 aprile")));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DataDa"))->AsString(), QStringLiteral("10 aprile"));
}

TEST_F(DbTest, ExpressionsTakeTheirTypeFromTheFirstValueAndAreReadOnly)
{
    // Only Id_uscita maps to a column of TUscita, the first table in FROM; the other columns are
    // expressions or come from the joined TLago, and the rows run DESC.
    auto q = Query(QStringLiteral(
        "SELECT u.Id_uscita, u.Nm_temp * 2 AS Doppio, 'N.' || u.Id_uscita AS Etichetta, "
        "(SELECT MAX(Peso) FROM TPreda p WHERE p.Nm_uscita = u.Id_uscita) AS MaxPeso, l.Ds_desc, "
        "(SELECT NULL) AS Vuoto, u.Id_uscita "
        "FROM TUscita u LEFT JOIN TLago l ON l.Id_lago = u.Nm_lago ORDER BY u.Id_uscita DESC"));
    EXPECT_EQ(q->BaseTable(), QStringLiteral("TUscita"));
    // Nm_temp * 2 gives a float and the concatenation a string.
    EXPECT_EQ(q->Fields(1)->DataType(), TFieldType::ftFloat);
    EXPECT_EQ(q->Fields(2)->DataType(), TFieldType::ftString);
    EXPECT_EQ(q->Fields(3)->DataType(), TFieldType::ftFloat);   // null in the first row, a number later
    EXPECT_EQ(q->Fields(5)->DataType(), TFieldType::ftString);  // never a value
    // The current row is that first row, so the float-typed MaxPeso field still reads null here.
    EXPECT_TRUE(q->Fields(3)->IsNull());
    // A second column of the same name gets a name of its own.
    EXPECT_EQ(q->Fields(6)->FieldName(), QStringLiteral("Id_uscita_1"));
    // Fields 1 to 5 are all read-only, including Ds_desc, a plain column of the joined table.
    for (int i : {1, 2, 3, 4, 5})
        EXPECT_TRUE(q->Fields(i)->ReadOnly) << i;

    // Edit itself succeeds; the refusal comes only when a read-only field is set, and names that
    // field.
    q->Edit();
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("x")); }),
              QStringLiteral("Il campo 'Ds_desc' non può essere modificato"));
}

// One SQL text that Open must reject, with a name used as the instance suffix.
struct OpenErrorCase {
    const char* name;
    const char* sql;
};

// Runs the DbTest fixture once for each OpenErrorCase value.
class OpenErrorTest : public DbTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OpenErrorTest, RaisesAndLeavesTheQueryClosedAndTheDataAlone)
{
    // Built with false and then opened explicitly, so the failure is seen from Open itself.
    auto q = Query(QString::fromUtf8(GetParam().sql), false);
    EXPECT_THROW(q->Open(), EDatabaseError);
    // A failed Open leaves no fields and the closed state, so RecordCount raises as it does after
    // Close.
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->FieldCount(), 0);
    EXPECT_THROW(q->RecordCount(), EDataSetClosed);
    // The DML and DDL texts must not have run: TPreda keeps its three rows and sqlite_master has
    // no table Nuova.
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
    EXPECT_EQ(Count(QStringLiteral("sqlite_master WHERE name = 'Nuova'")), 0);
}

// Each case's name becomes the instance name; gtest needs these unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, OpenErrorTest,
    ::testing::Values(OpenErrorCase{"Empty", ""}, OpenErrorCase{"Blank", "  \r\n "},
                      OpenErrorCase{"OnlyAComment", "-- nulla"}, OpenErrorCase{"MissingText", "0"},
                      OpenErrorCase{"Delete", "DELETE FROM TPreda"},
                      OpenErrorCase{"Update", "UPDATE TPreda SET Peso = 1"},
                      OpenErrorCase{"Create", "CREATE TABLE Nuova (a)"},
                      OpenErrorCase{"Syntax", "SELEC * FROM TPreda"},
                      OpenErrorCase{"NoSuchTable", "SELECT * FROM TNessuna"}),
    [](const ::testing::TestParamInfo<OpenErrorCase>& info) { return std::string(info.param.name); });

TEST_F(DbTest, OpeningWithoutConnectionRaises)
{
    // A query with no connection set: Open raises and the query stays inactive.
    TADOQuery q;
    q.SetSQL(kUscite);
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
}

// ---- Moving -------------------------------------------------------------------------------

TEST_F(DbTest, MovesSetBofEofAndRecNo)
{
    auto q = Query(kPrede);
    // From row 1, two Next calls reach row 3 without Eof; a third leaves RecNo at 3 and only sets
    // Eof.
    q->Next();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Bof());
    q->Next();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_FALSE(q->Eof());
    q->Next();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_TRUE(q->Eof());
    // Prior from the Eof position steps back to row 2 and clears Eof.
    q->Prior();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Eof());
    // MoveBy stops at row 1 rather than going below it.
    q->MoveBy(-5);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Bof());
    q->Last();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_TRUE(q->Eof());
    // SetRecNo is 1-based: 2 selects the second row, Specchi.
    q->SetRecNo(2);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Specchi"));
    q->First();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Regina"));

    // A whole loop to the end visits every row once.
    QStringList seen;
    // Last sets Eof on row 3 but a Next onto row 3 does not, so this loop still reads row 3 before
    // it stops.
    for (q->First(); !q->Eof(); q->Next())
        seen << q->FieldByName(QStringLiteral("ds_tipo"))->AsString();
    EXPECT_EQ(seen, (QStringList{"Regina", "Specchi", "Cuoio"}));
}

TEST_F(DbTest, AnEmptyResultHasNoCurrentRow)
{
    // No row matches, giving an open but empty result.
    auto q = Query(QStringLiteral("SELECT * FROM TPreda WHERE Id_preda < 0"));
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Bof());
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 0);
    // RecNo and CurrentRow both use -1 for no current row.
    EXPECT_EQ(q->RecNo(), -1);
    EXPECT_EQ(q->CurrentRow(), -1);
    // Field reads return an invalid QVariant and an empty string rather than raising.
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Peso"))->Value().isValid());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->AsString(), QString());
    // Moves on an empty result do not raise; only Delete does.
    q->Next();
    q->Last();
    EXPECT_EQ(DatabaseErrorOf([&] { q->Delete(); }),
              QStringLiteral("Impossibile eseguire questa operazione su un dataset vuoto"));
}

// ---- Closed datasets ----------------------------------------------------------------------

TEST_F(DbTest, AClosedDatasetRaisesTheClosedDatasetError)
{
    auto q = Query(kPrede);
    TField* peso = q->FieldByName(QStringLiteral("Peso"));
    // Close drops the rows but keeps the field objects, so peso stays usable as a pointer below.
    q->Close();
    EXPECT_EQ(q->State(), TDataSetState::dsInactive);
    // Every count, move and state change on the inactive dataset raises EDataSetClosed.
    EXPECT_THROW(q->RecordCount(), EDataSetClosed);
    EXPECT_THROW(q->RecNo(), EDataSetClosed);
    EXPECT_THROW(q->Insert(), EDataSetClosed);
    EXPECT_THROW(q->Append(), EDataSetClosed);
    EXPECT_THROW(q->Edit(), EDataSetClosed);
    EXPECT_THROW(q->Delete(), EDataSetClosed);
    EXPECT_THROW(q->Next(), EDataSetClosed);
    EXPECT_THROW(q->First(), EDataSetClosed);
    EXPECT_THROW(peso->Value(), EDataSetClosed);
    EXPECT_THROW(peso->AsString(), EDataSetClosed);
    // By-name lookups find no fields while the dataset is closed.
    EXPECT_EQ(q->FindField(QStringLiteral("Peso")), nullptr);
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso")); }),
              QStringLiteral("Campo 'Peso' non trovato"));
    EXPECT_TRUE(q->IsEmpty());
    q->Cancel();   // nothing pending: nothing happens
    // Post raises even though nothing is pending, unlike Cancel.
    EXPECT_THROW(q->Post(), EDatabaseError);
    // The closed-dataset error carries this exact message text.
    try {
        q->RecordCount();
    } catch (const EDataSetClosed& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossibile eseguire questa operazione su un dataset chiuso"));
    }
}

TEST_F(DbTest, AKeptFieldStaysTheFieldOfItsNameThroughReopenings)
{
    auto q = Query(kPrede);
    TField* peso = q->FieldByName(QStringLiteral("Peso"));
    TField* data = q->FieldByName(QStringLiteral("Data"));
    // Reopening the same text reuses the field objects instead of making new ones.
    for (int round = 0; round < 3; ++round) {
        q->Close();
        q->Open();
    }
    ASSERT_EQ(q->FieldByName(QStringLiteral("Peso")), peso);
    EXPECT_EQ(peso->AsString(), QStringLiteral("8,4"));

    // Another text: the column moves, and a column it lacks is closed while the query is open.
    const QString other = QStringLiteral("SELECT Id_preda, Ds_tipo, Peso FROM TPreda ORDER BY Id_preda DESC");
    q->SetSQL(other);
    q->Open();
    // Peso keeps its object but takes its new position, index 2, and the first row of the DESC
    // order, Id_preda 3.
    ASSERT_EQ(q->FieldByName(QStringLiteral("Peso")), peso);
    EXPECT_EQ(peso->Index(), 2);
    EXPECT_EQ(peso->AsString(), QStringLiteral("15,25"));
    // Edit on the current row works, yet Data, which has no column in this text, stays unusable.
    q->Edit();
    EXPECT_THROW(data->Value(), EDataSetClosed);
    EXPECT_THROW(data->AsString(), EDataSetClosed);
    EXPECT_THROW(data->SetValue(QDate(2024, 1, 1)), EDataSetClosed);
    EXPECT_THROW(data->SetAsString(QStringLiteral("01/01/2024")), EDataSetClosed);
    // The refused sets on Data leave the row unmodified.
    EXPECT_FALSE(q->Modified());
    q->Cancel();

    // Texts taking turns reuse the same fields: no field is made again, none left dangling.
    for (int round = 0; round < 50; ++round) {
        // Round 49 is odd, so the loop ends on the other text before kPrede brings Data's column
        // back.
        q->SetSQL(round % 2 == 0 ? kPrede : other);
        q->Open();
    }
    q->SetSQL(kPrede);
    q->Open();
    // Data is the same object as before all the switches and reads row 1's date again.
    ASSERT_EQ(q->FieldByName(QStringLiteral("Data")), data);
    EXPECT_EQ(data->AsString(), QStringLiteral("05/03/2024"));

    // The same name with another type: the field follows the new column.
    q->SetSQL(QStringLiteral("SELECT Id_preda, Ds_tipo AS Peso FROM TPreda ORDER BY Id_preda"));
    // Peso is now the alias of the text column Ds_tipo, so the field changes type with the column.
    q->Open();
    ASSERT_EQ(q->FieldByName(QStringLiteral("Peso")), peso);
    EXPECT_EQ(peso->DataType(), TFieldType::ftString);
    EXPECT_EQ(peso->AsString(), QStringLiteral("Regina"));
}

TEST_F(DbTest, ValuesChangeOnlyWhileEditingOrInserting)
{
    auto q = Query(kPrede);
    // Setting a value in dsBrowse raises instead of starting an edit.
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso"))->SetValue(3.0); }),
              QStringLiteral("Il dataset non è in modifica"));
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso"))->SetAsString(QStringLiteral("3")); }),
              QStringLiteral("Il dataset non è in modifica"));
    // Post with nothing being edited raises and changes neither the state nor Modified.
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(q->Modified());
}

// ---- Insert, edit, post, cancel, delete ---------------------------------------------------

TEST_F(DbTest, InsertAddsAPendingRowBeforeTheCurrentOne)
{
    auto q = Query(kPrede);
    // Row 2 is current (CurrentRow 1) when Insert runs.
    q->Next();
    q->Insert();
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    // While inserting, RecNo is -1 and RecordCount counts stored rows only; the buffer holds 4
    // rows, the new one at index 1 before the old current row.
    EXPECT_EQ(q->RecNo(), -1);
    EXPECT_EQ(q->RecordCount(), 3);          // not stored yet
    EXPECT_EQ(q->BufferRowCount(), 4);
    EXPECT_EQ(q->CurrentRow(), 1);
    EXPECT_FALSE(q->IsEmpty());
    EXPECT_FALSE(q->Modified());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Ds_tipo"))->IsNull());
    // BufferValue(row, column) reads column 4, Ds_tipo: row 0 is still Regina and Specchi has
    // moved down to row 2.
    EXPECT_EQ(q->BufferValue(0, 4), QVariant(QStringLiteral("Regina")));
    EXPECT_EQ(q->BufferValue(2, 4), QVariant(QStringLiteral("Specchi")));

    // Values go straight into the pending buffer row, and the first set turns Modified true.
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Koi"));
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(q->BufferValue(1, 4), QVariant(QStringLiteral("Koi")));

    // Cancel: the row disappears, the row that was current is current again.
    q->Cancel();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    // The buffer is back to 3 rows and nothing reached the database.
    EXPECT_EQ(q->BufferRowCount(), 3);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Specchi"));
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}

TEST_F(DbTest, APostedInsertGetsItsKeyAndTheDatabaseDefaultsAtOnce)
{
    auto q = Query(kUscite);
    // Last then Append puts the new row after row 3.
    q->Last();
    q->Append();
    // SetAsString trims the text and reads it day first, so ' 7/6/2024 ' is 7 June 2024; '18,5'
    // takes a decimal comma.
    q->FieldByName(QStringLiteral("DataDa"))->SetAsString(QStringLiteral(" 7/6/2024 "));
    q->FieldByName(QStringLiteral("Nm_temp"))->SetAsString(QStringLiteral("18,5"));
    q->FieldByName(QStringLiteral("Nm_lago"))->SetValue(3);
    // Post stores the row and reads it back, so the key and the column defaults show at once.
    q->Post();

    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->RecNo(), 4);
    const QVariant key = q->FieldByName(QStringLiteral("Id_uscita"))->Value();
    ASSERT_TRUE(key.isValid());
    // The key equals the largest Id_uscita, which is the row just stored.
    EXPECT_EQ(key, db.Scalar(QStringLiteral("SELECT max(Id_uscita) FROM TUscita")));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Stato"))->AsString(), QStringLiteral("aperta"));
    // Stored as an ISO date, a dot decimal and the integer: '2024-06-07|18.5|3'.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa || '|' || Nm_temp || '|' || Nm_lago FROM TUscita "
                                       "WHERE Id_uscita = %1").arg(key.toLongLong())),
              QVariant(QStringLiteral("2024-06-07|18.5|3")));

    // A row with no value at all is stored with the table's defaults.
    q->Insert();
    // Insert opened an empty row before row 4; after this Post it is RecNo 4 and the row appended
    // earlier moves to 5.
    q->Post();
    EXPECT_EQ(q->RecordCount(), 5);
    EXPECT_EQ(q->RecNo(), 4);
    // The key and Stato's 'aperta' come from the database although no field was set.
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Id_uscita"))->IsNull());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Stato"))->AsString(), QStringLiteral("aperta"));
    EXPECT_EQ(Count(QStringLiteral("TUscita")), 5);
}

TEST_F(DbTest, AnInsertIntoAnEmptyResultIsItsOnlyRow)
{
    auto q = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago WHERE Id_lago > 100"));
    // Append on an empty result makes the new row buffer row 0.
    q->Append();
    EXPECT_EQ(q->CurrentRow(), 0);
    q->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago d'Iseo"));
    q->Post();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->RecNo(), 1);
    // TLago holds lakes 1 to 3, so the database gives the new lake key 4, read back by Post.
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
    // A dot decimal is accepted as well; after Post it shows as '13,75'.
    q->FieldByName(QStringLiteral("Peso"))->SetAsString(QStringLiteral("13.75"));
    // Someone else changes another column of the same row meanwhile.
    db.Exec(QStringLiteral("UPDATE TPreda SET Ds_tipo = 'Lineare' WHERE Id_preda = 2"));
    // Only the changed Peso is written, keyed by Id_preda 2, so the outside change to Ds_tipo
    // survives the Post.
    q->Post();

    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->AsString(), QStringLiteral("13,75"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso || ' ' || Ds_tipo FROM TPreda WHERE Id_preda = 2")),
              QVariant(QStringLiteral("13.75 Lineare")));
    // Rows 1 and 3 keep their weights: the write touched only the current row.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(8.4));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 3")), QVariant(15.25));
}

TEST_F(DbTest, CancelGivesAnEditedRowItsStoredValuesBack)
{
    auto q = Query(kPrede);
    q->Edit();
    // '1/1/2020' becomes a date and shows padded as '01/01/2020'.
    q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("1/1/2020"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("01/01/2020"));
    // Cancel restores the values read from the database, which never saw the edit.
    q->Cancel();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Data FROM TPreda WHERE Id_preda = 1")),
              QVariant(QStringLiteral("2024-03-05")));
}

TEST_F(DbTest, DeleteRemovesTheCurrentRowFromTheDatabaseAtOnce)
{
    auto q = Query(kPrede);
    q->Next();
    // Deleting row 2 writes at once; the next row, Cuoio, moves up and is RecNo 2.
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Cuoio"));
    EXPECT_EQ(Count(QStringLiteral("TPreda WHERE Id_preda = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 2);

    // The last row: the row before it becomes current.
    q->Delete();
    // Cuoio was the last row, so Regina becomes current.
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Regina"));

    // An edit pending on the row is dropped with it; an insert pending is only cancelled.
    q->Edit();
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetAsString(QStringLiteral("Amur"));
    q->Insert();   // posts the edit first
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")), QVariant(QStringLiteral("Amur")));
    // Delete during an insert only cancels the pending row: the state goes back to browse and the
    // stored Regina row remains.
    q->Delete();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 1);
    // Deleting the only row leaves an empty result with RecNo -1.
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
    // Close discards the pending edit without writing it; reopening shows Regina again.
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Regina"));
    q->Insert();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    // A modified pending insert is discarded too, not posted.
    q->Close();
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")), QVariant(QStringLiteral("Regina")));
}

// ---- Post before move ---------------------------------------------------------------------

TEST_F(DbTest, EveryMovePostsAModifiedRowFirst)
{
    // A named move held as a plain function pointer, which the captureless lambdas below convert
    // to.
    struct Move {
        const char* name;
        void (*run)(TADOQuery&);
    };
    const Move moves[] = {
        {"Next", [](TADOQuery& q) { q.Next(); }},     {"Prior", [](TADOQuery& q) { q.Prior(); }},
        {"First", [](TADOQuery& q) { q.First(); }},   {"Last", [](TADOQuery& q) { q.Last(); }},
        {"MoveBy", [](TADOQuery& q) { q.MoveBy(1); }}, {"SetRecNo", [](TADOQuery& q) { q.SetRecNo(3); }},
        {"Insert", [](TADOQuery& q) { q.Insert(); }}, {"Append", [](TADOQuery& q) { q.Append(); }},
    };
    auto q = Query(kPrede);
    // Each round sets a new weight, 21 up to 28, so each check proves the post made by its own
    // move.
    int weight = 20;
    for (const Move& move : moves) {
        // Each round starts from browse on row 2, so SetRecNo(3) is a real move away from the
        // edited row.
        q->SetRecNo(2);
        q->Edit();
        q->FieldByName(QStringLiteral("Peso"))->SetValue(double(++weight));
        move.run(*q);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 2")), QVariant(double(weight)))
            << move.name;
        q->Cancel();   // an insert opened by the move
        EXPECT_EQ(q->State(), TDataSetState::dsBrowse) << move.name;
    }
    // Insert and Append opened empty rows that Cancel dropped, so no row was added.
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}

TEST_F(DbTest, AMoveDropsAnUnchangedEditAndAnUntouchedInsert)
{
    auto q = Query(kPrede);
    // An Edit with no field set leaves Modified false.
    q->Edit();
    db.Exec(QStringLiteral("UPDATE TPreda SET Ds_tipo = 'Koi' WHERE Id_preda = 1"));
    q->Next();   // nothing changed: nothing written over the other change
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")), QVariant(QStringLiteral("Koi")));

    // The empty insert sits at buffer row 1, before the current row 2.
    q->Insert();
    EXPECT_EQ(q->CurrentRow(), 1);
    q->Next();   // the empty row goes; the move starts from the row that was current
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);

    // A modified insert is posted by the move.
    q->Append();
    // One set makes the appended row modified, so First posts it before moving.
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->First();
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 4);
}

TEST_F(DbTest, AFailingPostBeforeAMoveStopsTheMove)
{
    auto q = Query(kPrede);
    q->Edit();
    // The table refuses a negative Peso, as the Check case of RefusedInsertTest shows with -2.
    q->FieldByName(QStringLiteral("Peso"))->SetValue(-1.0);
    EXPECT_THROW(q->Next(), EDatabaseError);
    // The move is abandoned: the row stays in dsEdit on row 1 with the refused value, ready to be
    // corrected.
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(q->CurrentRow(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->Value(), QVariant(-1.0));
}

// ---- Read-only results --------------------------------------------------------------------

struct ReadOnlyCase {
    // A SELECT whose result gets no BaseTable, with a name for the instance.
    const char* name;
    const char* sql;
};

class ReadOnlyTest : public DbTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyTest, PostAndDeleteRaiseAndTheDatabaseStaysAsItWas)
{
    // Every case returns rows, so Delete has a current row to refuse.
    auto q = Query(QString::fromUtf8(GetParam().sql));
    ASSERT_GT(q->RecordCount(), 0);
    EXPECT_EQ(q->BaseTable(), QString());
    // Rows of both tables the cases read, summed into one check that nothing was written.
    const qlonglong before = Count(QStringLiteral("TPreda")) + Count(QStringLiteral("TSessCarpisti"));

    const int rows = q->RecordCount();
    // Delete is refused and RecordCount keeps the row.
    EXPECT_EQ(DatabaseErrorOf([&] { q->Delete(); }), QStringLiteral("La query non è aggiornabile"));
    EXPECT_EQ(q->RecordCount(), rows);

    // Append is allowed; only Post checks whether the query can be written, and a refusal leaves
    // the row pending in dsInsert.
    q->Append();
    EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), QStringLiteral("La query non è aggiornabile"));
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->Cancel();
    EXPECT_EQ(Count(QStringLiteral("TPreda")) + Count(QStringLiteral("TSessCarpisti")), before);
}

// Cases: no key column, a grouped count, constants without a table, and the two id columns of
// TSessCarpisti.
INSTANTIATE_TEST_SUITE_P(
    Results, ReadOnlyTest,
    ::testing::Values(ReadOnlyCase{"WithoutKey", "SELECT Nm_uscita, Peso FROM TPreda"},
                      ReadOnlyCase{"Aggregate", "SELECT Nm_uscita, count(*) AS N FROM TPreda GROUP BY Nm_uscita"},
                      ReadOnlyCase{"Expressions", "SELECT 1 AS Uno, 'due' AS Due"},
                      ReadOnlyCase{"CompositeKey", "SELECT Id_uscita, Id_Pescatore FROM TSessCarpisti"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

TEST_F(DbTest, AnEditOfAResultWithoutKeyFailsAtPost)
{
    auto q = Query(QStringLiteral("SELECT Nm_uscita, Peso FROM TPreda ORDER BY Peso"));
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(1.0);   // a base column: allowed until the post
    // The result has no key field, so Post raises the not-updatable error and stays in dsEdit.
    EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), QStringLiteral("La query non è aggiornabile"));
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    // min(Peso) still being 8.4 shows no TPreda row was changed.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT min(Peso) FROM TPreda")), QVariant(8.4));
}

TEST_F(DbTest, AJoinWritesItsFirstTableOnly)
{
    auto q = Query(QStringLiteral("SELECT p.Id_preda, p.Peso, u.DataDa, u.Id_uscita FROM TPreda p "
                                  "JOIN TUscita u ON u.Id_uscita = p.Nm_uscita ORDER BY p.Id_preda"));
    // TPreda, the first table of FROM, is the base table; TUscita's columns are read-only and its
    // Id_uscita is no key here.
    EXPECT_EQ(q->BaseTable(), QStringLiteral("TPreda"));
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Peso"))->ReadOnly);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("DataDa"))->ReadOnly);
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Id_uscita"))->IsKey);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.5);
    // Post writes Peso to TPreda row 1 and reads the row back, joined DataDa included.
    q->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(9.5));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DataDa"))->AsString(), QStringLiteral("05/03/2024"));
}

// ---- Failing writes -----------------------------------------------------------------------

struct RefusedCase {
    // One refused value: column and value are set before Post, message is the expected error text.
    const char* name;
    const char* column;
    QVariant value;
    const char* message;   // exact text, or the start of it when it ends with "*"
};

class RefusedInsertTest : public DbTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInsertTest, LeavesTheRowPendingAndTheDatabaseUnchanged)
{
    auto q = Query(kPrede);
    q->Append();
    // A valid row first; the case then overwrites one column with its refused value.
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    q->FieldByName(QStringLiteral("Ds_tipo"))->SetValue(QStringLiteral("Amur"));
    q->FieldByName(QString::fromUtf8(GetParam().column))->SetValue(GetParam().value);

    const QString message = DatabaseErrorOf([&] { q->Post(); });
    QString expected = QString::fromUtf8(GetParam().message);
    // A trailing '*' means only the text before it is compared.
    if (expected.endsWith(QLatin1Char('*'))) {
        expected.chop(1);
        EXPECT_TRUE(message.startsWith(expected)) << message.toStdString();
    } else {
        EXPECT_EQ(message, expected);
    }
    // After the refusal the row is still pending and modified, with every value it was given.
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Amur"));
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
    // Autocommit being on shows the failed Post left no transaction open.
    EXPECT_TRUE(sqlite3_get_autocommit(connection->Handle()));

    // Corrected, the same row is stored.
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    // Both Nm_uscita and Peso are reset, since the case may have spoiled either.
    q->FieldByName(QStringLiteral("Peso"))->SetValue(5.0);
    q->Post();
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 4);
}

// Check and Trigger refuse Peso values, ForeignKey uses outing 99, and NotNull sets Nm_uscita to a
// null QVariant.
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

TEST_F(DbTest, ARefusedUpdateOrDeleteLeavesRowAndDatabaseAsTheyWere)
{
    auto lakes = Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago"));
    lakes->Edit();
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago di Garda"));
    // Only the start of the refusal message is compared.
    const QString unique = DatabaseErrorOf([&] { lakes->Post(); });
    EXPECT_TRUE(unique.startsWith(QStringLiteral("Operazione rifiutata dal database: esiste già"))) << unique.toStdString();
    // The refused edit stays in dsEdit with its new text, while the database keeps 'Lago
    // Maggiore'.
    EXPECT_EQ(lakes->State(), TDataSetState::dsEdit);
    EXPECT_EQ(lakes->FieldByName(QStringLiteral("Ds_desc"))->AsString(), QStringLiteral("Lago di Garda"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = 1")),
              QVariant(QStringLiteral("Lago Maggiore")));
    lakes->Cancel();

    // A lake still used by an outing cannot go.
    EXPECT_EQ(DatabaseErrorOf([&] { lakes->Delete(); }),
              QStringLiteral("Operazione rifiutata dal database: il valore scelto non esiste o l'elemento è ancora in uso"));
    // The refused Delete keeps the row in the result and on row 1.
    EXPECT_EQ(lakes->RecordCount(), 3);
    EXPECT_EQ(lakes->RecNo(), 1);
    EXPECT_EQ(Count(QStringLiteral("TLago")), 3);
}

TEST_F(DbTest, ARowRemovedMeanwhileCannotBeSaved)
{
    auto q = Query(kPrede);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(4.0);
    // Row 1 disappears behind the open query; Post then raises, stays in dsEdit and does not
    // recreate the row.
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
    // A failed Post can be retried and fails the same way, each time keeping the row pending and
    // leaving three stored rows.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_THROW(q->Post(), EDatabaseError) << attempt;
        EXPECT_EQ(q->State(), TDataSetState::dsInsert) << attempt;
        EXPECT_EQ(q->RecordCount(), 3) << attempt;
        EXPECT_EQ(Count(QStringLiteral("TPreda")), 3) << attempt;
    }
    // Autocommit shows no transaction was left open by the failed attempts.
    EXPECT_TRUE(sqlite3_get_autocommit(connection->Handle()));
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN DataCattura TO Data"));
    // With the column name restored, the same pending row posts and gets the largest Id_preda.
    q->Post();
    EXPECT_EQ(Count(QStringLiteral("TPreda WHERE Ds_tipo = 'Amur'")), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->Value(), db.Scalar(QStringLiteral("SELECT max(Id_preda) FROM TPreda")));

    // The same for a change: the database keeps the old value, the row stays in editing.
    q->First();
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.5);
    // The column is renamed again before this Post, which raises while the database keeps Peso
    // 8.4.
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN Data TO DataCattura"));
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(8.4));
    db.Exec(QStringLiteral("ALTER TABLE TPreda RENAME COLUMN DataCattura TO Data"));
    q->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(9.5));
    // After the successful Post the row is read back, so Data still shows its stored date.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("05/03/2024"));
}

// ---- Conversion errors --------------------------------------------------------------------

TEST_F(DbTest, ADateTextThatNamesNoDayIsAConversionErrorAndTheRowStaysPending)
{
    auto q = Query(kPrede);
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    try {
        // 31 February names no day, so SetAsString raises EConvertError, not a database error.
        q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("31/02/2024"));
        FAIL() << "no EConvertError";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2024' non è una data valida"));
    }
    // The failed set changes nothing: the row is still inserting, Nm_uscita keeps 1 and Data stays
    // null.
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_uscita"))->Value(), QVariant(1LL));
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Data"))->IsNull());

    // A number text is a database error naming the text and the field.
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso"))->SetAsString(QStringLiteral("abc")); }),
              QStringLiteral("'abc' non è un valore valido per il campo 'Peso'"));
    // An integer field refuses a decimal text such as '1,5'.
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Nm_uscita"))->SetAsString(QStringLiteral("1,5")); }),
              QStringLiteral("'1,5' non è un valore valido per il campo 'Nm_uscita'"));
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_uscita"))->Value(), QVariant(1LL));

    // 2024 is a leap year, so 29 February is accepted and stored as '2024-02-29' under the next
    // key, 4.
    q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("29/02/2024"));
    q->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Data FROM TPreda WHERE Id_preda = 4")), QVariant(QStringLiteral("2024-02-29")));
}
