#include "app/U_Startup.h"

#include "data/UDM_Connessione.h"
#include "lists/UDM_Elenco.h"
#include "lists/U_FRM_FrmCambiaElenco.h"
#include "platform/app/TApplication.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmAbout.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "statistics/UDM_Statistiche.h"
#include "statistics/U_FRM_FrmStat.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void CreateModules()
{
    // Each module exists, with its creation handler run, before the next one.
    // The main window, hidden; its creation handler shows the splash.
    Application->CreateForm(FrmUscita);
    // The database connection (its message on failure; start-up goes on).
    Application->CreateForm(DM_Conn);
    // The session log's queries, loaded from qry.ini and opened.
    Application->CreateForm(DM_Sessioni);
    // The lists of the list editor, loaded from qry.ini and opened.
    Application->CreateForm(DM_Elenco);
    // The reportage rows of the current session, closed until the first load.
    Application->CreateForm(DM_Reportage);
    // The reportage window, hidden; it follows the reportage rows from now on.
    Application->CreateForm(FrmReportage);
    // The list editor, hidden until a list button opens it.
    Application->CreateForm(FrmCambiaElenco);
    // The photo viewer, hidden until a catch photograph is enlarged.
    Application->CreateForm(FrmVisFoto);
    // The statistics window, hidden until the main menu shows it.
    Application->CreateForm(FrmStat);
    // The statistics query, closed until the first chart.
    Application->CreateForm(DM_Statistiche);
    // The about box, hidden until asked for.
    Application->CreateForm(FrmAbout);

    // Every window and data module exists: the splash may hand over from now on.
    Application->CreationDone();
}

void UseItalianTexts(QTranslator& qtTexts)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    if (qtTexts.load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QLocale::setDefault(italian);
}
