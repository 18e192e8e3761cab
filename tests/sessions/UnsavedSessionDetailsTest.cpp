// Groundbait rows and catches need a stored session: started on an empty log or
// on a new session not saved yet, the user is told to save the session first,
// no row is started and nothing is stored, whatever is pressed next.

#include "data/UDM_Connessione.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct UnsavedCase {
    const char* name;
    bool sessionStored;   // a stored session exists, and a new one is being entered
    bool catchRow;        // the catch toolbar, else the groundbait toolbar
};

void PrintTo(const UnsavedCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnsavedSessionDetailsTest : public ProgramTest, public ::testing::WithParamInterface<UnsavedCase> {
protected:
    void Start() { form = StartMainWindow(app); }
    int Count(const char* table) const
    {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    TFrmUscita* form = nullptr;
};

TEST_P(UnsavedSessionDetailsTest, SaysToSaveTheSessionAndStoresNothing)
{
    const UnsavedCase& c = GetParam();
    if (c.sessionStored)
        AddSession({.dataDa = QStringLiteral("2024-05-01"), .dataA = QStringLiteral("2024-05-02")});
    Start();
    if (c.sessionStored)
        QTest::mouseClick(form->SBNew_Sessione, Qt::LeftButton);
    TSpeedButton* newRow = c.catchRow ? form->SBNew_Prede : form->SBNew_Pastura;
    TSpeedButton* saveRow = c.catchRow ? form->SBSave_Prede : form->SBSave_Pastura;
    TADOQuery* rows = c.catchRow ? DM_Sessioni->ADOQ_SESSPrede : DM_Sessioni->ADOQ_SESSPastura;
    ASSERT_TRUE(newRow->isVisible());
    ASSERT_TRUE(newRow->isEnabled());
    dialogs.messages.clear();

    QTest::mouseClick(newRow, Qt::LeftButton);
    ASSERT_EQ(dialogs.Texts(), QStringList{SaveSessionFirst});
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_FALSE(rows->State() == TDataSetState::dsInsert);

    // The save button of that toolbar afterwards: nothing to store, no error.
    dialogs.messages.clear();
    if (saveRow->isVisible() && saveRow->isEnabled())
        QTest::mouseClick(saveRow, Qt::LeftButton);
    EXPECT_EQ(dialogs.Errors(), QStringList());
    EXPECT_EQ(Count(c.catchRow ? "TPreda" : "TPastura"), 0);
    EXPECT_EQ(Count("TUscita"), c.sessionStored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnsavedSessionDetailsTest,
                         ::testing::Values(UnsavedCase{"GroundbaitOnAnEmptyLog", false, false},
                                           UnsavedCase{"CatchOnAnEmptyLog", false, true},
                                           UnsavedCase{"CatchOnANewSession", true, true}),
                         [](const ::testing::TestParamInfo<UnsavedCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
