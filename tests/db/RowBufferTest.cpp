#include "platform/db/TRowBuffer.h"

#include <QDate>
#include <gtest/gtest.h>
#include <string>

TEST(TRowBufferTest, ValuesComeBackAsTheyWereStored)
{
    TRowBuffer rows;
    rows.Reset(5);
    TRowBuffer::Cell* cells = rows.InsertRow(0);
    const QVariant values[] = {QVariant(), QVariant(qlonglong(1) << 40), QVariant(-12.25),
                               QVariant(QDate(2024, 2, 29)), QVariant(QStringLiteral("àèìòù € ok"))};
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
