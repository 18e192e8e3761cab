#include "Events.h"

#include "TApplication.h"
#include "platform/Exceptions.h"

#include <cstdio>
#include <stdexcept>

namespace {

void Report(const std::exception& error) {
    if (Application) {
        Application->HandleException(error);
    } else if (!dynamic_cast<const EAbort*>(&error)) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

}  // namespace

void InvokeHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& error) {
        Report(error);
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        // Nothing may unwind into Qt's frames, whatever was thrown.
        Report(Exception(QStringLiteral("Errore sconosciuto")));
    }
}
