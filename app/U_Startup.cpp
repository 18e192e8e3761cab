#include "app/U_Startup.h"

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmAbout.h"
#include "sessions/U_FRM_FrmPrincipale.h"

void CreateModules()
{
    // Each module exists, with its creation handler run, before the next one.
    // 1. The main window, hidden; its creation handler shows the splash.
    Application->CreateForm(FrmUscita);
    // 2. The database connection (its message on failure; start-up goes on).
    Application->CreateForm(DM_Conn);
    // 3. The session log's queries, loaded from qry.ini and opened.
    Application->CreateForm(DM_Sessioni);
    // 4. The reportage rows of the current session, closed until the first load.
    Application->CreateForm(DM_Reportage);
    // The reportage window, hidden; it follows the reportage rows from now on.
    Application->CreateForm(FrmReportage);
    // 8. The photo viewer, hidden until a catch photograph is enlarged.
    Application->CreateForm(FrmVisFoto);
    // 11. The about box, hidden until asked for.
    Application->CreateForm(FrmAbout);

    // Every window and data module exists: the splash may hand over from now on.
    Application->CreationDone();
}
