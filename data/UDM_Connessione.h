#pragma once
// The data module that holds the program's one database connection.

#include "platform/app/TDataModule.h"

class TADOConnection;

class TDM_Conn : public TDataModule {
    Q_OBJECT
public:
    explicit TDM_Conn(QObject* owner = nullptr);

    TADOConnection* ADOConnection1 = nullptr;

    // Creation handler: opens the connection; any error gives the connection message.
    void DataModuleCreate(QObject* sender);

private:
    void BuildLayout();
    // Adds the indexes of the statistics and of the session list to a database made before
    // them; errors are dropped.
    void AddMissingIndexes();
};

extern TDM_Conn* DM_Conn;
