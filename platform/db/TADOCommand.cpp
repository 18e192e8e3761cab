#include "TADOCommand.h"

#include "SqliteStatements.h"
#include "SqliteValues.h"
#include "TADOConnection.h"
#include "platform/Exceptions.h"

#include <sqlite3.h>

TADOCommand::TADOCommand(QObject* owner) : QObject(owner) {}

void TADOCommand::SetCommandText(const QString& text)
{
    if (text == text_ && !parsedSql_.isNull())
        return;
    text_ = text;
    parsedSql_ = params_.SetFromSql(text);
}

void TADOCommand::Execute()
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("Il comando '%1' non ha una connessione").arg(objectName()));
    if (parsedSql_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Il testo SQL del comando è vuoto"));
    sqlite3* db = connection_->Handle();
    sqlitesupport::Statement statement(db, parsedSql_, QStringLiteral("del comando '%1'").arg(objectName()), 0,
                                       &connection_->Statements());
    if (statement.Empty())
        throw EDatabaseError(QStringLiteral("Il testo SQL del comando è vuoto"));
    sqlitesupport::BindParameters(statement.Get(), params_);
    statement.Run();
}
