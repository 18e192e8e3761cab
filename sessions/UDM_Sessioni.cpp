/*
 * Holds the session log's queries and its one command, all bound by name to the shared connection
 * of DM_Conn and loaded from qry.ini once the module is created. The sessions query supplies the
 * current session id. Each call on the session's rows (anglers, groundbait, catches) reads that id
 * and uses it as the only value when it reopens those queries or runs the angler command. Other
 * code reaches any query by component name through Operazione.
 */
#include "sessions/UDM_Sessioni.h"

#include "data/U_DBUtils.h"
#include "data/U_QFile.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"

#include <climits>

// Starts null; nothing in this file assigns it.
TDM_Sessioni* DM_Sessioni = nullptr;

namespace {

// Every query and the command work on ADOConnection1 of DM_Conn, bound by name
// as soon as both exist.
template <class Component>
void BindToConnection(Component* component)
{
    // Passing the member pointer lets one template serve both TADOQuery and TADOCommand, whichever
    // type has SetConnection.
    BindComponent<TADOConnection>(component, QStringLiteral("DM_Conn.ADOConnection1"), &Component::SetConnection);
}

// Shared text of the warning that CheckSessionStored shows.
const QString SessionGone = QStringLiteral("La sessione non esiste più: un altro programma l'ha eliminata.");

}   // namespace

// OnCreate is set only after CreateComponents, so the handler always finds every query already
// built.
TDM_Sessioni::TDM_Sessioni(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("DM_Sessioni"));
    CreateComponents();
    OnCreate = [this](QObject* sender) { DataModuleCreate(sender); };
}

TADOQuery* TDM_Sessioni::NewQuery(const char* name)
{
    auto* query = new TADOQuery(this);
    // The object name set here is what Operazione later matches against, so it must stay the same
    // as the member's name.
    query->setObjectName(QString::fromLatin1(name));
    BindToConnection(query);
    return query;
}

TDataSource* TDM_Sessioni::NewDataSource(const char* name, TADOQuery* dataSet)
{
    auto* source = new TDataSource(this);
    source->setObjectName(QString::fromLatin1(name));
    source->SetDataSet(dataSet);
    return source;
}

// The module's layout: every query with the data source over it, and the
// command, in the order in which LoadQueries visits them. No SQL text here:
// it comes from qry.ini.
void TDM_Sessioni::CreateComponents()
{
    ADOQ_Sessioni = NewQuery("ADOQ_Sessioni");
    DS_QSessioni = NewDataSource("DS_QSessioni", ADOQ_Sessioni);
    ADOQ_Lago = NewQuery("ADOQ_Lago");
    DS_QLago = NewDataSource("DS_QLago", ADOQ_Lago);
    ADOQ_SESSCarpisti = NewQuery("ADOQ_SESSCarpisti");
    DS_QSESSCarpisti = NewDataSource("DS_QSESSCarpisti", ADOQ_SESSCarpisti);
    ADOQ_ELCarpisti = NewQuery("ADOQ_ELCarpisti");
    DS_QELCarpisti = NewDataSource("DS_QELCarpisti", ADOQ_ELCarpisti);

    // The command sits between the angler queries and the lookup queries, keeping the order that
    // LoadQueries expects.
    ADOC_OperazCarpisti = new TADOCommand(this);
    ADOC_OperazCarpisti->setObjectName(QStringLiteral("ADOC_OperazCarpisti"));
    BindToConnection(ADOC_OperazCarpisti);

    ADOQ_Tipovento = NewQuery("ADOQ_Tipovento");
    DS_QTipovento = NewDataSource("DS_QTipovento", ADOQ_Tipovento);
    ADOQ_SESSPastura = NewQuery("ADOQ_SESSPastura");
    DS_QSESSPastura = NewDataSource("DS_QSESSPastura", ADOQ_SESSPastura);
    // It has no data source; it is only reopened together with the groundbait rows in
    // RefreshGroundbait.
    ADOQ_MAXGGPastura = NewQuery("ADOQ_MAXGGPastura");
    ADOQ_ELPastura = NewQuery("ADOQ_ELPastura");
    DS_QELPastura = NewDataSource("DS_QELPastura", ADOQ_ELPastura);
    ADOQ_SESSPrede = NewQuery("ADOQ_SESSPrede");
    DS_QSESSPrede = NewDataSource("DS_QSESSPrede", ADOQ_SESSPrede);
    ADOQ_Esche = NewQuery("ADOQ_Esche");
    DS_QEsche = NewDataSource("DS_QEsche", ADOQ_Esche);
    ADOQ_Innesco = NewQuery("ADOQ_Innesco");
    DS_Innesco = NewDataSource("DS_Innesco", ADOQ_Innesco);
    ADOQ_Montature = NewQuery("ADOQ_Montature");
    DS_Montature = NewDataSource("DS_Montature", ADOQ_Montature);
    ADOQ_TipoCondMeteo = NewQuery("ADOQ_TipoCondMeteo");
    DS_QTipoCondMeteo = NewDataSource("DS_QTipoCondMeteo", ADOQ_TipoCondMeteo);
    ADOQ_TipoSessione = NewQuery("ADOQ_TipoSessione");
    DS_TipoSessione = NewDataSource("DS_TipoSessione", ADOQ_TipoSessione);
    ADOQ_Orario = NewQuery("ADOQ_Orario");
    Ds_Orario = NewDataSource("Ds_Orario", ADOQ_Orario);
    ADOQ_Luna = NewQuery("ADOQ_Luna");
    Ds_luna = NewDataSource("Ds_luna", ADOQ_Luna);
}

