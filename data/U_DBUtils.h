#pragma once
// The row operations of the editing toolbars and the stored commands.

#include <QString>
#include <QVariant>
#include <vector>

class TADOCommand;
class TADOQuery;

// Positional values for the parameters of a command: element i goes to parameter i.
using CommPar = std::vector<QVariant>;

// Operation codes: 1 insert, 2 post, 3 cancel, 4 delete after confirmation.
// Results: 0 done, 1 refused with the state warning (a row is pending), 2 post or
// cancel with nothing pending, 3 the post failed on a text that is no date.
// Another code does nothing and gives 0. The second integer is not used.
int DataSetOperation(int code, int unused, TADOQuery* query);

// Runs the command whose text is stored in section under the command's name
// followed by number, with values bound to its parameters in order.
void ExecuteCommand(int number, const QString& section, const CommPar& values, TADOCommand* command);
