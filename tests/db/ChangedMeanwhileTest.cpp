// Another program (or another copy of this one) writes the row that an open query shows
// while it is being edited: a change to a column that the other changed since it was read
// is refused and leaves the other's value in place, changes to different columns both
// land, and a post never changes more than the one row it shows.

#include "DbFixture.h"
#include "tests/support/ExpectedTexts.h"

#include <QDate>
#include <sqlite3.h>

namespace {

const QString kPrede = QStringLiteral("SELECT Id_preda, Nm_uscita, Data, Peso, Ds_tipo FROM TPreda ORDER BY Id_preda");

// The stored rows of the first catch, each as "date weight kind" in SQL literals, and how many there are.
const QString kFirstCatch = QStringLiteral(
    "SELECT count(*) || ': ' || ifnull(group_concat(quote(Data) || ' ' || quote(Peso) || ' ' || quote(Ds_tipo), ' / '), '')"
    " FROM TPreda WHERE Id_preda = 1");

const QString& kChangedMeanwhile = ChangedMeanwhileMessage;

// The catches table made again by another program without its key: the first catch twice.
const char* kRemadeWithoutKey =
    "ALTER TABLE TPreda RENAME TO TPreda_old;"
    "CREATE TABLE TPreda (Id_preda INTEGER, Nm_uscita INTEGER, Data DATE, Peso NUMERIC, Ds_tipo VARCHAR(20));"
    "INSERT INTO TPreda SELECT * FROM TPreda_old;"
    "INSERT INTO TPreda SELECT * FROM TPreda_old WHERE Id_preda = 1;"
    "DROP TABLE TPreda_old;";

struct Case {
    const char* name;
    const char* before;   // written by the other program before the query opens, or nullptr
    const char* field;    // the field the user changes in the first catch
    QVariant value;
    const char* other;   // written by the other program while the user edits
    QString refused;     // the message of the refused post; empty when it lands
    QString stored;      // kFirstCatch afterwards
    QString shown;       // the field's text after the post, or after the cancel of a refused one
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Case kCases[] = {
    {"SameColumnChangedByTheOther", nullptr, "Peso", 9.5, "UPDATE TPreda SET Peso = 10 WHERE Id_preda = 1",
     kChangedMeanwhile, "1: '2024-03-05' 10 'Regina'", "10"},
    {"OtherColumnChangedByTheOther", nullptr, "Peso", 9.5, "UPDATE TPreda SET Ds_tipo = 'Specchi' WHERE Id_preda = 1",
     QString(), "1: '2024-03-05' 9.5 'Specchi'", "9,5"},
    {"NullReadAndStillNull", "UPDATE TPreda SET Ds_tipo = NULL WHERE Id_preda = 1", "Ds_tipo", QStringLiteral("Amur"),
     "UPDATE TPreda SET Peso = 8.5 WHERE Id_preda = 1", QString(), "1: '2024-03-05' 8.5 'Amur'", "Amur"},
    {"NullReadThenFilledByTheOther", "UPDATE TPreda SET Ds_tipo = NULL WHERE Id_preda = 1", "Ds_tipo",
     QStringLiteral("Amur"), "UPDATE TPreda SET Ds_tipo = 'Cuoio' WHERE Id_preda = 1", kChangedMeanwhile,
     "1: '2024-03-05' 8.4 'Cuoio'", "Cuoio"},
    {"ValueEmptiedByTheOther", nullptr, "Ds_tipo", QStringLiteral("Amur"),
     "UPDATE TPreda SET Ds_tipo = NULL WHERE Id_preda = 1", kChangedMeanwhile, "1: '2024-03-05' 8.4 NULL", ""},
    // The cancel takes the row out: the next catch is shown.
    {"RowDeletedByTheOther", nullptr, "Peso", 9.5, "DELETE FROM TPreda WHERE Id_preda = 1", kChangedMeanwhile,
     "0: ", "12"},
    {"KeyNoLongerUnique", nullptr, "Peso", 9.5, kRemadeWithoutKey,
     QStringLiteral("Le modifiche non sono state salvate: nel database 2 righe hanno la chiave di questa riga, che "
                    "non la identifica più"),
     "2: '2024-03-05' 8.4 'Regina' / '2024-03-05' 8.4 'Regina'", "8,4"},
    // Values stored in another form than the program shows them are still the values read.
    {"WholeNumberInANumberColumn", "UPDATE TPreda SET Peso = 12 WHERE Id_preda = 1", "Peso", 12.5, nullptr, QString(),
     "1: '2024-03-05' 12.5 'Regina'", "12,5"},
    {"DateStoredWithATime", "UPDATE TPreda SET Data = '2024-03-05 06:30:00' WHERE Id_preda = 1", "Data",
     QDate(2024, 3, 6), nullptr, QString(), "1: '2024-03-06' 8.4 'Regina'", "06/03/2024"},
    {"TextThatIsNoUtf8", "UPDATE TPreda SET Ds_tipo = CAST(X'52E867696E61' AS TEXT) WHERE Id_preda = 1", "Ds_tipo",
     QStringLiteral("Regina"), nullptr, QString(), "1: '2024-03-05' 8.4 'Regina'", "Regina"},
};

class ChangedMeanwhileTest : public DbTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ChangedMeanwhileTest, APostLandsOnlyOnTheRowAsItWasRead)
{
    const Case& c = GetParam();
    if (c.before)
        db.Exec(QString::fromUtf8(c.before));
    auto q = Query(kPrede);
    TField* field = q->FieldByName(QString::fromUtf8(c.field));
    q->Edit();
    field->SetValue(c.value);
    if (c.other)
        db.Exec(QString::fromUtf8(c.other));

