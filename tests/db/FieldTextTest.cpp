/*
 * Checks the text conversions of fields. TField::FormatValue turns stored values into shown text.
 * TField::ParseText turns typed text into values, or raises the error that fits the field type.
 * VarToInt and the As readers convert single values, and sqlitesupport::ParseIsoDate decides which
 * stored texts count as days. Each test walks a table of cases and names a failing one by its
 * text.
 */
#include "DbFixture.h"

#include "platform/db/SqliteValues.h"
#include "platform/db/TField.h"

#include <QDate>
#include <cstring>

namespace {

// The value and field type given, and the text expected. ParseCase and BadTextCase go the other
// way.
struct FormatCase {
    QVariant value;
    TFieldType type;
    const char* text;
};

struct ParseCase {
    const char* text;
    TFieldType type;
    QVariant value;
};

struct BadTextCase {
    const char* text;
    TFieldType type;
    bool conversionError;   // EConvertError; otherwise EDatabaseError
};

}   // namespace

TEST(FieldTextTest, ValuesAreShownWithItalianDatesAndADecimalComma)
{
    // A null shows as empty whatever the type. Numbers use a comma, drop a zero fraction and show
    // no grouping, and 0.1 + 0.2 shows as 0,3. A date field holding non-date text shows it
    // unchanged.
    const FormatCase cases[] = {
        {QVariant(), TFieldType::ftString, ""},
        {QVariant(), TFieldType::ftFloat, ""},
        {QVariant(QDate(2024, 3, 5)), TFieldType::ftDate, "05/03/2024"},
        {QVariant(QDate(1999, 12, 31)), TFieldType::ftDate, "31/12/1999"},
        {QVariant(12.5), TFieldType::ftFloat, "12,5"},
        {QVariant(12.0), TFieldType::ftFloat, "12"},
        {QVariant(-0.25), TFieldType::ftFloat, "-0,25"},
        {QVariant(1234567.5), TFieldType::ftFloat, "1234567,5"},
        {QVariant(0.1 + 0.2), TFieldType::ftFloat, "0,3"},
        {QVariant(1234567LL), TFieldType::ftInteger, "1234567"},
        {QVariant(7), TFieldType::ftInteger, "7"},
        {QVariant(QStringLiteral("Regina")), TFieldType::ftString, "Regina"},
        {QVariant(QStringLiteral("10 aprile")), TFieldType::ftDate, "10 aprile"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(TField::FormatValue(c.value, c.type), QString::fromUtf8(c.text)) << c.text;
}

TEST(FieldTextTest, TypedTextsConvertByFieldType)
{
    // Blank or whitespace-only text becomes null, even for a string field, though a memo keeps the
    // spaces around its text. Dates take one- or two-digit day and month and are trimmed. Floats
    // accept a comma or a dot, and integers come back as qlonglong.
    const ParseCase cases[] = {
        {"", TFieldType::ftDate, QVariant()},
        {"   ", TFieldType::ftFloat, QVariant()},
        {"", TFieldType::ftString, QVariant()},
        {"5/3/2024", TFieldType::ftDate, QVariant(QDate(2024, 3, 5))},
        {"05/03/2024", TFieldType::ftDate, QVariant(QDate(2024, 3, 5))},
        {" 29/02/2024 ", TFieldType::ftDate, QVariant(QDate(2024, 2, 29))},
        {"12,5", TFieldType::ftFloat, QVariant(12.5)},
        {"12.5", TFieldType::ftFloat, QVariant(12.5)},
        {"-3", TFieldType::ftFloat, QVariant(-3.0)},
        {",5", TFieldType::ftFloat, QVariant(0.5)},
        {"12,", TFieldType::ftFloat, QVariant(12.0)},
        {"42", TFieldType::ftInteger, QVariant(42LL)},
        {" +7 ", TFieldType::ftInteger, QVariant(7LL)},
        {"Specchi", TFieldType::ftString, QVariant(QStringLiteral("Specchi"))},
        {" con spazi ", TFieldType::ftMemo, QVariant(QStringLiteral(" con spazi "))},
    };
    for (const ParseCase& c : cases) {
        const QVariant value = TField::ParseText(QString::fromUtf8(c.text), c.type, QStringLiteral("Campo"));
        EXPECT_EQ(value.isValid(), c.value.isValid()) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        if (c.value.isValid()) {
            // This is checked apart because QVariant equality can hold between numbers of
            // different types, such as 42 as int and as qlonglong.
            EXPECT_EQ(value.typeId(), c.value.typeId()) << c.text;
        }
    }
}

TEST(FieldTextTest, DateTextsNamingNoDayAreConversionErrorsAndNumberTextsDatabaseErrors)
{
    // Date failures raise EConvertError, including 31/02, the non-leap 29/02/2023, a two-digit
    // year and even the ISO form. Number failures raise EDatabaseError naming the field, including
    // grouped thousands and any fraction in an integer.
    const BadTextCase cases[] = {
        {"31/02/2024", TFieldType::ftDate, true},  {"29/02/2023", TFieldType::ftDate, true},
        {"1/13/2024", TFieldType::ftDate, true},   {"0/1/2024", TFieldType::ftDate, true},
        {"5/3/24", TFieldType::ftDate, true},      {"2024-03-05", TFieldType::ftDate, true},
        {"05.03.2024", TFieldType::ftDate, true},  {"ieri", TFieldType::ftDate, true},
        {"005/03/2024", TFieldType::ftDate, true}, {"abc", TFieldType::ftFloat, false},
        {"1.234,5", TFieldType::ftFloat, false},   {"12 kg", TFieldType::ftFloat, false},
        {"1,5", TFieldType::ftInteger, false},     {"1.0", TFieldType::ftInteger, false},
        {"x", TFieldType::ftInteger, false},
    };
    for (const BadTextCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        try {
            // The field name passed here is the one the EDatabaseError message must quote.
            TField::ParseText(text, c.type, QStringLiteral("Peso"));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EConvertError& e) {
            EXPECT_TRUE(c.conversionError) << c.text;
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' non è una data valida").arg(text));
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(c.conversionError) << c.text;
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' non è un valore valido per il campo 'Peso'").arg(text));
        }
    }
}

// Strings are trimmed and doubles are rounded, not truncated. Null, empty, non-numeric and
// comma-decimal values raise EVariantTypeCastError.
TEST(FieldTextTest, VarToIntFollowsTheVariantRules)
{
    EXPECT_EQ(VarToInt(QVariant(7)), 7);
    EXPECT_EQ(VarToInt(QVariant(7LL)), 7);
    EXPECT_EQ(VarToInt(QVariant(QStringLiteral(" 12 "))), 12);
    EXPECT_EQ(VarToInt(QVariant(QStringLiteral("-3"))), -3);
    EXPECT_EQ(VarToInt(QVariant(2.5)), 2);   // to the even neighbour
    EXPECT_EQ(VarToInt(QVariant(3.5)), 4);
    for (const QVariant& bad : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("abc")),
                                QVariant(QStringLiteral("1,5")), QVariant(QStringLiteral("12 kg"))})
        EXPECT_THROW(VarToInt(bad), EVariantTypeCastError) << bad.toString().toStdString();
}

