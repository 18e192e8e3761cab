#include "TADOQuery.h"

#include "SqliteSupport.h"
#include "TADOConnection.h"
#include "platform/Exceptions.h"

#include <sqlite3.h>

using namespace sqlitesupport;

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The INTEGER PRIMARY KEY of a rowid table, or an empty name.
QString RowidKey(sqlite3* db, const QString& schema, const QString& table)
{
    const QByteArray schemaUtf8 = schema.toUtf8();
    const QByteArray tableUtf8 = table.toUtf8();
    if (sqlite3_table_column_metadata(db, schema.isEmpty() ? nullptr : schemaUtf8.constData(),
                                      tableUtf8.constData(), "rowid", nullptr, nullptr, nullptr,
                                      nullptr, nullptr)
        != SQLITE_OK)
        return QString();   // a table without rowid
    Statement info(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1, ?2)"));
    BindValue(info.Get(), 1, table);
    BindValue(info.Get(), 2, schema.isEmpty() ? QStringLiteral("main") : schema);
    QString key;
    int keyColumns = 0;
    int rc;
    while ((rc = sqlite3_step(info.Get())) == SQLITE_ROW) {
        if (sqlite3_column_int(info.Get(), 2) > 0) {
            ++keyColumns;
            if (Utf8(reinterpret_cast<const char*>(sqlite3_column_text(info.Get(), 1))).trimmed().toUpper()
                == QLatin1String("INTEGER"))
                key = Utf8(reinterpret_cast<const char*>(sqlite3_column_text(info.Get(), 0)));
        }
    }
    if (rc != SQLITE_DONE)
        RaiseError(db);
    return keyColumns == 1 ? key : QString();
}

// One value of the row being read, stored as a compact cell. The column's value is
// read once through sqlite3_value_*, which spares the statement calls their locking.
TRowBuffer::Cell ReadCell(sqlite3_stmt* stmt, int column, TFieldType& type, TRowBuffer& rows)
{
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return TRowBuffer::Cell::Null();
    case SQLITE_INTEGER: {
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftInteger;
        const sqlite3_int64 v = sqlite3_value_int64(value);
        return type == TFieldType::ftFloat ? TRowBuffer::Cell::Real(double(v)) : TRowBuffer::Cell::Int(v);
    }
    case SQLITE_FLOAT:
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftFloat;
        return TRowBuffer::Cell::Real(sqlite3_value_double(value));
    default: {
        if (type == TFieldType::ftUnknown)
            type = TFieldType::ftString;
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int length = sqlite3_value_bytes(value);
        std::int64_t julian = 0;
        if (type == TFieldType::ftDate && ParseIsoDate(text, length, &julian))
            return TRowBuffer::Cell::Day(julian);
        return rows.Text(text, std::size_t(length));
    }
    }
}

}  // namespace

TADOQuery::TADOQuery(QObject* owner) : TDataSet(owner) {}

TADOQuery::~TADOQuery() = default;

void TADOQuery::SetSQL(const QString& text)
{
    if (text == sql_ && !parsedSql_.isNull())
        return;
    Close();
    sql_ = text;
    std::vector<QString> names;
    parsedSql_ = TParameters::ParseSql(text, &names);
    params_.Clear();
    for (const QString& name : names)
        params_.Add(name);
}

void TADOQuery::InternalOpen(std::vector<FieldDef>& defs, TRowBuffer& rows)
{
    baseTable_.clear();
    defs_.clear();
    if (!connection_)
        throw EDatabaseError(QStringLiteral("La query '%1' non ha una connessione").arg(objectName()));
    if (sql_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Il testo SQL della query è vuoto"));
    sqlite3* db = connection_->Handle();
    Statement statement(db, parsedSql_);
    sqlite3_stmt* stmt = statement.Get();
    if (!stmt)
        throw EDatabaseError(QStringLiteral("Il testo SQL della query è vuoto"));
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0)
        throw EDatabaseError(QStringLiteral("Il testo SQL della query non restituisce righe"));
    BindParameters(stmt, params_);

    // Field definitions from the declared types and the columns' origins.
    defs.assign(std::size_t(columns), FieldDef());
    QString baseSchema;
    QString baseTable;
    for (int c = 0; c < columns; ++c) {
        FieldDef& def = defs[std::size_t(c)];
        QString name = Utf8(sqlite3_column_name(stmt, c));
        const QString plain = name;
        for (int n = 1;; ++n) {
            bool taken = false;
            for (int k = 0; k < c && !taken; ++k)
                taken = SameName(defs[std::size_t(k)].name, name);
            if (!taken)
                break;
            name = QStringLiteral("%1_%2").arg(plain).arg(n);
        }
        def.name = name;
        def.type = TypeFromDeclaration(sqlite3_column_decltype(stmt, c), &def.size);
        def.originTable = Utf8(sqlite3_column_table_name(stmt, c));
        def.originColumn = Utf8(sqlite3_column_origin_name(stmt, c));
        if (baseTable.isEmpty() && !def.originTable.isEmpty()) {
            baseTable = def.originTable;
            baseSchema = Utf8(sqlite3_column_database_name(stmt, c));
        }
    }
    QString key;
    if (!baseTable.isEmpty())
        key = RowidKey(db, baseSchema, baseTable);
    bool keyFound = false;
    for (FieldDef& def : defs) {
        const bool fromBase = !baseTable.isEmpty() && SameName(def.originTable, baseTable);
        def.isKey = fromBase && !key.isEmpty() && SameName(def.originColumn, key);
        keyFound = keyFound || def.isKey;
        def.readOnly = !fromBase || def.isKey;
    }

    // Every row into the buffer.
    rows.Reset(columns);
    std::vector<TFieldType> types(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        types[std::size_t(c)] = defs[std::size_t(c)].type;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            rows.Clear();
            RaiseError(db);
        }
        TRowBuffer::Cell* cells = rows.AppendRow();
        for (int c = 0; c < columns; ++c)
            cells[c] = ReadCell(stmt, c, types[std::size_t(c)], rows);
    }
    for (int c = 0; c < columns; ++c) {
        TFieldType type = types[std::size_t(c)];
        defs[std::size_t(c)].type = type == TFieldType::ftUnknown ? TFieldType::ftString : type;
    }
    defs_ = defs;
    if (keyFound)
        baseTable_ = baseTable;
}

