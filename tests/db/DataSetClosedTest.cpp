// The dataset: a closed dataset, fields kept through reopenings, values outside editing.

#include "DataSetQueries.h"
#include "DbFixture.h"

#include <QDate>

TEST_F(DbTest, AClosedDatasetRaisesTheClosedDatasetError)
{
    auto q = Query(kPrede);
    // The field object outlives Close: reading it afterwards raises the closed-dataset error
    // instead of giving a stale value.
    TField* peso = q->FieldByName(QStringLiteral("Peso"));
    q->Close();
    EXPECT_EQ(q->State(), TDataSetState::dsInactive);
    // Counts, positions, state changes and moves all raise EDataSetClosed rather than returning a
    // default.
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
    // Lookups behave differently: FindField returns nullptr and FieldByName raises the not-found
    // database error.
    EXPECT_EQ(q->FindField(QStringLiteral("Peso")), nullptr);
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso")); }),
              QStringLiteral("Campo 'Peso' non trovato"));
    // IsEmpty is the one query here that answers true without raising.
    EXPECT_TRUE(q->IsEmpty());
    q->Cancel();   // nothing pending: nothing happens
    // Post raises with nothing pending, unlike Cancel.
    EXPECT_THROW(q->Post(), EDatabaseError);
    // Checks the exact text of the closed-dataset error.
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
    // Three Close and Open rounds on one text; the pointer comparison shows the field is reused by
    // name, not rebuilt.
    for (int round = 0; round < 3; ++round) {
        q->Close();
        q->Open();
    }
    ASSERT_EQ(q->FieldByName(QStringLiteral("Peso")), peso);
    EXPECT_EQ(peso->AsString(), QStringLiteral("8,4"));

    // Another text: the column moves, and a column it lacks is closed while the query is open.
    const QString other = QStringLiteral("SELECT Id_preda, Ds_tipo, Peso FROM TPreda ORDER BY Id_preda DESC");
    // In the new text Peso is the third column, index 2, and rows run DESC, so row 1 is Id_preda 3
    // with Peso 15.25, shown as '15,25'.
    q->SetSQL(other);
    q->Open();
    ASSERT_EQ(q->FieldByName(QStringLiteral("Peso")), peso);
    EXPECT_EQ(peso->Index(), 2);
    EXPECT_EQ(peso->AsString(), QStringLiteral("15,25"));
    q->Edit();
    // Data has no column in this text: reads and writes raise EDataSetClosed even though the query
    // is open, and Modified stays false.
    EXPECT_THROW(data->Value(), EDataSetClosed);
    EXPECT_THROW(data->AsString(), EDataSetClosed);
    EXPECT_THROW(data->SetValue(QDate(2024, 1, 1)), EDataSetClosed);
    EXPECT_THROW(data->SetAsString(QStringLiteral("01/01/2024")), EDataSetClosed);
    EXPECT_FALSE(q->Modified());
    q->Cancel();

    // Texts taking turns reuse the same fields: no field is made again, none left dangling.
    for (int round = 0; round < 50; ++round) {
        // Round 49 is odd, so the loop ends on the other text before kPrede is set again.
        q->SetSQL(round % 2 == 0 ? kPrede : other);
        q->Open();
    }
    q->SetSQL(kPrede);
    q->Open();
    ASSERT_EQ(q->FieldByName(QStringLiteral("Data")), data);
    EXPECT_EQ(data->AsString(), QStringLiteral("05/03/2024"));

    // The same name with another type: the field follows the new column.
    q->SetSQL(QStringLiteral("SELECT Id_preda, Ds_tipo AS Peso FROM TPreda ORDER BY Id_preda"));
    // Peso now names the Ds_tipo text column: the same field object becomes ftString and reads row
    // 1's 'Regina'.
    q->Open();
    ASSERT_EQ(q->FieldByName(QStringLiteral("Peso")), peso);
    EXPECT_EQ(peso->DataType(), TFieldType::ftString);
    EXPECT_EQ(peso->AsString(), QStringLiteral("Regina"));
}

TEST_F(DbTest, ValuesChangeOnlyWhileEditingOrInserting)
{
    auto q = Query(kPrede);
    // In dsBrowse a set raises 'not in editing'; neither setter enters dsEdit by itself.
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso"))->SetValue(3.0); }),
              QStringLiteral("Il dataset non è in modifica"));
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso"))->SetAsString(QStringLiteral("3")); }),
              QStringLiteral("Il dataset non è in modifica"));
    // Post in browse raises too and leaves dsBrowse with Modified false.
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(q->Modified());
}
