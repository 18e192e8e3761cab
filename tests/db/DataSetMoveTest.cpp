// The dataset: moving through a result: Bof, Eof and RecNo, the empty result.

#include "DataSetQueries.h"
#include "DbFixture.h"

TEST_F(DbTest, MovesSetBofEofAndRecNo)
{
    auto q = Query(kPrede);
    q->Next();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Bof());
    q->Next();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_FALSE(q->Eof());
    // A Next on the last row keeps RecNo 3 and only sets Eof.
    q->Next();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_TRUE(q->Eof());
    q->Prior();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Eof());
    // MoveBy clamps: -5 from row 2 lands on row 1 and sets Bof.
    q->MoveBy(-5);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Bof());
    // Last sets Eof at once, without stepping past row 3.
    q->Last();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_TRUE(q->Eof());
    q->SetRecNo(2);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Specchi"));
    q->First();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), QStringLiteral("Regina"));

    // A whole loop to the end visits every row once.
    QStringList seen;
    // Eof turns true only on the Next after row 3, so the loop reads all three rows; the
    // lower-case name works because lookups ignore case.
    for (q->First(); !q->Eof(); q->Next())
        seen << q->FieldByName(QStringLiteral("ds_tipo"))->AsString();
    EXPECT_EQ(seen, (QStringList{"Regina", "Specchi", "Cuoio"}));
}

TEST_F(DbTest, AnEmptyResultHasNoCurrentRow)
{
    auto q = Query(QStringLiteral("SELECT * FROM TPreda WHERE Id_preda < 0"));
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Bof());
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 0);
    EXPECT_EQ(q->RecNo(), -1);
    EXPECT_EQ(q->CurrentRow(), -1);
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Peso"))->Value().isValid());
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->AsString(), QString());
    q->Next();
    q->Last();
    EXPECT_EQ(DatabaseErrorOf([&] { q->Delete(); }),
              QStringLiteral("Impossibile eseguire questa operazione su un dataset vuoto"));
}
