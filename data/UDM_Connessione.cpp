#include "UDM_Connessione.h"

#include "platform/app/Dialogs.h"
#include "platform/db/TADOConnection.h"

TDM_Conn* DM_Conn = nullptr;

TDM_Conn::TDM_Conn(QObject* owner) : TDataModule(owner) {
    BuildLayout();
}

void TDM_Conn::BuildLayout() {
    setObjectName(QStringLiteral("DM_Conn"));
    OnCreate = [this](QObject* sender) { DataModuleCreate(sender); };

    ADOConnection1 = new TADOConnection(this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    ADOConnection1->ConnectionString =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=DATA2.MDB;Persist Security Info=False");
    ADOConnection1->Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    ADOConnection1->LoginPrompt = false;
}

void TDM_Conn::DataModuleCreate(QObject* /*sender*/) {
    try {
        ADOConnection1->SetConnected(true);
    } catch (...) {
        MessageDlg(QStringLiteral("Si sono verificati errori durante l'accesso ai dati. Controllare la \r\n"
                                  "presenza di un file con estensione mdb  nella stessa cartella \r\n"
                                  "del programma."),
                   TMsgDlgType::mtError, mbOK);
    }
}
