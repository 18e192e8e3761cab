// Row operations of the editing toolbars and stored commands.

#include "DataFixture.h"

#include "data/U_DBUtils.h"
#include "platform/Exceptions.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TDataSource.h"
#include "tests/support/ExpectedTexts.h"

#include <optional>

namespace {

// Stands in for a data-aware edit: holds the typed text and writes it into its
// field when the dataset asks the controls before a post.
class TypedEdit : public TFieldDataLink {
public:
    // Binds the link to one field of the source; the two handlers keep text and field in step in
    // opposite directions.
    TypedEdit(TDataSource* source, const QString& field)
    {
        SetDataSource(source);
        SetFieldName(field);
        // Runs when the dataset reports new data, for example after a scroll or a cancel; with no
        // field bound the text becomes empty.
        OnDataChange = [this] { text = Field() ? Field()->AsString() : QString(); };
        // Called when the dataset asks its controls for their values before a post; Field() is not
        // checked, so the field must exist.
        OnUpdateData = [this] { Field()->SetAsString(text); };
    }
    // Edit() puts the dataset in edit state through the link, and SetModified marks the link, so
    // that the next post asks it to write text into the field.
    void Type(const QString& typed)
    {
        Edit();
        text = typed;
        SetModified();
    }
    QString text;
};

// Browse opens the query untouched, Empty opens it on an emptied table, Edit and Insert leave one
// change pending, and Closed never opens it.
enum class Start { Browse, Edit, Insert, Empty, Closed };
// Which dialog, if any, DataSetOperation is expected to show.
enum class Shown { Nothing, Warning, Question };

struct OperationCase {
    int code;
    Start start;
    // The value DataSetOperation should return, or nullopt when it must raise EDataSetClosed
    // instead.
    std::optional<int> result;   // nullopt: the closed-dataset error
    Shown shown;
    TDataSetState after;
    int storedRows;   // rows in the table afterwards
};

// Code 4 starting from Insert gives "Code4_Insert"; the array must follow the order of Start, and
// each code and start pair occurs once in the table, so the names stay distinct.
std::string Describe(const OperationCase& c)
{
    static const char* starts[] = {"Browse", "Edit", "Insert", "Empty", "Closed"};
    return "Code" + std::to_string(c.code) + "_" + starts[int(c.start)];
}

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << Describe(c);
}

// Name generator passed to INSTANTIATE_TEST_SUITE_P.
std::string Name(const ::testing::TestParamInfo<OperationCase>& info)
{
    return Describe(info.param);
}

class DataSetOperationTable : public DataFixture, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(DataSetOperationTable, ResultMessageAndState)
{
    const OperationCase& c = GetParam();
    // The rows are deleted before the query opens, so it opens on an empty table.
    if (c.start == Start::Empty)
        db->Exec(QStringLiteral("DELETE FROM TProva"));
    std::unique_ptr<TADOQuery> query(MakeQuery(nullptr, QStringLiteral("ADOQ_Prova"),
                                               QStringLiteral("SELECT Id, Ds, Data, Peso FROM TProva ORDER BY Id")));
    if (c.start != Start::Closed)
        query->Open();
    // Edit and Insert each leave the first field value changed but not posted.
    if (c.start == Start::Edit) {
        query->Edit();
        query->FieldByName(QStringLiteral("Ds"))->SetAsString(QStringLiteral("cambiato"));
    } else if (c.start == Start::Insert) {
        query->Insert();
        query->FieldByName(QStringLiteral("Ds"))->SetAsString(QStringLiteral("nuovo"));
    }

    // Exactly one call per case, so the dialog and state checks below see only that call's
    // effects.
    if (c.result) {
        EXPECT_EQ(DataSetOperation(c.code, 0, query.get()), *c.result);
    } else {
        EXPECT_THROW(DataSetOperation(c.code, 0, query.get()), EDataSetClosed);
    }

    // Each dialog case checks every field of the single recorded message.
    switch (c.shown) {
    case Shown::Nothing: EXPECT_TRUE(dialogs.messages.empty()); break;
    case Shown::Warning:
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.Last().text, StateWarning);
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Attenzione"));
        EXPECT_EQ(dialogs.Last().buttons, int(mbOK));
        break;
    case Shown::Question:
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.Last().text, DeleteQuestion);
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Conferma"));
        EXPECT_EQ(dialogs.Last().buttons, int(mbYes | mbNo));
        EXPECT_EQ(dialogs.Last().defaultButton, int(mbYes));
        break;
    }
    EXPECT_EQ(query->State(), c.after);
    // Count reads the table itself, so it shows what was stored, not what the query holds in its
    // buffer.
    EXPECT_EQ(Count(), c.storedRows) << "rows stored afterwards";
}

