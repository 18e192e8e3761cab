// Inputs the fuzz targets of the text parsers found wrong, kept as ordinary cases.

#include "platform/Exceptions.h"
#include "platform/db/TField.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

QVariant TypeDecimal(const QString& text)
{
    return TField::ParseText(text, TFieldType::ftFloat, QStringLiteral("Peso"));
}

}   // namespace

// Very large and very small decimals are shown with an exponent; a data-aware editor
// writes the shown text back into the row, so that text must convert again.
TEST(ParserFuzzRegressionTest, DecimalsShownWithAnExponentCanBeTypedBack)
{
    const QString fiftyThreeSevens(53, u'7');
    const struct {
        QString typed;
        const char* shown;
    } cases[] = {
        {fiftyThreeSevens, "7,77777777777778e+52"},
        {QStringLiteral("100000000000000000000,5"), "1e+20"},
        {QStringLiteral("0,00001"), "1e-05"},
        {QStringLiteral("-0,00000025"), "-2,5e-07"},
    };
    for (const auto& c : cases) {
        const QVariant value = TypeDecimal(c.typed);
        const QString shown = TField::FormatValue(value, TFieldType::ftFloat);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.shown;
        QVariant again;
        EXPECT_NO_THROW(again = TypeDecimal(shown)) << c.shown;
        EXPECT_EQ(TField::FormatValue(again, TFieldType::ftFloat), shown) << c.shown;
    }
}

TEST(ParserFuzzRegressionTest, AnExponentNeedsDigitsAndAFiniteResult)
{
    const struct {
        const char* text;
        double value;
    } accepted[] = {{"1,5e+20", 1.5e20}, {"2E3", 2000.0}, {"-1.5e-3", -0.0015}, {",5e1", 5.0}};
    for (const auto& c : accepted)
        EXPECT_EQ(TypeDecimal(QString::fromUtf8(c.text)), QVariant(c.value)) << c.text;

    for (const char* text : {"1e", "e5", "1e+", "1,5 e3", "1e2,5", "1e400", "1e-400", "inf", "nan"})
        EXPECT_THROW(TypeDecimal(QString::fromUtf8(text)), EDatabaseError) << text;
}
