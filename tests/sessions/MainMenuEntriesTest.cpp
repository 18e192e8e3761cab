// The main menu's about entry and its blank outing form, previewed and printed.

#include "tests/sessions/MainWindowFixture.h"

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

}   // namespace
