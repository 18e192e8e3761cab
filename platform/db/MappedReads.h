#pragma once
// The database file is read through a memory mapping: SQLite takes each page straight from
// the system's file cache instead of copying it into a cache of the program's own, which
// halves the start-up on a large log. On a mapping, though, a page that the disk cannot
// deliver (a failing disk or memory card, a network folder gone, a file cut short by
// another program while it is read) does not come back as an error code but as the signal
// SIGBUS, which would end the program on the spot.
//
// The handler set here puts a page of zeros in the unreadable page's place and counts it:
// SQLite then finds the page damaged and its statement fails, and the connection reports
// the failure as a reading error and reads that file without the mapping from then on.
// Nothing is written through the mapping (SQLite writes with ordinary writes), so a zero
// page never reaches the file.

#include <cstdint>

struct sqlite3;

namespace mappedreads {

// Has SQLite read db's file (its first GiB) through a mapping, once the handler is set;
// where the handler cannot be set the file is read as before. SQLite's result code.
int MapFile(sqlite3* db);

// Pages replaced by zeros since the process began.
std::uint64_t Failures();

// True when pages have been replaced since the last call that said so: each failure is
// reported once.
bool TakeNewFailures();

}  // namespace mappedreads
