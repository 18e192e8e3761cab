#pragma once
// Message dialogs, file dialogs and modal showing go through one replaceable
// service, so that tests answer them without a screen and read what was shown.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons, combinable.
enum TMsgDlgBtn : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

// Modal results.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

struct MessageRequest {
    QString title;   // names the kind ("Errore", "Attenzione", ...) or the application title
    QString text;    // exactly as the program gives it ("\r\n" included)
    TMsgDlgType type = TMsgDlgType::mtInformation;
    int buttons = mbOK;
    int defaultButton = mbOK;   // Yes in a Yes/No question; No answers Escape and closing
};

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;   // "Bitmaps (*.bmp)|*.bmp"
    QString defaultExt;
    QString initialDir;
    QString fileName;
    // Picture dialogs show the selected picture beside the list, as this reads
    // it: the picture of a file, at the size shownSize gives for its own size;
    // it may raise, and should stop once `abandoned` says so. Runs off the
    // window's thread, only for a regular file of at most MaxPreviewFileBytes.
    using PreviewReader = std::function<QImage(const QString& fileName, const std::function<QSize(QSize)>& shownSize,
                                               const std::function<bool()>& abandoned)>;
    PreviewReader preview;
    static constexpr qint64 MaxPreviewFileBytes = 64LL * 1024 * 1024;
};

class TDialogService {
public:
    virtual ~TDialogService() = default;
    // Shows a modal message; returns the modal result of the button chosen.
    virtual int Message(const MessageRequest& request);
    // Runs a file dialog; returns the chosen full name, or an empty text when cancelled.
    // acceptName is asked when the user confirms a name; false keeps the dialog open.
    virtual QString FileDialog(const FileDialogRequest& request, const std::function<bool(const QString&)>& acceptName);
    // Shows a window modally; returns its modal result.
    virtual int ShowModal(QWidget* window);
    // Runs the print dialog for printer (the user may change its settings);
    // returns whether the user confirmed printing.
    virtual bool PrintDialog(QPrinter& printer);
};

// The service in force; the default one shows real dialogs.
TDialogService& DialogService();
// Replaces the service (tests); nullptr restores the default one. Not owned.
void SetDialogService(TDialogService* service);

// Title of a message dialog by kind: "Attenzione", "Errore", "Informazione", "Conferma".
QString MsgDlgTitle(TMsgDlgType type);

// A modal message with the kind's title and icon. The default button is OK,
// or Yes when Yes is offered; No answers Escape and closing.
int MessageDlg(const QString& text, TMsgDlgType type, int buttons, int helpContext = 0);
