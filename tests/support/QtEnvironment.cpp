// One QApplication for the whole test program, on the offscreen platform, with the
// layouts' font families mapped to the installed stand-ins as the program does at start-up;
// and the program's main, which runs the tests or one piece of a test in a process of its
// own (QtEnvironment.h). Added to the sources of each test program that shows widgets
// (see tests/CMakeLists.txt).

#include "tests/support/QtEnvironment.h"

#include "platform/controls/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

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

std::map<std::string, ChildBody>& Children()
{
    static std::map<std::string, ChildBody> children;
    return children;
}

const char* const kChild = "--child";

}   // namespace

bool RegisterChild(const char* name, ChildBody body)
{
    Children()[name] = std::move(body);
    return true;
}

QStringList ChildArguments(const char* name, const QStringList& arguments)
{
    return QStringList{QLatin1String(kChild), QLatin1String(name)} + arguments;
}

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], kChild) == 0) {
        const auto child = Children().find(argv[2]);
        if (child == Children().end()) {
            std::fprintf(stderr, "%s: no piece of a test is called %s\n", argv[0], argv[2]);
            return 2;
        }
        QStringList arguments;
        for (int i = 3; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        QtEnvironment environment;
        environment.SetUp();
        const int result = child->second(arguments);
        environment.TearDown();
        return result;
    }
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
