/*
 * Tests the named-parameter layer used by queries and commands. TParameters::ParseSql turns each
 * :name marker into a positional ? and records the names in order. TADOQuery and TADOCommand
 * rebuild their parameter list from that parse when their text changes, and bind each value by its
 * QVariant kind when they run.
 */
#include "DbFixture.h"

#include "platform/db/TADOCommand.h"
#include "platform/db/TParameters.h"

#include <QDate>

namespace {

// One parse case: the input text, the text expected back, and the marker names expected in the
// order they appear.
struct MarkerCase {
    const char* sql;
    const char* parsed;
    std::vector<const char*> names;
};

}   // namespace

class ParseSqlTest : public ::testing::TestWithParam<MarkerCase> {};

// ParseSql returns the rewritten text and fills the vector it is given, so both outputs are
// checked against the case.
TEST_P(ParseSqlTest, TurnsMarkersIntoPositionalPlaceholders)
{
    std::vector<QString> names;
    const QString parsed = TParameters::ParseSql(QString::fromUtf8(GetParam().sql), &names);
    EXPECT_EQ(parsed, QString::fromUtf8(GetParam().parsed));
    std::vector<QString> expected;
    for (const char* name : GetParam().names)
        expected.push_back(QString::fromUtf8(name));
    EXPECT_EQ(names, expected);
}

// Markers inside single or double quotes stay as text, and doubled quotes inside them do not end
// the quote. A doubled colon is written back as one literal colon with no marker, so "a ::id"
// gives "a :id". A colon with no name after it stays as it is. An unterminated quote keeps the
// rest of the text literal. A repeated name is listed once per use. Non-ASCII letters count as
// part of a name.
INSTANTIATE_TEST_SUITE_P(
    Markers, ParseSqlTest,
    ::testing::Values(
        MarkerCase{"SELECT * FROM T", "SELECT * FROM T", {}},
        MarkerCase{"SELECT * FROM T WHERE a = :id", "SELECT * FROM T WHERE a = ?", {"id"}},
        MarkerCase{"WHERE a=:p1 AND b=:Sess_2 OR c=:p1", "WHERE a=? AND b=? OR c=?", {"p1", "Sess_2", "p1"}},
        MarkerCase{"(:a,:b)", "(?,?)", {"a", "b"}},
        MarkerCase{"SELECT '12::30' || '::'", "SELECT '12::30' || '::'", {}},
        MarkerCase{"SELECT 'ore :x' FROM T WHERE a = :y", "SELECT 'ore :x' FROM T WHERE a = ?", {"y"}},
        MarkerCase{"SELECT \"col :x\" FROM T WHERE a = :y", "SELECT \"col :x\" FROM T WHERE a = ?", {"y"}},
        MarkerCase{"SELECT 'l''uscita :x' , :y", "SELECT 'l''uscita :x' , ?", {"y"}},
        MarkerCase{"SELECT \"a\"\":x\" , :y", "SELECT \"a\"\":x\" , ?", {"y"}},
        MarkerCase{"SELECT a::b", "SELECT a:b", {}}, MarkerCase{"SELECT a ::id", "SELECT a :id", {}},
        MarkerCase{"SELECT ': ' , : , x:", "SELECT ': ' , : , x:", {}},
        MarkerCase{"SELECT 'unterminated :x", "SELECT 'unterminated :x", {}},
        MarkerCase{"SELECT :àccento", "SELECT ?", {"àccento"}}, MarkerCase{"", "", {}}));

TEST(TParametersTest, ItemsOutsideTheListRaiseTheIndexError)
{
    TParameters params;
    params.Add(QStringLiteral("Sessione"));
    EXPECT_NO_THROW(params.Items(0));
    // Indexes below zero and past the end both raise EListError, and the message includes the
    // index that was asked for.
    for (int index : {-1, 1, 5}) {
        try {
            params.Items(index);
            ADD_FAILURE() << "no EListError for " << index;
        } catch (const EListError& e) {
            EXPECT_TRUE(e.Message().contains(QString::number(index))) << e.what();
        }
    }
    // The const overload of Items checks the range the same way.
    const TParameters& constant = params;
    EXPECT_THROW(constant.Items(1), EListError);
    // FindParam ignores case: it returns the address of the stored item, or nullptr when no name
    // matches.
    EXPECT_EQ(params.FindParam(QStringLiteral("SESSIONE")), &params.Items(0));
    EXPECT_EQ(params.FindParam(QStringLiteral("altro")), nullptr);
}

// Only an identical text keeps the open state and the bound values; any other text closes the
// query and parses the list again.
TEST_F(DbTest, SettingADifferentTextRebuildsTheParametersAndTheSameTextKeepsThem)
{
    auto query = Query(QStringLiteral("SELECT * FROM TPreda WHERE Nm_uscita = :sess AND Peso > :peso"), false);
    ASSERT_EQ(query->Parameters().Count(), 2);
    EXPECT_EQ(query->Parameters().Items(0).Name, QStringLiteral("sess"));
    query->Parameters().Items(0).Value = 1;
    query->Parameters().Items(1).Value = 10.0;
    query->Open();
    EXPECT_EQ(query->RecordCount(), 1);

    // The same text: the query stays open and keeps its values.
    query->SetSQL(query->SQL());
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->Parameters().Items(0).Value, QVariant(1));

    // Another text: closed, the list rebuilt without values.
    query->SetSQL(QStringLiteral("SELECT * FROM TPreda WHERE Nm_uscita = :sess"));
    EXPECT_FALSE(query->Active());
    ASSERT_EQ(query->Parameters().Count(), 1);
    // The rebuilt list starts with invalid QVariants, which are bound as NULL.
    EXPECT_FALSE(query->Parameters().Items(0).Value.isValid());
    query->Open();   // an unbound parameter is NULL: no rows
    EXPECT_EQ(query->RecordCount(), 0);
}

