#include "reportage/UDM_Reportage.h"

#include "data/U_DBUtils.h"
#include "data/U_QFile.h"
#include "platform/app/ComponentBinding.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"

TDM_Reportage* DM_Reportage = nullptr;

TDM_Reportage::TDM_Reportage(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("DM_Reportage"));
    CreateComponents();
    // No creation handler: the query stays closed until the first load.
}

// The module's layout: the query (no SQL text, it comes from qry.ini at every
// load) on ADOConnection1 of DM_Conn, and its data source.
void TDM_Reportage::CreateComponents()
{
    ADOQ_Reportage = new TADOQuery(this);
    ADOQ_Reportage->setObjectName(QStringLiteral("ADOQ_Reportage"));
    BindComponent<TADOConnection>(ADOQ_Reportage, QStringLiteral("DM_Conn.ADOConnection1"), &TADOQuery::SetConnection);

    DS_QReportage = new TDataSource(this);
    DS_QReportage->setObjectName(QStringLiteral("DS_QReportage"));
    DS_QReportage->SetDataSet(ADOQ_Reportage);

    // The master of the reportage: the session module, bound by name because it
    // lies above this one (it opens the reportage window).
    BindComponent(this, QStringLiteral("DM_Sessioni"), [this](QObject* sessions) { sessions_ = sessions; });
}

void TDM_Reportage::LoadReportage()
{
    int sessionId = 0;
    if (sessions_)
        QMetaObject::invokeMethod(sessions_, "CurrentSessionId", Qt::DirectConnection, Q_RETURN_ARG(int, sessionId));
    const ParArr values{QVariant(sessionId)};
    LoadQueries(values, this);
}

int TDM_Reportage::ReportageCount()
{
    return ADOQ_Reportage->RecordCount();
}

int TDM_Reportage::ReportageOperation(int code)
{
    return DataSetOperation(code, 0, ADOQ_Reportage);
}

bool TDM_Reportage::CheckSessionStored()
{
    bool stored = true;
    if (sessions_)
        QMetaObject::invokeMethod(sessions_, "CheckSessionStored", Qt::DirectConnection, Q_RETURN_ARG(bool, stored));
    return stored;
}
