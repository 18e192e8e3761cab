/*
 * Runs a stored SQL command on its connection: SetCommandText parses the text once into positional
 * SQL and a parameter list, and Execute checks connection and text, prepares the statement among
 * those kept on the connection, binds the parameters and runs it.
 */
#include "TADOCommand.h"

#include "DatabaseMessages.h"
#include "SqliteStatements.h"
#include "SqliteValues.h"
#include "TADOConnection.h"
#include "platform/Exceptions.h"

#include <sqlite3.h>

TADOCommand::TADOCommand(QObject* owner) : QObject(owner) {}

void TADOCommand::SetCommandText(const QString& text)
{
    // parsedSql_ stays null until the first parse, so a first call whose text equals the empty
    // default still parses.
    if (text == text_ && !parsedSql_.isNull())
        return;
    text_ = text;
    parsedSql_ = params_.SetFromSql(text);
}

void TADOCommand::Execute()
{
    if (!connection_)
        throw EDatabaseError(sqlitesupport::CommandWithoutConnectionMessage(objectName()));
    if (parsedSql_.trimmed().isEmpty())
        throw EDatabaseError(sqlitesupport::EmptySqlMessage(QStringLiteral("del comando")));
    // Handle opens a closed connection first and may raise EDatabaseError.
    sqlite3* db = connection_->Handle();
    sqlitesupport::Statement statement(db, parsedSql_, QStringLiteral("del comando '%1'").arg(objectName()), 0,
                                       &connection_->Statements());
    if (statement.Empty())
        throw EDatabaseError(sqlitesupport::EmptySqlMessage(QStringLiteral("del comando")));
    sqlitesupport::BindParameters(statement.Get(), params_);
    statement.Run();
}
