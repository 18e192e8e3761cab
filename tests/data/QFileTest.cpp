// The query text file: reading one text, loading a data module's queries,
// reopening a query with new values.

#include "DataFixture.h"

#include "platform/Exceptions.h"
#include "platform/app/TDataModule.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TDataSource.h"

#include <QCoreApplication>

namespace {

// A query class of its own: LoadQueries leaves it alone.
class TADOQueryFiglia : public TADOQuery {
    Q_OBJECT
public:
    using TADOQuery::TADOQuery;
};

using QFile_ = DataFixture;

// An empty override makes GetProgramDir fall back to the executable's folder plus '/'. A set path
// comes back with only a '/' added, spaces and dots kept. The final reset leaves the default in
// place for the tests that run after this one.
TEST(ProgramDir, IsTheExecutablesFolderWithASlash)
{
    SetProgramDirForTests(QString());
    EXPECT_EQ(GetProgramDir(), QCoreApplication::applicationDirPath() + u'/');
    SetProgramDirForTests(QStringLiteral("/tmp/versione 1.2"));
    EXPECT_EQ(GetProgramDir(), QStringLiteral("/tmp/versione 1.2/"));
    SetProgramDirForTests(QString());
}

// Section and key are matched whatever their case: "dm_sessioni"/"adoc_operazcarpisti1" finds the
// text stored under DM_Sessioni/ADOC_OperazCarpisti1. A text that is found raises no dialog.
TEST_F(QFile_, ReadQueryFindsTextsWhateverTheCaseOfTheNames)
{
    WriteQryIni("[DM_Sessioni]\nADOQ_Sessioni=SELECT * FROM TProva\nADOC_OperazCarpisti1=DELETE FROM TProva\n");
    EXPECT_EQ(ReadQuery(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_Sessioni")),
              QStringLiteral("SELECT * FROM TProva"));
    EXPECT_EQ(ReadQuery(QStringLiteral("dm_sessioni"), QStringLiteral("adoc_operazcarpisti1")),
              QStringLiteral("DELETE FROM TProva"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A key with nothing after '=' counts as present: ReadQuery gives an empty string, not the "0" it
// gives for a missing text, and shows no message.
TEST_F(QFile_, ReadQueryEmptyValueIsNoMissingText)
{
    WriteQryIni("[DM_Elenco]\nADOQ_Lago=\n");
    EXPECT_EQ(ReadQuery(QStringLiteral("DM_Elenco"), QStringLiteral("ADOQ_Lago")), QString());
    EXPECT_TRUE(dialogs.messages.empty());
}

// Every kind of missing text gives the same message and the text "0".
struct MissingCase {
    // Label printed next to a failing expectation, so the broken case can be told apart.
    const char* what;
    // False leaves qry.ini unwritten, so the "no file" case reads a file that does not exist.
    bool writeFile;
    QByteArray content;
};

class MissingQuery : public DataFixture, public ::testing::WithParamInterface<MissingCase> {};

// Each case asks for DM_Sessioni/ADOQ_Lago. Each must give "0" and exactly one error box with
// MissingQueryText, the title "Errore" and only an OK button.
TEST_P(MissingQuery, ShowsTheMessageAndGivesZero)
{
    if (GetParam().writeFile)
        WriteQryIni(GetParam().content);
    EXPECT_EQ(ReadQuery(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_Lago")), QStringLiteral("0"))
        << GetParam().what;
    ASSERT_EQ(dialogs.messages.size(), 1u) << GetParam().what;
    const MessageRequest& box = dialogs.Last();
    EXPECT_EQ(box.text, MissingQueryText);
    EXPECT_EQ(box.type, TMsgDlgType::mtError);
    EXPECT_EQ(box.title, QStringLiteral("Errore"));
    EXPECT_EQ(box.buttons, int(mbOK));
}

// The last case shows that blanks around key and value are dropped before the comparison with "0",
// so " =  0 " still reads as a missing text.
INSTANTIATE_TEST_SUITE_P(Kinds, MissingQuery,
                         ::testing::Values(MissingCase{"no file", false, {}},
                                           MissingCase{"no section", true, "[DM_Elenco]\nADOQ_Lago=SELECT 1\n"},
                                           MissingCase{"no key", true, "[DM_Sessioni]\nADOQ_Luna=SELECT 1\n"},
                                           MissingCase{"stored 0", true, "[DM_Sessioni]\nADOQ_Lago=0\n"},
                                           MissingCase{"stored 0 with blanks", true,
                                                       "[DM_Sessioni]\nADOQ_Lago =  0 \n"}));

// A data module as the program's modules are: queries, a data source and a command.
class LoadQueriesTest : public DataFixture {
protected:
    // Components are created in the order Uno, DS_Uno, Figlia, ADOC_Prova, Due, which is the order
    // the loading test expects. Every query's AfterOpen records its name in opened, so a test can
    // see which queries opened and in what order.
    void SetUp() override
    {
        DataFixture::SetUp();
        module.setObjectName(QStringLiteral("DM_Prova"));
        uno = MakeQuery(&module, QStringLiteral("ADOQ_Uno"));
        auto* source = new TDataSource(&module);
        source->setObjectName(QStringLiteral("DS_Uno"));
        source->SetDataSet(uno);
        figlia = MakeQuery<TADOQueryFiglia>(&module, QStringLiteral("ADOQ_Figlia"));
        auto* command = new TADOCommand(&module);
        command->setObjectName(QStringLiteral("ADOC_Prova"));
        due = MakeQuery(&module, QStringLiteral("ADOQ_Due"));
        // The cast gives the braced list a single element type, TADOQuery*.
        for (TADOQuery* query : {uno, static_cast<TADOQuery*>(figlia), due})
            query->AfterOpen = [this](TDataSet* dataSet) { opened << dataSet->objectName(); };
    }

    TDataModule module;
    TADOQuery* uno = nullptr;
    TADOQueryFiglia* figlia = nullptr;
    TADOQuery* due = nullptr;
    QStringList opened;
};

// The section name is lower case and the keys are listed in another order, yet queries still open
// in component order. Figlia's class differs from TADOQuery, so it gets no text and stays closed.
// ADOC_Prova is not executed, so its DELETE leaves TProva's 3 rows in place.
TEST_F(LoadQueriesTest, LoadsEveryQueryInComponentOrderAndSkipsOtherClasses)
{
    // Without its own Q_OBJECT the subclass would report TADOQuery's class name, and this test
    // would prove nothing about skipping other classes.
    ASSERT_STREQ(figlia->metaObject()->className(), "TADOQueryFiglia");
    WriteQryIni("[dm_prova]\n"
                "ADOQ_Due=SELECT Id, Ds FROM TProva ORDER BY Id\n"
                "ADOQ_Figlia=SELECT Id FROM TProva\n"
                "ADOQ_Uno=SELECT Id, Ds FROM TProva WHERE Nm_uscita = :sessione ORDER BY Id\n"
                "ADOC_Prova=DELETE FROM TProva\n");
    LoadQueries({}, &module);
    EXPECT_EQ(opened, QStringList({"ADOQ_Uno", "ADOQ_Due"}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(figlia->SQL().isEmpty());
    EXPECT_FALSE(figlia->Active());
    EXPECT_EQ(due->RecordCount(), 3);
    EXPECT_EQ(Count(), 3);   // the command was not touched
}

// The one value goes to :sessione in both queries. Session 1 gives Uno its 2 matching rows and Due
// the 1 other row, which adds up to TProva's 3.
TEST_F(LoadQueriesTest, BindsTheValuesToEveryQuery)
{
    WriteQryIni("[DM_Prova]\n"
                "ADOQ_Uno=SELECT Id FROM TProva WHERE Nm_uscita = :sessione\n"
                "ADOQ_Due=SELECT Id FROM TProva WHERE Nm_uscita <> :sessione\n");
    LoadQueries({QVariant(1)}, &module);
    ASSERT_TRUE(uno->Active());
    ASSERT_TRUE(due->Active());
    EXPECT_EQ(uno->RecordCount(), 2);
    EXPECT_EQ(due->RecordCount(), 1);
    EXPECT_EQ(opened, QStringList({"ADOQ_Uno", "ADOQ_Due"}));
}

// Uno has no parameter for the one value, so EListError is raised after Uno's text is set but
// before it opens. The exception ends LoadQueries, so Due keeps its empty text and no dialog
// appears.
TEST_F(LoadQueriesTest, MoreValuesThanParametersStopsTheLoadingAtThatQuery)
{
    WriteQryIni("[DM_Prova]\n"
                "ADOQ_Uno=SELECT Id FROM TProva\n"
                "ADOQ_Due=SELECT Id FROM TProva WHERE Nm_uscita = :sessione\n");
    EXPECT_THROW(LoadQueries({QVariant(1)}, &module), EListError);
    EXPECT_EQ(uno->SQL(), QStringLiteral("SELECT Id FROM TProva"));
    EXPECT_FALSE(uno->Active());
    EXPECT_TRUE(due->SQL().isEmpty());   // never reached
    EXPECT_FALSE(due->Active());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// An open that fails (the table TNessuna is unknown) is swallowed without a message, and the next
// query still loads.
TEST_F(LoadQueriesTest, OpenFailuresAreSilentAndLoadingGoesOn)
{
    WriteQryIni("[DM_Prova]\n"
                "ADOQ_Uno=SELECT Id FROM TNessuna\n"
                "ADOQ_Due=SELECT Id FROM TProva\n");
    EXPECT_NO_THROW(LoadQueries({}, &module));
    EXPECT_FALSE(uno->Active());
    EXPECT_TRUE(due->Active());
    EXPECT_TRUE(dialogs.messages.empty());
}

// Uno's text is missing, so it gets the "0" marker from ReadQuery and one message, and it stays
// closed while Due opens.
TEST_F(LoadQueriesTest, MissingTextGivesOneMessageAndAClosedQuery)
{
    WriteQryIni("[DM_Prova]\nADOQ_Due=SELECT Id FROM TProva\n");
    LoadQueries({}, &module);
    EXPECT_EQ(dialogs.Texts(), QStringList({MissingQueryText}));
    EXPECT_EQ(uno->SQL(), QStringLiteral("0"));
    EXPECT_FALSE(uno->Active());
    EXPECT_TRUE(due->Active());
}

// With no file, each of the two TADOQuery components gets its own message. Figlia is skipped, so
// it adds no third message.
TEST_F(LoadQueriesTest, MissingFileGivesOneMessagePerQuery)
{
    LoadQueries({}, &module);
    EXPECT_EQ(dialogs.Texts(), QStringList({MissingQueryText, MissingQueryText}));
    EXPECT_FALSE(uno->Active());
    EXPECT_FALSE(due->Active());
}

// Only Due is checked here: a parameter with no value must neither raise nor show a message.
TEST_F(LoadQueriesTest, EmptyValuesOnAQueryWithAParameterIsSilent)
{
    WriteQryIni("[DM_Prova]\n"
                "ADOQ_Uno=SELECT Id FROM TProva WHERE Nm_uscita = :sessione\n"
                "ADOQ_Due=SELECT Id FROM TProva\n");
    EXPECT_NO_THROW(LoadQueries({}, &module));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(due->Active());
}

// Loading the same text again with no values does not rebuild the parameters, so the earlier value
// 2 stays bound and Uno still has 1 row. A different text rebuilds them from :altra, leaving one
// parameter with no value.
TEST_F(LoadQueriesTest, LoadingTheSameTextAgainKeepsTheParameterValues)
{
    WriteQryIni("[DM_Prova]\n"
                "ADOQ_Uno=SELECT Id FROM TProva WHERE Nm_uscita = :sessione\n"
                "ADOQ_Due=SELECT Id FROM TProva WHERE Nm_uscita = :sessione\n");
    LoadQueries({QVariant(2)}, &module);
    ASSERT_EQ(uno->RecordCount(), 1);
    LoadQueries({}, &module);
    ASSERT_TRUE(uno->Active());
    EXPECT_EQ(uno->RecordCount(), 1);   // still session 2

    // A changed text rebuilds the parameters, without values.
    WriteQryIni("[DM_Prova]\n"
                "ADOQ_Uno=SELECT Id FROM TProva WHERE Nm_uscita = :altra\n"
                "ADOQ_Due=SELECT Id FROM TProva\n");
    LoadQueries({}, &module);
    ASSERT_EQ(uno->Parameters().Count(), 1);
    EXPECT_FALSE(uno->Parameters().Items(0).Value.isValid());
}

class ReopenQueryTest : public DataFixture {};

// The file holds a TNessuna text that would fail to open. ReopenQuery ignores it and reuses the
// query's own SQL, binding each new value: 1 gives 2 rows, 2 gives 1 row.
TEST_F(ReopenQueryTest, BindsNewValuesWithoutReadingTheFileAgain)
{
    TADOQuery* query = MakeQuery(nullptr, QStringLiteral("ADOQ_SESSPrede"),
                                 QStringLiteral("SELECT Id FROM TProva WHERE Nm_uscita = :sessione"));
    // The query is made with no owner, so the unique_ptr has to free it.
    std::unique_ptr<TADOQuery> owned(query);
    WriteQryIni("[DM_Sessioni]\nADOQ_SESSPrede=SELECT Id FROM TNessuna\n");
    ReopenQuery({QVariant(1)}, QStringLiteral("DM_Sessioni"), query);
    ASSERT_TRUE(query->Active());
    EXPECT_EQ(query->RecordCount(), 2);
    ReopenQuery({QVariant(2)}, QStringLiteral("DM_Sessioni"), query);
    EXPECT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->SQL(), QStringLiteral("SELECT Id FROM TProva WHERE Nm_uscita = :sessione"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The query is open before the call and closed after the EListError, so ReopenQuery closes it
// before it binds the values.
TEST_F(ReopenQueryTest, OneValueOnAQueryWithoutParametersRaisesAndLeavesItClosed)
{
    std::unique_ptr<TADOQuery> query(
        MakeQuery(nullptr, QStringLiteral("ADOQ_Lago"), QStringLiteral("SELECT Id FROM TProva")));
    query->Open();
    ASSERT_TRUE(query->Active());
    EXPECT_THROW(ReopenQuery({QVariant(1)}, QStringLiteral("DM_Sessioni"), query.get()), EListError);
    EXPECT_FALSE(query->Active());
}

TEST_F(ReopenQueryTest, OpenErrorsReachTheCaller)
{
    std::unique_ptr<TADOQuery> query(MakeQuery(nullptr, QStringLiteral("ADOQ_Lago"), QStringLiteral("0")));
    // Unlike LoadQueries, ReopenQuery lets the open error reach the caller as EDatabaseError. The
    // "0" text cannot be run, and no dialog is shown.
    EXPECT_THROW(ReopenQuery({}, QStringLiteral("DM_Sessioni"), query.get()), EDatabaseError);
    EXPECT_FALSE(query->Active());
    EXPECT_TRUE(dialogs.messages.empty());
}

}   // namespace

#include "QFileTest.moc"
