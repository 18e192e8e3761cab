// A weight that is no number, typed into the focused "Kg:" edit of a
// groundbait row or a catch and saved with the toolbar's button: the error box
// comes once, the row stays pending, and nothing is stored.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBEdit.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOQuery.h"

namespace {

class BadWeightSaveTest : public ShownMainWindowTest {
public:
    struct Place {
        const char* name;
        TDBEdit* TFrmUscita::*edit;
        TSpeedButton* TFrmUscita::*newButton;
        TSpeedButton* TFrmUscita::*saveButton;
        TADOQuery* TDM_Sessioni::*query;
        const char* field;
        const char* table;
    };

protected:
    void SetUp() override
    {
        AddSession(QStringLiteral("2024-05-01"));
        Start();
    }

    // A new row started with the toolbar, the text typed into the clicked edit;
    // the messages recorded from here on.
    void TypeIntoNewRow(const Place& place, const QString& text)
    {
        dialogs.messages.clear();
        ClickAt(form->*place.newButton);
        TDBEdit* edit = form->*place.edit;
        ClickAt(edit);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, text);
        ASSERT_EQ(edit->Text(), text);
    }
};

const BadWeightSaveTest::Place Places[] = {
    {"groundbait", &TFrmUscita::DBEditQpastura1, &TFrmUscita::SBNew_Pastura, &TFrmUscita::SBSave_Pastura,
     &TDM_Sessioni::ADOQ_SESSPastura, "q_pastura1", "TPastura"},
    {"catch", &TFrmUscita::DBEdit3, &TFrmUscita::SBNew_Prede, &TFrmUscita::SBSave_Prede, &TDM_Sessioni::ADOQ_SESSPrede,
     "Peso", "TPreda"},
};

TEST_F(BadWeightSaveTest, SavingFromTheFocusedEditShowsTheErrorOnce)
{
    for (const Place& place : Places) {
        SCOPED_TRACE(place.name);
        TypeIntoNewRow(place, QStringLiteral("1,2,3"));
        ClickAt(form->*place.saveButton);
        ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(u'\n'));
        EXPECT_TRUE(dialogs.Errors()[0].startsWith(QStringLiteral("'1,2,3' non è un valore valido per il campo")))
            << qPrintable(dialogs.Errors()[0]);
        EXPECT_TRUE(dialogs.Errors()[0].contains(QLatin1String(place.field)));
        EXPECT_EQ((DM_Sessioni->*place.query)->State(), TDataSetState::dsInsert);

        // Pressed again: the same one box.
        ClickAt(form->*place.saveButton);
        EXPECT_EQ(dialogs.Errors().size(), 2);
        ClickAt(form->SBCancel_Prede);
        ClickAt(form->SBCancel_Pastura);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(place.table))).toInt(), 0);
    }
}

// Leaving the edit with Tab reports the bad number at once, once.
TEST_F(BadWeightSaveTest, LeavingTheEditWithTabShowsTheErrorOnce)
{
    for (const Place& place : Places) {
        TypeIntoNewRow(place, QStringLiteral("1,2,3"));
        QTest::keyClick(form->*place.edit, Qt::Key_Tab);
        EXPECT_EQ(dialogs.Errors().size(), 1) << place.name;
        ClickAt(form->SBCancel_Prede);
        ClickAt(form->SBCancel_Pastura);
    }
}

}   // namespace
