// The memory a query holds after reopening: a small result after a large one gives the large
// one's memory back, and reopening the same result again reuses what it holds.

#include "DbFixture.h"

namespace {

class ReopenMemoryTest : public DbTest {
protected:
    // :Righe rows, each with a text of :Lunghezza bytes.
    std::unique_ptr<TADOQuery> Rows()
    {
        return Query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Righe) "
                                    "SELECT i AS Numero, substr(printf('%.*c', :Lunghezza, 'n'), 1) AS Testo FROM n"),
                     false);
    }
    static void Reopen(TADOQuery& query, int rows, int length)
    {
        query.Close();
        query.Parameters().Items(0).Value = rows;
        query.Parameters().Items(1).Value = length;
        query.Open();
        ASSERT_EQ(query.RecordCount(), rows);
    }
};

TEST_F(ReopenMemoryTest, SmallResultAfterALargeOneGivesTheMemoryBack)
{
    auto query = Rows();
    const struct {
        int rows;
        int length;
    } smalls[] = {{1, 100}, {3, 1}, {50, 20}};
    for (const auto& small : smalls) {
        SCOPED_TRACE(small.rows);
        Reopen(*query, 20000, 1000);
        EXPECT_GT(query->RowBuffer().MemoryUsed(), std::size_t(20000) * 1000);
        Reopen(*query, small.rows, small.length);
        const std::size_t live = query->RowBuffer().LiveBytes();
        EXPECT_LE(query->RowBuffer().MemoryUsed(), 2 * live + 16 * 1024);
        // The rows read are the right ones.
        query->Last();
        EXPECT_EQ(query->FieldByName(QStringLiteral("Numero"))->Value().toInt(), small.rows);
        EXPECT_EQ(query->FieldByName(QStringLiteral("Testo"))->Value().toString(), QString(small.length, u'n'));
    }
}

TEST_F(ReopenMemoryTest, SameResultAgainKeepsItsMemory)
{
    auto query = Rows();
    Reopen(*query, 5000, 200);
    const std::size_t first = query->RowBuffer().MemoryUsed();
    for (int i = 0; i < 3; ++i) {
        Reopen(*query, 5000, 200);
        EXPECT_EQ(query->RowBuffer().MemoryUsed(), first);
    }
    EXPECT_LE(first, 2 * query->RowBuffer().LiveBytes() + 256 * 1024);
}

}   // namespace
