// The main menu's about entry and its blank outing form, previewed and printed.

#include "tests/sessions/MainWindowFixture.h"
#include "tests/support/AnsweringPrintQueue.h"

namespace {

TEST_F(MainWindowTest, AboutEntryShowsTheAboutBoxModally)
{
    Start();
    app.CreateForm(FrmAbout);
    dialogs.modalAnswers.push_back(mrOk);
    form->About2->Click();
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    EXPECT_EQ(dialogs.shownModal[0], FrmAbout);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The form's preview from the menu entry, with the window as it stood before.
class BlankFormMenuTest : public MainWindowTest {
protected:
    // Chooses "S&tampa modulo"; act gets the preview on screen. Returns whether
    // the preview was still shown after act.
    bool PrintForm(const std::function<void(TppPrintPreview&)>& act)
    {
        PreviewDriver driver(dialogs, act);
        form->Stampamodulo1->Click();
        EXPECT_EQ(dialogs.shownModal.size(), 1u);
        EXPECT_EQ(driver.PageCount(), 1);
        return driver.StillShown();
    }

    QString Pdf() const { return db.Dir() + QStringLiteral("/modulo.pdf"); }
};

TEST_F(BlankFormMenuTest, ClosingThePreviewPrintsNothingAndLeavesTheWindowAsItWas)
{
    AddSession(QStringLiteral("2024-05-01"));
    AddSession(QStringLiteral("2024-06-01"));
    Start();
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    const QString caption = form->GroupBox1->Caption();
    const QVariant current = SessionQuery()->FieldByName(QStringLiteral("Id_uscita"))->Value();

    EXPECT_FALSE(PrintForm([&](TppPrintPreview& preview) {
        preview.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview.Printer().setOutputFileName(Pdf());
        preview.CloseAction()->trigger();
    }));
    EXPECT_TRUE(dialogs.printDialogs.empty());
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->GroupBox1->Caption(), caption);
    EXPECT_EQ(SessionQuery()->FieldByName(QStringLiteral("Id_uscita"))->Value(), current);
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsBrowse);
    ExpectBrowsing();
    EXPECT_EQ(Sessions(), 2);
}

TEST_F(BlankFormMenuTest, FormPrintsWithoutSessionsAndWithTheDatabaseClosed)
{
    Start();
    DM_Conn->ADOConnection1->Close();
    dialogs.printAnswers.push_back(Pdf());
    EXPECT_FALSE(PrintForm([](TppPrintPreview& preview) { preview.PrintAction()->trigger(); }));
    EXPECT_TRUE(Errors().isEmpty());
    ASSERT_EQ(dialogs.printDialogs.size(), 1u);
    EXPECT_EQ(dialogs.printDialogs[0].docName, "Report");
    EXPECT_EQ(PdfPageCount(Pdf()), 1);
    EXPECT_TRUE(PdfPageText(Pdf(), 1).contains(QStringLiteral("Report uscita -- Vorlenta")));
    ExpectEmpty();
}

// The print queue refuses the form: the preview stays open to try again; once the
// queue takes the job but its printer is stopped, the preview ends with a warning.
TEST_F(BlankFormMenuTest, AFormTheQueueRefusesSaysSoAndThePreviewStaysForAnotherTry)
{
    Start();
    AnsweringPrintQueue queue({TPrintQueueAnswer::NotAccepting, QStringLiteral("Ufficio"), 0x0506});
    dialogs.printAnswers = {Pdf(), Pdf()};
    bool shownAfterRefusal = false;
    EXPECT_FALSE(PrintForm([&](TppPrintPreview& preview) {
        preview.PrintAction()->trigger();
        shownAfterRefusal = preview.isVisible();
        queue.answer.kind = TPrintQueueAnswer::Stopped;
        preview.PrintAction()->trigger();
    }));
    EXPECT_TRUE(shownAfterRefusal);
    EXPECT_EQ(queue.jobs, 2);
    EXPECT_EQ(Errors(), QStringList{"Impossibile stampare \"Report\": la stampante 'Ufficio' non accetta lavori di "
                                    "stampa in questo momento."});
    // Besides the warning of a machine without printers, before each print dialog.
    QStringList texts = dialogs.Texts();
    texts.removeAll(NoPrinterMessage);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("La stampante 'Ufficio' è ferma")));
    EXPECT_TRUE(form->isVisible());
}

}   // namespace
