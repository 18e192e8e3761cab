#include "Dialogs.h"

#include "NewestRequest.h"
#include "TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace {

TDialogService defaultService;
TDialogService* currentService = nullptr;

// The window a dialog opens above: the modal or active one, else the first window
// of the program that is on screen, so that no dialog ends up behind one of them.
QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (Application) {
        for (QObject* module : Application->Modules()) {
            if (module->isWidgetType() && static_cast<QWidget*>(module)->isVisible())
                return static_cast<QWidget*>(module);
        }
    }
    return nullptr;
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton StandardButtonOf(int button)
{
    switch (button) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    default: return QMessageBox::NoButton;
    }
}

int ModalResultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    default: return mrNone;
    }
}

// "Bitmaps (*.bmp)|*.bmp|Tutti (*.*)|*.*" -> "Bitmaps (*.bmp);;Tutti (*.*)".
QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(u';', u' ');
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result.join(QStringLiteral(";;"));
}

// The icons and types of the dialog's entries, by their names alone. Qt's own
// provider reads the start of every file listed, on the window's thread as well,
// to tell its type; a special file there (a pipe, /proc/kmsg) never answers.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return icon(info.isRoot() ? Drive : Folder);
        if (!info.isFile())
            return icon(File);
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        QIcon themed = QIcon::fromTheme(mime.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(mime.genericIconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);   // reads no file
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

// A file dialog that asks acceptName before it closes, and stays open on a refusal.
// The name in the name box is one file name, whatever characters it holds: Qt's
// own dialog reads a name with '"' in it as a list of quoted names.
class ProgramFileDialog : public QFileDialog {
public:
    ProgramFileDialog(QString defaultExt, const std::function<bool(const QString&)>& acceptName)
        : QFileDialog(DialogParent()), defaultExt_(std::move(defaultExt)), acceptName_(acceptName)
    {
        if (defaultExt_.startsWith(u'.'))
            defaultExt_.remove(0, 1);
        setOption(QFileDialog::DontUseNativeDialog, true);
        setIconProvider(&icons_);
        if (QLineEdit* edit = NameEdit())
            connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { UpdateAcceptButton(text); });
    }

    QString chosen;

public slots:
    void accept() override
    {
        QLineEdit* edit = NameEdit();
        const QString typed = edit ? edit->text() : QString();
        if (!typed.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        const QString name = QDir(directory()).absoluteFilePath(typed);
        if (QFileInfo(name).isDir()) {
            setDirectory(name);
            edit->clear();
            return;
        }
        quotedName_ = name;
        QDialog::accept();
        quotedName_.clear();
    }

protected:
    void done(int result) override
    {
        if (result == QDialog::Accepted) {
            QString name = quotedName_.isEmpty() ? selectedFiles().value(0) : quotedName_;
            if (!defaultExt_.isEmpty() && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += u'.' + defaultExt_;
            if (acceptName_ && !acceptName_(name))
                return;
            chosen = name;
        }
        QFileDialog::done(result);
    }

private:
    QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // Qt disables the button for a name that its list reading makes empty ('nome"').
    void UpdateAcceptButton(const QString& text)
    {
        if (!text.contains(u'"'))
            return;
        if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            QPushButton* button =
                buttons->button(acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
            if (button)
                button->setEnabled(!text.trimmed().isEmpty());
        }
    }

    QString defaultExt_;
    const std::function<bool(const QString&)>& acceptName_;
    QString quotedName_;
    NameOnlyIconProvider icons_;
};

// The size at which a picture of size full is shown in a preview box: its own
// when it fits, else the largest that fits with its proportions kept.
QSize PreviewSize(const QSize& full, const QSize& box)
{
    if (full.width() <= box.width() && full.height() <= box.height())
        return full;
    return full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The picture of a file for the preview: only a regular file of bounded size is
// read (a special file may never answer, and /proc's say they hold nothing).
QImage ReadPreview(const FileDialogRequest::PreviewReader& read, const QString& fileName, QSize box,
                   const NewestRequest::Stopped& stopped)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() <= 0 || info.size() > FileDialogRequest::MaxPreviewFileBytes)
        return QImage();
    try {
        const QImage image = read(
            fileName, [box](QSize full) { return PreviewSize(full, box); }, stopped);
        if (image.width() > box.width() || image.height() > box.height())
            return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    } catch (...) {
        return QImage();   // not a picture the program reads: nothing is shown
    }
}

// Shows the picture selected in a file dialog beside its list, read off the
// window's thread by the newest-request worker, at the size at which it is
// shown: only the file selected last is shown, and a file that does not answer
// holds only its worker.
void AddPicturePreview(QFileDialog& dialog, const FileDialogRequest::PreviewReader& read)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("picturePreview"));
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    auto* reads = new NewestRequest(preview);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview, reads, read](const QString& path) {
        preview->clear();
        const QSize box = preview->contentsRect().size();
        reads->Ask([preview, read, path, box](const NewestRequest::Stopped& stopped) -> NewestRequest::Answer {
            const QImage image = ReadPreview(read, path, box, stopped);
            return [preview, image] {
                if (image.isNull())
                    preview->clear();
                else
                    preview->setPixmap(QPixmap::fromImage(image));
            };
        });
    });
}

