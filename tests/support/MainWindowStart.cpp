/*
 * Creates the data modules in start-up order, the reportage window when asked, then builds and
 * shows the main window.
 */
#include "MainWindowStart.h"

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"

TFrmUscita* StartMainWindow(TApplication& app, bool reportageWindow)
{
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Sessioni);
    app.CreateForm(DM_Reportage);
    if (reportageWindow)
        app.CreateForm(FrmReportage);
    app.CreateForm(FrmVisFoto);
    FrmUscita = new TFrmUscita();
    // The callback given to Adopt sets the global FrmUscita back to nullptr whenever Adopt runs
    // it.
    app.Adopt(FrmUscita, [] { FrmUscita = nullptr; });
    FrmUscita->show();
    return FrmUscita;
}
