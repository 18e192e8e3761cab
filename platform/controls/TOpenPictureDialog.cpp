#include "TOpenPictureDialog.h"

#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"

TOpenPictureDialog::TOpenPictureDialog(QObject* owner) : TOpenPictureDialog(owner, false) {}

TOpenPictureDialog::TOpenPictureDialog(QObject* owner, bool save) : QObject(owner), save_(save) {}

bool TOpenPictureDialog::Execute()
{
    FileDialogRequest request;
    request.save = save_;
    request.title = Title;
    request.filter = Filter;
    request.defaultExt = DefaultExt;
    request.initialDir = InitialDir;
    request.fileName = FileName;
    request.preview = true;
    const QString chosen = DialogService().FileDialog(request, [this](const QString& name) {
        FileName = name;
        bool canClose = true;
        if (OnCanClose)
            InvokeHandler([&] { OnCanClose(this, canClose); });
        return canClose;
    });
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}
