#pragma once
// The session log's data module: the sessions, the rows of the current
// session (anglers, groundbait, catches), the lookup lists of the main window
// and the command that adds an angler to the current session or removes one.

#include "platform/app/TDataModule.h"

#include <QString>

class TADOQuery;
class TADOCommand;
class TDataSource;

class TDM_Sessioni : public TDataModule {
    Q_OBJECT
public:
    explicit TDM_Sessioni(QObject* owner = nullptr);

    // Components, in creation order.
    TADOQuery* ADOQ_Sessioni = nullptr;
    TDataSource* DS_QSessioni = nullptr;
    TADOQuery* ADOQ_Lago = nullptr;
    TDataSource* DS_QLago = nullptr;
    TADOQuery* ADOQ_SESSCarpisti = nullptr;
    TDataSource* DS_QSESSCarpisti = nullptr;
    TADOQuery* ADOQ_ELCarpisti = nullptr;
    TDataSource* DS_QELCarpisti = nullptr;
    TADOCommand* ADOC_OperazCarpisti = nullptr;
    TADOQuery* ADOQ_Tipovento = nullptr;
    TDataSource* DS_QTipovento = nullptr;
    TADOQuery* ADOQ_SESSPastura = nullptr;
    TDataSource* DS_QSESSPastura = nullptr;
    TADOQuery* ADOQ_MAXGGPastura = nullptr;
    TADOQuery* ADOQ_ELPastura = nullptr;
    TDataSource* DS_QELPastura = nullptr;
    TADOQuery* ADOQ_SESSPrede = nullptr;
    TDataSource* DS_QSESSPrede = nullptr;
    TADOQuery* ADOQ_Esche = nullptr;
    TDataSource* DS_QEsche = nullptr;
    TADOQuery* ADOQ_Innesco = nullptr;
    TDataSource* DS_Innesco = nullptr;
    TADOQuery* ADOQ_Montature = nullptr;
    TDataSource* DS_Montature = nullptr;
    TADOQuery* ADOQ_TipoCondMeteo = nullptr;
    TDataSource* DS_QTipoCondMeteo = nullptr;
    TADOQuery* ADOQ_TipoSessione = nullptr;
    TDataSource* DS_TipoSessione = nullptr;
    TADOQuery* ADOQ_Orario = nullptr;
    TDataSource* Ds_Orario = nullptr;
    TADOQuery* ADOQ_Luna = nullptr;
    TDataSource* Ds_luna = nullptr;

    // Creation handler: loads and opens every query from qry.ini, without values.
    void DataModuleCreate(QObject* sender);

    // Id_uscita of the current session; 0 when it cannot be read.
    // Invokable: the reportage module reads it through its binding to DM_Sessioni.
    Q_INVOKABLE int CurrentSessionId();
    // Whether the current session is still stored. One that another program deleted is
    // reported to the user and leaves the sessions, the next one becoming current; no
    // session, or a new one not saved yet, counts as stored. Invokable: the reportage
    // window asks it before rows are added to the session.
    Q_INVOKABLE bool CheckSessionStored();
    // Runs command 1 (add the angler to the current session) or 2 (remove it).
    void AnglerCommand(int commandNumber, int anglerId);
    int SessionCount();
    int SessionRecNo();
    // Runs an operation code on the query with the given component name.
    int Operazione(int code, int unused, const QString& dataSetName);
    // Reopen the queries of the current session; the last two return its row count.
    void RefreshAnglers();
    int RefreshGroundbait();
    int RefreshCatches();

private:
    void CreateComponents();
    TADOQuery* NewQuery(const char* name);
    TDataSource* NewDataSource(const char* name, TADOQuery* dataSet);
};

extern TDM_Sessioni* DM_Sessioni;
