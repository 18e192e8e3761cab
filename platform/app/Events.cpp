#include "Events.h"

#include "TApplication.h"
#include "platform/Exceptions.h"

#include <QObject>

#include <cstdio>
#include <stdexcept>

namespace {

void Report(const std::exception& error)
{
    if (Application) {
        Application->HandleException(error);
    } else if (!dynamic_cast<const EAbort*>(&error)) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

}   // namespace

void InvokeHandler(const std::function<void()>& handler)
{
    if (Application && Application->TearingDown())
        return;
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

TTearDownScope::TTearDownScope()
{
    if (Application)
        Application->BeginTearDown();
}

TTearDownScope::~TTearDownScope()
{
    if (Application)
        Application->EndTearDown();
}

void DestroyComponents(QObject* module)
{
    TTearDownScope scope;
    // In creation order, as the base destructor would, but with handlers held off.
    while (!module->children().isEmpty())
        delete module->children().constFirst();
}
