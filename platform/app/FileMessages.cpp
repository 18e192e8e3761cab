/*
 * Turns the error number of a failed file call, together with what the path shows now, into an
 * Italian cause. FileErrorCause first handles the errors the path cannot show (full disk,
 * over-long names, read-only disk, I/O failure). Next it asks CauseOnThePath, which walks the
 * folders with WayTo and then checks the file itself and access() for the given use. Only when the
 * path shows nothing wrong does the error number alone pick the words.
 */
#include "FileMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Quoted(const QString& path)
{
    // Every message wraps a path in single quotes, with the platform's separators.
    return QLatin1Char('\'') + QDir::toNativeSeparators(path) + QLatin1Char('\'');
}

QByteArray Native(const QString& path)
{
    // Lengths are counted in the encoded bytes that the system calls and NAME_MAX measure, not in
    // characters.
    return QFile::encodeName(path);
}

// What the folders on the way to a file show: the first one that is missing, or the
// first part of the way that is a file; both empty when every folder is there.
struct Way {
    QString missing;
    QString notFolder;
};

Way WayTo(const QString& path)
{
    // Takes the folder of the absolute path: a relative "a/b.txt" becomes the current folder
    // followed by "/a".
    const QString folder = QFileInfo(QFileInfo(path).absoluteFilePath()).path();
    QString walked;
    // Walks down from the root: for "/home/x/out" it stats "/home", then "/home/x", then
    // "/home/x/out".
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + part;
        struct stat info {};
        if (stat(Native(walked).constData(), &info) != 0)
            return errno == ENOENT ? Way{walked, {}} : Way{};
        // The first part that exists but is not a folder ends the walk.
        if (!S_ISDIR(info.st_mode))
            return {{}, walked};
    }
    return {};
}

QString TooLong(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The file's own name is blamed before any folder. When no single part exceeds NAME_MAX, only
    // the whole path is left to blame.
    if (Native(QFileInfo(absolute).fileName()).size() > NAME_MAX)
        return QStringLiteral("il nome del file è troppo lungo");
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (Native(part).size() > NAME_MAX)
            return QStringLiteral("il nome di una cartella del percorso è troppo lungo");
    return QStringLiteral("il percorso del file è troppo lungo");
}

// The cause as the path shows it now; empty when it shows nothing wrong.
QString CauseOnThePath(const QString& path, TFileUse use)
{
    const Way way = WayTo(path);
    // The folders are checked before the file, because a wrong folder makes every later check
    // meaningless.
    if (!way.notFolder.isEmpty())
        return QStringLiteral("%1 è un file, non una cartella").arg(Quoted(way.notFolder));
    if (!way.missing.isEmpty())
        return QStringLiteral("la cartella %1 non esiste").arg(Quoted(way.missing));
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("il nome è quello di una cartella, non di un file");
    // access() also answers for root: an immutable file or folder refuses writes.
    if (use == TFileUse::Read) {
        if (!file.exists())
            return QStringLiteral("il file non esiste");
        if (access(Native(path).constData(), R_OK) != 0)
            return QStringLiteral("mancano i permessi per leggere il file");
        return QString();
    }
    // For writing, a missing file is fine; then only its folder must be writable.
    if (file.exists() && access(Native(path).constData(), W_OK) != 0)
        return QStringLiteral("il file è protetto da scrittura");
    if (access(Native(file.absolutePath()).constData(), W_OK) != 0)
        return QStringLiteral("la cartella %1 è protetta da scrittura").arg(Quoted(file.absolutePath()));
    return QString();
}

}   // namespace

QString FileErrorCause(const QString& path, int errorNumber, TFileUse use)
{
    switch (errorNumber) {
    // The path cannot show these causes, so they are decided before it is examined.
    case ENOSPC:
    case EDQUOT: return QStringLiteral("il disco è pieno");
    case ENAMETOOLONG: return TooLong(path);
    case EROFS: return QStringLiteral("il disco è accessibile in sola lettura");
    case EIO:
        return QStringLiteral("errore del disco durante la lettura o la scrittura: il supporto potrebbe "
                              "essere danneggiato o scollegato");
    default: break;
    }
    if (const QString cause = CauseOnThePath(path, use); !cause.isEmpty())
        return cause;
    // The path shows nothing wrong now: the error number alone says what went wrong.
    switch (errorNumber) {
    case ENOENT:
        return use == TFileUse::Read ? QStringLiteral("il file non esiste")
                                     : QStringLiteral("la cartella del file non esiste");
    case ENOTDIR: return QStringLiteral("una parte del percorso è un file, non una cartella");
    case EACCES:
    case EPERM:
        return use == TFileUse::Read ? QStringLiteral("mancano i permessi per leggere il file")
                                     : QStringLiteral("il file o la sua cartella è protetto da scrittura");
    case EISDIR: return QStringLiteral("il nome è quello di una cartella, non di un file");
    case EMFILE:
    case ENFILE: return QStringLiteral("ci sono troppi file aperti");
    case ELOOP: return QStringLiteral("il percorso contiene troppi collegamenti simbolici");
    // Reached only when the call gave no error number and the path shows nothing wrong.
    case 0: return QStringLiteral("il sistema non ha indicato la causa");
    default: return QStringLiteral("errore di sistema numero %1").arg(errorNumber);
    }
}
