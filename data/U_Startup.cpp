#include "U_Startup.h"

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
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
    // 4. The lookup lists:         Application->CreateForm(DM_Elenco);
    // 5.
    Application->CreateForm(DM_Reportage);
    // 6. The reportage window:     Application->CreateForm(FrmReportage);
    // 7. The list editor:          Application->CreateForm(FrmCambiaElenco);
    // 8. The photo viewer:         Application->CreateForm(FrmVisFoto);
    // 9. The statistics window:    Application->CreateForm(FrmStat);
    // 10. The statistics module:   Application->CreateForm(DM_Statistiche);
    // 11. The about box:           Application->CreateForm(FrmAbout);

    // Every window and data module exists: the splash may hand over from now on.
    Application->CreationDone();
}
