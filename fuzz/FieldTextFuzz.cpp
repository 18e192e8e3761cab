// The typed-text conversions of the fields over any text.
// Input: a first byte that picks the field type, then the text typed.
// Checks: a blank text is Null for every type; a text that does not convert raises the
// error its type calls for (a date EConvertError, a number EDatabaseError) and nothing
// else; a converted value is shown as a text that converts back to the same value (for
// decimals: to a value shown the same way); a date shows the day, month and year typed.

#include "FuzzCheck.h"
#include "platform/Exceptions.h"
#include "platform/db/TField.h"

#include <QDate>
#include <cmath>
#include <cstdint>

namespace {

const QString& FieldName()
{
    static const QString name = QStringLiteral("Campo");
    return name;
}

QVariant Convert(const QString& text, TFieldType type)
{
    return TField::ParseText(text, type, FieldName());
}

// The shown text of value converts back to a value that is shown the same way.
void CheckShownTextConvertsBack(const QVariant& value, TFieldType type)
{
    const QString shown = TField::FormatValue(value, type);
    QVariant again;
    try {
        again = Convert(shown, type);
    } catch (const Exception& e) {
        Fail("a shown value can be typed back", shown + QStringLiteral(": ") + e.Message());
    }
    if (TField::FormatValue(again, type) != shown)
        Fail("a value typed back is shown the same way",
             shown + QStringLiteral(" -> ") + TField::FormatValue(again, type));
    if (type != TFieldType::ftFloat && again != value)
        Fail("a whole number or a date typed back is the same value", shown);
}

void CheckDate(const QString& text, const QDate& date)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (!date.isValid() || parts.size() != 3 || parts[0].toInt() != date.day() || parts[1].toInt() != date.month()
        || parts[2].toInt() != date.year())
        Fail("a date is the day, month and year typed", text + QStringLiteral(" -> ") + date.toString(Qt::ISODate));
}

void CheckConverted(const QString& text, TFieldType type, const QVariant& value)
{
    if (text.trimmed().isEmpty()) {
        if (value.isValid())
            Fail("a blank text is Null", text);
        return;
    }
    switch (type) {
    case TFieldType::ftDate:
        if (value.typeId() != QMetaType::QDate)
            Fail("a date field holds a date", text);
        CheckDate(text, value.toDate());
        break;
    case TFieldType::ftInteger:
        if (value.typeId() != QMetaType::LongLong)
            Fail("a whole-number field holds a 64-bit integer", text);
        break;
    case TFieldType::ftFloat:
        if (value.typeId() != QMetaType::Double || !std::isfinite(value.toDouble()))
            Fail("a decimal field holds a finite double", text);
        break;
    default:
        if (value != QVariant(text))
            Fail("a text field holds the text as typed", text);
        return;
    }
    CheckShownTextConvertsBack(value, type);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const TFieldType kTypes[] = {TFieldType::ftDate,   TFieldType::ftInteger, TFieldType::ftFloat,
                                        TFieldType::ftString, TFieldType::ftMemo,    TFieldType::ftUnknown};
    const TFieldType type = kTypes[data[0] % std::size(kTypes)];
    const QString text = InputText(data + 1, size - 1);

    QVariant value;
    try {
        value = Convert(text, type);
    } catch (const EConvertError&) {
        if (type != TFieldType::ftDate)
            Fail("only a date text raises EConvertError", text);
        return 0;
    } catch (const EDatabaseError& e) {
        if (type != TFieldType::ftInteger && type != TFieldType::ftFloat)
            Fail("only a number text raises EDatabaseError", text);
        if (!e.Message().contains(FieldName()))
            Fail("the number error names the field", e.Message());
        return 0;
    }
    CheckConverted(text, type, value);
    return 0;
}
