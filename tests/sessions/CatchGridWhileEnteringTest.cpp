// The catch grid while a new catch is being entered: a date typed into "Data:" shows
// in the grid's row once the user leaves the edit, as the weight does; a text that is
// no date waits, unreported, for the save, which gives the date message.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOQuery.h"
#include "tests/support/ExpectedTexts.h"

namespace {

class CatchGridWhileEnteringTest : public ShownMainWindowTest {
protected:
    void SetUp() override
    {
        const int session = AddSession(QStringLiteral("2024-05-01"));
        AddCatch({.session = session, .date = QStringLiteral("2024-05-02")});
        Start();
        ClickAt(form->SBNew_Prede);
    }

    // Clicks into the edit, types the text as the user does and leaves with Tab.
    void TypeAndLeave(TDBEdit* edit, const QString& text)
    {
        ClickAt(edit);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), edit);
    }

    // What the grid shows in a column ("Data" 2, "Peso" 5), row by row.
    QStringList Column(int column) const
    {
        QStringList texts;
        const QAbstractItemModel* model = form->DBGrid2->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, column)).toString();
        texts.sort();
        return texts;
    }
};

TEST_F(CatchGridWhileEnteringTest, ATypedDateShowsInTheGridOnceTheEditIsLeft)
{
    TypeAndLeave(form->DBEdit2, QStringLiteral("14/07/2024"));
    TypeAndLeave(form->DBEdit3, QStringLiteral("4,2"));
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSPrede->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Column(2), (QStringList{"02/05/2024", "14/07/2024"}));
    EXPECT_EQ(Column(5), (QStringList{"4,2", "8,5"}));
    EXPECT_EQ(form->DBEdit2->Text(), "14/07/2024");

    ClickAt(form->SBSave_Prede);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(u'\n'));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(Data, ' ') FROM (SELECT Data FROM TPreda ORDER BY Data)")),
              "2024-05-02 2024-07-14");
}

TEST_F(CatchGridWhileEnteringTest, ATextThatIsNoDateWaitsForTheSaveWhichReportsIt)
{
    TypeAndLeave(form->DBEdit2, QStringLiteral("31/02/2024"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Column(2), (QStringList{"", "02/05/2024"}));
    EXPECT_EQ(form->DBEdit2->Text(), "31/02/2024");

    ClickAt(form->SBSave_Prede);
    EXPECT_EQ(dialogs.Texts(), QStringList{DateFormatMessage});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPreda")), 1);
}

}   // namespace
