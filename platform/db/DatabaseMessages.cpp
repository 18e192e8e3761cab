/*
 * Turns an SQLite failure into the Italian sentence the user reads. DatabaseMessage first picks a
 * sentence by the exact extended code, then by the primary code in its low byte. Failures of the
 * file itself go through WriteRefused, which asks StateOf what the path shows now and prefers that
 * cause to the generic sentence. GeneralError and ConstraintSubject read SQLite's English message
 * only to pull out table and column names. The other functions build fixed sentences for opening,
 * for a statement's own text and for writing a row back.
 */
#include "DatabaseMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sqlitesupport {

namespace {

// What the database file's path shows now. Only stat() and access(): nothing but SQLite
// opens the file, since closing any descriptor of it would drop the program's locks.
enum class FileState { Unknown, Present, Missing, WriteProtected, FolderWriteProtected };

// The tests run in order: no path, stat failing, file not writable, folder not writable; the first
// that applies wins, so a write-protected file is reported even when its folder is protected too.
FileState StateOf(const QString& path)
{
    if (path.isEmpty())
        return FileState::Unknown;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // ENOENT or ENOTDIR mean the path, or a folder along it, is gone; any other stat failure, such
    // as denied search permission, tells nothing and yields Unknown.
    if (stat(native.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unknown;
    // access() also answers for root: an immutable file or a read-only mount refuses writes.
    if (access(native.constData(), W_OK) != 0)
        return FileState::WriteProtected;
    // The journal is written beside the file.
    if (access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0)
        return FileState::FolderWriteProtected;
    return FileState::Present;
}

// "NOT NULL constraint failed: T.col" -> "col"
QString ConstraintSubject(const QString& message)
{
    // Only the text after the first ": " lists names; a message without it gives an empty subject,
    // which the caller's sentence then shows as empty quotes or empty parentheses.
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    if (colon < 0)
        return QString();
    QStringList names;
    // Each comma-separated name loses its table prefix: "UNIQUE constraint failed: T.a, T.b" gives
    // "a, b"; a name without a dot stays whole.
    for (const QString& part : message.mid(colon + 2).split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        names << (dot < 0 ? name : name.mid(dot + 1));
    }
    return names.join(QLatin1String(", "));
}

// Extended I/O codes raised while writing, syncing, truncating or deleting; every other I/O code
// is treated as a failed read or access.
bool IsWrite(int code)
{
    switch (code) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_DELETE:
    case SQLITE_IOERR_DIR_CLOSE: return true;
    default: return false;
    }
}

QString Quoted(const QString& name)
{
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

// The names SQLite's message gives, when it has the form of pattern.
QStringList NamesIn(const QString& message, const char* pattern)
{
    // Every capture group is returned in order, so a pattern with two groups yields the table and
    // then the column; no match yields an empty list, which the callers use as their test.
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(message);
    if (!match.hasMatch())
        return {};
    QStringList names;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i)
        names << match.captured(i);
    return names;
}

// SQLITE_ERROR: a statement that names what the database lacks (another program changed
// its structure), or a text that is no statement at all.
QString GeneralError(const QString& message)
{
    const QString structure =
        QStringLiteral("La struttura del database non corrisponde a quella che il programma si aspetta");
    // The patterns are anchored at both ends, so only a message that has exactly one of these
    // forms matches; anything else, including an SQLITE_SCHEMA message, ends in the general
    // structure sentence.
    if (QStringList n = NamesIn(message, R"(^no such column: (.+)$)"); !n.isEmpty())
        return structure + QStringLiteral(": manca la colonna %1.").arg(Quoted(n[0]));
    if (QStringList n = NamesIn(message, R"(^no such table: (.+)$)"); !n.isEmpty())
        return structure + QStringLiteral(": manca la tabella %1.").arg(Quoted(n[0]));
    if (QStringList n = NamesIn(message, R"(^table (.+) has no column named (.+)$)"); !n.isEmpty())
        return structure + QStringLiteral(": la tabella %1 non ha la colonna %2.").arg(Quoted(n[0]), Quoted(n[1]));
    // The captured token may be empty, since the pattern also accepts near "", and is then shown
    // as two quotes.
    if (QStringList n = NamesIn(message, R"re(^near "(.*)": syntax error$)re"); !n.isEmpty())
        return QStringLiteral("Il testo SQL non è valido (vicino a %1).").arg(Quoted(n[0]));
    if (message == QLatin1String("incomplete input"))
        return QStringLiteral("Il testo SQL non è valido: è incompleto.");
    return structure + QLatin1Char('.');
}

// A write that the file refused or that did not reach it: the cause as the path shows it.
QString WriteRefused(int code, const QString& path, const QString& otherwise)
{
    // StateOf runs after the failure, so the sentence describes the file as it is when the message
    // is built; Unknown, and a present file without the moved-file code, fall through to
    // otherwise.
    const QString name = Quoted(QDir::toNativeSeparators(path));
    switch (StateOf(path)) {
    case FileState::Missing: return FileGoneMessage(path);
    case FileState::WriteProtected:
        return QStringLiteral("Il file del database %1 è protetto da scrittura: impossibile salvare le modifiche.")
            .arg(name);
    case FileState::FolderWriteProtected:
        return QStringLiteral("La cartella del file del database %1 è protetta da scrittura: "
                              "impossibile salvare le modifiche.")
            .arg(name);
    case FileState::Present:
        // SQLITE_READONLY_DBMOVED with a file still at the path means another file now sits there;
        // a missing or protected file is reported by its own case first.
        if (code == SQLITE_READONLY_DBMOVED)
            return QStringLiteral("Il file del database %1 è stato sostituito da un altro programma: "
                                  "ripetere l'operazione per usare il nuovo file.")
                .arg(name);
        break;
    case FileState::Unknown: break;
    }
    return otherwise;
}

}   // namespace

QString NoFileNamedMessage()
{
    return QStringLiteral("La stringa di connessione non indica il file del database");
}

QString FileNotFoundMessage(const QString& path)
{
    // Paths are shown with the platform's separators and in single quotes, as in every sentence
    // here that names the file.
    return QStringLiteral("Impossibile trovare il file di database %1").arg(Quoted(QDir::toNativeSeparators(path)));
}

QString NotADatabaseMessage(const QString& path)
{
    return QStringLiteral("Il file %1 non è un database.").arg(Quoted(QDir::toNativeSeparators(path)));
}

QString CannotOpenMessage(const QString& path)
{
    return QStringLiteral("Impossibile aprire il file del database %1.").arg(Quoted(QDir::toNativeSeparators(path)));
}

QString FileLockedMessage(const QString& path)
{
    return QStringLiteral("Il file di database %1 è bloccato da un altro programma")
        .arg(Quoted(QDir::toNativeSeparators(path)));
}

QString FileGoneMessage(const QString& path)
{
    return QStringLiteral("Il file del database %1 non c'è più: è stato spostato o eliminato da un altro programma. "
                          "Rimetterlo al suo posto e ripetere l'operazione.")
        .arg(Quoted(QDir::toNativeSeparators(path)));
}

QString FileReplacedMessage(const QString& path)
{
    return QStringLiteral("Il file del database %1 è stato sostituito mentre il programma era in uso: le modifiche "
                          "non sono state salvate. Chiudere il programma e avviarlo di nuovo.")
        .arg(Quoted(QDir::toNativeSeparators(path)));
}

QString DatabaseMessage(int code, const QString& message, const QString& path)
{
    // The quoted native path and the two shared sentences are built before either switch, since
    // cases of both switches use them.
    const QString name = Quoted(QDir::toNativeSeparators(path));
    const QString refused = QStringLiteral("Operazione rifiutata dal database: ");
    const QString reading = QStringLiteral("Errore di lettura del file di database %1: il file non può essere letto "
                                           "per intero o è danneggiato.")
                                .arg(name);
    // First switch: exact extended codes that need a sentence of their own; a code that reaches
    // the default goes on to its primary code.
    switch (code) {
    case SQLITE_CONSTRAINT_TRIGGER:
        // The schema's triggers carry their own messages for the user.
        return message;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return refused + QStringLiteral("il valore scelto non esiste o l'elemento è ancora in uso");
    case SQLITE_CONSTRAINT_NOTNULL:
        // Example: "NOT NULL constraint failed: T.col" gives the field 'col'.
        return refused + QStringLiteral("il campo '%1' è obbligatorio").arg(ConstraintSubject(message));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return refused
               + QStringLiteral("esiste già un elemento con lo stesso valore (%1)").arg(ConstraintSubject(message));
    case SQLITE_CONSTRAINT_CHECK:
        return refused + QStringLiteral("un valore non è ammesso (%1)").arg(ConstraintSubject(message));
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: return reading;
    default: break;
    }
    const QString notSaved = QStringLiteral("Impossibile salvare le modifiche: ");
    // The low byte is the primary code: SQLITE_IOERR_WRITE is 10 | (3 << 8) = 778, and 778 & 0xff
    // = 10 lands on SQLITE_IOERR; extended constraint codes not named above land on the generic
    // constraint sentence.
    switch (code & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_SCHEMA: return GeneralError(message);
    case SQLITE_CONSTRAINT: return refused + QStringLiteral("un vincolo del database non è rispettato");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return QStringLiteral("Il database è in uso da un altro programma: riprovare più tardi");
    case SQLITE_READONLY:
        return WriteRefused(code, path,
                            QStringLiteral("Il database è in sola lettura: impossibile salvare le modifiche."));
    // A file that cannot be opened is first checked against its path, so a vanished or protected
    // file gets its own sentence before the generic one.
    case SQLITE_CANTOPEN: return WriteRefused(code, path, CannotOpenMessage(path));
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return WriteRefused(code, path, QStringLiteral("Accesso al file del database %1 non consentito.").arg(name));
    case SQLITE_IOERR:
        // Write-side I/O codes add that the changes were not saved; the other I/O codes say only
        // that the disk failed.
        if (IsWrite(code))
            return WriteRefused(code, path,
                                QStringLiteral("Errore di scrittura sul file del database %1: il disco non è "
                                               "raggiungibile o è guasto. Le modifiche non sono state salvate.")
                                    .arg(name));
        return WriteRefused(code, path,
                            QStringLiteral("Errore di accesso al file del database %1: il disco non è raggiungibile o "
                                           "è guasto.")
                                .arg(name));
    case SQLITE_FULL: return QStringLiteral("Spazio su disco esaurito: impossibile salvare le modifiche");
    case SQLITE_CORRUPT: return reading;
    case SQLITE_NOTADB: return NotADatabaseMessage(path);
    case SQLITE_NOMEM: return QStringLiteral("Memoria insufficiente per l'operazione sul database.");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("L'operazione sul database è stata interrotta.");
    case SQLITE_TOOBIG: return notSaved + QStringLiteral("un valore è troppo grande per il database.");
    case SQLITE_MISMATCH: return notSaved + QStringLiteral("un valore non è del tipo che il database si aspetta.");
    case SQLITE_RANGE: return QStringLiteral("Il testo SQL ha meno parametri dei valori dati.");
    // A primary code not listed here shows the full code as given, so its number is not lost.
    default: return QStringLiteral("Errore del database (codice %1).").arg(code);
    }
}

QString QueryWithoutConnectionMessage(const QString& name)
{
    return QStringLiteral("La query '%1' non ha una connessione").arg(name);
}

QString CommandWithoutConnectionMessage(const QString& name)
{
    return QStringLiteral("Il comando '%1' non ha una connessione").arg(name);
}

QString EmptySqlMessage(const QString& subject)
{
    return QStringLiteral("Il testo SQL %1 è vuoto").arg(subject);
}

QString MoreThanOneStatementMessage(const QString& subject)
{
    // An empty subject drops the space as well, so the sentence never has two blanks in a row
    // before "contiene".
    const QString owner = subject.isEmpty() ? QString() : subject + QLatin1Char(' ');
    return QStringLiteral("Il testo SQL %1contiene più di un'istruzione: ne è ammessa una sola").arg(owner);
}

QString NoRowsReturnedMessage()
{
    return QStringLiteral("Il testo SQL della query non restituisce righe");
}

QString NotUpdatableMessage()
{
    return QStringLiteral("La query non è aggiornabile");
}

QString RowNotSavedMessage()
{
    return QStringLiteral("Il database non ha salvato la riga");
}

QString RowWithoutKeyMessage()
{
    return QStringLiteral("La riga non ha una chiave: impossibile salvarla");
}

QString ChangedMeanwhileMessage()
{
    return QStringLiteral("Un altro programma ha modificato o eliminato questa riga dopo che è stata mostrata: le "
                          "modifiche non sono state salvate. Annullando le modifiche si vedono i dati attuali");
}

QString KeyNotUniqueMessage(int rows)
{
    return QStringLiteral("Le modifiche non sono state salvate: nel database %1 righe hanno la chiave di "
                          "questa riga, che non la identifica più")
        .arg(rows);
}

}   // namespace sqlitesupport
