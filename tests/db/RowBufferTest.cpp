#include "DbFixture.h"
#include "platform/db/TRowBuffer.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

TEST(TRowBufferTest, ValuesComeBackAsTheyWereStored)
{
    TRowBuffer rows;
    rows.Reset(5);
    TRowBuffer::Cell* cells = rows.InsertRow(0);
    const QVariant values[] = {QVariant(), QVariant(qlonglong(1) << 40), QVariant(-12.25), QVariant(QDate(2024, 2, 29)),
                               QVariant(QStringLiteral("àèìòù € ok"))};
    for (int c = 0; c < 5; ++c)
        cells[c] = rows.FromVariant(values[c]);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(rows.Value(0, c), values[c]) << c;
        EXPECT_EQ(rows.Value(0, c).typeId(), values[c].typeId()) << c;
    }
    // An empty text stays a text, not a Null.
    cells[4] = rows.FromVariant(QVariant(QString("")));
    EXPECT_TRUE(rows.Value(0, 4).isValid());
    EXPECT_EQ(rows.Value(0, 4).toString(), QString());
}

TEST(TRowBufferTest, RowsKeepTheirOrderThroughInsertsAndRemovals)
{
    TRowBuffer rows;
    rows.Reset(1);
    for (int i = 0; i < 3000; ++i)   // more than one chunk of rows
        rows.AppendRow()[0] = TRowBuffer::Cell::Int(i);
    rows.InsertRow(1500)[0] = TRowBuffer::Cell::Int(-1);
    rows.RemoveRow(0);
    ASSERT_EQ(rows.Count(), 3000);
    EXPECT_EQ(rows.Value(0, 0), QVariant(1LL));
    EXPECT_EQ(rows.Value(1498, 0), QVariant(1499LL));
    EXPECT_EQ(rows.Value(1499, 0), QVariant(-1LL));
    EXPECT_EQ(rows.Value(1500, 0), QVariant(1500LL));
    EXPECT_EQ(rows.Value(2999, 0), QVariant(2999LL));
    EXPECT_FALSE(rows.Value(1499, 0).isNull());
}

TEST(TRowBufferTest, TextsOfEverySizeSurviveAReuseOfTheMemory)
{
    TRowBuffer rows;
    const std::string longText(600 * 1024, 'x');
    for (int round = 0; round < 2; ++round) {
        rows.Reset(2);
        for (int i = 0; i < 20000; ++i) {
            TRowBuffer::Cell* cells = rows.AppendRow();
            const std::string text = "riga " + std::to_string(i) + std::string(std::size_t(i % 50), '-');
            cells[0] = rows.Text(text.data(), text.size());
            cells[1] = i % 1000 == 0 ? rows.Text(longText.data(), longText.size()) : TRowBuffer::Cell::Null();
        }
        for (int i : {0, 1, 9999, 19999}) {
            const std::string text = "riga " + std::to_string(i) + std::string(std::size_t(i % 50), '-');
            EXPECT_EQ(rows.Value(i, 0).toString().toStdString(), text) << round << " " << i;
        }
        EXPECT_EQ(rows.Value(1000, 1).toString().size(), qsizetype(longText.size()));
        EXPECT_FALSE(rows.Value(1001, 1).isValid());
    }
    // Sixteen bytes a value, not a QVariant each.
    rows.Reset(15);
    for (int i = 0; i < 10240; ++i) {
        TRowBuffer::Cell* cells = rows.AppendRow();
        for (int c = 0; c < 15; ++c)
            cells[c] = TRowBuffer::Cell::Int(c);
    }
    EXPECT_LE(rows.MemoryUsed(), std::size_t(10240) * 15 * 16 + 2 * 1024 * 1024);
}

// ---- Memory of an open buffer -------------------------------------------------------------

