#pragma once
// The row operations of the editing toolbars and the stored commands.

#include <QString>
#include <QVariant>
#include <vector>

class TADOCommand;
class TADOQuery;

// Positional values for the parameters of a command: element i goes to parameter i.
using CommPar = std::vector<QVariant>;

// Operation codes of the editing toolbars; plain integers wherever they are passed.
enum TOperationCode : int {
    opInsert = 1,
    opPost = 2,
    opCancel = 3,   // drops the pending changes
    opDelete = 4,   // after confirmation
};

// Results of an operation.
enum TOperationResult : int {
    orDone = 0,
    orRefused = 1,           // the state warning: a row is pending
    orNothingPending = 2,    // post or cancel with no row being edited or inserted
    orConversionError = 3,   // the post failed on a text that is no date
};

// Runs an operation code on the query and gives its result. Another code does
// nothing and gives orDone. The second integer is not used.
int DataSetOperation(int code, int unused, TADOQuery* query);

// Runs the command whose text is stored in section under the command's name
// followed by number, with values bound to its parameters in order.
void ExecuteCommand(int number, const QString& section, const CommPar& values, TADOCommand* command);
