// The dataset: results that cannot be written: read-only results, no key, a join.

#include "DbFixture.h"

// One read-only result: name becomes the test's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P, and sql is the query opened.
struct ReadOnlyCase {
    const char* name;
    const char* sql;
};

class ReadOnlyTest : public DbTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Every case has an empty BaseTable. The row totals of both tables the cases read from are summed,
// so a write to either one would show.
TEST_P(ReadOnlyTest, PostAndDeleteRaiseAndTheDatabaseStaysAsItWas)
{
    auto q = Query(QString::fromUtf8(GetParam().sql));
    ASSERT_GT(q->RecordCount(), 0);
    EXPECT_EQ(q->BaseTable(), QString());
    const qlonglong before = Count(QStringLiteral("TPreda")) + Count(QStringLiteral("TSessCarpisti"));

    const int rows = q->RecordCount();
    // The refused Delete also leaves the rows in memory unchanged.
    EXPECT_EQ(DatabaseErrorOf([&] { q->Delete(); }), QStringLiteral("La query non è aggiornabile"));
    EXPECT_EQ(q->RecordCount(), rows);

    q->Append();
    // Append works, but Post fails and leaves the dataset in dsInsert, so the caller can still
    // Cancel it.
    EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), QStringLiteral("La query non è aggiornabile"));
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->Cancel();
    EXPECT_EQ(Count(QStringLiteral("TPreda")) + Count(QStringLiteral("TSessCarpisti")), before);
}

// The cases are a select with no key column, a GROUP BY aggregate, constant expressions, and the
// two columns of TSessCarpisti.
INSTANTIATE_TEST_SUITE_P(
    Results, ReadOnlyTest,
    ::testing::Values(ReadOnlyCase{"WithoutKey", "SELECT Nm_uscita, Peso FROM TPreda"},
                      ReadOnlyCase{"Aggregate", "SELECT Nm_uscita, count(*) AS N FROM TPreda GROUP BY Nm_uscita"},
                      ReadOnlyCase{"Expressions", "SELECT 1 AS Uno, 'due' AS Due"},
                      ReadOnlyCase{"CompositeKey", "SELECT Id_uscita, Id_Pescatore FROM TSessCarpisti"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

// The refusal comes at Post, not at Edit or SetValue: the state stays dsEdit and the smallest Peso
// remains 8.4.
TEST_F(DbTest, AnEditOfAResultWithoutKeyFailsAtPost)
{
    auto q = Query(QStringLiteral("SELECT Nm_uscita, Peso FROM TPreda ORDER BY Peso"));
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(1.0);   // a base column: allowed until the post
    EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), QStringLiteral("La query non è aggiornabile"));
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT min(Peso) FROM TPreda")), QVariant(8.4));
}

// Only the first table of the join is writable. TUscita's columns are ReadOnly, and its key is not
// marked IsKey. After the post, the joined DataDa is still shown in the dd/MM/yyyy format.
TEST_F(DbTest, AJoinWritesItsFirstTableOnly)
{
    auto q = Query(QStringLiteral("SELECT p.Id_preda, p.Peso, u.DataDa, u.Id_uscita FROM TPreda p "
                                  "JOIN TUscita u ON u.Id_uscita = p.Nm_uscita ORDER BY p.Id_preda"));
    EXPECT_EQ(q->BaseTable(), QStringLiteral("TPreda"));
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Peso"))->ReadOnly);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("DataDa"))->ReadOnly);
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Id_uscita"))->IsKey);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(9.5);
    q->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 1")), QVariant(9.5));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DataDa"))->AsString(), QStringLiteral("05/03/2024"));
}
