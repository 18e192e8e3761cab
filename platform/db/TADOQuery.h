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
}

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
    const QString& BaseTable() const { return baseTable_; }

protected:
    void InternalOpen(std::vector<FieldDef>& defs, TRowBuffer& rows) override;
    void InternalClose() override;
    Row InternalInsert(const Row& row) override;
    Row InternalUpdate(const Row& before, const Row& after) override;
    void InternalDelete(const Row& row) override;

private:
    sqlite3_stmt* ReadingStatement(sqlite3* db);
    void Learn(sqlite3* db, sqlite3_stmt* stmt);
    bool Reprepared(sqlite3_stmt* stmt) const;
    void Forget();
    void CheckUpdatable() const;
    int KeyIndex() const { return keyIndex_; }
    QString ReturningClause() const;
    bool RunReturning(sqlite3_stmt* stmt, Row& row);

    QPointer<TADOConnection> connection_;
    QString sql_;
    QString parsedSql_;
    TParameters params_;
    // The reading statement of the SQL text, kept prepared while the text and the connection
    // stay, with what was learnt from it: the field definitions (types as declared), the base
    // table and its key. SQLite prepares it again by itself when the schema changes; what
    // was learnt is then learnt again (reprepares_ counts SQLite's preparings).
    std::unique_ptr<sqlitesupport::Statement> select_;
    sqlite3* selectDb_ = nullptr;
    int reprepares_ = 0;
    std::vector<FieldDef> learnt_;
    QString baseTable_;
    std::vector<FieldDef> defs_;     // the open result's fields, types as read
    int keyIndex_ = -1;              // the key among defs_, -1 when none
    std::vector<int> baseColumns_;   // the fields of the base table, key included
    // The writing and rereading statements of the open result, prepared once each.
    std::unique_ptr<sqlitesupport::StatementCache> statements_;
};
