/*
 * Opens a QPainter on a printer or on its output file, and after the painting asks the print queue
 * service what became of the job. Each outcome becomes either an EPrinter whose message opens with
 * the caller's text, or a warning. The calls come in a fixed order: the constructor begins the
 * painting, the caller paints through Painter(), and Finish ends the painting and then queries the
 * service. By default the service reads the status of CUPS's last request, which the library Qt
 * already loaded keeps. SetPrintQueue installs a replacement.
 */
#include "PrintJob.h"

#include "Dialogs.h"
#include "FileMessages.h"
#include "platform/Exceptions.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <dlfcn.h>

namespace {

TPrintQueue defaultQueue;
// While this is set, PrintQueue returns it instead of defaultQueue.
TPrintQueue* currentQueue = nullptr;

// The status of this thread's last request to CUPS; -1 when no CUPS library is loaded.
// Qt's print plugin loads the library and ends a job with its request to queue the
// job; the program does not link the library itself.
int LastCupsStatus()
{
    // RTLD_NOLOAD only finds a library that is already loaded, so this never loads CUPS. It gives
    // -1 when Qt's plugin has not loaded it; dlclose then gives back the reference that dlopen
    // took.
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return -1;
    using LastError = int (*)();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    // A library without the symbol also counts as no status.
    const int status = lastError ? lastError() : -1;
    dlclose(cups);
    return status;
}

// IPP status codes (RFC 8011); below 0x0100 the request succeeded.
TPrintQueueAnswer::Kind KindOf(int status)
{
    // A code that is not listed, such as 0x0400, falls to Refused.
    if (status < 0x0100)
        return TPrintQueueAnswer::Accepted;
    switch (status) {
    case 0x0506: return TPrintQueueAnswer::NotAccepting;   // server-error-not-accepting-jobs
    case 0x0406:                                           // client-error-not-found
    case 0x0407: return TPrintQueueAnswer::Gone;           // client-error-gone
    case 0x0502:                                           // server-error-service-unavailable
    case 0x0507: return TPrintQueueAnswer::Unreachable;    // server-error-busy
    case 0x0401:                                           // client-error-forbidden
    case 0x0402:                                           // client-error-not-authenticated
    case 0x0403:                                           // client-error-not-authorized
    case 0x1000: return TPrintQueueAnswer::NotAllowed;     // authentication cancelled (CUPS)
    default: return TPrintQueueAnswer::Refused;
    }
}

bool WritesAFile(const QPrinter& printer)
{
    // Any output format other than the native one, or any file name set, means the job goes to a
    // file and not to a queue.
    return printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty();
}

QString Quoted(const QString& name)
{
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

}   // namespace

TPrintQueueAnswer TPrintQueue::Answer(const QPrinter& printer)
{
    TPrintQueueAnswer answer;
    answer.queue = printer.printerName();
    if (WritesAFile(printer))
        return answer;
    const int status = LastCupsStatus();
    // Without a status to read, the job also counts as Accepted, so Finish returns without a
    // message.
    if (status < 0)
        return answer;
    answer.code = status;
    answer.kind = KindOf(status);
    // A job that was queued on a printer in the Error state becomes Stopped: it gets a warning,
    // not an error.
    if (answer.kind == TPrintQueueAnswer::Accepted
        && QPrinterInfo::printerInfo(answer.queue).state() == QPrinter::Error)
        answer.kind = TPrintQueueAnswer::Stopped;
    return answer;
}

TPrintQueue& PrintQueue()
{
    return currentQueue ? *currentQueue : defaultQueue;
}

void SetPrintQueue(TPrintQueue* queue)
{
    currentQueue = queue;
}

TPrintJob::TPrintJob(QPrinter& printer, QString failure) : printer_(printer), failure_(std::move(failure))
{
    const QString file = printer.outputFileName();
    // Validity is checked only for a queue printer; a printer that writes to a file is not
    // checked.
    if (!WritesAFile(printer) && !printer.isValid())
        throw EPrinter(
            QStringLiteral("%1: la stampante %2 non è più disponibile").arg(failure_, Quoted(printer.printerName())));
    // Clears errno so that a value left by earlier calls is not taken as the cause. If begin fails
    // without setting errno, the 0 lets FileErrorCause decide from the path alone.
    errno = 0;
    if (painter_.begin(&printer))
        return;
    const int openErrno = errno;
    // With a file, the message names the file and its cause; otherwise it names the printer.
    if (!file.isEmpty())
        throw EPrinter(QStringLiteral("%1 nel file %2: %3")
                           .arg(failure_, Quoted(file), FileErrorCause(file, openErrno, TFileUse::Write)));
    throw EPrinter(QStringLiteral("%1: il lavoro di stampa per la stampante %2 non può essere preparato")
                       .arg(failure_, Quoted(printer.printerName())));
}

void TPrintJob::Finish()
{
    const bool ended = painter_.end();
    // An Error or Aborted state counts as a failure even when end succeeded.
    if (!ended || printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
        throw EPrinter(QStringLiteral("%1: la stampa non è stata completata").arg(failure_));
    // The queue is asked only now, because Qt hands the job to CUPS as the painting ends.
    const TPrintQueueAnswer answer = PrintQueue().Answer(printer_);
    const QString queue = Quoted(answer.queue);
    switch (answer.kind) {
    case TPrintQueueAnswer::Accepted: return;
    case TPrintQueueAnswer::Stopped:
        // A stopped queue still holds the job, so this warns and returns normally.
        MessageDlg(QStringLiteral("La stampante %1 è ferma: il lavoro di stampa resta in coda e sarà stampato "
                                  "quando la stampante verrà riattivata.")
                       .arg(queue),
                   TMsgDlgType::mtWarning, mbOK);
        return;
    case TPrintQueueAnswer::NotAccepting:
        throw EPrinter(
            QStringLiteral("%1: la stampante %2 non accetta lavori di stampa in questo momento").arg(failure_, queue));
    case TPrintQueueAnswer::Gone:
        throw EPrinter(QStringLiteral("%1: la stampante %2 non esiste più nel sistema").arg(failure_, queue));
    case TPrintQueueAnswer::Unreachable:
        throw EPrinter(QStringLiteral("%1: il servizio di stampa del sistema non risponde").arg(failure_));
    case TPrintQueueAnswer::NotAllowed:
        throw EPrinter(
            QStringLiteral("%1: il sistema non consente di stampare sulla stampante %2.").arg(failure_, queue));
    case TPrintQueueAnswer::Refused: break;
    }
    // The code is written as four hexadecimal digits: code 1024 becomes "0x0400".
    throw EPrinter(QStringLiteral("%1: il sistema di stampa ha rifiutato il lavoro sulla stampante %2 (codice %3).")
                       .arg(failure_, queue, QStringLiteral("0x%1").arg(answer.code, 4, 16, QLatin1Char('0'))));
}
