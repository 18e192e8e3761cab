#pragma once
// The photo reportage of the current session: one query over the reportage
// rows and the data source that the reportage window binds to.

#include "platform/app/TDataModule.h"

#include <QPointer>

class TADOQuery;
class TDataSource;

class TDM_Reportage : public TDataModule {
    Q_OBJECT
public:
    explicit TDM_Reportage(QObject* owner = nullptr);

    TADOQuery* ADOQ_Reportage = nullptr;
    TDataSource* DS_QReportage = nullptr;

    // Reads the query text from qry.ini again and opens it for the current session.
    void LoadReportage();
    // Stored reportage rows of the loaded session.
    int ReportageCount();
    // Runs an operation code on the reportage query.
    int ReportageOperation(int code);
    // Whether the current session is still stored (DM_Sessioni tells the user when another
    // program deleted it); true without the session module.
    bool CheckSessionStored();

private:
    void CreateComponents();

    // DM_Sessioni once it exists; its CurrentSessionId is the session to load.
    QPointer<QObject> sessions_;
};

extern TDM_Reportage* DM_Reportage;
