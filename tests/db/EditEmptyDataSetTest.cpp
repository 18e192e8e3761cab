// Editing a dataset that holds no row starts a new row, which a post stores
// and a cancel drops; editing a dataset that has rows changes the current one.

#include "tests/db/DbFixture.h"

#include "platform/db/TField.h"

namespace {

TEST_F(DbTest, EditingAnEmptyDatasetStartsANewRow)
{
    auto q = Query(QStringLiteral("SELECT * FROM TLago WHERE Id_lago < 0"));
    q->Edit();
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->Cancel();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_EQ(Count(QStringLiteral("TLago")), 3);

    q->Edit();
    q->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago d'Iseo"));
    q->Edit();   // already inserting: nothing changes
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->Post();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(Count(QStringLiteral("TLago")), 4);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = 4")).toString(),
              QStringLiteral("Lago d'Iseo"));

    // With a row to change, editing changes it.
    q->Edit();
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 1);
}

}   // namespace