TEST_F(DbTest, IntegerAndFloatReadingsOfFields)
{
    auto q = Query(QStringLiteral("SELECT Id_preda, Peso, Ds_tipo, Data, NULL AS Niente, '12' AS Testo "
                                  "FROM TPreda ORDER BY Id_preda"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("Peso"))->AsFloat(), 8.4);
    // Peso 8.4 gives 8, a NULL gives 0 where VarToInt would throw, and the text '12' gives 12.
    // Only non-numeric text raises, with EConvertError rather than EVariantTypeCastError.
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->AsInteger(), 8);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Niente"))->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Testo"))->AsInteger(), 12);
    EXPECT_THROW(q->FieldByName(QStringLiteral("Ds_tipo"))->AsInteger(), EConvertError);
    EXPECT_THROW(q->FieldByName(QStringLiteral("Ds_tipo"))->AsFloat(), EConvertError);
}

TEST(FieldTextTest, StoredDateTextsAreReadAsDaysOnlyWhenTheyAreIsoDates)
{
    const struct {
        const char* text;
        QDate date;   // invalid: not a date
    } cases[] = {
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2000-02-29", QDate(2000, 2, 29)},
        {"1900-02-28", QDate(1900, 2, 28)},
        {"0001-01-01", QDate(1, 1, 1)},
        {"9999-12-31", QDate(9999, 12, 31)},
        {"2024-03-05 00:00:00", QDate(2024, 3, 5)},
        {"2024-03-05T10:30", QDate(2024, 3, 5)},
        {"1900-02-29", QDate()},
        {"2023-02-29", QDate()},
        {"2024-04-31", QDate()},
        {"2024-13-01", QDate()},
        {"2024-00-10", QDate()},
        {"0000-01-01", QDate()},
        {"2024-3-5", QDate()},
        {"05/03/2024", QDate()},
        {"2024-03-05x", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        std::int64_t julian = 0;
        // Only four-two-two digit yyyy-MM-dd counts, optionally followed by a time after a space
        // or 'T'. The day is checked against the month, with 1900 not a leap year and 2000 one.
        // Year 0000 and trailing text such as 'x' are refused. The output is a Julian day number.
        const bool isDate = sqlitesupport::ParseIsoDate(c.text, int(std::strlen(c.text)), &julian);
        EXPECT_EQ(isDate, c.date.isValid()) << c.text;
        if (isDate) {
            EXPECT_EQ(QDate::fromJulianDay(julian), c.date) << c.text;
        }
    }
}
