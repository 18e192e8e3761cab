#include "TIniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The file's text: UTF-8 (a leading BOM dropped), or Latin-1 when the bytes are no valid UTF-8.
QString DecodeText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// Cuts a value to its first maxLength characters without splitting a surrogate pair.
QString CutValue(const QString& value, int maxLength)
{
    if (value.size() <= maxLength)
        return value;
    QString cut = value.left(maxLength);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

}   // namespace

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    return ReadStringFrom(file.readAll(), section, key, defaultValue);
}

QString TIniFile::ReadStringFrom(const QByteArray& bytes, const QString& section, const QString& key,
                                 const QString& defaultValue)
{
    const QString text = DecodeText(bytes);
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    // Only the first section of that name is searched, as the profile rules have it.
    enum class Where { Before, Inside, After } where = Where::Before;

    // Line by line; a line ends at "\r\n", "\r" or "\n".
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype stop = start;
        while (stop < all.size() && all[stop] != u'\r' && all[stop] != u'\n')
            ++stop;
        const QStringView line = all.mid(start, stop - start).trimmed();
        start = stop + 1;
        if (stop < all.size() && all[stop] == u'\r' && start < all.size() && all[start] == u'\n')
            ++start;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0) {
                // A broken section header: what follows belongs to no section we look for.
                if (where == Where::Inside)
                    where = Where::After;
                continue;
            }
            const QStringView name = line.mid(1, close - 1).trimmed();
            if (where == Where::Inside)
                where = Where::After;
            else if (where == Where::Before && name.compare(wantedSection, Qt::CaseInsensitive) == 0)
                where = Where::Inside;
            if (where == Where::After)
                break;
            continue;
        }
        if (where != Where::Inside)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;   // no "=", or no name before it
        const QStringView name = line.left(equals).trimmed();
        if (name.compare(wantedKey, Qt::CaseInsensitive) != 0)
            continue;
        return CutValue(line.mid(equals + 1).trimmed().toString(), MaxValueLength);
    }
    return defaultValue;
}
