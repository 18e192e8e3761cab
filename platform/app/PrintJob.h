#pragma once
// A print job from start to the system's answer. Every way it can fail is an EPrinter
// in Italian that begins as its caller asks ("Impossibile stampare il grafico") and
// names the cause: a printer or PDF file that cannot be opened, a painting that does
// not end, a job that the system's print queue refuses. A queue that takes the job
// but is stopped gets a warning: the job waits there.
//
// Qt hands a job to the system's print queue (CUPS) when the painting ends and drops
// the queue's answer; the print queue service reads it. Tests replace the service.

#include <QPainter>
#include <QString>

class QPrinter;

// What the system's print queue made of a job just handed to it.
struct TPrintQueueAnswer {
    enum Kind {
        Accepted,       // queued on a working printer
        Stopped,        // queued on a stopped printer: it waits until the printer is resumed
        NotAccepting,   // the queue refuses new jobs
        Gone,           // no such queue any more
        Unreachable,    // the print service does not answer
        NotAllowed,     // the user may not print there
        Refused,        // refused for another reason, given by code
    };
    Kind kind = Accepted;
    QString queue;   // the queue's name
    int code = 0;    // the print service's status code
};

class TPrintQueue {
public:
    virtual ~TPrintQueue() = default;
    // Asked right after the painting on printer ended. A printer writing into a file
    // has no queue: Accepted.
    virtual TPrintQueueAnswer Answer(const QPrinter& printer);
};

// The service in force; the default one asks the system.
TPrintQueue& PrintQueue();
// Replaces the service (tests); nullptr restores the default one. Not owned.
void SetPrintQueue(TPrintQueue* queue);

class TPrintJob {
public:
    // Starts painting on printer; failure opens every message ("Impossibile stampare il
    // grafico"). Throws EPrinter when the printer or its file cannot be opened.
    TPrintJob(QPrinter& printer, QString failure);
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    QPainter& Painter() { return painter_; }

    // Ends the painting and hands the job to the system. Throws EPrinter when the
    // painting does not end or the queue refuses the job; warns when the queue is stopped.
    void Finish();

private:
    QPrinter& printer_;
    QString failure_;
    QPainter painter_;
};
