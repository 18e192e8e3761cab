#pragma once
// A qry.ini of a test's own: the shipped one (copied beside every test program) as it is
// or with one line changed, written into the test database's folder and read from there
// by the program's modules instead of the shipped one. The test's TearDown calls
// SetProgramDirForTests(QString()) to read the shipped one again.

#include "data/U_QFile.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <optional>

// The text of the qry.ini beside the test program.
inline QString ShippedQryIni()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/qry.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "qry.ini beside the test program";
    return QString::fromUtf8(file.readAll());
}

// The shipped text with the line of key in [section] given another value, or taken out
// when value is nullopt.
inline QString WithKey(const QString& section, const QString& key, const std::optional<QString>& value)
{
    QString ini = ShippedQryIni();
    const qsizetype start = ini.indexOf(u'[' + section + u']');
    EXPECT_GE(start, 0) << qPrintable(section);
    const QRegularExpression line(QStringLiteral("^%1=.*$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(ini, std::max<qsizetype>(start, 0));
    EXPECT_TRUE(match.hasMatch()) << qPrintable(key);
    if (!match.hasMatch())
        return ini;
    if (value)
        return ini.replace(match.capturedStart(), match.capturedLength(), key + u'=' + *value);
    const bool lineEnd = ini.mid(match.capturedEnd(), 1) == QStringLiteral("\n");
    return ini.remove(match.capturedStart(), match.capturedLength() + (lineEnd ? 1 : 0));
}

// Writes text as the qry.ini of the database's folder and has the program read that one.
inline void UseQryIni(const TestDatabase& db, const QString& text)
{
    QFile file(db.Dir() + QStringLiteral("/qry.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    SetProgramDirForTests(db.Dir());
}
