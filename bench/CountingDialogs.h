#pragma once
// A dialog service for the benchmarks that drive the program's windows: a message box would
// stop the run, so messages are counted and answered "OK", never shown, and a modal window
// is answered "Annulla" at once. The generated databases name photographs that do not exist
// on this machine, so some windows warn as they go.

#include "platform/app/Dialogs.h"

namespace bench {

class CountingDialogs : public TDialogService {
public:
    int Message(const MessageRequest&) override
    {
        ++messages;
        return mrOk;
    }
    int ShowModal(QWidget*) override { return mrCancel; }
    int messages = 0;
};

}   // namespace bench
