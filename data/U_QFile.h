#pragma once
// The query text file qry.ini in the program's directory: reading one SQL text,
// loading every query of a data module, reopening a loaded query.

#include <QString>
#include <QVariant>
#include <vector>

class QObject;
class TADOQuery;

// Positional values for the parameters of a query: element i goes to parameter i.
using ParArr = std::vector<QVariant>;

// The directory of the running executable, ending with "/".
QString GetProgramDir();

// For tests only: makes GetProgramDir answer with another folder, so that a test
// can read a qry.ini of its own. An empty text restores the executable's folder.
void SetProgramDirForTests(const QString& dir);

// The SQL text stored under key in section of qry.ini; "0" when missing (the file,
// the section or the key), after the missing-query message.
QString ReadQuery(const QString& section, const QString& key);

// The same text without a message: empty when missing.
QString StoredQuery(const QString& section, const QString& key);

// Loads, binds and opens every query (class exactly "TADOQuery") owned by owner,
// in the owner's component order; open errors are ignored.
void LoadQueries(const ParArr& values, QObject* owner);

// Closes the query, binds new values and opens it again; errors reach the caller.
// The name is not used.
void ReopenQuery(const ParArr& values, const QString& name, TADOQuery* query);