    if (c.refused.isEmpty()) {
        q->Post();
        EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    } else {
        EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), c.refused);
        // The change is still pending: saving again is refused again, cancelling shows
        // what is stored now.
        EXPECT_EQ(q->State(), TDataSetState::dsEdit);
        EXPECT_EQ(field->Value(), c.value);
        EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), c.refused);
        q->Cancel();
    }
    EXPECT_EQ(db.Scalar(kFirstCatch).toString(), c.stored);
    EXPECT_EQ(field->AsString(), c.shown);
    // Nothing of the post is left open: another program writes at once.
    EXPECT_TRUE(sqlite3_get_autocommit(connection->Handle()));
    EXPECT_NO_THROW(db.Exec(QStringLiteral("UPDATE TPreda SET Ds_tipo = 'Koi' WHERE Id_preda = 2")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedMeanwhileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row that another program deleted leaves the dataset once the program learns it: at the
// cancel of a change that its post found refused, or when asked whether the row is still
// stored. The rows are then read again as stored: the next row still there becomes current,
// else the one before, none when none is left; whoever follows the current row hears of it
// once.
enum class Learnt { CancelAfterRefusedPost, CheckWhileBrowsing, CheckWhileEditing };

struct GoneCase {
    const char* name;
    const char* before;   // written by the other program before the query opens, or nullptr
    int position;         // the row made current, 1-based
    Learnt learnt;
    const char* other;   // written by the other program afterwards, or nullptr
    bool stored;         // what CheckCurrentRowStored answers (the checks only)
    int count;           // RecordCount afterwards
    QVariant current;    // Id_preda of the current row afterwards
};

void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

const GoneCase kGoneCases[] = {
    {"FirstRowCancelled", nullptr, 1, Learnt::CancelAfterRefusedPost, "DELETE FROM TPreda WHERE Id_preda = 1", false, 2,
     2},
    {"LastRowCancelled", nullptr, 3, Learnt::CancelAfterRefusedPost, "DELETE FROM TPreda WHERE Id_preda = 3", false, 2,
     2},
    {"OnlyRowCancelled", "DELETE FROM TPreda WHERE Id_preda <> 2", 1, Learnt::CancelAfterRefusedPost,
     "DELETE FROM TPreda", false, 0, QVariant()},
    {"EveryRowCancelled", nullptr, 2, Learnt::CancelAfterRefusedPost, "DELETE FROM TPreda", false, 0, QVariant()},
    // The rows are read again: the other's new row comes, its neighbour went too.
    {"NeighbourGoneAndRowAddedCancelled", nullptr, 1, Learnt::CancelAfterRefusedPost,
     "DELETE FROM TPreda WHERE Id_preda IN (1, 2); INSERT INTO TPreda (Id_preda, Nm_uscita, Data) VALUES (9, 1, "
     "'2024-03-01')",
     false, 2, 3},
    {"MiddleRowChecked", nullptr, 2, Learnt::CheckWhileBrowsing, "DELETE FROM TPreda WHERE Id_preda = 2", false, 2, 3},
    {"MiddleAndLastRowsChecked", nullptr, 2, Learnt::CheckWhileBrowsing, "DELETE FROM TPreda WHERE Id_preda > 1", false,
     1, 1},
    {"EditedRowChecked", nullptr, 2, Learnt::CheckWhileEditing, "DELETE FROM TPreda WHERE Id_preda = 2", false, 2, 3},
    {"StoredRowChecked", nullptr, 2, Learnt::CheckWhileBrowsing, "DELETE FROM TPreda WHERE Id_preda = 3", true, 3, 2},
};

class DeletedMeanwhileTest : public DbTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(DeletedMeanwhileTest, TheRowLeavesTheDatasetForItsNeighbour)
{
    const GoneCase& c = GetParam();
    if (c.before)
        db.Exec(QString::fromUtf8(c.before));
    auto q = Query(kPrede);
    q->SetRecNo(c.position);
    int scrolls = 0;
    q->AfterScroll = [&](TDataSet*) { ++scrolls; };
    TField* weight = q->FieldByName(QStringLiteral("Peso"));
    if (c.learnt != Learnt::CheckWhileBrowsing) {
        q->Edit();
        weight->SetValue(9.5);
    }
    const int shown = q->RecordCount();
    if (c.other)
        db.Exec(QString::fromUtf8(c.other));

    if (c.learnt == Learnt::CancelAfterRefusedPost) {
        EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), kChangedMeanwhile);
        EXPECT_EQ(q->RecordCount(), shown);   // still shown until the cancel
        q->Cancel();
    } else {
        EXPECT_EQ(q->CheckCurrentRowStored(), c.stored);
    }
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), c.count);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Id_preda"))->Value(), c.current);
    EXPECT_EQ(scrolls, c.stored ? 0 : 1);
    if (c.current.isValid())
        EXPECT_EQ(q->BufferValue(q->RecNo() - 1, 0), c.current);
    else
        EXPECT_EQ(q->RecNo(), -1);
    // The row now current is the one stored under its key.
    if (c.count > 0) {
        q->Edit();
        weight->SetValue(3.5);
        q->Post();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Peso FROM TPreda WHERE Id_preda = %1").arg(c.current.toInt())),
                  QVariant(3.5));
    }
}

TEST_F(DeletedMeanwhileTest, ARowBeingInsertedOrAResultWithoutKeyCannotBeGone)
{
    auto q = Query(kPrede);
    q->Insert();
    db.Exec(QStringLiteral("DELETE FROM TPreda WHERE Id_preda = 1"));
    EXPECT_TRUE(q->CheckCurrentRowStored());
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 3);

    // Without the key nothing tells the rows apart: they stay as read.
    auto weights = Query(QStringLiteral("SELECT Data, Peso FROM TPreda"));
    db.Exec(QStringLiteral("DELETE FROM TPreda"));
    EXPECT_TRUE(weights->CheckCurrentRowStored());
    EXPECT_EQ(weights->RecordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletedMeanwhileTest, ::testing::ValuesIn(kGoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
