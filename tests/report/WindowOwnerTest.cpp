// Windows opened above another have it as their owner, so that a window manager
// keeps them above it: a window shown modally, a message box opened from a modal
// window, and the print preview.

#include "platform/app/Dialogs.h"
#include "platform/app/TForm.h"
#include "platform/report/TppBand.h"
#include "platform/report/TppPrintPreview.h"
#include "platform/report/TppReport.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WhenOpen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// Returns the native window's transient parent, or nullptr when the widget has no native window,
// for example one never shown.
QWindow* OwnerOf(QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
}

class WindowOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.SetCaption(QStringLiteral("principale"));
        main.SetClientSize(400, 300);
        main.Show();
        // Waits at most about 1 s, 200 waits of 5 ms, for the main window to become active, and
        // stops the test if it never does.
        for (int i = 0; i < 200 && QApplication::activeWindow() != &main; ++i)
            QTest::qWait(5);
        ASSERT_EQ(QApplication::activeWindow(), &main);
        modal.SetCaption(QStringLiteral("finestra"));
        modal.SetClientSize(200, 150);
    }

    TestApplication app;
    TForm main;
    TForm modal;
};

TEST_F(WindowOwnerTest, MessageBoxOfAModalWindowSitsAboveIt)
{
    QWindow* modalOwner = nullptr;
    QWidget* boxParent = nullptr;
    QWindow* boxOwner = nullptr;
    // Runs when the modal form opens. It records the form's owner, opens a message box whose own
    // handler records the box's parent and owner and closes it with Escape, and then ends the
    // modal loop with mrOk.
    WhenOpen<TForm>([&](TForm* window) {
        modalOwner = OwnerOf(window);
        WhenOpen<QMessageBox>([&](QMessageBox* box) {
            boxParent = box->parentWidget();
            boxOwner = OwnerOf(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MessageDlg(QStringLiteral("Attenzione"), TMsgDlgType::mtWarning, mbOK);
        window->SetModalResult(mrOk);
    });
    EXPECT_EQ(modal.ShowModal(), int(mrOk));

    EXPECT_EQ(modalOwner, main.windowHandle());
    EXPECT_EQ(boxParent, &modal);
    EXPECT_EQ(boxOwner, modal.windowHandle());
    // Hidden again, the window belongs to nobody.
    EXPECT_EQ(OwnerOf(&modal), nullptr);
}

TEST_F(WindowOwnerTest, PrintPreviewSitsAboveTheWindowThatPrints)
{
    TppReport report;
    // The screen device makes Print show the preview, which the handler closes at once, so Print
    // returns.
    report.SetDeviceType(TppDeviceType::dtScreen);
    report.HeaderBand()->SetHeight(10);
    QWindow* previewOwner = nullptr;
    WhenOpen<TppPrintPreview>([&](TppPrintPreview* preview) {
        previewOwner = OwnerOf(preview);
        preview->CloseAction()->trigger();
    });
    report.Print();
    EXPECT_EQ(previewOwner, main.windowHandle());
}

}   // namespace