// SQLite's typeof shows the storage class each QVariant kind was bound as.
TEST_F(DbTest, ParameterValuesAreBoundByKind)
{
    auto query = Query(QStringLiteral("SELECT typeof(:a), typeof(:b), typeof(:c), typeof(:d), :e, typeof(:f), "
                                      "typeof(:g), :h"),
                       false);
    ASSERT_EQ(query->Parameters().Count(), 8);
    query->Parameters().Items(0).Value = QVariant();
    query->Parameters().Items(1).Value = 7;
    query->Parameters().Items(2).Value = qlonglong(1) << 40;
    query->Parameters().Items(3).Value = 2.5;
    // A QDate is bound as ISO text, so the field reads back the string 2024-03-05.
    query->Parameters().Items(4).Value = QDate(2024, 3, 5);
    query->Parameters().Items(5).Value = QStringLiteral("testo");
    // A typed but null QVariant is still bound as NULL, not as the integer 0.
    query->Parameters().Items(6).Value = QVariant(QMetaType::fromType<int>());   // a null integer
    // The text is bound as a value, so its quote and semicolon are never run as SQL.
    query->Parameters().Items(7).Value = QStringLiteral("l'uscita; DROP TABLE TPreda");
    query->Open();
    EXPECT_EQ(query->Fields(0)->AsString(), QStringLiteral("null"));
    EXPECT_EQ(query->Fields(1)->AsString(), QStringLiteral("integer"));
    EXPECT_EQ(query->Fields(2)->AsString(), QStringLiteral("integer"));
    EXPECT_EQ(query->Fields(3)->AsString(), QStringLiteral("real"));
    EXPECT_EQ(query->Fields(4)->Value(), QVariant(QStringLiteral("2024-03-05")));
    EXPECT_EQ(query->Fields(5)->AsString(), QStringLiteral("text"));
    EXPECT_EQ(query->Fields(6)->AsString(), QStringLiteral("null"));
    EXPECT_EQ(query->Fields(7)->AsString(), QStringLiteral("l'uscita; DROP TABLE TPreda"));
    // Three rows in TPreda confirm that the DROP in the bound text never ran.
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}

TEST_F(DbTest, ACommandRunsWithPositionalValues)
{
    TADOCommand command;
    command.SetConnection(connection.get());
    command.SetCommandText(QStringLiteral("INSERT INTO TSessCarpisti (Id_uscita, Id_Pescatore) VALUES (:s, :p)"));
    ASSERT_EQ(command.Parameters().Count(), 2);
    command.Parameters().Items(0).Value = 2;
    command.Parameters().Items(1).Value = 7;
    command.Execute();
    // SQLite hands the integer column back as qlonglong, so the comparison uses 7LL.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Id_Pescatore FROM TSessCarpisti WHERE Id_uscita = 2")), QVariant(7LL));

    // Breaking a rule: the Italian message, nothing written.
    const QString message = DatabaseErrorOf([&] { command.Execute(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Operazione rifiutata dal database"))) << message.toStdString();
    // The table still holds two rows: the row inserted above plus the one it had before, with no
    // duplicate added.
    EXPECT_EQ(Count(QStringLiteral("TSessCarpisti")), 2);

    command.SetCommandText(QStringLiteral("DELETE FROM TSessCarpisti WHERE Id_uscita = :s AND Id_Pescatore = :p"));
    // A new text resets the values, so those bound for the INSERT do not carry over to the DELETE.
    EXPECT_FALSE(command.Parameters().Items(0).Value.isValid());
    // The DELETE text has only two markers, so index 2 is out of range.
    EXPECT_THROW(command.Parameters().Items(2), EListError);
    command.Parameters().Items(0).Value = 2;
    command.Parameters().Items(1).Value = 7;
    command.Execute();
    EXPECT_EQ(Count(QStringLiteral("TSessCarpisti")), 1);
}

// Each refusal happens before anything is written: TPreda keeps its three rows at the end.
TEST_F(DbTest, ACommandWithoutConnectionOrTextOrWithBadSqlRaises)
{
    TADOCommand command;
    command.SetCommandText(QStringLiteral("DELETE FROM TPreda"));
    EXPECT_THROW(command.Execute(), EDatabaseError);   // no connection
    command.SetConnection(connection.get());
    // Text SQLite cannot prepare raises EDatabaseError rather than running nothing in silence.
    command.SetCommandText(QStringLiteral("0"));
    EXPECT_THROW(command.Execute(), EDatabaseError);
    // Text made only of whitespace is refused the same way.
    command.SetCommandText(QStringLiteral("   "));
    EXPECT_THROW(command.Execute(), EDatabaseError);
    EXPECT_EQ(Count(QStringLiteral("TPreda")), 3);
}
