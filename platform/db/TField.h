#pragma once
// One field (column) of a dataset's current row.

#include <QString>
#include <QVariant>

class TDataSet;

enum class TFieldType { ftUnknown, ftInteger, ftFloat, ftDate, ftString, ftMemo };

class TField {
public:
    TField(TDataSet* dataSet, int index, QString name, TFieldType type, int size);

    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Index() const { return index_; }
    int Size() const { return size_; }   // declared text width, 0 when none
    TDataSet* DataSet() const { return dataSet_; }

    // Where the column comes from; empty for an expression. Used for write-back.
    QString OriginTable;
    QString OriginColumn;
    bool IsKey = false;   // the base table's key, numbered by the database
    bool ReadOnly = false;

    // Value of the current row: qlonglong, double, QDate, QString, or invalid for Null.
    // Reading a closed dataset raises EDataSetClosed; an empty one gives Null. A field kept
    // while its dataset is reopened stays the field of that name (its position and type
    // follow the new result); when the new result has no column of that name, reading and
    // writing raise EDataSetClosed.
    QVariant Value() const;
    void SetValue(const QVariant& value);   // puts the dataset into editing if auto-edit allows; raises when browsing
    bool IsNull() const { return !Value().isValid() || Value().isNull(); }

    // Text as shown and typed: dates "gg/mm/aaaa", numbers with a decimal comma, Null "".
    QString AsString() const;
    // Converts and stores a typed text. Empty text stores Null.
    // Date text naming no real day: EConvertError. Number text: EDatabaseError naming text and field.
    void SetAsString(const QString& text);
    qlonglong AsInteger() const;   // Null reads 0; non-numeric text raises EConvertError
    double AsFloat() const;

    // Text conversions shared with the controls and tests.
    static QString FormatValue(const QVariant& value, TFieldType type);
    static QVariant ParseText(const QString& text, TFieldType type, const QString& fieldName);

private:
    friend class TDataSet;   // takes the field out of use and back, with its new definition
    void CheckInUse() const;

    bool inUse_ = true;
    TDataSet* dataSet_;
    int index_;
    QString name_;
    TFieldType type_;
    int size_;
};

// Converts a variant to an integer as the variant rules do: Null or a text that is
// no whole number raises EVariantTypeCastError.
int VarToInt(const QVariant& value);

// Whether a variant of this type id holds a whole number (a bool does not count).
// Inline: every value written to or kept in a row asks.
inline bool IsIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}
