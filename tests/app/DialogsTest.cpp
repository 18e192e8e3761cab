// Message dialogs, file dialogs and modal showing: the real service on the
// offscreen screen, and the recording service that the other tests rely on.

#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/WhenOpen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Tests message and file dialogs. MsgDlgTitle maps each TMsgDlgType to its Italian title.
// MessageDlg builds a MessageRequest and hands it to the current DialogService. RecordingDialogs
// installs itself as that service for its lifetime, nesting like a stack, and answers from a
// queue. The real TDialogService runs on the offscreen screen: a WhenOpen callback acts on each
// QMessageBox or QFileDialog once it is shown, while the blocking call waits.
TEST(MessageDialog, TitlesByKind)
{
    EXPECT_EQ(MsgDlgTitle(TMsgDlgType::mtWarning), QStringLiteral("Attenzione"));
    EXPECT_EQ(MsgDlgTitle(TMsgDlgType::mtError), QStringLiteral("Errore"));
    EXPECT_EQ(MsgDlgTitle(TMsgDlgType::mtInformation), QStringLiteral("Informazione"));
    EXPECT_EQ(MsgDlgTitle(TMsgDlgType::mtConfirmation), QStringLiteral("Conferma"));
}

TEST(MessageDialog, MessageDlgBuildsTheRequest)
{
    RecordingDialogs dialogs;
    // The default button follows the buttons. mbOK alone defaults to mbOK, while mbYes | mbNo
    // defaults to mbYes, as the second request checks.
    MessageDlg(QStringLiteral("riga 1\r\nriga 2"), TMsgDlgType::mtWarning, mbOK);
    MessageDlg(QStringLiteral("continuare?"), TMsgDlgType::mtConfirmation, mbYes | mbNo);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Attenzione"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("riga 1\r\nriga 2"));   // kept as given
    EXPECT_EQ(dialogs.messages[0].defaultButton, int(mbOK));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Conferma"));
    EXPECT_EQ(dialogs.messages[1].buttons, int(mbYes | mbNo));
    EXPECT_EQ(dialogs.messages[1].defaultButton, int(mbYes));
}

TEST(RecordingDialogsService, AnswersFromTheQueueAndRestoresThePreviousService)
{
    TDialogService* original = &DialogService();
    {
        RecordingDialogs outer;
        {
            RecordingDialogs inner;
            // Queued answers, traced: "a" takes mrNo. "b" takes Escape, which on a Yes/No question
            // gives mrNo. "c" takes Escape, which on an OK-only box gives mrOk. "d" finds the
            // queue empty and gets the default button, mrYes.
            inner.Answer(mrNo);
            inner.Answer(RecordingDialogs::Escape);
            inner.Answer(RecordingDialogs::Escape);
            EXPECT_EQ(MessageDlg("a", TMsgDlgType::mtConfirmation, mbYes | mbNo), int(mrNo));
            EXPECT_EQ(MessageDlg("b", TMsgDlgType::mtConfirmation, mbYes | mbNo), int(mrNo));
            EXPECT_EQ(MessageDlg("c", TMsgDlgType::mtWarning, mbOK), int(mrOk));
            EXPECT_EQ(MessageDlg("d", TMsgDlgType::mtConfirmation, mbYes | mbNo), int(mrYes));   // default
            EXPECT_EQ(inner.messages.size(), 4u);
        }
        // Destroying inner puts outer back as the service. All four messages went to inner, so
        // outer recorded none.
        EXPECT_EQ(&DialogService(), &outer);
        EXPECT_TRUE(outer.messages.empty());
    }
    EXPECT_EQ(&DialogService(), original);
}

class RealMessageBox : public ::testing::Test {
protected:
    TDialogService real;
};