// Ends a local loop when the watched window is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* window, QEventLoop* loop) : loop_(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isVisible())
            loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

// The print dialog's "..." button beside the output file runs the program's own
// file dialog, which takes the typed name as one file name.
void TakeOverFileBrowser(QPrintDialog& dialog)
{
    auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!browse || !fileName)
        return;
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, fileName, [fileName, printers] {
        FileDialogRequest request;
        request.save = true;
        request.title = QPrintDialog::tr("Print To File ...");
        request.fileName = fileName->text();
        // Replacing an existing file is asked by the print dialog when it prints.
        const QString chosen = DialogService().FileDialog(request, nullptr);
        if (chosen.isEmpty())
            return;
        fileName->setText(chosen);
        if (printers)
            printers->setCurrentIndex(printers->count() - 1);   // printing to a file
    });
}

}   // namespace

int TDialogService::Message(const MessageRequest& request)
{
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(IconOf(request.type), request.title, text, QMessageBox::NoButton, DialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    QMessageBox::StandardButtons buttons;
    for (int button : {mbYes, mbNo, mbOK, mbCancel}) {
        if (request.buttons & button)
            buttons |= StandardButtonOf(button);
    }
    if (!buttons)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    if (box.button(StandardButtonOf(request.defaultButton)))
        box.setDefaultButton(StandardButtonOf(request.defaultButton));
    // Escape and closing: No in a question, else Cancel, else OK.
    for (int button : {mbNo, mbCancel, mbOK}) {
        if (QAbstractButton* escape = box.button(StandardButtonOf(button))) {
            box.setEscapeButton(escape);
            break;
        }
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? ModalResultOf(box.standardButton(clicked)) : mrCancel;
}

QString TDialogService::FileDialog(const FileDialogRequest& request,
                                   const std::function<bool(const QString&)>& acceptName)
{
    ProgramFileDialog dialog(request.defaultExt, acceptName);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name is taken whether or not the file exists; an existing file
    // is replaced without a question.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.filter.isEmpty())
        dialog.setNameFilter(QtFilter(request.filter));
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (request.preview)
        AddPicturePreview(dialog, request.preview);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosen;
}

int TDialogService::ShowModal(QWidget* window)
{
    if (!window)
        return mrNone;
    QPointer<QWidget> guard(window);
    window->setProperty("modalResult", int(mrNone));
    window->setWindowModality(Qt::ApplicationModal);
    // The window that was active owns it while it is open: a window manager
    // keeps it above its owner.
    QWidget* owner = window->parentWidget() ? nullptr : DialogParent();
    if (owner && owner->window() != window) {
        window->winId();
        if (window->windowHandle())
            window->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (guard && guard->isVisible())
        loop.exec();
    if (!guard)
        return mrCancel;
    window->removeEventFilter(&watcher);
    int result = window->property("modalResult").toInt();
    if (window->isVisible()) {
        // The application was told to end while the window was open.
        window->hide();
        if (result == mrNone)
            result = mrCancel;
    }
    window->setWindowModality(Qt::NonModal);
    if (owner && window->windowHandle())
        window->windowHandle()->setTransientParent(nullptr);
    return result;
}

bool TDialogService::PrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setWindowModality(Qt::ApplicationModal);
    TakeOverFileBrowser(dialog);
    return dialog.exec() == QDialog::Accepted;
}

TDialogService& DialogService()
{
    return currentService ? *currentService : defaultService;
}

void SetDialogService(TDialogService* service)
{
    currentService = service;
}

QString MsgDlgTitle(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Attenzione");
    case TMsgDlgType::mtError: return QStringLiteral("Errore");
    case TMsgDlgType::mtInformation: return QStringLiteral("Informazione");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Conferma");
    case TMsgDlgType::mtCustom: break;
    }
    return Application ? Application->Title : QString();
}

int MessageDlg(const QString& text, TMsgDlgType type, int buttons, int /*helpContext*/)
{
    MessageRequest request;
    request.title = MsgDlgTitle(type);
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    if (buttons & mbYes)
        request.defaultButton = mbYes;
    else if (buttons & mbOK)
        request.defaultButton = mbOK;
    else if (buttons & mbNo)
        request.defaultButton = mbNo;
    else
        request.defaultButton = mbCancel;
    return DialogService().Message(request);
}
