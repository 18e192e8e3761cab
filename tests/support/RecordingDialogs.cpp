/*
 * Installs itself as the dialog service for its lifetime and puts the previous one back when
 * destroyed. Each request is recorded, then answered from its queue front first. An empty queue
 * falls back to the default button, a cancelled file dialog, mrCancel, or a refused print.
 */
#include "RecordingDialogs.h"

#include <QFileInfo>
#include <QPrinter>

RecordingDialogs::RecordingDialogs() : previous_(&DialogService())
{
    SetDialogService(this);
}

RecordingDialogs::~RecordingDialogs()
{
    SetDialogService(previous_);
}

QStringList RecordingDialogs::Texts() const
{
    QStringList texts;
    for (const MessageRequest& request : messages)
        texts << request.text;
    return texts;
}

QStringList RecordingDialogs::Errors() const
{
    QStringList texts;
    for (const MessageRequest& request : messages)
        if (request.type == TMsgDlgType::mtError)
            texts << request.text;
    return texts;
}

int RecordingDialogs::ResultOf(int button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    default: return mrNone;
    }
}

int RecordingDialogs::EscapeResult(int buttons)
{
    // A No button wins over Cancel, so Yes|No|Cancel escapes as mrNo, and an OK-only box escapes
    // as mrOk.
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbCancel)
        return mrCancel;
    return mrOk;
}

int RecordingDialogs::Message(const MessageRequest& request)
{
    messages.push_back(request);
    if (answers.empty())
        return ResultOf(request.defaultButton);
    const int answer = answers.front();
    answers.pop_front();
    // The Escape sentinel is turned into whatever pressing Escape would give for these buttons.
    return answer == Escape ? EscapeResult(request.buttons) : answer;
}

QString RecordingDialogs::FileDialog(const FileDialogRequest& request,
                                     const std::function<bool(const QString&)>& acceptName)
{
    fileDialogs.push_back(request);
    // A name refused by acceptName is used up, and the next queued name is tried.
    while (!fileAnswers.empty()) {
        QString name = fileAnswers.front();
        fileAnswers.pop_front();
        // As the real dialog does: the default extension joins a name without one.
        QString ext = request.defaultExt;
        // With defaultExt ".pdf", the answer "report" becomes "report.pdf" while "report.txt"
        // stays as it is.
        if (ext.startsWith(u'.'))
            ext.remove(0, 1);
        if (!ext.isEmpty() && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += u'.' + ext;
        offeredNames << name;
        if (!acceptName || acceptName(name))
            return name;
    }
    return {};
}

int RecordingDialogs::ShowModal(QWidget* window)
{
    shownModal.push_back(window);
    // A hook set by onShowModal wins, and the queued modal answers are then left untouched.
    if (onShowModal)
        return onShowModal(window);
    if (!modalAnswers.empty()) {
        const int result = modalAnswers.front();
        modalAnswers.pop_front();
        return result;
    }
    return mrCancel;
}

bool RecordingDialogs::PrintDialog(QPrinter& printer)
{
    printDialogs.push_back({printer.pageLayout(), printer.docName()});
    if (printAnswers.empty())
        return false;
    const QString file = printAnswers.front();
    printAnswers.pop_front();
    // A queued empty name means the user cancelled. Any other name sends the print to that PDF
    // file.
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}
