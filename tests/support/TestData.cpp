/*
 * Adds rows to a test's database by composing INSERT statements as text, running them through the
 * TestDatabase, and then reading back the newest rowid of the table, so each Add... can hand the
 * test a key for linking further rows. Text values pass through Literal and numbers through
 * QString::number. The image helpers write plain-coloured JPEG files that rows can name as
 * photographs.
 */
#include "TestData.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An SQL literal: the text quoted, NULL when there is none.
QString Literal(const std::optional<QString>& text)
{
    // An absent text becomes the unquoted keyword NULL, so the column is stored as NULL rather
    // than as an empty string.
    if (!text)
        return QStringLiteral("NULL");
    // Single quotes are doubled inside the quoted literal, e.g. it's becomes 'it''s'.
    QString quoted = *text;
    return u'\'' + quoted.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString Literal(const QString& text)
{
    return Literal(std::optional<QString>(text));
}

}   // namespace

int TestData::Insert(const char* table, const QString& sql) const
{
    db_.Exec(sql);
    // MAX(rowid) read right after the insert is the largest rowid in the table, which is what
    // every Add... method returns as the new row's key.
    return Count(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(QLatin1String(table)));
}

int TestData::Count(const QString& sql) const
{
    // A Null result, whether from no row or a NULL value, converts to 0.
    return db_.Scalar(sql).toInt();
}

int TestData::AddSession(const SessionRow& row) const
{
    QStringList columns{QStringLiteral("DataDa"), QStringLiteral("DataA")};
    // An empty dataA takes dataDa, so a session defaults to lasting a single day.
    QStringList values{Literal(row.dataDa), Literal(row.dataA.isEmpty() ? row.dataDa : row.dataA)};
    // The season, the lake and the temperature only when given, so that the row is what the test wrote.
    const std::pair<const char*, const QVariant&> given[] = {
        {"Nm_Stagione", row.season}, {"Nm_lago", row.lake}, {"Nm_temp", row.temperature}};
    for (const auto& [column, value] : given) {
        // Only valid variants add a column, so a field not given leaves that column out of the
        // INSERT; the value goes into the SQL as its text, unquoted.
        if (value.isValid()) {
            columns << QLatin1String(column);
            values << value.toString();
        }
    }
    return Insert("TUscita", QStringLiteral("INSERT INTO TUscita (%1) VALUES (%2)")
                                 .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

int TestData::AddAngler(const QString& name) const
{
    return Insert("TPescatore", QStringLiteral("INSERT INTO TPescatore (Ds_Pescatore) VALUES (%1)").arg(Literal(name)));
}

int TestData::AddCatch(const CatchRow& row) const
{
    return Insert(
        "TPreda",
        QStringLiteral("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso, Foto) VALUES (%1, %2, 'Regina', %3, %4)")
            .arg(QString::number(row.session), Literal(row.date), QString::number(row.weight), Literal(row.photo)));
}

int TestData::AddGroundbait(const GroundbaitRow& row) const
{
    return Insert("TPastura",
                  QStringLiteral("INSERT INTO TPastura (Nm_uscita, giorno, q_pastura1) VALUES (%1, %2, %3)")
                      .arg(QString::number(row.session), QString::number(row.day), QString::number(row.quantity)));
}

int TestData::AddReportage(const ReportageRow& row) const
{
    return Insert("TReportage",
                  QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, %2, %3)")
                      .arg(QString::number(row.session), Literal(row.comment), Literal(row.path)));
}

QString TestData::Jpeg(const QString& name, int width, int height, QColor colour) const
{
    return SaveJpeg(Plain(width, height, colour), db_.Dir() + u'/' + name);
}

QString SaveJpeg(const QImage& picture, const QString& path, int quality)
{
    // EXPECT_TRUE records a failure without stopping the test, and the path is returned either
    // way.
    EXPECT_TRUE(picture.save(path, "JPEG", quality)) << qPrintable(path);
    return path;
}

QImage Plain(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
