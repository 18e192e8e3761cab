#include "reportage/UDM_Reportage.h"

#include "data/U_DBUtils.h"
#include "data/U_QFile.h"
#include "platform/app/ComponentBinding.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "sessions/UDM_Sessioni.h"

TDM_Reportage* DM_Reportage = nullptr;

TDM_Reportage::TDM_Reportage(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("DM_Reportage"));
    CreateComponents();
    // No creation handler: the query stays closed until the first load.
}

TDM_Reportage::~TDM_Reportage()
{
    if (DM_Reportage == this)
        DM_Reportage = nullptr;
}

// The module's layout: the query (no SQL text, it comes from qry.ini at every
// load) on ADOConnection1 of DM_Conn, and its data source.
void TDM_Reportage::CreateComponents()
{
    ADOQ_Reportage = new TADOQuery(this);
    ADOQ_Reportage->setObjectName(QStringLiteral("ADOQ_Reportage"));
    BindComponent<TADOConnection>(ADOQ_Reportage, QStringLiteral("DM_Conn.ADOConnection1"),
                                  &TADOQuery::SetConnection);

    DS_QReportage = new TDataSource(this);
    DS_QReportage->setObjectName(QStringLiteral("DS_QReportage"));
    DS_QReportage->SetDataSet(ADOQ_Reportage);
}

void TDM_Reportage::LoadReportage()
{
    const int sessionId = DM_Sessioni ? DM_Sessioni->CurrentSessionId() : 0;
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
