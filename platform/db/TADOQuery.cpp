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

// Appends a field index to the key of a statement cached for those fields.
void AddToKey(std::string& key, std::size_t index)
{
    key += std::to_string(index);
    key += ',';
}

}  // namespace

TADOQuery::TADOQuery(QObject* owner) : TDataSet(owner), statements_(std::make_unique<StatementCache>()) {}

TADOQuery::~TADOQuery() = default;

void TADOQuery::SetSQL(const QString& text)
{
    if (text == sql_ && !parsedSql_.isNull())
        return;
    Close();
    Forget();
    sql_ = text;
    parsedSql_ = params_.SetFromSql(text);
}

// Drops the kept statements and everything learnt from them.
void TADOQuery::Forget()
{
    statements_->Clear();
    select_.reset();
    selectDb_ = nullptr;
    reprepares_ = 0;
    learnt_.clear();
    defs_.clear();
    baseTable_.clear();
    keyIndex_ = -1;
    baseColumns_.clear();
}

// The statement of the SQL text on this connection, prepared at the first opening and
// kept for the next ones.
sqlite3_stmt* TADOQuery::ReadingStatement(sqlite3* db)
{
    if (select_ && selectDb_ == db)
        return select_->Get();
    Forget();
    auto statement = std::make_unique<Statement>(db, parsedSql_, QStringLiteral("della query '%1'").arg(objectName()));
    sqlite3_stmt* stmt = statement->Get();
    if (!stmt)
        throw EDatabaseError(QStringLiteral("Il testo SQL della query è vuoto"));
    if (sqlite3_column_count(stmt) == 0)
        throw EDatabaseError(QStringLiteral("Il testo SQL della query non restituisce righe"));
    Learn(db, stmt);
    select_ = std::move(statement);
    selectDb_ = db;
    return stmt;
}

// Whether SQLite has prepared the statement again (a changed schema) since it was learnt.
bool TADOQuery::Reprepared(sqlite3_stmt* stmt) const
{
    return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != reprepares_;
}

// Field definitions from the declared types and the columns' origins, the base table and
// its key; the writing statements made for earlier definitions go.
void TADOQuery::Learn(sqlite3* db, sqlite3_stmt* stmt)
{
    statements_->Clear();
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0)
        throw EDatabaseError(QStringLiteral("Il testo SQL della query non restituisce righe"));
    std::vector<FieldDef> defs(static_cast<std::size_t>(columns));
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
    learnt_ = std::move(defs);
    baseTable_.clear();
    keyIndex_ = -1;
    baseColumns_.clear();
    if (keyFound) {
        baseTable_ = baseTable;
        for (std::size_t i = 0; i < learnt_.size(); ++i) {
            if (learnt_[i].isKey)
                keyIndex_ = int(i);
            if (SameName(learnt_[i].originTable, baseTable_))
                baseColumns_.push_back(int(i));
        }
    }
    reprepares_ = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void TADOQuery::InternalOpen(std::vector<FieldDef>& defs, TRowBuffer& rows)
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("La query '%1' non ha una connessione").arg(objectName()));
    if (sql_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Il testo SQL della query è vuoto"));
    sqlite3* db = connection_->Handle();
    sqlite3_stmt* stmt = ReadingStatement(db);
    try {
        ResetOnExit reset(stmt);
        BindParameters(stmt, params_);
        int rc = sqlite3_step(stmt);
        // A schema changed since the last opening (by this program or another one): SQLite
        // has prepared the statement again, and its columns may be others now.
        if (Reprepared(stmt))
            Learn(db, stmt);
        const int columns = int(learnt_.size());
        defs = learnt_;
        std::vector<TFieldType> types(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            types[std::size_t(c)] = defs[std::size_t(c)].type;

        rows.Reset(columns);
        rc = ReadRows(stmt, rc, types, rows);
        if (rc != SQLITE_DONE) {
            rows.Clear();
            RaiseError(db);
        }
        for (int c = 0; c < columns; ++c) {
            const TFieldType type = types[std::size_t(c)];
            defs[std::size_t(c)].type = type == TFieldType::ftUnknown ? TFieldType::ftString : type;
        }
    } catch (...) {
        // The next opening prepares the text afresh and reports what is wrong with it.
        Forget();
        throw;
    }
    defs_ = defs;
}

void TADOQuery::InternalClose()
{
    // The reading and writing statements stay prepared for the next opening; they hold no
    // lock and no value once reset.
}

void TADOQuery::CheckUpdatable() const
{
    if (baseTable_.isEmpty())
        throw EDatabaseError(QStringLiteral("La query non è aggiornabile"));
    if (!connection_)
        throw EDatabaseError(QStringLiteral("La query '%1' non ha una connessione").arg(objectName()));
}

QString TADOQuery::ReturningClause() const
{
    QStringList names;
    for (int i : baseColumns_)
        names << QuoteName(defs_[std::size_t(i)].originColumn);
    return QStringLiteral(" RETURNING ") + names.join(QLatin1String(", "));
}

// Runs a write that returns its row (RETURNING the base columns) and takes the stored values
// from it: the write and the reading of what it stored are one statement, so either both
// happen or neither does. False when the write touched no row.
bool TADOQuery::RunReturning(sqlite3_stmt* stmt, Row& row)
{
    sqlite3* db = sqlite3_db_handle(stmt);   // the handle it was prepared on, whatever the connection has now
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        RaiseError(db);
    Row stored = row;
    for (std::size_t k = 0; k < baseColumns_.size(); ++k) {
        const std::size_t i = std::size_t(baseColumns_[k]);
        stored[i] = ColumnValue(stmt, int(k), defs_[i].type);
    }
    RunStatement(db, stmt);   // the statement ends, its write is committed
    row = std::move(stored);
    return true;
}

TDataSet::Row TADOQuery::InternalInsert(const Row& row)
{
    CheckUpdatable();
    sqlite3* db = connection_->Handle();
    // The columns given a value; the statement for that set is prepared once.
    std::vector<std::size_t> given;
    std::string key = "I";
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].readOnly || row[i].isNull())
            continue;
        given.push_back(i);
        AddToKey(key, i);
    }
    sqlite3_stmt* insert = statements_->Get(db, key, [&] {
        if (given.empty())
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(baseTable_)) + ReturningClause();
        QStringList names;
        QStringList marks;
        for (std::size_t i : given) {
            names << QuoteName(defs_[i].originColumn);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QuoteName(baseTable_), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")))
            + ReturningClause();
    });
    ResetOnExit reset(insert);
    for (std::size_t k = 0; k < given.size(); ++k)
        BindValue(insert, int(k) + 1, row[given[k]]);
    Row stored = row;
    if (!RunReturning(insert, stored))
        throw EDatabaseError(QStringLiteral("Il database non ha salvato la riga"));
    return stored;
}

