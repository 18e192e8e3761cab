// The about box: its fixed layout, its read-only texts, and the ways it closes.

#include "platform/app/Dialogs.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMemo.h"
#include "platform/controls/TPanel.h"
#include "sessions/U_FRM_FrmAbout.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Tests the about form, which the fixture creates through the test application before each test
// body runs. Most tests read the form's fixed geometry, captions, fonts, picture and memos
// directly, or show it with show() and hide it again at the end so later tests find it hidden.
// ShowModal is for the closing tests: it puts a hook on the recording dialog service, so the
// test's action runs inside a real modal loop, and it returns the modal result the form reports.
class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest() { app.CreateForm(FrmAbout); }

    // Shows the box modally for real; act runs once it is on screen.
    int ShowModal(const std::function<void()>& act)
    {
        // A zero-delay single-shot timer queues act, so it runs only once the modal loop processes
        // events, after the window is on screen. The window is the timer's context object, so the
        // call is dropped if the window is destroyed first.
        dialogs.onShowModal = [&](QWidget* window) {
            QTimer::singleShot(0, window, act);
            // The real dialog service runs the modal loop, so clicks, keys and close() act as they
            // do for a user.
            return TDialogService().ShowModal(window);
        };
        // The value returned is the modal result the tests compare with mrOk or mrCancel.
        return FrmAbout->ShowModal();
    }

    RecordingDialogs dialogs;
    TestApplication app;
};

TEST_F(AboutBoxTest, WindowAndComponentsStandWhereTheLayoutPutsThem)
{
    TFrmAbout* box = FrmAbout;
    EXPECT_EQ(box->objectName(), "FrmAbout");
    EXPECT_EQ(box->Caption(), "About");
    EXPECT_EQ(box->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(box->ClientWidth(), 388);
    EXPECT_EQ(box->ClientHeight(), 276);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box->Color(), clBtnFace());
    EXPECT_EQ(box->font().pixelSize(), 11);
    // Creating the form does not show it; each test decides whether and how to show it.
    EXPECT_FALSE(box->isVisible());

    struct Place {
        QWidget* control;
        const char* name;
        QWidget* parent;
        int left, top, width, height;
    };
    // Each rectangle is relative to its parent widget. For example, Memo1 sits 5 px right and 100
    // px down inside Panel1, so it ends at x 366 of the panel's 373.
    const Place places[] = {
        {box->Panel1, "Panel1", box, 8, 8, 373, 233},
        {box->ProgramIcon, "ProgramIcon", box->Panel1, 8, 8, 103, 88},
        {box->Memo2, "Memo2", box->Panel1, 125, 75, 96, 21},
        {box->Memo1, "Memo1", box->Panel1, 5, 100, 361, 126},
        {box->OKButton, "OKButton", box, 146, 245, 75, 25},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->objectName(), p.name);
        EXPECT_EQ(p.control->parentWidget(), p.parent);
        EXPECT_EQ(p.control->geometry(), QRect(p.left, p.top, p.width, p.height));
    }

    struct Text {
        TLabel* label;
        const char* caption;
        int left, top, pixels;
    };
    // A null caption means the label's exact text is not compared; only its place and size are
    // checked, and its text is checked to be non-empty afterwards.
    const Text labels[] = {
        {box->Label1, "Vorlenta", 125, 10, 19},
        {box->Label2, "Ver. 1.0", 125, 35, 13},
        {box->Label3, nullptr, 125, 55, 13},
    };
    for (const Text& t : labels) {
        SCOPED_TRACE(t.label->Name().toStdString());
        EXPECT_EQ(t.label->parentWidget(), box->Panel1);
        EXPECT_EQ(t.label->pos(), QPoint(t.left, t.top));
        EXPECT_EQ(t.label->font().pixelSize(), t.pixels);
        if (t.caption) {
            EXPECT_EQ(t.label->Caption(), t.caption);
        }
        // The whole text fits inside the panel.
        EXPECT_LE(t.label->geometry().right(), box->Panel1->width() - 3);
    }
    EXPECT_FALSE(box->Label3->Caption().isEmpty());

    // The picture: 150 x 141, stretched to its control.
    EXPECT_EQ(box->ProgramIcon->Picture()->Width(), 150);
    EXPECT_EQ(box->ProgramIcon->Picture()->Height(), 141);
    EXPECT_TRUE(box->ProgramIcon->Stretch());
    // The 150 x 141 picture is drawn into the whole 103 x 88 control, which shows that Stretch
    // scales it rather than cropping it.
    EXPECT_EQ(box->ProgramIcon->PictureRect(), QRect(0, 0, 103, 88));

    // The contact line: one e-mail address in blue; the terms: nine lines.
    EXPECT_EQ(box->Memo2->Lines().size(), 1);
    EXPECT_TRUE(box->Memo2->Text().contains(u'@'));
    EXPECT_EQ(box->Memo2->FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(box->Memo2->font().pixelSize(), 13);
    EXPECT_EQ(box->Memo1->Lines().size(), 9);
    EXPECT_EQ(box->Memo1->font().pixelSize(), 11);
    for (TMemo* memo : {box->Memo1, box->Memo2}) {
        EXPECT_TRUE(memo->ReadOnly());
        EXPECT_EQ(memo->Color(), clBtnFace());
    }

    EXPECT_EQ(box->OKButton->Caption(), "OK");
    // The button is the default one and carries mrOk, so clicking it or pressing Enter on it ends
    // a modal showing with mrOk.
    EXPECT_TRUE(box->OKButton->Default());
    EXPECT_EQ(box->OKButton->ModalResult(), mrOk);
}

