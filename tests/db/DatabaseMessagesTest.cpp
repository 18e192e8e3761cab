// The sentence the user reads for each failure SQLite reports: Italian, naming the cause,
// never SQLite's own English text.

#include "DbFixture.h"
#include "platform/db/DatabaseMessages.h"

#include <sqlite3.h>

using sqlitesupport::DatabaseMessage;

namespace {

// One case: name becomes the test name suffix, code is the primary or extended SQLite result code,
// sqliteMessage is the English text SQLite would report with it, and expected is the exact Italian
// sentence DatabaseMessage must return.
struct MessageCase {
    const char* name;
    int code;
    const char* sqliteMessage;
    const char* expected;
};

class DatabaseMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(DatabaseMessageTest, NamesTheCauseInItalian)
{
    // A path where no file is: the codes that look at the file find it gone.
    const QString gone = QStringLiteral("/nessuna/cartella/DATA2.MDB");
    // The comparison is exact, so the quoted path, the final full stop or its absence must all
    // match the expected text.
    EXPECT_EQ(DatabaseMessage(GetParam().code, QString::fromUtf8(GetParam().sqliteMessage), gone),
              QString::fromUtf8(GetParam().expected));
}

// Expected for READONLY, READONLY_DBMOVED, CANTOPEN and IOERR_WRITE alike, with the path in single
// quotes.
const char* const kGone = "Il file del database '/nessuna/cartella/DATA2.MDB' non c'è più: è stato spostato o "
                          "eliminato da un altro programma. Rimetterlo al suo posto e ripetere l'operazione.";
// Expected for IOERR_READ, IOERR_SHORT_READ and CORRUPT: the same missing path gives a reading
// error here, not the file-gone sentence.
const char* const kReading = "Errore di lettura del file di database '/nessuna/cartella/DATA2.MDB': il file non può "
                             "essere letto per intero o è danneggiato.";

// For SQLITE_ERROR the English text is read to name the cause: the column, table or near-token is
// taken from it, and an unrecognised text falls back to the general structure sentence. The NOT
// NULL case names only the column after the dot in TPreda.Nm_uscita. A trigger's own message
// passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Codes, DatabaseMessageTest,
    ::testing::Values(
        MessageCase{"NoSuchColumn", SQLITE_ERROR, "no such column: Nm_temp",
                    "La struttura del database non corrisponde a quella che il programma si aspetta: manca la colonna "
                    "'Nm_temp'."},
        MessageCase{"NoSuchTable", SQLITE_ERROR, "no such table: TUscita",
                    "La struttura del database non corrisponde a quella che il programma si aspetta: manca la tabella "
                    "'TUscita'."},
        MessageCase{"NoColumnNamed", SQLITE_ERROR, "table TUscita has no column named Note",
                    "La struttura del database non corrisponde a quella che il programma si aspetta: la tabella "
                    "'TUscita' non ha la colonna 'Note'."},
        MessageCase{"OtherError", SQLITE_ERROR, "something else",
                    "La struttura del database non corrisponde a quella che il programma si aspetta."},
        MessageCase{"Schema", SQLITE_SCHEMA, "database schema has changed",
                    "La struttura del database non corrisponde a quella che il programma si aspetta."},
        MessageCase{"Syntax", SQLITE_ERROR, "near \"FORM\": syntax error",
                    "Il testo SQL non è valido (vicino a 'FORM')."},
        MessageCase{"Busy", SQLITE_BUSY, "database is locked",
                    "Il database è in uso da un altro programma: riprovare più tardi"},
        MessageCase{"BusySnapshot", SQLITE_BUSY_SNAPSHOT, "database is locked",
                    "Il database è in uso da un altro programma: riprovare più tardi"},
        MessageCase{"Locked", SQLITE_LOCKED, "database table is locked",
                    "Il database è in uso da un altro programma: riprovare più tardi"},
        MessageCase{"ReadOnlyMoved", SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", kGone},
        MessageCase{"ReadOnly", SQLITE_READONLY, "attempt to write a readonly database", kGone},
        MessageCase{"CantOpen", SQLITE_CANTOPEN, "unable to open database file", kGone},
        MessageCase{"WriteError", SQLITE_IOERR_WRITE, "disk I/O error", kGone},
        MessageCase{"ReadError", SQLITE_IOERR_READ, "disk I/O error", kReading},
        MessageCase{"ShortRead", SQLITE_IOERR_SHORT_READ, "disk I/O error", kReading},
        MessageCase{"Corrupt", SQLITE_CORRUPT, "database disk image is malformed", kReading},
        MessageCase{"NotADatabase", SQLITE_NOTADB, "file is not a database",
                    "Il file '/nessuna/cartella/DATA2.MDB' non è un database."},
        MessageCase{"Full", SQLITE_FULL, "database or disk is full",
                    "Spazio su disco esaurito: impossibile salvare le modifiche"},
        MessageCase{"NotNull", SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: TPreda.Nm_uscita",
                    "Operazione rifiutata dal database: il campo 'Nm_uscita' è obbligatorio"},
        MessageCase{"OtherConstraint", SQLITE_CONSTRAINT_ROWID, "UNIQUE constraint failed: rowid",
                    "Operazione rifiutata dal database: un vincolo del database non è rispettato"},
        MessageCase{"Trigger", SQLITE_CONSTRAINT_TRIGGER, "Il peso indicato non è plausibile per una carpa",
                    "Il peso indicato non è plausibile per una carpa"},
        MessageCase{"NoMemory", SQLITE_NOMEM, "out of memory", "Memoria insufficiente per l'operazione sul database."}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Whatever the code, primary or extended, known or not: SQLite's English text never reaches
// the user (the schema's own trigger messages aside).
TEST(DatabaseMessageTest, NoCodeShowsSQLitesOwnText)
{
    const QString english = QStringLiteral("attempt to do something in English");
    // Primary codes run from 1, so SQLITE_OK is never tried; SQLITE_ROW and SQLITE_DONE are
    // skipped because they are not failures.
    for (int primary = 1; primary < 256; ++primary) {
        if (primary == SQLITE_ROW || primary == SQLITE_DONE)
            continue;
        for (int extended = 0; extended < 64; ++extended) {
            // Each extended code is the primary code with the extended number shifted by 8 bits:
            // primary 5 (SQLITE_BUSY) with extended 2 gives 5 | 512 = 517, which is
            // SQLITE_BUSY_SNAPSHOT. Many other combinations are codes that SQLite never defines.
            const int code = primary | (extended << 8);
            // Skipped because a trigger's message is meant to reach the user as written.
            if (code == SQLITE_CONSTRAINT_TRIGGER)
                continue;
            const QString message = DatabaseMessage(code, english, QStringLiteral("/tmp/DATA2.MDB"));
            EXPECT_FALSE(message.contains(english)) << code;
            // sqlite3_errstr gives SQLite's own English description of the code, which must not
            // appear in the message either.
            EXPECT_FALSE(message.contains(QString::fromUtf8(sqlite3_errstr(code)))) << code;
            // Every code, including the undefined ones, must still produce some sentence.
            EXPECT_FALSE(message.isEmpty()) << code;
        }
    }
}

}   // namespace