TDataSet::Row TADOQuery::InternalUpdate(const Row& before, const Row& after)
{
    CheckUpdatable();
    sqlite3* db = connection_->Handle();
    const int keyIndex = KeyIndex();
    const QVariant key = before[std::size_t(keyIndex)];
    if (!key.isValid() || key.isNull())
        throw EDatabaseError(QStringLiteral("La riga non ha una chiave: impossibile salvarla"));
    // The columns changed; the statement for that set is prepared once.
    std::vector<std::size_t> changed;
    std::string statementKey = "U";
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].readOnly || SameValue(before[i], after[i]))
            continue;
        changed.push_back(i);
        AddToKey(statementKey, i);
    }
    if (changed.empty())
        return after;
    sqlite3_stmt* update = statements_->Get(db, statementKey, [&] {
        QStringList assignments;
        for (std::size_t i : changed)
            assignments << QStringLiteral("%1 = ?").arg(QuoteName(defs_[i].originColumn));
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(QuoteName(baseTable_), assignments.join(QLatin1String(", ")),
                        QuoteName(defs_[std::size_t(keyIndex)].originColumn))
            + ReturningClause();
    });
    ResetOnExit reset(update);
    for (std::size_t k = 0; k < changed.size(); ++k)
        BindValue(update, int(k) + 1, after[changed[k]]);
    BindValue(update, int(changed.size()) + 1, key);
    Row stored = after;
    if (!RunReturning(update, stored))
        throw EDatabaseError(QStringLiteral("La riga da salvare non esiste più nel database"));
    return stored;
}

void TADOQuery::InternalDelete(const Row& row)
{
    CheckUpdatable();
    sqlite3* db = connection_->Handle();
    const int keyIndex = KeyIndex();
    const QVariant key = row[std::size_t(keyIndex)];
    sqlite3_stmt* remove = statements_->Get(db, "D", [&] {
        return QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(QuoteName(baseTable_), QuoteName(defs_[std::size_t(keyIndex)].originColumn));
    });
    {
        ResetOnExit reset(remove);
        BindValue(remove, 1, key);
        RunStatement(db, remove);
    }
    if (sqlite3_changes(db) == 0)
        throw EDatabaseError(QStringLiteral("La riga da eliminare non esiste più nel database"));
}
