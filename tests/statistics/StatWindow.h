#pragma once
// The statistics window as the program creates it, after the connection and the
// session data module and before the statistics data module, shown and active.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "sessions/UDM_Sessioni.h"
#include "statistics/UDM_Statistiche.h"
#include "statistics/U_FRM_FrmStat.h"

#include <QApplication>
#include <QTest>

inline TFrmStat* ShowStatisticsWindow(TApplication& app)
{
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Sessioni);
    app.CreateForm(FrmStat);
    app.CreateForm(DM_Statistiche);
    FrmStat->show();
    FrmStat->activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != FrmStat; ++i)
        QTest::qWait(5);
    return FrmStat;
}
