/*
 * Sets the dialog service's modal hook so each modal window is shown and its preview rendered and
 * paged before act_ runs. Visibility is read after act_, since printing hides the window. The
 * window is then hidden and mrNone returned.
 */
#include "PreviewDriver.h"

#include "RecordingDialogs.h"
#include "platform/report/TppPrintPreview.h"

#include <gtest/gtest.h>

#include <QPrintPreviewWidget>

PreviewDriver::PreviewDriver(RecordingDialogs& dialogs, std::function<void(TppPrintPreview&)> act)
    : act_(std::move(act))
{
    dialogs.onShowModal = [this](QWidget* window) {
        auto* preview = qobject_cast<TppPrintPreview*>(window);
        EXPECT_NE(preview, nullptr) << "the window shown modally is no print preview";
        if (!preview)
            return int(mrCancel);
        preview->show();
        preview->PreviewWidget()->updatePreview();
        pageCount_ = preview->PreviewWidget()->pageCount();
        act_(*preview);
        stillShown_ = preview->isVisible();
        preview->hide();
        return int(mrNone);
    };
}
