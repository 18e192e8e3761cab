#include "lists/UDM_Elenco.h"

#include "data/U_DBUtils.h"
#include "data/U_QFile.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"

TDM_Elenco* DM_Elenco = nullptr;

TDM_Elenco::TDM_Elenco(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("DM_Elenco"));
    CreateComponents();
    OnCreate = [this](QObject* sender) { DataModuleCreate(sender); };
}

// A list query on ADOConnection1 of DM_Conn, bound by name as soon as both
// exist; no SQL text here: it comes from qry.ini.
TADOQuery* TDM_Elenco::NewQuery(const char* name)
{
    auto* query = new TADOQuery(this);
    query->setObjectName(QString::fromLatin1(name));
    BindComponent<TADOConnection>(query, QStringLiteral("DM_Conn.ADOConnection1"), &TADOQuery::SetConnection);
    return query;
}

// The module's layout: the lake list, the editor's data source over it, then
// the other lists.
void TDM_Elenco::CreateComponents()
{
    ADOQ_Lago = NewQuery("ADOQ_Lago");
    DS_Elenco = new TDataSource(this);
    DS_Elenco->setObjectName(QStringLiteral("DS_Elenco"));
    DS_Elenco->SetDataSet(ADOQ_Lago);
    ADOQ_Carpisti = NewQuery("ADOQ_Carpisti");
    ADOQ_tipovento = NewQuery("ADOQ_tipovento");
    ADOQ_Tipopastura = NewQuery("ADOQ_Tipopastura");
    ADOQ_Esca = NewQuery("ADOQ_Esca");
    ADOQ_Innesco = NewQuery("ADOQ_Innesco");
    ADOQ_Montature = NewQuery("ADOQ_Montature");
    ADOQ_TipoCondMeteo = NewQuery("ADOQ_TipoCondMeteo");
    ADOQ_TipoSessione = NewQuery("ADOQ_TipoSessione");
}

void TDM_Elenco::DataModuleCreate(QObject* /*sender*/)
{
    LoadQueries(ParArr(), this);
}

void TDM_Elenco::SelectList(const QString& name)
{
    for (QObject* component : Components()) {
        if (component->objectName() != name)
            continue;
        auto* dataSet = qobject_cast<TDataSet*>(component);
        if (!dataSet)
            throw EInvalidCast();
        DS_Elenco->SetDataSet(dataSet);
        return;
    }
}

int TDM_Elenco::Nrec()
{
    TDataSet* dataSet = DS_Elenco->DataSet();
    if (!dataSet)
        throw EDataSetClosed();
    return dataSet->RecordCount();
}

int TDM_Elenco::Operazione(int op, int x, const QString& name)
{
    // Component names are unique: at most one call is made.
    int result = orDone;
    for (QObject* component : Components()) {
        if (component->objectName() != name)
            continue;
        auto* query = qobject_cast<TADOQuery*>(component);
        if (!query)
            throw EInvalidCast();
        result = DataSetOperation(op, x, query);
    }
    return result;
}
