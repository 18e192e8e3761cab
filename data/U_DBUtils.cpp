/*
 * Carries out the editing toolbar's row operations on a query and runs commands whose SQL is read
 * by key. Insert and delete are refused while a row is being edited or inserted. Post and cancel
 * report orNothingPending when no row is.
 */
#include "U_DBUtils.h"

#include "U_QFile.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TADOCommand.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"

namespace {

const QString StateWarning = QStringLiteral("Lo stato attuale è di modifica o di inserimento: salvare i dati o \r\n"
                                            "annullare le modifiche per consentire questa operazione.");
const QString DeleteQuestion = QStringLiteral("Questo elemento verrà definitivamente eliminato: \r\ncontinuare?");

int RefuseWhilePending()
{
    MessageDlg(StateWarning, TMsgDlgType::mtWarning, mbOK);
    return orRefused;
}

}   // namespace

int DataSetOperation(int code, int /*unused*/, TADOQuery* query)
{
    switch (code) {
    case opInsert:
        if (query->Editing())
            return RefuseWhilePending();
        query->Insert();
        return orDone;
    case opPost:
        if (!query->Editing())
            return orNothingPending;
        try {
            query->Post();
        } catch (const EConvertError&) {
            // Only a conversion error becomes a result code; any other exception from Post reaches
            // the caller.
            return orConversionError;
        }
        return orDone;
    case opCancel:
        if (!query->Editing())
            return orNothingPending;
        query->Cancel();
        return orDone;
    case opDelete:
        if (query->Editing())
            return RefuseWhilePending();
        // An empty query asks nothing and deletes nothing, yet still returns orDone, just as a No
        // answer does.
        if (query->RecordCount() > 0 && MessageDlg(DeleteQuestion, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
            query->Delete();
        return orDone;
    default: return orDone;
    }
}

void ExecuteCommand(int number, const QString& section, const CommPar& values, TADOCommand* command)
{
    // A command named Cmd with number 3 reads the key Cmd3 in the section.
    const QString key = command->objectName() + QString::number(number);
    command->SetCommandText(ReadQuery(section, key));
    for (std::size_t j = 0; j < values.size(); ++j)
        command->Parameters().Items(static_cast<int>(j)).Value = values[j];
    command->Execute();
}
