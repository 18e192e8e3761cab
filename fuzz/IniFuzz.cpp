// The profile-file reader over any bytes.
// Input: a first line "section<TAB>key<TAB>value", then the file.
// Checks: what the reader finds in the file is a value as the profile rules shape it (one
// line, trimmed, at most MaxValueLength characters, taken from the file); ASCII names match
// in any letter case; and a file that starts with "[section]" and "key=value" gives back
// that value, whatever follows it.

#include "FuzzCheck.h"
#include "platform/ini/TIniFile.h"

#include <QStringDecoder>
#include <QStringList>
#include <cstdint>

namespace {

// No value can hold a line break, so this default is never a value read from the file.
const QString& Missing()
{
    static const QString missing = QStringLiteral("\n(mancante)\n");
    return missing;
}

bool IsAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = utf8.decode(bytes);
    return !utf8.hasError();
}

void CheckFoundValue(const QByteArray& file, const QString& section, const QString& key)
{
    const QString value = TIniFile::ReadStringFrom(file, section, key, Missing());
    if (value == Missing())
        return;
    if (HasLineBreak(value))
        Fail("a value lies on one line", value);
    if (value.size() > TIniFile::MaxValueLength)
        Fail("a value is cut to MaxValueLength characters", QString::number(value.size()));
    if (!value.isEmpty() && value.front().isSpace())
        Fail("a value starts without blanks", value);
    if (value.size() < TIniFile::MaxValueLength && !value.isEmpty() && value.back().isSpace())
        Fail("an uncut value ends without blanks", value);
    if (!value.isEmpty() && value.back().isHighSurrogate())
        Fail("a cut value keeps its surrogate pairs whole", value);
    if (!QString::fromUtf8(file).contains(value) && !QString::fromLatin1(file).contains(value))
        Fail("a value comes from the file", value);

    if (IsAscii(section) && IsAscii(key)) {
        if (TIniFile::ReadStringFrom(file, section.toUpper(), key.toLower(), Missing()) != value
            || TIniFile::ReadStringFrom(file, section.toLower(), key.toUpper(), Missing()) != value)
            Fail("names match without regard to letter case", section + u'/' + key);
    }
}

// Whether "[section]" and "key=value" are lines the reader takes as a header and an entry.
bool IsWellFormedEntry(const QString& section, const QString& key, const QString& value)
{
    const QString name = key.trimmed();
    return !HasLineBreak(section) && !section.contains(u']') && !HasLineBreak(key) && !name.isEmpty()
           && !name.contains(u'=') && !name.startsWith(u';') && !name.startsWith(u'#') && !name.startsWith(u'[')
           && !HasLineBreak(value);
}

void CheckWrittenValue(const QString& section, const QString& key, const QString& value, const QByteArray& rest)
{
    if (!IsWellFormedEntry(section, key, value))
        return;
    QByteArray file = (u'[' + section + QStringLiteral("]\r\n") + key + u'=' + value + QStringLiteral("\r\n")).toUtf8();
    // Bytes that are no UTF-8 would turn the whole file into Latin-1 and change the names.
    if (IsValidUtf8(rest))
        file += rest;
    const QString expected = value.trimmed().left(TIniFile::MaxValueLength);
    const QString found = TIniFile::ReadStringFrom(file, section, key, Missing());
    // A cut that would split a surrogate pair drops its first half as well.
    if (found != expected
        && !(!expected.isEmpty() && expected.back().isHighSurrogate() && found == expected.chopped(1)))
        Fail("the first entry of the first section is found", section + u'/' + key + QStringLiteral(" -> ") + found);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray file = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    const QStringList names = QString::fromUtf8(input.left(lineEnd < 0 ? input.size() : lineEnd)).split(u'\t');
    const QString section = names.value(0);
    const QString key = names.value(1);
    const QString value = names.value(2);

    CheckFoundValue(file, section, key);
    CheckWrittenValue(section, key, value, file);
    return 0;
}