namespace {

// What the rows present need, counted from their values: a cell per value, a place in the
// row order, and the UTF-8 bytes of their texts.
std::size_t LiveData(const TRowBuffer& rows)
{
    std::size_t bytes = std::size_t(rows.Count()) * (std::size_t(rows.Columns()) * 16 + 4);
    for (int p = 0; p < rows.Count(); ++p) {
        for (int c = 0; c < rows.Columns(); ++c) {
            const QVariant value = rows.Value(p, c);
            if (value.typeId() == QMetaType::QString)
                bytes += std::size_t(value.toString().toUtf8().size());
        }
    }
    return bytes;
}

// A text of about 1 KB that differs with n.
QString LongText(int n)
{
    return QStringLiteral("testo %1 ").arg(n) + QString(1000, QChar(u'a' + n % 3));
}

}   // namespace

TEST(TRowBufferTest, RewrittenTextsAndRemovedRowsLeaveAtMostTwiceTheLiveData)
{
    TRowBuffer rows;
    rows.Reset(3);
    std::vector<QVariant> kept;   // what column 1 must hold, row by row
    for (int i = 0; i < 500; ++i) {
        const std::string text = "riga " + std::to_string(i) + std::string(40, '-');
        TRowBuffer::Cell* cells = rows.AppendRow();
        cells[0] = TRowBuffer::Cell::Int(i);
        cells[1] = rows.Text(text.data(), text.size());
        cells[2] = TRowBuffer::Cell::Null();
        kept.emplace_back(QString::fromStdString(text));
    }
    std::size_t most = 0;
    for (int n = 0; n < 20000; ++n) {
        // A post of a long text into one row, and a row that comes while another goes.
        rows.SetValue(7, 1, LongText(n));
        kept[7] = LongText(n);
        const int in = 1 + n % 400;
        rows.InsertRow(in);
        rows.SetValue(in, 1, QStringLiteral("nuova %1").arg(n));
        rows.SetValue(in, 2, 0.5 * n);
        kept.insert(kept.begin() + in, QStringLiteral("nuova %1").arg(n));
        const int out = 8 + (n * 7) % 480;
        rows.RemoveRow(out);
        kept.erase(kept.begin() + out);
        if (n % 1000 == 999) {
            EXPECT_LE(rows.MemoryUsed(), 2 * LiveData(rows)) << n;
            most = std::max(most, rows.MemoryUsed());
        }
    }
    EXPECT_LE(most, std::size_t(2 * 1024 * 1024));   // not the 20 MB written
    ASSERT_EQ(rows.Count(), 500);
    for (int p = 0; p < rows.Count(); ++p)
        ASSERT_EQ(rows.Value(p, 1), kept[std::size_t(p)]) << p;
    EXPECT_EQ(rows.Value(0, 0), QVariant(0LL));
    EXPECT_EQ(rows.LiveBytes(), LiveData(rows));

    // An unchanged text is left where it is: storing it again costs nothing.
    const std::size_t before = rows.MemoryUsed();
    for (int n = 0; n < 1000; ++n)
        rows.SetValue(7, 1, kept[7]);
    EXPECT_EQ(rows.MemoryUsed(), before);
}

TEST_F(DbTest, PostsOfALongTextKeepAnOpenQueryWithinTwiceItsLiveData)
{
    // Two thousand sessions with a short note; the query stays open for every post.
    db.Exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO TUscita (DataDa, Nm_lago, Note) "
        "SELECT date('2020-01-01', '+' || i || ' days'), 1 + i % 3, printf('nota %d %.120c', i, 'x') FROM n"));
    sqlite3_exec(connection->Handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);   // speed only
    auto q = Query(QStringLiteral("SELECT * FROM TUscita ORDER BY Id_uscita"));
    q->SetRecNo(10);
    for (int n = 0; n < 2000; ++n) {
        q->Edit();
        q->FieldByName(QStringLiteral("Note"))->SetValue(LongText(n));
        q->Post();
    }
    // Rows stored and deleted again.
    for (int n = 0; n < 200; ++n) {
        q->Append();
        q->FieldByName(QStringLiteral("Note"))->SetValue(LongText(n));
        q->Post();
        q->Delete();
    }
    EXPECT_EQ(q->RecordCount(), 2003);
    EXPECT_LE(q->RowBuffer().MemoryUsed(), 2 * LiveData(q->RowBuffer()));
    q->SetRecNo(10);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Note"))->AsString(), LongText(1999));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TUscita WHERE length(Note) > 1000")), QVariant(1LL));
}
