// Two copies of the program on one database: the water temperature of a session typed and
// saved here after the other copy saved its own value is refused with one message, the
// other's value stays, and cancelling shows it.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBEdit.h"
#include "platform/db/TADOQuery.h"
#include "tests/support/ExpectedTexts.h"

namespace {

class SessionChangedMeanwhileTest : public ShownMainWindowTest {
protected:
    void TypeWaterTemperature(const QString& text)
    {
        ClickAt(form->Nm_TempAcqua);
        ASSERT_EQ(QApplication::focusWidget(), form->Nm_TempAcqua);
        form->Nm_TempAcqua->selectAll();
        QTest::keyClicks(form->Nm_TempAcqua, text);
    }
    QVariant StoredWaterTemperature() const { return db.Scalar(QStringLiteral("SELECT Nm_TempAcqua FROM TUscita")); }
};

TEST_F(SessionChangedMeanwhileTest, SavingOverTheOtherCopysValueIsRefusedAndCancelShowsIt)
{
    AddSession(QStringLiteral("2024-05-01"));
    Start();
    TypeWaterTemperature(QStringLiteral("15"));
    ASSERT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsEdit);
    // The other copy, which showed the same empty value, saves its own.
    db.Exec(QStringLiteral("UPDATE TUscita SET Nm_TempAcqua = 12"));

    ClickAt(form->SBSave_Sessione);
    ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(u'\n'));
    EXPECT_TRUE(dialogs.Errors()[0].startsWith(ChangedMeanwhileMessage)) << qPrintable(dialogs.Errors()[0]);
    EXPECT_EQ(StoredWaterTemperature(), QVariant(12.0));
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsEdit);
    EXPECT_EQ(form->Nm_TempAcqua->Text(), QStringLiteral("15"));

    ClickAt(form->SBCancel_Sessione);
    EXPECT_EQ(dialogs.Errors().size(), 1);
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form->Nm_TempAcqua->Text(), QStringLiteral("12"));

    // Typed again over the value now shown, it is saved.
    TypeWaterTemperature(QStringLiteral("15"));
    ClickAt(form->SBSave_Sessione);
    EXPECT_EQ(dialogs.Errors().size(), 1);
    EXPECT_EQ(StoredWaterTemperature(), QVariant(15.0));
    EXPECT_EQ(form->Nm_TempAcqua->Text(), QStringLiteral("15"));
}

}   // namespace