using S = TDataSetState;
// Matches the three rows that TestSchema inserts.
constexpr int kRows = 3;   // rows of the fixture table

// Inserting or deleting while a change is pending gives 1 and a warning; posting or cancelling
// with nothing pending gives 2; a closed dataset raises for codes 1 and 4 only. For example, code
// 2 from Insert stores the new row, so 3 + 1 = 4 rows.
INSTANTIATE_TEST_SUITE_P(CodesByState, DataSetOperationTable,
                         ::testing::Values(
                             // 1 insert
                             OperationCase{1, Start::Browse, 0, Shown::Nothing, S::dsInsert, kRows},
                             OperationCase{1, Start::Empty, 0, Shown::Nothing, S::dsInsert, 0},
                             OperationCase{1, Start::Edit, 1, Shown::Warning, S::dsEdit, kRows},
                             OperationCase{1, Start::Insert, 1, Shown::Warning, S::dsInsert, kRows},
                             OperationCase{1, Start::Closed, std::nullopt, Shown::Nothing, S::dsInactive, kRows},
                             // 2 post
                             OperationCase{2, Start::Browse, 2, Shown::Nothing, S::dsBrowse, kRows},
                             OperationCase{2, Start::Empty, 2, Shown::Nothing, S::dsBrowse, 0},
                             OperationCase{2, Start::Edit, 0, Shown::Nothing, S::dsBrowse, kRows},
                             OperationCase{2, Start::Insert, 0, Shown::Nothing, S::dsBrowse, kRows + 1},
                             OperationCase{2, Start::Closed, 2, Shown::Nothing, S::dsInactive, kRows},
                             // 3 cancel
                             OperationCase{3, Start::Browse, 2, Shown::Nothing, S::dsBrowse, kRows},
                             OperationCase{3, Start::Empty, 2, Shown::Nothing, S::dsBrowse, 0},
                             OperationCase{3, Start::Edit, 0, Shown::Nothing, S::dsBrowse, kRows},
                             OperationCase{3, Start::Insert, 0, Shown::Nothing, S::dsBrowse, kRows},
                             OperationCase{3, Start::Closed, 2, Shown::Nothing, S::dsInactive, kRows},
                             // 4 delete (the question answered with its default, Yes)
                             OperationCase{4, Start::Browse, 0, Shown::Question, S::dsBrowse, kRows - 1},
                             OperationCase{4, Start::Empty, 0, Shown::Nothing, S::dsBrowse, 0},
                             OperationCase{4, Start::Edit, 1, Shown::Warning, S::dsEdit, kRows},
                             OperationCase{4, Start::Insert, 1, Shown::Warning, S::dsInsert, kRows},
                             OperationCase{4, Start::Closed, std::nullopt, Shown::Nothing, S::dsInactive, kRows},
                             // another code does nothing
                             OperationCase{9, Start::Browse, 0, Shown::Nothing, S::dsBrowse, kRows},
                             OperationCase{9, Start::Edit, 0, Shown::Nothing, S::dsEdit, kRows},
                             OperationCase{0, Start::Insert, 0, Shown::Nothing, S::dsInsert, kRows},
                             OperationCase{9, Start::Closed, 0, Shown::Nothing, S::dsInactive, kRows}),
                         Name);

// A data source is attached so that TypedEdit links can bind to the open query.
class DataSetOperationTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        query.reset(MakeQuery(nullptr, QStringLiteral("ADOQ_Prova"),
                              QStringLiteral("SELECT Id, Ds, Data, Peso FROM TProva ORDER BY Id")));
        // The source is set before Open, so links built later find an active dataset.
        source.SetDataSet(query.get());
        query->Open();
    }
    void TearDown() override
    {
        // The source is detached before the query is destroyed, so it never points at a freed
        // dataset.
        source.SetDataSet(nullptr);
        query.reset();
        DataFixture::TearDown();
    }

    std::unique_ptr<TADOQuery> query;
    TDataSource source;
};

// The second insert is refused while the first is pending, so the buffer holds 3 + 1 rows and not
// 5.
TEST_F(DataSetOperationTest, InsertTwiceWarnsAndKeepsOneNewRow)
{
    EXPECT_EQ(DataSetOperation(1, 0, query.get()), 0);
    EXPECT_EQ(DataSetOperation(1, 0, query.get()), 1);
    EXPECT_EQ(dialogs.Texts(), QStringList({StateWarning}));
    EXPECT_EQ(query->State(), TDataSetState::dsInsert);
    EXPECT_EQ(query->BufferRowCount(), kRows + 1);
}

