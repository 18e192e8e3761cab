#include "UDM_Connessione.h"

#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TADOConnection.h"

namespace {

// The indexes that resources/schema.sql gives a new database for the statistics and
// for the session list, added to a database made before them.
const char* const AddedIndexes[] = {
    "CREATE INDEX IF NOT EXISTS IX_TUscita_Nm_lago ON TUscita (Nm_lago)",
    "CREATE INDEX IF NOT EXISTS IX_TPreda_Statistiche ON TPreda (Nm_uscita, Nm_Ora, Peso, Nm_Esca, "
    "Nm_innesco, Nm_montatura, Profondita, Nm_CondMeteo, Nm_Vento_direz, Ds_Vento_intens)",
    "CREATE INDEX IF NOT EXISTS IX_TPreda_Sessione ON TPreda (Nm_uscita)",
    "CREATE INDEX IF NOT EXISTS IX_TUscita_Elenco ON TUscita (DataDa, Id_uscita, DataA, Nm_TipoUscita, Nm_lago, "
    "Nm_temp, Nm_TempAcqua, Nm_ProfRilev, Nm_luna, Nm_Stagione, Note)",
};

}   // namespace

TDM_Conn* DM_Conn = nullptr;

TDM_Conn::TDM_Conn(QObject* owner) : TDataModule(owner)
{
    BuildLayout();
}

void TDM_Conn::BuildLayout()
{
    setObjectName(QStringLiteral("DM_Conn"));
    OnCreate = [this](QObject* sender) { DataModuleCreate(sender); };

    ADOConnection1 = new TADOConnection(this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    ADOConnection1->ConnectionString =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=DATA2.MDB;Persist Security Info=False");
    ADOConnection1->Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    ADOConnection1->LoginPrompt = false;
}

void TDM_Conn::DataModuleCreate(QObject* /*sender*/)
{
    try {
        ADOConnection1->SetConnected(true);
    } catch (...) {
        MessageDlg(QStringLiteral("Si sono verificati errori durante l'accesso ai dati. Controllare la \r\n"
                                  "presenza di un file con estensione mdb  nella stessa cartella \r\n"
                                  "del programma."),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    AddMissingIndexes();
}

void TDM_Conn::AddMissingIndexes()
{
    // An index that exists already costs nothing. One that cannot be made now (a
    // read-only file, another program's lock) only leaves the statistics and the
    // session list slower: start-up goes on without a message, and the next start
    // tries again. Nor is another program's lock waited for: the opening has waited
    // already, if at all.
    const int busyTimeout = ADOConnection1->BusyTimeout;
    ADOConnection1->BusyTimeout = 0;
    TADOCommand command;
    command.SetConnection(ADOConnection1);
    for (const char* sql : AddedIndexes) {
        try {
            command.SetCommandText(QString::fromLatin1(sql));
            command.Execute();
        } catch (const Exception&) {
            break;
        }
    }
    ADOConnection1->BusyTimeout = busyTimeout;
}
