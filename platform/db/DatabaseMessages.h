#pragma once
// The Italian sentence that the user reads for a failure of SQLite: chosen by the
// (extended) result code, and for a failure of the file itself by what the file's
// path shows now (gone, write-protected, its folder write-protected). SQLite's own
// English text is never shown; a table or column it names may be given as a detail.

#include <QString>

namespace sqlitesupport {

// extendedCode: sqlite3_extended_errcode; sqliteMessage: sqlite3_errmsg (read only for
// the names it holds); filePath: the database file as opened (empty when unknown).
QString DatabaseMessage(int extendedCode, const QString& sqliteMessage, const QString& filePath);

// Opening: the connection string names no file; no file at path; the file at path is no
// database (also a statement's SQLITE_NOTADB); it cannot be opened (also a statement's
// SQLITE_CANTOPEN where the path shows no cause); another program holds it locked.
QString NoFileNamedMessage();
QString FileNotFoundMessage(const QString& path);
QString NotADatabaseMessage(const QString& path);
QString CannotOpenMessage(const QString& path);
QString FileLockedMessage(const QString& path);

// The file opened at path is no longer there.
QString FileGoneMessage(const QString& path);

// Another file was put at path while the program had it open, and the program cannot
// follow it safely.
QString FileReplacedMessage(const QString& path);

// A query's or a command's own statement: `subject` names it ("della query 'X'",
// "del comando 'Y'"); name is the component's name.
QString QueryWithoutConnectionMessage(const QString& name);
QString CommandWithoutConnectionMessage(const QString& name);
QString EmptySqlMessage(const QString& subject);
QString MoreThanOneStatementMessage(const QString& subject);
QString NoRowsReturnedMessage();

// Writing a row of a query back to its table.
QString NotUpdatableMessage();
QString RowNotSavedMessage();
QString RowWithoutKeyMessage();
QString ChangedMeanwhileMessage();
QString KeyNotUniqueMessage(int rows);

}   // namespace sqlitesupport