// Cancelling an inserted row removes it from the buffer as well as from the count.
TEST_F(DataSetOperationTest, CancelOfAnInsertedRowRemovesIt)
{
    ASSERT_EQ(DataSetOperation(1, 0, query.get()), 0);
    ASSERT_EQ(DataSetOperation(3, 0, query.get()), 0);
    EXPECT_EQ(query->BufferRowCount(), kRows);
    EXPECT_EQ(query->RecordCount(), kRows);
}

// The edit is made through the link, so cancelling must both restore the field and refresh the
// control's text.
TEST_F(DataSetOperationTest, CancelOfAnEditedRowGivesItsStoredValuesBack)
{
    TypedEdit edit(&source, QStringLiteral("Ds"));
    edit.Type(QStringLiteral("cambiato"));
    ASSERT_EQ(query->State(), TDataSetState::dsEdit);
    ASSERT_EQ(DataSetOperation(3, 0, query.get()), 0);
    EXPECT_EQ(query->FieldByName(QStringLiteral("Ds"))->AsString(), QStringLiteral("primo"));
    EXPECT_EQ(edit.text, QStringLiteral("primo"));
}

// A day that the month does not have gives 3, with no dialog, and the row stays in edit; a valid
// day then posts and is stored in year-month-day form.
TEST_F(DataSetOperationTest, PostWithATextThatIsNoDateGivesThreeAndKeepsTheRowPending)
{
    TypedEdit date(&source, QStringLiteral("Data"));
    date.Type(QStringLiteral("31/02/2024"));
    EXPECT_EQ(DataSetOperation(2, 0, query.get()), 3);
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);
    EXPECT_EQ(date.text, QStringLiteral("31/02/2024"));   // the control keeps what was typed
    EXPECT_TRUE(dialogs.messages.empty());

    date.Type(QStringLiteral("29/02/2024"));
    EXPECT_EQ(DataSetOperation(2, 0, query.get()), 0);
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT Data FROM TProva WHERE Ds = 'primo'")).toString(),
              QStringLiteral("2024-02-29"));
}

// A month above twelve keeps the insert pending and stores nothing.
TEST_F(DataSetOperationTest, PostOfANewRowWithABadDateKeepsTheInsert)
{
    ASSERT_EQ(DataSetOperation(1, 0, query.get()), 0);
    TypedEdit name(&source, QStringLiteral("Ds"));
    TypedEdit date(&source, QStringLiteral("Data"));
    name.Type(QStringLiteral("quarto"));
    date.Type(QStringLiteral("1/13/2024"));
    EXPECT_EQ(DataSetOperation(2, 0, query.get()), 3);
    EXPECT_EQ(query->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Count(), kRows);
}

// The conversion handler comes first, so a conversion error is reported as a failure even if it
// would also match the later handler.
TEST_F(DataSetOperationTest, PostWithATextThatIsNoNumberRaisesTheDatabaseError)
{
    TypedEdit weight(&source, QStringLiteral("Peso"));
    weight.Type(QStringLiteral("due chili"));
    try {
        DataSetOperation(2, 0, query.get());
        ADD_FAILURE() << "no error";
    } catch (const EConvertError&) {
        ADD_FAILURE() << "a number text must not raise the conversion error";
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(query->State(), TDataSetState::dsEdit);
}

// The inserted row leaves Ds empty, so the table refuses the post and the error reaches the
// caller.
TEST_F(DataSetOperationTest, PostRefusedByTheTableRaisesAndKeepsTheRowPending)
{
    ASSERT_EQ(DataSetOperation(1, 0, query.get()), 0);   // Ds NOT NULL left empty
    EXPECT_THROW(DataSetOperation(2, 0, query.get()), EDatabaseError);
    EXPECT_EQ(query->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Count(), kRows);
}

// Each delete call takes one queued answer in order: No for the first, Escape for the second.
TEST_F(DataSetOperationTest, DeleteAnsweredNoOrEscapeDeletesNothing)
{
    dialogs.Answer(mrNo);
    dialogs.Answer(RecordingDialogs::Escape);
    EXPECT_EQ(DataSetOperation(4, 0, query.get()), 0);
    EXPECT_EQ(DataSetOperation(4, 0, query.get()), 0);
    EXPECT_EQ(dialogs.Texts(), QStringList({DeleteQuestion, DeleteQuestion}));
    EXPECT_EQ(Count(), kRows);
    EXPECT_EQ(query->RecordCount(), kRows);
}

// Next moves to the second row by Id, so the confirmed delete must remove 'secondo'.
TEST_F(DataSetOperationTest, DeleteAnsweredYesRemovesTheCurrentRowAtOnce)
{
    query->Next();
    dialogs.Answer(mrYes);
    EXPECT_EQ(DataSetOperation(4, 0, query.get()), 0);
    EXPECT_EQ(Count(QStringLiteral("Ds = 'secondo'")), 0);
    EXPECT_EQ(Count(), kRows - 1);
}

// The command's name joined with the operation number forms the qry.ini key it reads.
class ExecuteCommandTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        command = new TADOCommand(&module);
        command->setObjectName(QStringLiteral("ADOC_OperazCarpisti"));
        command->SetConnection(connection.get());
        // The section and the first key are written in a different case from the call's name, so
        // lookup is expected to ignore case.
        WriteQryIni(
            "[dm_sessioni]\n"
            "adoc_operazcarpisti1=INSERT INTO TProva (Nm_uscita, Peso, Ds) VALUES (:sessione, :carpista, 'comando')\n"
            "ADOC_OperazCarpisti2=DELETE FROM TProva WHERE Nm_uscita = :sessione AND Peso = :carpista\n");
    }
    // Declared before the command, which it owns; Qt deletes the command with it.
    QObject module;
    TADOCommand* command = nullptr;
};