void TADOQuery::InternalClose()
{
    defs_.clear();
    baseTable_.clear();
}

void TADOQuery::CheckUpdatable() const
{
    if (baseTable_.isEmpty())
        throw EDatabaseError(QStringLiteral("La query non è aggiornabile"));
    if (!connection_)
        throw EDatabaseError(QStringLiteral("La query '%1' non ha una connessione").arg(objectName()));
}

int TADOQuery::KeyIndex() const
{
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].isKey)
            return int(i);
    }
    return -1;
}

TDataSet::Row TADOQuery::Reread(const Row& row, qlonglong key)
{
    sqlite3* db = connection_->Handle();
    QStringList names;
    std::vector<int> indexes;
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        if (SameName(defs_[i].originTable, baseTable_)) {
            names << QuoteName(defs_[i].originColumn);
            indexes.push_back(int(i));
        }
    }
    Row stored = row;
    stored[std::size_t(KeyIndex())] = QVariant(key);
    Statement select(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(names.join(QLatin1String(", ")), QuoteName(baseTable_),
                                  QuoteName(defs_[std::size_t(KeyIndex())].originColumn)));
    sqlite3_bind_int64(select.Get(), 1, key);
    const int rc = sqlite3_step(select.Get());
    if (rc == SQLITE_ROW) {
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            const std::size_t i = std::size_t(indexes[k]);
            stored[i] = ColumnValue(select.Get(), int(k), defs_[i].type);
        }
    } else if (rc != SQLITE_DONE) {
        RaiseError(db);
    }
    return stored;
}

TDataSet::Row TADOQuery::InternalInsert(const Row& row)
{
    CheckUpdatable();
    sqlite3* db = connection_->Handle();
    QStringList names;
    QStringList marks;
    std::vector<QVariant> values;
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        const FieldDef& def = defs_[i];
        if (def.readOnly || def.isKey || !SameName(def.originTable, baseTable_))
            continue;
        if (!row[i].isValid() || row[i].isNull())
            continue;
        names << QuoteName(def.originColumn);
        marks << QStringLiteral("?");
        values.push_back(row[i]);
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(baseTable_))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(QuoteName(baseTable_), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    Statement insert(db, sql);
    for (std::size_t k = 0; k < values.size(); ++k)
        BindValue(insert.Get(), int(k) + 1, values[k]);
    insert.Run();
    return Reread(row, sqlite3_last_insert_rowid(db));
}

TDataSet::Row TADOQuery::InternalUpdate(const Row& before, const Row& after)
{
    CheckUpdatable();
    sqlite3* db = connection_->Handle();
    const int keyIndex = KeyIndex();
    const QVariant key = before[std::size_t(keyIndex)];
    if (!key.isValid() || key.isNull())
        throw EDatabaseError(QStringLiteral("La riga non ha una chiave: impossibile salvarla"));
    QStringList assignments;
    std::vector<QVariant> values;
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        const FieldDef& def = defs_[i];
        if (def.readOnly || def.isKey || !SameName(def.originTable, baseTable_))
            continue;
        if (SameValue(before[i], after[i]))
            continue;
        assignments << QStringLiteral("%1 = ?").arg(QuoteName(def.originColumn));
        values.push_back(after[i]);
    }
    if (assignments.isEmpty())
        return after;
    Statement update(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                             .arg(QuoteName(baseTable_), assignments.join(QLatin1String(", ")),
                                  QuoteName(defs_[std::size_t(keyIndex)].originColumn)));
    for (std::size_t k = 0; k < values.size(); ++k)
        BindValue(update.Get(), int(k) + 1, values[k]);
    BindValue(update.Get(), int(values.size()) + 1, key);
    update.Run();
    if (sqlite3_changes(db) == 0)
        throw EDatabaseError(QStringLiteral("La riga da salvare non esiste più nel database"));
    return Reread(after, key.toLongLong());
}

void TADOQuery::InternalDelete(const Row& row)
{
    CheckUpdatable();
    sqlite3* db = connection_->Handle();
    const int keyIndex = KeyIndex();
    const QVariant key = row[std::size_t(keyIndex)];
    Statement remove(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                             .arg(QuoteName(baseTable_), QuoteName(defs_[std::size_t(keyIndex)].originColumn)));
    BindValue(remove.Get(), 1, key);
    remove.Run();
    if (sqlite3_changes(db) == 0)
        throw EDatabaseError(QStringLiteral("La riga da eliminare non esiste più nel database"));
}
