// A query or command text runs as one statement: a text holding a second one (a qry.ini
// edited by hand) is refused as a whole, naming the component, and nothing of it runs.

#include "DbFixture.h"
#include "platform/db/TADOCommand.h"

namespace {

// One row of the parameter tables: name becomes the instance's suffix through CaseName, sql is the
// text handed to the query or command, and refused says whether a DatabaseError is expected
// instead of a run.
struct TextCase {
    const char* name;
    const char* sql;
    bool refused;
};

// gtest calls PrintTo to show a failing parameter, so its message shows the SQL text under test.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.sql;
}

// The tests compare the whole message, so owner must carry the component's full phrase, such as
// "della query 'ADOQ_Test'".
QString Refusal(const QString& owner)
{
    return QStringLiteral("Il testo SQL %1 contiene più di un'istruzione: ne è ammessa una sola").arg(owner);
}

// Every lake's name, to see that nothing ran.
const QString kLakes =
    QStringLiteral("SELECT group_concat(Ds_desc, '|') FROM (SELECT Ds_desc FROM TLago ORDER BY Id_lago)");
// The seeded names in Id_lago order; any delete or update that slipped through would change this
// text.
const QString kStartLakes = QStringLiteral("Lago Maggiore|Lago di Garda|Lago di Como");

// Names must be unique within a suite and contain only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

}   // namespace

class QueryTextTest : public DbTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(QueryTextTest, OpensOneStatementAndRefusesMore)
{
    // The query is opened only below, inside DatabaseErrorOf when a refusal is expected.
    auto q = Query(QString::fromUtf8(GetParam().sql), false);
    if (GetParam().refused) {
        EXPECT_EQ(DatabaseErrorOf([&] { q->Open(); }), Refusal(QStringLiteral("della query 'ADOQ_Test'")));
        // A refused text leaves the query closed.
        EXPECT_FALSE(q->Active());
    } else {
        q->Open();
        EXPECT_EQ(q->RecordCount(), 3);
    }
    // Checked in both branches: a refused text runs nothing, and an accepted SELECT changes
    // nothing.
    EXPECT_EQ(db.Scalar(kLakes), QVariant(kStartLakes));
}

// Accepted texts end with semicolons, blanks or comments, or hide semicolons in literals and
// comments; refused ones follow the statement with anything more, even text that is no statement.
INSTANTIATE_TEST_SUITE_P(
    Texts, QueryTextTest,
    ::testing::Values(TextCase{"Plain", "SELECT * FROM TLago", false},
                      TextCase{"TrailingSemicolonsBlanksAndComments",
                               "SELECT * FROM TLago ;\r\n  -- per nome\n /* ; DELETE FROM TLago */ ;; \t", false},
                      TextCase{"SemicolonsInsideLiteralsAndComments",
                               "SELECT Id_lago, 'a;b' AS t FROM TLago -- ; DELETE FROM TLago", false},
                      TextCase{"SecondSelect", "SELECT * FROM TLago; SELECT * FROM TUscita", true},
                      TextCase{"DeleteAfterTheSelect", "SELECT * FROM TLago;\nDELETE FROM TLago", true},
                      TextCase{"StatementAfterAComment",
                               "SELECT * FROM TLago; /* poi */ UPDATE TLago SET Ds_desc = 'x'", true},
                      TextCase{"TextThatIsNoStatement", "SELECT * FROM TLago; resto", true}),
    CaseName);

class CommandTextTest : public DbTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CommandTextTest, RunsOneStatementAndRefusesMore)
{
    TADOCommand command;
    command.setObjectName(QStringLiteral("ADOC_Test"));
    command.SetConnection(connection.get());
    command.SetCommandText(QString::fromUtf8(GetParam().sql));
    if (GetParam().refused) {
        EXPECT_EQ(DatabaseErrorOf([&] { command.Execute(); }), Refusal(QStringLiteral("del comando 'ADOC_Test'")));
        // Unchanged names show that not even the first statement ran.
        EXPECT_EQ(db.Scalar(kLakes), QVariant(kStartLakes));
    } else {
        command.Execute();
        // The accepted update renames lake 3 and leaves the other lakes as they were.
        EXPECT_EQ(db.Scalar(kLakes), QVariant(QStringLiteral("Lago Maggiore|Lago di Garda|Lago d'Iseo")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommandTextTest,
    ::testing::Values(
        TextCase{"Plain", "UPDATE TLago SET Ds_desc = 'Lago d''Iseo' WHERE Id_lago = 3", false},
        TextCase{"TrailingSemicolonAndComment", "UPDATE TLago SET Ds_desc = 'Lago d''Iseo' WHERE Id_lago = 3; -- fatto",
                 false},
        TextCase{
            "SecondUpdate",
            "UPDATE TLago SET Ds_desc = 'Lago d''Iseo' WHERE Id_lago = 3; UPDATE TLago SET Ds_desc = 'x' WHERE Id_lago = 1",
            true},
        TextCase{"DeleteAfterTheUpdate",
                 "UPDATE TLago SET Ds_desc = 'Lago d''Iseo' WHERE Id_lago = 3;\nDELETE FROM TSessCarpisti", true}),
    CaseName);