TEST_F(ExecuteCommandTest, ReadsTheKeyOfNameAndNumberAndBindsValuesInOrder)
{
    // Values bind by position: 7 to :sessione and 42 to :carpista.
    ExecuteCommand(1, QStringLiteral("DM_Sessioni"), {QVariant(7), QVariant(42)}, command);
    EXPECT_EQ(Count(QStringLiteral("Nm_uscita = 7 AND Peso = 42 AND Ds = 'comando'")), 1);
    ExecuteCommand(1, QStringLiteral("DM_Sessioni"), {QVariant(7), QVariant(43)}, command);
    EXPECT_EQ(Count(QStringLiteral("Nm_uscita = 7")), 2);

    // Operation 2 deletes only the row matching both values, leaving the 7 and 43 row.
    ExecuteCommand(2, QStringLiteral("DM_Sessioni"), {QVariant(7), QVariant(42)}, command);
    EXPECT_EQ(Count(QStringLiteral("Nm_uscita = 7")), 1);
    EXPECT_EQ(Count(QStringLiteral("Nm_uscita = 7 AND Peso = 43")), 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExecuteCommandTest, TextIsReadAgainAtEveryCall)
{
    ExecuteCommand(1, QStringLiteral("DM_Sessioni"), {QVariant(7), QVariant(42)}, command);
    // The parameter names differ from the first text, yet the values still bind by position.
    WriteQryIni("[DM_Sessioni]\nADOC_OperazCarpisti1=DELETE FROM TProva WHERE Nm_uscita = :s AND Peso = :c\n");
    ExecuteCommand(1, QStringLiteral("DM_Sessioni"), {QVariant(7), QVariant(42)}, command);
    EXPECT_EQ(Count(QStringLiteral("Nm_uscita = 7")), 0);
}

// No key for operation 3 exists, so a message is shown before the index error is raised and
// nothing is executed.
TEST_F(ExecuteCommandTest, MissingTextShowsTheMessageThenRaisesTheIndexError)
{
    EXPECT_THROW(ExecuteCommand(3, QStringLiteral("DM_Sessioni"), {QVariant(7), QVariant(42)}, command), EListError);
    EXPECT_EQ(dialogs.Texts(), QStringList({MissingQueryText}));
    EXPECT_EQ(command->CommandText(), QStringLiteral("0"));
    EXPECT_EQ(Count(), kRows);
}

// Two values against one parameter raise before anything runs.
TEST_F(ExecuteCommandTest, MoreValuesThanParametersRaisesAndExecutesNothing)
{
    WriteQryIni("[DM_Sessioni]\nADOC_OperazCarpisti1=DELETE FROM TProva WHERE Nm_uscita = :sessione\n");
    EXPECT_THROW(ExecuteCommand(1, QStringLiteral("DM_Sessioni"), {QVariant(1), QVariant(2)}, command), EListError);
    EXPECT_EQ(Count(), kRows);
}

// The null second value fails the Ds NOT NULL rule, and the database error is not caught on the
// way out.
TEST_F(ExecuteCommandTest, DatabaseErrorsReachTheCaller)
{
    WriteQryIni("[DM_Sessioni]\nADOC_OperazCarpisti1=INSERT INTO TProva (Nm_uscita, Ds) VALUES (:sessione, :nome)\n");
    EXPECT_THROW(ExecuteCommand(1, QStringLiteral("DM_Sessioni"), {QVariant(1), QVariant()}, command), EDatabaseError);
    EXPECT_EQ(Count(), kRows);
}

}   // namespace
