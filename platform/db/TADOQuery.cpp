#include "TADOQuery.h"

#include "DatabaseMessages.h"
#include "SqliteStatements.h"
#include "SqliteValues.h"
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
    if (sqlite3_table_column_metadata(db, schema.isEmpty() ? nullptr : schemaUtf8.constData(), tableUtf8.constData(),
                                      "rowid", nullptr, nullptr, nullptr, nullptr, nullptr)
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

}   // namespace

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
    learnt_ = Learnt();
    defs_.clear();
}

// The connection's handle, the query's statements listed among those kept on it first, so
// that a new handle (the file opened again) finds them finalised.
sqlite3* TADOQuery::Handle()
{
    statements_->Join(connection_->Statements());
    return connection_->Handle();
}

// The statement of the SQL text on this connection, prepared at the first opening and
// kept for the next ones.
sqlite3_stmt* TADOQuery::ReadingStatement(sqlite3* db)
{
    if (sqlite3_stmt* kept = statements_->Reading(db))
        return kept;
    Forget();
    auto statement = std::make_unique<Statement>(db, parsedSql_, QStringLiteral("della query '%1'").arg(objectName()),
                                                 0, statements_->Kept());
    sqlite3_stmt* stmt = statement->Get();
    if (!stmt)
        throw EDatabaseError(EmptySqlMessage(QStringLiteral("della query")));
    learnt_ = Learn(db, stmt);
    return statements_->KeepReading(db, std::move(statement));
}

// Whether SQLite has prepared the statement again (a changed schema) since it was learnt.
bool TADOQuery::Reprepared(sqlite3_stmt* stmt) const
{
    return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != learnt_.reprepares;
}

// Field definitions from the declared types and the columns' origins, the base table and
// its key.
TADOQuery::Learnt TADOQuery::Learn(sqlite3* db, sqlite3_stmt* stmt)
{
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0)
        throw EDatabaseError(NoRowsReturnedMessage());
    Learnt learnt;
    std::vector<FieldDef>& defs = learnt.fields;
    defs.resize(std::size_t(columns));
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
    if (keyFound) {
        learnt.baseTable = baseTable;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (defs[i].isKey)
                learnt.keyIndex = int(i);
            if (SameName(defs[i].originTable, baseTable))
                learnt.baseColumns.push_back(int(i));
        }
    }
    learnt.reprepares = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    return learnt;
}

void TADOQuery::InternalOpen(std::vector<FieldDef>& defs, TRowBuffer& rows)
{
    if (!connection_)
        throw EDatabaseError(QueryWithoutConnectionMessage(objectName()));
    if (sql_.trimmed().isEmpty())
        throw EDatabaseError(EmptySqlMessage(QStringLiteral("della query")));
    sqlite3* db = Handle();
    try {
        sqlite3_stmt* stmt = ReadingStatement(db);
        ResetOnExit reset(stmt, statements_->Kept());
        BindParameters(stmt, params_);
        int rc = sqlite3_step(stmt);
        // A schema changed since the last opening (by this program or another one): SQLite
        // has prepared the statement again, and its columns may be others now; the writing
        // statements made for the old ones go.
        if (Reprepared(stmt)) {
            learnt_ = Learn(db, stmt);
            statements_->DropWriting();
        }
        const int columns = int(learnt_.fields.size());
        defs = learnt_.fields;
        std::vector<TFieldType> types(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            types[std::size_t(c)] = defs[std::size_t(c)].type;

        rows.Reset(columns);
        rc = ReadRows(stmt, rc, types, rows);
        if (rc != SQLITE_DONE)
            RaiseError(db);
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
    if (learnt_.baseTable.isEmpty())
        throw EDatabaseError(NotUpdatableMessage());
    if (!connection_)
        throw EDatabaseError(QueryWithoutConnectionMessage(objectName()));
}

QString TADOQuery::ReturningClause() const
{
    QStringList names;
    for (int i : learnt_.baseColumns)
        names << QuoteName(defs_[std::size_t(i)].originColumn);
    return QStringLiteral(" RETURNING ") + names.join(QLatin1String(", "));
}

// Runs a statement that returns rows of the base columns (a write RETURNING them, or a
// reading by key) to its end, takes the values of the first row into row and returns the
// number of rows. A write and the reading of what it stored are one statement, so either
// both happen or neither does.
int TADOQuery::RunReturning(sqlite3_stmt* stmt, Row& row)
{
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (count++ > 0)
            continue;
        for (std::size_t k = 0; k < learnt_.baseColumns.size(); ++k) {
            const std::size_t i = std::size_t(learnt_.baseColumns[k]);
            row[i] = ColumnValue(stmt, int(k), defs_[i].type);
        }
    }
    if (rc != SQLITE_DONE)
        RaiseError(sqlite3_db_handle(stmt));
    return count;
}

TDataSet::Row TADOQuery::InternalInsert(const Row& row)
{
    CheckUpdatable();
    sqlite3* db = Handle();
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
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(learnt_.baseTable))
                   + ReturningClause();
        QStringList names;
        QStringList marks;
        for (std::size_t i : given) {
            names << QuoteName(defs_[i].originColumn);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QuoteName(learnt_.baseTable), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")))
               + ReturningClause();
    });
    ResetOnExit reset(insert, statements_->Kept());
    for (std::size_t k = 0; k < given.size(); ++k)
        BindValue(insert, int(k) + 1, row[given[k]]);
    Row stored = row;
    if (RunReturning(insert, stored) == 0)
        throw EDatabaseError(RowNotSavedMessage());
    return stored;
}

