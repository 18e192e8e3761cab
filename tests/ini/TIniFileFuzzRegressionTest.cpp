// The reading over bytes that the fuzz target drives gives what the reading of the file
// gives, for the inputs that take the decoder's and the cut's less common paths.

#include "platform/ini/TIniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(TIniFileFuzzRegressionTest, ReadingBytesAgreesWithReadingTheFile)
{
    // A value longer than the cut whose 2047th character is the first half of a pair.
    const QByteArray cutInAPair = "[Lunga]\nk = " + QByteArray(2046, 'x')
                                  + "\xF0\x9D\x84\x9E"
                                    "fine  \n";
    const struct {
        const char* what;
        QByteArray content;
        QString expected;
    } cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF[lunga]\r\nK=perch\xC3\xA9\r\n", QStringLiteral("perché")},
        {"Latin-1", "[LUNGA]\rK=perch\xE9\r", QStringLiteral("perché")},
        {"cut inside a surrogate pair", cutInAPair, QString(2046, u'x')},
        {"missing key", "[Lunga]\nAltra=1\n", QStringLiteral("0")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("qry.ini"));
    for (const auto& c : cases) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const QString fromBytes =
            TIniFile::ReadStringFrom(c.content, QStringLiteral("Lunga"), QStringLiteral("K"), QStringLiteral("0"));
        EXPECT_EQ(fromBytes, c.expected) << c.what;
        EXPECT_EQ(TIniFile(name).ReadString(QStringLiteral("Lunga"), QStringLiteral("K"), QStringLiteral("0")),
                  fromBytes)
            << c.what;
    }
}

}   // namespace
