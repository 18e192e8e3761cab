// The program's main routine: creates every window and data module once, in a
// fixed order, runs the message loop until the application terminates, and
// destroys them all again, the last created first.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // Qt's own texts (dialog buttons, print preview) in Italian.
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QTranslator qtTexts;
    if (qtTexts.load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QLocale::setDefault(italian);

    Application = new TApplication;
    Application->Title = QStringLiteral("VORLENTA");

    // Start-up order; each module exists, with its creation handler run, before the next.
    // 1. FrmUscita (main window; its creation handler shows the splash):
    //    Application->CreateForm(FrmUscita);
    // 2.
    Application->CreateForm(DM_Conn);
    // 3. Application->CreateForm(DM_Sessioni);
    // 4. Application->CreateForm(DM_Elenco);
    // 5. Application->CreateForm(DM_Reportage);
    // 6. Application->CreateForm(FrmReportage);
    // 7. Application->CreateForm(FrmCambiaElenco);
    // 8. Application->CreateForm(FrmVisFoto);
    // 9. Application->CreateForm(FrmStat);
    // 10. Application->CreateForm(DM_Statistiche);
    // 11. Application->CreateForm(FrmAbout);
    // Creation is complete here: the splash may hand over to the main window from now on.

    Application->Run();

    delete Application;
    Application = nullptr;
    return 0;
}
