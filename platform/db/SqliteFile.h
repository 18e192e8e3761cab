#pragma once
// How the program opens its database file with SQLite.

struct sqlite3;

namespace sqlitesupport {

// How the program opens its file: for reading and writing, never created, without SQLite's
// locking around every call (a connection is used from one thread), with extended result
// codes. Returns SQLite's code; db is set as sqlite3_open_v2 sets it.
int OpenFile(const char* path, sqlite3** db);
// What a connection runs once open: a read of the schema, which proves the file a database,
// and the connection's settings.
inline constexpr char kOpeningStatements[] = "SELECT count(*) FROM sqlite_master;"
                                             "PRAGMA foreign_keys = ON;"
                                             "PRAGMA synchronous = FULL;";

}   // namespace sqlitesupport
