#pragma once
// The statistics window as the program creates it, after the connection and the
// session data module and before the statistics data module, shown and active.

class TApplication;
class TFrmStat;

TFrmStat* ShowStatisticsWindow(TApplication& app);
