// The program's main routine: creates every window and data module once, in a
// fixed order, runs the message loop until the application terminates, and
// destroys them all again, the last created first.

#include "app/U_Startup.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The pictures are compiled into the static library of the program's units.
    Q_INIT_RESOURCE(resources);
    UseClassicLook();
    QTranslator qtTexts;
    UseItalianTexts(qtTexts);

    Application = new TApplication;
    Application->Title = QStringLiteral("VORLENTA");

    // Every window and data module in the start-up order, the main window (which
    // shows the splash) first; then creation is marked complete.
    CreateModules();

    // Shows the splash (the application's main window) and runs the loop.
    Application->Run();

    delete Application;
    Application = nullptr;
    return 0;
}
