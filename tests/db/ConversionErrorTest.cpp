// The dataset: texts that do not convert to the field's type.

#include "DataSetQueries.h"
#include "DbFixture.h"

// Texts in the day/month/year form that name no real value are refused, and the row being inserted
// keeps its other values.
TEST_F(DbTest, ADateTextThatNamesNoDayIsAConversionErrorAndTheRowStaysPending)
{
    auto q = Query(kPrede);
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(1);
    try {
        // 31 February names no day, so the conversion fails instead of rolling over into March.
        q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("31/02/2024"));
        FAIL() << "no EConvertError";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2024' non è una data valida"));
    }
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_uscita"))->Value(), QVariant(1LL));
    // The failed conversion leaves the field null.
    EXPECT_TRUE(q->FieldByName(QStringLiteral("Data"))->IsNull());

    // A number text is a database error naming the text and the field.
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Peso"))->SetAsString(QStringLiteral("abc")); }),
              QStringLiteral("'abc' non è un valore valido per il campo 'Peso'"));
    // An integer field refuses a decimal text, even one written with a comma.
    EXPECT_EQ(DatabaseErrorOf([&] { q->FieldByName(QStringLiteral("Nm_uscita"))->SetAsString(QStringLiteral("1,5")); }),
              QStringLiteral("'1,5' non è un valore valido per il campo 'Nm_uscita'"));
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_uscita"))->Value(), QVariant(1LL));

    q->FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("29/02/2024"));
    q->Post();
    // The new row takes key 4 after the three stored ones, and 2024 has a 29 February. The date is
    // stored as year-month-day.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Data FROM TPreda WHERE Id_preda = 4")),
              QVariant(QStringLiteral("2024-02-29")));
}
