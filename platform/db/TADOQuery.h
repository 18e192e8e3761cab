#pragma once
// A query over the connection: SQL with ":name" parameters, rows read at Open,
// changes written back to the base table by its key.

#include "TDataSet.h"
#include "TParameters.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class TADOConnection;
struct sqlite3;
struct sqlite3_stmt;
namespace sqlitesupport {
class Statement;
class StatementCache;
}   // namespace sqlitesupport

enum class TCursorType { ctKeyset, ctDynamic, ctStatic };

class TADOQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TADOQuery(QObject* owner = nullptr);
    ~TADOQuery() override;

    void SetConnection(TADOConnection* connection) { connection_ = connection; }
    TADOConnection* Connection() const { return connection_; }

    // Setting a different text rebuilds the parameter list (without values);
    // setting the same text keeps it.
    void SetSQL(const QString& text);
    const QString& SQL() const { return sql_; }
    TParameters& Parameters() { return params_; }

    TCursorType CursorType = TCursorType::ctKeyset;

    // The table that changes are written to; empty for a read-only result.
    const QString& BaseTable() const { return learnt_.baseTable; }

protected:
    void InternalOpen(std::vector<FieldDef>& defs, TRowBuffer& rows) override;
    void InternalClose() override;
    Row InternalInsert(const Row& row) override;
    // Writes the changed columns of the row with its key, only where each of them still holds
    // the value read: a row that another program changed in one of those columns, or
    // deleted, since it was read is refused (EDatabaseError), and then holds in the buffer
    // the values stored now, so that a cancel shows them; a deleted one leaves the buffer at
    // the cancel. A change that would touch more
    // than one row (a key no longer unique) is undone and refused.
    Row InternalUpdate(const Row& before, const Row& after) override;
    void InternalDelete(const Row& row) override;
    // Reads the row by its key; a read-only result, or a row without its key, cannot tell.
    bool InternalRowStored(const Row& row) override;

private:
    // What the reading statement tells of its result.
    struct Learnt {
        std::vector<FieldDef> fields;   // types as declared
        QString baseTable;              // empty for a read-only result
        int keyIndex = -1;              // the key among the fields, -1 when none
        std::vector<int> baseColumns;   // the fields of the base table, key included
        int reprepares = 0;             // SQLite's preparings of the statement when learnt
    };

    sqlite3* Handle();
    sqlite3_stmt* ReadingStatement(sqlite3* db);
    static Learnt Learn(sqlite3* db, sqlite3_stmt* stmt);
    bool Reprepared(sqlite3_stmt* stmt) const;
    void Forget();
    void CheckUpdatable() const;
    QString ReturningClause() const;
    int RunReturning(sqlite3_stmt* stmt, Row& row);
    int ReadStored(const QVariant& key, Row& row);

    QPointer<TADOConnection> connection_;
    QString sql_;
    QString parsedSql_;
    TParameters params_;
    // The reading statement of the SQL text and the writing statements of its result, kept
    // prepared while the text and the connection stay. SQLite prepares the reading one again
    // by itself when the schema changes; what was learnt is then learnt again.
    std::unique_ptr<sqlitesupport::StatementCache> statements_;
    Learnt learnt_;
    std::vector<FieldDef> defs_;   // the open result's fields, types as read
};
