#pragma once
// Answers the report's modal print preview in a test: shows it as the user
// would, hands it to act, and tells whether it was still on screen afterwards
// (printing closes it, a cancelled print dialog does not).

#include <functional>

class RecordingDialogs;
class TppPrintPreview;

class PreviewDriver {
public:
    // From now on every modal showing in dialogs is taken as the print preview.
    PreviewDriver(RecordingDialogs& dialogs, std::function<void(TppPrintPreview&)> act);

    bool StillShown() const { return stillShown_; }
    // Pages the preview showed when it opened.
    int PageCount() const { return pageCount_; }

private:
    std::function<void(TppPrintPreview&)> act_;
    bool stillShown_ = false;
    int pageCount_ = 0;
};
