#pragma once
// A dialog service for tests: records every message, file dialog and modal showing,
// and answers them from scripted queues. It installs itself while it lives.

#include "platform/app/Dialogs.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class RecordingDialogs : public TDialogService {
public:
    // A scripted message answer meaning "Escape pressed / dialog closed".
    static constexpr int Escape = -1;

    RecordingDialogs();
    ~RecordingDialogs() override;
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    // Messages shown, in order.
    std::vector<MessageRequest> messages;
    // Answers for the next messages (modal results, or Escape); when empty the
    // default button answers.
    std::deque<int> answers;
    void Answer(int result) { answers.push_back(result); }
    QStringList Texts() const;
    // Texts of the error boxes shown (the application's default handler shows them).
    QStringList Errors() const;
    const MessageRequest& Last() const { return messages.back(); }

    // File dialogs asked for, names offered to acceptName (refused ones included),
    // and the names the user "types", in order (the default extension is added to
    // a name without one, as the real dialog does); an empty queue cancels.
    std::vector<FileDialogRequest> fileDialogs;
    QStringList offeredNames;
    std::deque<QString> fileAnswers;

    // Windows shown modally; answered by onShowModal if set, else by the queue,
    // else mrCancel (the window closed by the user).
    std::vector<QWidget*> shownModal;
    std::function<int(QWidget*)> onShowModal;
    std::deque<int> modalAnswers;

    // Print dialogs asked for: the printer's page layout and job name as offered.
    // Answered by the queue: a file name prints into that PDF file, an empty
    // name or an empty queue cancels.
    struct PrintRequest {
        QPageLayout layout;
        QString docName;
    };
    std::vector<PrintRequest> printDialogs;
    std::deque<QString> printAnswers;

    int Message(const MessageRequest& request) override;
    QString FileDialog(const FileDialogRequest& request,
                       const std::function<bool(const QString&)>& acceptName) override;
    int ShowModal(QWidget* window) override;
    bool PrintDialog(QPrinter& printer) override;

    // The modal result of a button (mbYes -> mrYes, ...).
    static int ResultOf(int button);
    // What Escape or closing answers for these buttons: No, else Cancel, else OK.
    static int EscapeResult(int buttons);

private:
    TDialogService* previous_;
};
