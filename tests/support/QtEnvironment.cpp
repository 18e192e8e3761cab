// One QApplication for the whole test program, on the offscreen platform, with the
// layouts' font families mapped to the installed stand-ins as the program does at start-up.
// Added to the sources of each test program that shows widgets (see tests/CMakeLists.txt).

#include "platform/controls/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>

// The pictures live in the static library of the program's units, as main() registers them.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = VORLENTA_TEST_PROGRAM;
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        RegisterPictures();
        InstallFontSubstitutes();
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}   // namespace
