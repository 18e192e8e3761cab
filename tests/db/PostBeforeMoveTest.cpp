// The dataset: every move posts a modified row first, drops an untouched one, stops on a failing post.

#include "DataSetQueries.h"
#include "DbFixture.h"

TEST_F(DbTest, EveryMovePostsAModifiedRowFirst)
{
    struct Move {
        const char* name;
        void (*run)(TADOQuery&);
    };
    const Move moves[] = {
        {"Next", [](TADOQuery& q) { q.Next(); }},      {"Prior", [](TADOQuery& q) { q.Prior(); }},
        {"First", [](TADOQuery& q) { q.First(); }},    {"Last", [](TADOQuery& q) { q.Last(); }},
        {"MoveBy", [](TADOQuery& q) { q.MoveBy(1); }}, {"SetRecNo", [](TADOQuery& q) { q.SetRecNo(3); }},
        {"Insert", [](TADOQuery& q) { q.Insert(); }},  {"Append", [](TADOQuery& q) { q.Append(); }},
    };
    auto q = Query(kPrede);
    int weight = 20;
    for (const Move& move : moves) {
        q->SetRecNo(2);
        q->Edit();
        q->FieldByName(QStringLiteral("Peso"))->SetValue(double(++weight));
        move.run(*q);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = 2")), QVariant(double(weight)))
            << move.name;
        q->Cancel();   // an insert opened by the move
        EXPECT_EQ(q->State(), TDataSetState::dsBrowse) << move.name;
    }
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}

TEST_F(DbTest, AMoveDropsAnUnchangedEditAndAnUntouchedInsert)
{
    auto q = Query(kPrede);
    q->Edit();
    db.Exec(QStringLiteral("UPDATE TPreda SET Ds_tipo = 'Koi' WHERE Id_preda = 1"));
    q->Next();   // nothing changed: nothing written over the other change
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_tipo FROM TPreda WHERE Id_preda = 1")),
              QVariant(QStringLiteral("Koi")));

    q->Insert();
    EXPECT_EQ(q->CurrentRow(), 1);
    q->Next();   // the empty row goes; the move starts from the row that was current
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);

    // A modified insert is posted by the move.
    q->Append();
    q->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(2);
    q->First();
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 4);
}

TEST_F(DbTest, AFailingPostBeforeAMoveStopsTheMove)
{
    auto q = Query(kPrede);
    q->Edit();
    q->FieldByName(QStringLiteral("Peso"))->SetValue(-1.0);
    EXPECT_THROW(q->Next(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(q->CurrentRow(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Peso"))->Value(), QVariant(-1.0));
}
