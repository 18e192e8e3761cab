// The main window's creation with its splash, its first showing on an empty
// database and with sessions, and closing it.

#include "tests/sessions/MainWindowFixture.h"

namespace {

// Creating the window through the application also brings up the splash; the first showing must
// then release it.
TEST_F(MainWindowTest, CreationShowsTheSplashAndTheFirstShowingReleasesIt)
{
    app.CreateForm(FrmUscita);
    form = FrmUscita;
    ASSERT_NE(FrmStart, nullptr);
    // The QPointer turns null when the splash object is deleted, which is how its deletion is seen
    // once FrmStart itself has been cleared.
    QPointer<TFrmStart> splash(FrmStart);
    // The splash is on screen with its timer running while the main window is still hidden.
    EXPECT_TRUE(FrmStart->Timer1->Enabled());
    EXPECT_TRUE(FrmStart->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(app.FindModule(QStringLiteral("FrmStart")), nullptr);

    CreateModules();
    // Showing the window clears FrmStart and removes the splash from the application's module
    // list.
    form->show();
    EXPECT_EQ(FrmStart, nullptr);
    EXPECT_EQ(app.FindModule(QStringLiteral("FrmStart")), nullptr);
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
    // The splash is freed through a deferred delete, so posted DeferredDelete events must be
    // delivered before the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(MainWindowTest, FirstShowingThatFailsReportsTheErrorAndKeepsTheSplash)
{
    // Points the catch query at a table the test database lacks, so opening it fails during the
    // first showing.
    UseQryIni(db, WithKey(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_SESSPrede"),
                          QStringLiteral("SELECT Id_preda FROM TNessuna WHERE Nm_uscita = :Id_uscita")));
    app.CreateForm(FrmUscita);
    form = FrmUscita;
    CreateModules();
    form->show();

    // Exactly one error is recorded, and it names the missing table.
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].contains("TNessuna")) << qPrintable(Errors()[0]);
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);             // the steps before the failing one ran
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage");   // the later ones did not
    // The splash is still there because the showing stopped before the step that releases it.
    EXPECT_NE(FrmStart, nullptr);
}

TEST_F(MainWindowTest, FirstShowingOnAnEmptyDatabase)
{
    // No sessions are added, so the window starts on an empty database.
    Start();
    ExpectEmpty();
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (0)");
    EXPECT_TRUE(dialogs.messages.empty());
    // No groundbait and no catch: their editors disabled with the button-face colour.
    EXPECT_FALSE(form->DBEditQpastura1->Enabled());
    EXPECT_EQ(form->DBLookupComboPastura3->Color(), clBtnFace());
    EXPECT_FALSE(form->DBEdit2->Enabled());
    EXPECT_FALSE(form->SB_Prede_ApriImg->Enabled());
    EXPECT_EQ(form->DBComboBox2->Color(), clBtnFace());
    // The catch navigator and its new button stay usable even with no catch.
    EXPECT_TRUE(form->DBN_Prede->Enabled());
    EXPECT_TRUE(form->SBNew_Prede->Enabled());
}

TEST_F(MainWindowTest, FirstShowingWithSessionsBrowsesTheFirstOne)
{
    // The first session gets one groundbait row, one catch row and two reportage rows; the second
    // gets none of them.
    const int first = AddSession(QStringLiteral("2024-03-05"));
    AddSession(QStringLiteral("2024-04-10"));
    db.Exec(QStringLiteral("INSERT INTO TPastura (Nm_uscita, giorno, q_pastura1) VALUES (%1, 1, 2.5)").arg(first));
    db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso) VALUES (%1, '2024-03-05', 'Koi', 3)")
                .arg(first));
    db.Exec(QStringLiteral(
                "INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, 'a', ''), (%1, 'b', '')")
                .arg(first));
    Start();

    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 2));
    ExpectBrowsing();
    EXPECT_EQ(form->DataDa->Text(), "05/03/2024");
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (2)");

    // Groundbait and catch grids by position; their editors enabled and white.
    auto shown = [](TDBGrid* grid) {
        QStringList columns;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TColumn* column = grid->Columns().Items(i);
            if (column->Visible())
                columns << QStringLiteral("%1:%2").arg(column->TitleCaption()).arg(column->Width());
        }
        return columns;
    };
    EXPECT_EQ(shown(form->DBGrid1), QStringList({"N°giorno:60", "Q.1:50", "Q.2:50", "Q.3:50"}));
    EXPECT_EQ(shown(form->DBGrid2), QStringList({"Data:70", "Tipo:50", "Peso:40"}));
    // The fourth catch column is hidden but still exists with its width.
    EXPECT_EQ(form->DBGrid2->Columns().Items(3)->TitleCaption(), "Ora");
    EXPECT_EQ(form->DBGrid2->Columns().Items(3)->Width(), 40);
    // isEnabledTo(parent) tests each editor's own enabled state, whatever its ancestors.
    for (QWidget* editor : std::initializer_list<QWidget*>{form->DBLookupComboPastura1, form->DBEditQpastura3,
                                                           form->DBEdit2, form->DBComboTipoPreda, form->DBComboBox2,
                                                           form->SpeedButton10, form->SB_Prede_ZoomImg})
        EXPECT_TRUE(editor->isEnabledTo(editor->parentWidget())) << qPrintable(editor->objectName());
    EXPECT_EQ(form->DBEditQpastura1->Color(), clWhite);
    EXPECT_EQ(form->DBLookupComboBox6->Color(), clWhite);

    // The second session has none of them.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(2, 2));
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (0)");
    EXPECT_FALSE(form->DBEditQpastura2->Enabled());
    EXPECT_EQ(form->DBEditQpastura2->Color(), clBtnFace());
    EXPECT_FALSE(form->DBLookupComboBox5->Enabled());
    EXPECT_EQ(form->DBLookupComboBox5->Color(), clBtnFace());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The bool parameter picks how the window is closed.
class ClosingTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingTest, EndsTheApplicationWithoutQuestionAndWithoutPosting)
{
    Start();
    form->SBNew_Sessione->Click();
    form->DataDa->SetText(QStringLiteral("01/05/2024"));

    // true clicks the exit menu entry, false closes the window directly.
    if (GetParam())
        form->Esci1->Click();
    else
        form->close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(dialogs.messages.empty());
    // The pending insert is left as it was: no question, no post and no row stored.
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Sessions(), 0);
}

INSTANTIATE_TEST_SUITE_P(CloseBoxOrEsci, ClosingTest, ::testing::Values(false, true));

}   // namespace
