#include "TOpenPictureDialog.h"

#include "TPicture.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"

namespace {

// The preview reads a file as the picture loading reads it: the format by its
// extension, a photograph decoded at the size it is shown, a metafile converted
// and drawn at that size.
QImage ReadPreview(const QString& fileName, const std::function<QSize(QSize)>& shownSize,
                   const std::function<bool()>& abandoned)
{
    TPicture picture;
    picture.DecodeSize = shownSize;
    picture.Abandoned = abandoned;
    picture.LoadFromFile(fileName);
    return picture.Image();
}

}   // namespace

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
    request.preview = ReadPreview;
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
