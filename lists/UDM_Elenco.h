#pragma once
// The data module behind the list editor: one query per editable lookup list
// and the data source that the editor's grid and edit field show.

#include "platform/app/TDataModule.h"

#include <QString>

class TADOQuery;
class TDataSource;

class TDM_Elenco : public TDataModule {
    Q_OBJECT
public:
    explicit TDM_Elenco(QObject* owner = nullptr);

    // Components, in creation order (the order in which LoadQueries visits them).
    TADOQuery* ADOQ_Lago = nullptr;
    TDataSource* DS_Elenco = nullptr;
    TADOQuery* ADOQ_Carpisti = nullptr;
    TADOQuery* ADOQ_tipovento = nullptr;
    TADOQuery* ADOQ_Tipopastura = nullptr;
    TADOQuery* ADOQ_Esca = nullptr;
    TADOQuery* ADOQ_Innesco = nullptr;
    TADOQuery* ADOQ_Montature = nullptr;
    TADOQuery* ADOQ_TipoCondMeteo = nullptr;
    TADOQuery* ADOQ_TipoSessione = nullptr;

    // Creation handler: loads and opens every list query from qry.ini.
    void DataModuleCreate(QObject* sender);

    // Points DS_Elenco at the dataset whose component name is exactly name;
    // another name leaves it as it is.
    void SelectList(const QString& name);
    // Stored rows of the list that DS_Elenco shows.
    int Nrec();
    // Runs an operation code on the query whose component name is exactly name.
    int Operazione(int op, int x, const QString& name);

private:
    void CreateComponents();
    TADOQuery* NewQuery(const char* name);
};

extern TDM_Elenco* DM_Elenco;
