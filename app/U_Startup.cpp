#include "app/U_Startup.h"

#include "data/UDM_Connessione.h"
#include "lists/UDM_Elenco.h"
#include "lists/U_FRM_FrmCambiaElenco.h"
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
    // The lists of the list editor, loaded from qry.ini and opened.
    Application->CreateForm(DM_Elenco);
    // 4. The reportage rows of the current session, closed until the first load.
    Application->CreateForm(DM_Reportage);
    // The list editor, hidden until a list button opens it.
    Application->CreateForm(FrmCambiaElenco);

    // Every window and data module exists: the splash may hand over from now on.
    Application->CreationDone();
}
