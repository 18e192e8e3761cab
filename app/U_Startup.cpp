#include "app/U_Startup.h"

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "statistics/UDM_Statistiche.h"
#include "statistics/U_FRM_FrmStat.h"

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
    // 9. The statistics window, hidden until the main menu shows it.
    Application->CreateForm(FrmStat);
    // 10. The statistics query, closed until the first chart.
    Application->CreateForm(DM_Statistiche);

    // Every window and data module exists: the splash may hand over from now on.
    Application->CreationDone();
}