TEST_F(AboutBoxTest, EveryLineOfTheMemosShowsWholeWithoutWrapping)
{
    // Scroll bar ranges and line layout are computed only for a shown widget, so the memos are
    // measured while the form is visible.
    FrmAbout->show();
    for (TMemo* memo : {FrmAbout->Memo1, FrmAbout->Memo2}) {
        SCOPED_TRACE(memo->Name().toStdString());
        // Nothing to scroll to: every line fits the width and all lines the height.
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
        // One layout line per text block means the memo's width does not wrap any line.
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.lineCount(), 1) << block.text().toStdString();
    }
    FrmAbout->hide();
}

TEST_F(AboutBoxTest, TabGoesFromTheTermsToTheAddressToOk)
{
    FrmAbout->show();
    FrmAbout->activateWindow();
    // Focus and Tab move only inside the active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrmAbout));
    FrmAbout->Memo1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), FrmAbout->Memo1);
    QTest::keyClick(FrmAbout->Memo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FrmAbout->Memo2);
    QTest::keyClick(FrmAbout->Memo2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FrmAbout->OKButton);
    FrmAbout->hide();
}

TEST_F(AboutBoxTest, OkClickEnterAndTheCloseBoxCloseTheBox)
{
    EXPECT_EQ(ShowModal([] { QTest::mouseClick(FrmAbout->OKButton, Qt::LeftButton); }), mrOk);
    EXPECT_FALSE(FrmAbout->isVisible());

    EXPECT_EQ(ShowModal([] {
                  FrmAbout->OKButton->setFocus();
                  QTest::keyClick(FrmAbout->OKButton, Qt::Key_Return);
              }),
              mrOk);
    // Enter in the terms belongs to the memo: the box stays until its close box.
    bool stayed = false;
    // Return typed into Memo1 is taken by the memo and does not trigger the default button.
    // Closing with close() then ends the loop with mrCancel.
    EXPECT_EQ(ShowModal([&] {
                  FrmAbout->Memo1->setFocus();
                  QTest::keyClick(FrmAbout->Memo1, Qt::Key_Return);
                  stayed = FrmAbout->isVisible();
                  FrmAbout->close();
              }),
              mrCancel);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ShowModal([] { FrmAbout->close(); }), mrCancel);
    EXPECT_FALSE(FrmAbout->isVisible());
    // Each showing has the same content.
    EXPECT_EQ(FrmAbout->Memo1->Lines().size(), 9);
}

// Typing, Delete, Backspace and paste must all leave the text as it was. Select-all and copy must
// still put the whole text on the clipboard.
TEST_F(AboutBoxTest, MemoTextsCanBeSelectedAndCopiedButNotChanged)
{
    FrmAbout->show();
    for (TMemo* memo : {FrmAbout->Memo1, FrmAbout->Memo2}) {
        SCOPED_TRACE(memo->Name().toStdString());
        const QString before = memo->Text();
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("xyz"));
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->Text(), before);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), before);
    }
    FrmAbout->hide();
}

}   // namespace