TDataSet::Row TADOQuery::InternalUpdate(const Row& before, const Row& after)
{
    CheckUpdatable();
    sqlite3* db = Handle();
    const std::size_t keyIndex = std::size_t(learnt_.keyIndex);
    const QVariant key = before[keyIndex];
    if (!key.isValid() || key.isNull())
        throw EDatabaseError(RowWithoutKeyMessage());
    // The columns changed; the statements for that set are prepared once.
    std::vector<std::size_t> changed;
    std::string columns;
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].readOnly || SameValue(before[i], after[i]))
            continue;
        changed.push_back(i);
        AddToKey(columns, i);
    }
    if (changed.empty())
        return after;
    const QString table = QuoteName(learnt_.baseTable);
    const QString byKey = QStringLiteral("%1 = ?").arg(QuoteName(defs_[keyIndex].originColumn));
    auto assignments = [&] {
        QStringList list;
        for (std::size_t i : changed)
            list << QStringLiteral("%1 = ?").arg(QuoteName(defs_[i].originColumn));
        return list.join(QLatin1String(", "));
    };
    // One row changes or none: what the statements write is kept only then.
    Savepoint savepoint(db, *statements_);
    Row stored = after;
    int rows = 0;
    {
        // The row of the key whose changed columns still hold the values read ("IS", so that
        // Nulls compare too).
        sqlite3_stmt* update = statements_->Get(db, "U" + columns, [&] {
            QStringList conditions(byKey);
            for (std::size_t i : changed)
                conditions << QStringLiteral("%1 IS ?").arg(QuoteName(defs_[i].originColumn));
            return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(table, assignments(), conditions.join(QLatin1String(" AND ")))
                   + ReturningClause();
        });
        ResetOnExit reset(update, statements_->Kept());
        int parameter = 0;
        for (std::size_t i : changed)
            BindValue(update, ++parameter, after[i]);
        BindValue(update, ++parameter, key);
        for (std::size_t i : changed)
            BindValue(update, ++parameter, before[i]);
        rows = RunReturning(update, stored);
    }
    if (rows == 0) {
        // Changed or deleted by another program, or a value stored in another form than it
        // reads (a date with a time after it, a text that is no UTF-8): the row as it reads
        // now decides. The savepoint's write lock keeps it so until the end.
        Row now = before;
        rows = ReadStored(key, now);
        if (rows == 0) {
            EditedRowGone();
            throw EDatabaseError(ChangedMeanwhileMessage());
        }
        if (rows > 1)
            throw EDatabaseError(KeyNotUniqueMessage(rows));
        for (std::size_t i : changed) {
            if (!SameValue(now[i], before[i])) {
                RefreshEditedRow(now);
                throw EDatabaseError(ChangedMeanwhileMessage());
            }
        }
        sqlite3_stmt* update = statements_->Get(db, "P" + columns, [&] {
            return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments(), byKey) + ReturningClause();
        });
        ResetOnExit reset(update, statements_->Kept());
        int parameter = 0;
        for (std::size_t i : changed)
            BindValue(update, ++parameter, after[i]);
        BindValue(update, ++parameter, key);
        rows = RunReturning(update, stored);
    }
    if (rows == 0)
        throw EDatabaseError(ChangedMeanwhileMessage());
    if (rows > 1)
        throw EDatabaseError(KeyNotUniqueMessage(rows));
    savepoint.Release();
    return stored;
}

// Reads the base columns of the row of the key as stored now into row; returns the number
// of rows that hold the key.
int TADOQuery::ReadStored(const QVariant& key, Row& row)
{
    sqlite3* db = connection_->Handle();
    sqlite3_stmt* select = statements_->Get(db, "K", [&] {
        QStringList names;
        for (int i : learnt_.baseColumns)
            names << QuoteName(defs_[std::size_t(i)].originColumn);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(names.join(QLatin1String(", ")), QuoteName(learnt_.baseTable),
                 QuoteName(defs_[std::size_t(learnt_.keyIndex)].originColumn));
    });
    ResetOnExit reset(select, statements_->Kept());
    BindValue(select, 1, key);
    return RunReturning(select, row);
}

bool TADOQuery::InternalRowStored(const Row& row)
{
    if (learnt_.baseTable.isEmpty() || !connection_)
        return true;
    const QVariant key = row[std::size_t(learnt_.keyIndex)];
    if (!key.isValid() || key.isNull())
        return true;
    Row now = row;
    return ReadStored(key, now) > 0;
}

void TADOQuery::InternalDelete(const Row& row)
{
    CheckUpdatable();
    sqlite3* db = Handle();
    const std::size_t keyIndex = std::size_t(learnt_.keyIndex);
    const QVariant key = row[keyIndex];
    sqlite3_stmt* remove = statements_->Get(db, "D", [&] {
        return QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(QuoteName(learnt_.baseTable), QuoteName(defs_[keyIndex].originColumn));
    });
    // A row that another program deleted already is gone as asked.
    ResetOnExit reset(remove, statements_->Kept());
    BindValue(remove, 1, key);
    RunStatement(db, remove);
}