TEST_F(RealMessageBox, QuestionDefaultsToYesAndEscapeAnswersNo)
{
    QString title, text;
    bool yesIsDefault = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The callback reads the box and then presses Escape. That closes the Yes/No question with
    // mrNo and unblocks MessageDlg below.
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const int result = MessageDlg(DeleteQuestion, TMsgDlgType::mtConfirmation, mbYes | mbNo);
    EXPECT_EQ(result, int(mrNo));
    EXPECT_EQ(title, QStringLiteral("Conferma"));
    // The shown text is DeleteQuestion exactly, with its newline kept.
    EXPECT_EQ(text, QStringLiteral("Questo elemento verrà definitivamente eliminato: \ncontinuare?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(yesIsDefault);
}

TEST_F(RealMessageBox, EnterTakesTheDefaultButton)
{
    WhenOpen<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(MessageDlg(QStringLiteral("continuare?"), TMsgDlgType::mtConfirmation, mbYes | mbNo), int(mrYes));
}

TEST_F(RealMessageBox, ClosingAQuestionAnswersNo)
{
    // Closing the box's window counts like Escape: a Yes/No question answers No.
    WhenOpen<QMessageBox>([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(MessageDlg(QStringLiteral("continuare?"), TMsgDlgType::mtConfirmation, mbYes | mbNo), int(mrNo));
}

TEST_F(RealMessageBox, ErrorBoxHasTheErrorIconAndOneOkButton)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape on a box whose only button is OK still gives mrOk.
    EXPECT_EQ(MessageDlg(QStringLiteral("Errore"), TMsgDlgType::mtError, mbOK), int(mrOk));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttonCount, 1);
}

TEST(RealShowModal, RunsUntilTheWindowHidesAndReturnsItsModalResult)
{
    QWidget window;
    window.setProperty("modalResult", int(mrYes));   // a stale result is reset
    Qt::WindowModality modality = Qt::NonModal;
    // The zero-delay timer runs inside ShowModal's own event loop. It records the modality while
    // the window is shown, then sets the result and hides the window, which ends the loop.
    // Afterwards the modality is back to NonModal.
    QTimer::singleShot(0, [&] {
        modality = window.windowModality();
        window.setProperty("modalResult", int(mrOk));
        window.hide();
    });
    EXPECT_EQ(TDialogService().ShowModal(&window), int(mrOk));
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

TEST(RealFileDialog, ConvertsTheFilterAddsTheExtensionAndAsksBeforeClosing)
{
    QTemporaryDir dir;
    FileDialogRequest request;
    request.save = true;
    // The "description|pattern" filter becomes the Qt name filter "Bitmaps (*.bmp)".
    request.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    request.defaultExt = QStringLiteral("bmp");
    request.initialDir = dir.path();

    QStringList filters;
    QStringList asked;
    bool openAfterRefusal = false;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("grafico"));
        // "grafico" gets the default extension, and the can-close callback sees grafico.bmp. The
        // callback returns false because asked holds one name, so the dialog stays open.
        // "torta.png" already has an extension, gets no ".bmp", and is accepted on the second
        // call.
        QMetaObject::invokeMethod(dialog, "accept");   // refused: stays open
        openAfterRefusal = dialog->isVisible();
        edit->setText(QStringLiteral("torta.png"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = TDialogService().FileDialog(request, [&](const QString& name) {
        asked << QFileInfo(name).fileName();
        return asked.size() > 1;
    });
    EXPECT_EQ(filters, QStringList({QStringLiteral("Bitmaps (*.bmp)")}));
    EXPECT_EQ(asked, QStringList({QStringLiteral("grafico.bmp"), QStringLiteral("torta.png")}));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(chosen, QDir(dir.path()).filePath(QStringLiteral("torta.png")));
}

TEST(RealFileDialog, CancelGivesAnEmptyName)
{
    // Cancelling returns an empty QString, and a null can-close callback is allowed.
    WhenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    FileDialogRequest request;
    request.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(TDialogService().FileDialog(request, nullptr), QString());
}

}   // namespace
