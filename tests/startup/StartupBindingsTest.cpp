// Every name binding in the layouts of the program's windows and data modules
// names a component that start-up creates: none is left open, and start-up
// reports none.

#include "app/U_Startup.h"
#include "platform/app/TApplication.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <string>

namespace {

TEST(StartupBindingsTest, EveryBindingOfTheLayoutsResolvesByTheEndOfStartUp)
{
    RecordingDialogs dialogs;
    TestDatabase db;
    Application = new TApplication;
    Application->Title = QStringLiteral("VORLENTA");

    ::testing::internal::CaptureStderr();
    CreateModules();
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Application->CreationComplete());
    EXPECT_EQ(Application->UnresolvedBindings().join(u' ').toStdString(), "");
    EXPECT_EQ(errors.find("Collegamento non risolto"), std::string::npos) << errors;
    EXPECT_TRUE(dialogs.Errors().filter(QStringLiteral("Collegamento non risolto")).isEmpty());

    delete Application;
    Application = nullptr;
    // The released splash goes with its deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}   // namespace
