// The profile-file reader: sections, keys, values, defaults and damaged input.

#include "platform/ini/TIniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes the bytes to qry.ini in the given directory and returns its path. Every call uses the
// same name, and WriteOnly truncates, so a second call replaces the earlier content;
// FileIsReadAgainAtEveryReading relies on that. A failed open only records a non-fatal failure and
// the test goes on. The QFile closes when it leaves scope, before the path is returned.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString name = dir.filePath(QStringLiteral("qry.ini"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << name.toStdString();
    file.write(bytes);
    return name;
}

// One row of the parameterised table: the raw bytes of the file, the section and key to look up,
// and what ReadString must return.
struct IniCase {
    const char* what;
    QByteArray content;
    const char* section;
    const char* key;
    QString expected;   // with default "0"
};

class IniCases : public ::testing::TestWithParam<IniCase> {};

// Each case writes its own file into a fresh temporary directory, so the cases share no state.
// `what` goes into the failure message to name the case that broke.
TEST_P(IniCases, ReadsAsTheProfileRulesSay)
{
    const IniCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TIniFile ini(WriteFile(dir, c.content));
    EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("0")), c.expected)
        << c.what;
}

// Uses CRLF line ends, blanks around one key and its value, an empty value and a stored "0".
// ADOQ_Lago appears again in a second section, so a lookup must stop at the section boundary.
const QByteArray Basic = "[DM_Sessioni]\r\n"
                         "ADOQ_Sessioni=SELECT * FROM TUscita\r\n"
                         "ADOQ_Lago = SELECT * FROM TLago  \r\n"
                         "Vuota=\r\n"
                         "Zero=0\r\n"
                         "[DM_Elenco]\r\n"
                         "ADOQ_Lago=SELECT Id_lago FROM TLago\r\n";

// Because the default is "0", "stored 0 reads as 0" cannot tell a hit from a miss on its own;
// "empty value is not missing" is the case that shows a present key wins over the default. The
// broken-header cases expect a line such as "[rotta" to end the current section. Keys after it
// belong nowhere until the next valid header, so K is found under "[S2]" but not under "[S]".
INSTANTIATE_TEST_SUITE_P(
    Profile, IniCases,
    ::testing::Values(
        IniCase{"exact names", Basic, "DM_Sessioni", "ADOQ_Sessioni", "SELECT * FROM TUscita"},
        IniCase{"names in another case", Basic, "dm_sessioni", "adoq_SESSIONI", "SELECT * FROM TUscita"},
        IniCase{"blanks around key and value", Basic, "DM_Sessioni", "ADOQ_Lago", "SELECT * FROM TLago"},
        IniCase{"same key, other section", Basic, "DM_Elenco", "ADOQ_Lago", "SELECT Id_lago FROM TLago"},
        IniCase{"empty value is not missing", Basic, "DM_Sessioni", "Vuota", ""},
        IniCase{"stored 0 reads as 0", Basic, "DM_Sessioni", "Zero", "0"},
        IniCase{"missing key", Basic, "DM_Sessioni", "ADOQ_Nessuna", "0"},
        IniCase{"key of another section", Basic, "DM_Elenco", "ADOQ_Sessioni", "0"},
        IniCase{"missing section", Basic, "DM_Reportage", "ADOQ_Reportage", "0"},
        IniCase{"key before any section", "Chiave=x\n[S]\nAltro=y\n", "S", "Chiave", "0"},
        IniCase{"blanks inside section brackets", "[ S ]\nK=v\n", "s", "k", "v"},
        IniCase{"Unix line ends", "[S]\nK=v\nL=w\n", "S", "L", "w"},
        IniCase{"old Mac line ends", "[S]\rK=v\rL=w\r", "S", "L", "w"},
        IniCase{"no line end at the end", "[S]\nK=ultima", "S", "K", "ultima"},
        IniCase{"first of duplicate keys", "[S]\nK=primo\nK=secondo\n", "S", "K", "primo"},
        IniCase{"only the first of duplicate sections", "[S]\nA=1\n[T]\nB=2\n[S]\nB=3\nA=4\n", "S", "B", "0"},
        IniCase{"value keeps inner '=' and ';'", "[S]\nK=a = b; c\n", "S", "K", "a = b; c"},
        IniCase{"comment lines skipped", "[S]\n;K=commento\n#K=altro\nK=vero\n", "S", "K", "vero"},
        IniCase{"malformed lines skipped", "[S]\nriga senza uguale\n=senza nome\n[rotta\n[S2]\n\x01\x02\nK=v\n", "S2",
                "K", "v"},
        IniCase{"key after a broken header is not in the section", "[S]\n[rotta\nK=v\n", "S", "K", "0"},
        IniCase{"UTF-8 with BOM", "\xEF\xBB\xBF[S]\nK=perché\n", "S", "K", QStringLiteral("perché")},
        IniCase{"BOM before the first section name", "\xEF\xBB\xBF[DM_Sessioni]\nK=v\n", "dm_sessioni", "K", "v"},
        IniCase{"Latin-1 bytes", "[S]\nK=perch\xE9\n", "S", "K", QStringLiteral("perché")},
        IniCase{"empty file", "", "S", "K", "0"}));

