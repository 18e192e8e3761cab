/*
 * Reads and writes one column of the dataset's current row through the dataset, and converts
 * between stored variants and the text users see and type. Value and SetValue first check that the
 * field is still in use, then reach the dataset by column index. AsString, AsInteger and AsFloat
 * read through Value and then convert. SetAsString also needs the dataset open and in edit or
 * insert state before it parses anything. FormatValue and ParseText hold the shared text rules:
 * dates as day/month/four-digit year and numbers with a decimal comma. VarToInt applies stricter
 * variant casting, where Null raises instead of reading 0.
 */
#include "TField.h"

#include "TDataSet.h"
#include "platform/Exceptions.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

// Day 0 of the date numbers that integer readings of a date give.
const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();

bool IsNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// Whole values below 1e15 in magnitude print with no fraction or exponent, so 42.0 gives "42"; the
// bound keeps the qint64 cast exact. Other values print with 15 significant digits and a comma for
// the dot, so 1.5 gives "1,5" and 1.5e20 gives "1,5e+20".
QString FormatNumber(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The pattern allows only an optional sign and digits, so inner spaces, separators and exponents
// are refused. A digit run too long for qlonglong passes the pattern but fails toLongLong, which
// returns false.
bool ParseWhole(const QString& text, qlonglong* result)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return false;
    bool ok = false;
    *result = t.toLongLong(&ok);
    return ok;
}

// A number with a comma or a dot as decimal separator, no thousands separator, and
// an exponent as FormatNumber shows one for the largest and smallest values ("1,5e+20").
bool ParseDecimal(const QString& text, double* result)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *result = t.toDouble(&ok);
    return ok;
}

}   // namespace

TField::TField(TDataSet* dataSet, int index, QString name, TFieldType type, int size)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size)
{
}

// inUse_ is switched by the dataset, a friend, when a reopened result lacks this field's name, so
// every read and write path starts with this check.
void TField::CheckInUse() const
{
    if (!inUse_)
        throw EDataSetClosed();
}

QVariant TField::Value() const
{
    CheckInUse();
    return dataSet_->CurrentValue(index_);
}

void TField::SetValue(const QVariant& value)
{
    CheckInUse();
    dataSet_->SetCurrentValue(index_, value);
}

QString TField::AsString() const
{
    return FormatValue(Value(), type_);
}

void TField::SetAsString(const QString& text)
{
    CheckInUse();
    // No editing is started here: a browsing dataset raises before the text is parsed, so a bad
    // text in browse state reports the state, not the text.
    if (!dataSet_->Active())
        throw EDataSetClosed();
    if (dataSet_->State() != TDataSetState::dsEdit && dataSet_->State() != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Il dataset non è in modifica"));
    dataSet_->SetCurrentValue(index_, ParseText(text, type_, name_));
}

qlonglong TField::AsInteger() const
{
    const QVariant value = Value();
    if (IsNullValue(value))
        return 0;
    const int typeId = value.typeId();
    if (IsIntegerType(typeId) || typeId == QMetaType::Bool)
        return value.toLongLong();
    // qRound64 rounds halves away from zero, so 2.5 reads 3 and -2.5 reads -3, unlike VarToInt
    // below.
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return qRound64(value.toDouble());
    // A date reads as days counted from kDayZero, so the day after it gives 1.
    if (typeId == QMetaType::QDate)
        return value.toDate().toJulianDay() - kDayZero;
    // Any other type, such as a text, must be a whole number: "3,5" raises instead of being
    // truncated.
    qlonglong result = 0;
    if (!ParseWhole(value.toString(), &result))
        throw EConvertError(QStringLiteral("'%1' non è un valore intero valido").arg(value.toString()));
    return result;
}

double TField::AsFloat() const
{
    const QVariant value = Value();
    if (IsNullValue(value))
        return 0.0;
    const int typeId = value.typeId();
    if (IsIntegerType(typeId) || typeId == QMetaType::Bool || typeId == QMetaType::Double || typeId == QMetaType::Float)
        return value.toDouble();
    if (typeId == QMetaType::QDate)
        return double(value.toDate().toJulianDay() - kDayZero);
    // Text goes through ParseDecimal, so "3,5" reads 3.5 here, while AsInteger raises on the same
    // text.
    double result = 0.0;
    if (!ParseDecimal(value.toString(), &result))
        throw EConvertError(QStringLiteral("'%1' non è un numero valido").arg(value.toString()));
    return result;
}

QString TField::FormatValue(const QVariant& value, TFieldType /*type*/)
{
    if (IsNullValue(value))
        return QString();
    // The format follows the variant's runtime type, not the field type: a date-time shows only
    // its date, and a text made of digits is shown as stored.
    const int typeId = value.typeId();
    if (typeId == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (typeId == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return FormatNumber(value.toDouble());
    if (IsIntegerType(typeId))
        return QString::number(value.toLongLong());
    return value.toString();
}

QVariant TField::ParseText(const QString& text, TFieldType type, const QString& fieldName)
{
    const QString trimmed = text.trimmed();
    // Blank text yields an invalid QVariant, which stores Null whatever the field type.
    if (trimmed.isEmpty())
        return QVariant();
    switch (type) {
    case TFieldType::ftDate: {
        // Day and month take one or two digits and the year exactly four. A day that does not
        // exist in its month fails isValid and raises the same EConvertError as a text that does
        // not match.
        static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const QRegularExpressionMatch match = pattern.match(trimmed);
        if (match.hasMatch()) {
            const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
            if (date.isValid())
                return QVariant(date);
        }
        throw EConvertError(QStringLiteral("'%1' non è una data valida").arg(text));
    }
    // Integer and float failures raise EDatabaseError naming the field, unlike the date branch;
    // both quote the untrimmed text.
    case TFieldType::ftInteger: {
        qlonglong value = 0;
        if (!ParseWhole(trimmed, &value))
            throw EDatabaseError(QStringLiteral("'%1' non è un valore valido per il campo '%2'").arg(text, fieldName));
        return QVariant(value);
    }
    case TFieldType::ftFloat: {
        double value = 0.0;
        if (!ParseDecimal(trimmed, &value))
            throw EDatabaseError(QStringLiteral("'%1' non è un valore valido per il campo '%2'").arg(text, fieldName));
        return QVariant(value);
    }
    // Every other type keeps the untrimmed text, so surrounding spaces are stored.
    default: return QVariant(text);
    }
}

// Null raises here instead of reading 0, true gives -1, and a double rounds through nearbyint
// under the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
int VarToInt(const QVariant& value)
{
    if (IsNullValue(value))
        throw EVariantTypeCastError(
            QStringLiteral("Impossibile convertire una variante di tipo (Null) nel tipo (Integer)"));
    const int typeId = value.typeId();
    if (IsIntegerType(typeId))
        return int(value.toLongLong());
    if (typeId == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return int(std::nearbyint(value.toDouble()));   // to the even neighbour, as variants round
    if (typeId == QMetaType::QDate)
        return int(value.toDate().toJulianDay() - kDayZero);
    qlonglong result = 0;
    // Only a QString is parsed. Any other type falls to the error, which names "String" for text
    // and Qt's type name otherwise.
    if (typeId == QMetaType::QString && ParseWhole(value.toString(), &result))
        return int(result);
    throw EVariantTypeCastError(
        QStringLiteral("Impossibile convertire una variante di tipo (%1) nel tipo (Integer)")
            .arg(typeId == QMetaType::QString ? QStringLiteral("String") : QString::fromLatin1(value.typeName())));
}