void TDM_Sessioni::DataModuleCreate(QObject* /*sender*/)
{
    // The session-dependent queries open without a value here; the main
    // window's first refresh gives them the current session id.
    LoadQueries(ParArr(), this);
}

int TDM_Sessioni::CurrentSessionId()
{
    try {
        const QVariant value = ADOQ_Sessioni->FieldByName(QStringLiteral("Id_uscita"))->Value();
        if (!value.isValid() || value.isNull())
            return 0;
        // A number that does not fit a 32-bit integer is no session id either.
        bool numeric = false;
        // Only a value that converts to a number is range-checked; any other value goes straight
        // to VarToInt, and an Exception from it still yields 0.
        const double number = value.toDouble(&numeric);
        // The half-unit margin lets values that would round into range pass. For example, 3e9 is
        // above 2147483647.5, so it returns 0 instead of overflowing.
        if (numeric && (number < double(INT_MIN) - 0.5 || number > double(INT_MAX) + 0.5))
            return 0;
        return VarToInt(value);
    } catch (const Exception&) {
        // A closed query, no rows, a new row without its key yet: no session id.
        return 0;
    }
}

bool TDM_Sessioni::CheckSessionStored()
{
    // The checks short-circuit in order. A closed query or an id of 0 returns true before the
    // stored-row check is ever asked.
    if (!ADOQ_Sessioni->Active() || CurrentSessionId() == 0 || ADOQ_Sessioni->CheckCurrentRowStored())
        return true;
    MessageDlg(SessionGone, TMsgDlgType::mtWarning, mbOK);
    return false;
}

void TDM_Sessioni::AnglerCommand(int commandNumber, int anglerId)
{
    // The session id comes first and the angler id second. With no current session the id is 0,
    // and it is passed on unchanged.
    CommPar values{QVariant(CurrentSessionId()), QVariant(anglerId)};
    ExecuteCommand(commandNumber, objectName(), values, ADOC_OperazCarpisti);
}

int TDM_Sessioni::SessionCount()
{
    return ADOQ_Sessioni->RecordCount();
}

int TDM_Sessioni::SessionRecNo()
{
    return ADOQ_Sessioni->RecNo();
}

int TDM_Sessioni::Operazione(int code, int unused, const QString& dataSetName)
{
    // The first component with a matching name decides the result; later ones are never looked at.
    for (QObject* component : Components()) {
        if (component->objectName() != dataSetName)
            continue;
        auto* query = qobject_cast<TADOQuery*>(component);
        // A matching name on a non-query throws instead of searching on. For example,
        // "DS_QSessioni" names a TDataSource, so it throws EInvalidCast.
        if (!query)
            throw EInvalidCast();
        return DataSetOperation(code, unused, query);
    }
    // No component of that name: nothing was run.
    return orDone;
}

void TDM_Sessioni::RefreshAnglers()
{
    // The id is read once, so both queries are reopened for the same session even if the current
    // row moves in between.
    const ParArr values{QVariant(CurrentSessionId())};
    ReopenQuery(values, objectName(), ADOQ_ELCarpisti);
    ReopenQuery(values, objectName(), ADOQ_SESSCarpisti);
}

int TDM_Sessioni::RefreshGroundbait()
{
    const ParArr values{QVariant(CurrentSessionId())};
    ReopenQuery(values, objectName(), ADOQ_SESSPastura);
    ReopenQuery(values, objectName(), ADOQ_MAXGGPastura);
    // The count is that of the groundbait rows, not of the ADOQ_MAXGGPastura result reopened just
    // before.
    return ADOQ_SESSPastura->RecordCount();
}

int TDM_Sessioni::RefreshCatches()
{
    const ParArr values{QVariant(CurrentSessionId())};
    ReopenQuery(values, objectName(), ADOQ_SESSPrede);
    return ADOQ_SESSPrede->RecordCount();
}