// The path is inside the temporary directory but is never written, so the file is absent. Two
// different defaults show that the caller's default is passed back, not a fixed value.
TEST(TIniFile, MissingFileGivesTheDefault)
{
    QTemporaryDir dir;
    const TIniFile ini(dir.filePath(QStringLiteral("nessuno.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("altro")),
              QStringLiteral("altro"));
}

TEST(TIniFile, ValueIsCutToItsFirst2047Characters)
{
    QTemporaryDir dir;
    // `exact` has MaxValueLength characters and must come back whole. `longer` must come back as
    // 2047 'b' characters with CODA dropped. Both expectations can hold together only when
    // MaxValueLength is 2047.
    const QByteArray exact(TIniFile::MaxValueLength, 'a');
    const QByteArray longer = QByteArray(TIniFile::MaxValueLength, 'b') + "CODA";
    const TIniFile ini(WriteFile(dir, "[S]\nEsatta=" + exact + "\nLunga=" + longer + "\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Esatta"), QStringLiteral("0")),
              QString::fromLatin1(exact));
    const QString cut = ini.ReadString(QStringLiteral("S"), QStringLiteral("Lunga"), QStringLiteral("0"));
    EXPECT_EQ(cut.size(), 2047);
    EXPECT_EQ(cut, QString(2047, u'b'));
}

TEST(TIniFile, FileIsReadAgainAtEveryReading)
{
    QTemporaryDir dir;
    const QString name = WriteFile(dir, "[S]\nK=prima\n");
    const TIniFile ini(name);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("0")), QStringLiteral("prima"));
    // Same file name, so this overwrites the file the TIniFile was built on. Reading the new value
    // shows that nothing was cached at construction or at the first read.
    WriteFile(dir, "[S]\nK=dopo\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("0")), QStringLiteral("dopo"));
    // Nothing holds the file open between readings.
    ASSERT_TRUE(QFile::remove(name));
    // Once the file is removed, the lookup falls back to the default like any missing file.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST(TIniFile, BinaryGarbageIsNoCrash)
{
    QTemporaryDir dir;
    QByteArray garbage;
    // The multiplier is odd, so every 256 consecutive values of i give each byte value once. The
    // 4096 bytes therefore hold each value 16 times, including line ends, '[' and '='.
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 7919) & 0xFF));
    // The leading newline keeps the garbage off the "[S]" line, so the valid section after it must
    // still be found whole.
    const TIniFile ini(WriteFile(dir, garbage + "\n[S]\nK=v\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("0")), QStringLiteral("v"));
}

}   // namespace
