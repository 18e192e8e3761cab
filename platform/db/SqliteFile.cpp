/*
 * Opens an existing file for reading and writing without SQLite's per-call mutex, and turns on
 * extended result codes.
 */
#include "SqliteFile.h"

#include <sqlite3.h>

namespace sqlitesupport {

int OpenFile(const char* path, sqlite3** db)
{
    const int rc = sqlite3_open_v2(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (*db)
        sqlite3_extended_result_codes(*db, 1);
    return rc;
}

}   // namespace sqlitesupport
