#pragma once
// Work that an asker hands to a worker thread, of which only the request asked
// for last is answered: its answer runs on the asker's thread, while the asker
// is still alive. One rule stops the others: asking again, Cancel and the
// asker's end each stop every request before. Their work is told so (the
// `stopped` it is given says true from then on) and their answer, should one
// come, is dropped.
//
// Nothing waits for a worker: not the asker's end, and not the program's end.
// A worker held up outside the program (a reader opening a file that never
// answers) keeps its thread, and the program still closes at once. The workers
// are the threads of one pool for the whole program, which is never waited
// for; as the application object ends, it gives stopped work a short time to
// end before the program's own objects go.
//
// The work touches nothing but what it was given: its answer is the one thing
// that reaches the asker.

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

class NewestRequest : public QObject {
    Q_OBJECT
public:
    using Stopped = std::function<bool()>;
    // What a request's work gives back: the answer to run on the asker's thread.
    using Answer = std::function<void()>;
    using Work = std::function<Answer(const Stopped& stopped)>;

    // Answers on the thread of `owner`, as a child of it.
    explicit NewestRequest(QObject* owner);
    // Stops every request and waits for none.
    ~NewestRequest() override;

    // Runs `work` on a worker; once it ends, its answer runs on this thread
    // (through the application's error handling), unless something was asked
    // for since, Cancel came first or this object is gone.
    void Ask(Work work);
    // Stops the request asked for last: its answer never runs.
    void Cancel();
    // Whether the request asked for last has not been answered.
    bool Pending() const { return pending_ != nullptr; }

    // Waits until the request asked for last has been answered or stopped, at
    // most `limit`, with the event loop running: the windows paint and timers
    // fire, while the user's input waits until after. False when the request
    // is still pending at the end.
    bool Wait(std::chrono::milliseconds limit);

private:
    struct Ticket;
    struct Link;
    struct Waiting {
        QEventLoop* loop;
        std::shared_ptr<Ticket> ticket;
    };

    void Answered(const std::shared_ptr<Ticket>& ticket, const Answer& answer);
    void EndWaits();

    std::shared_ptr<Link> link_;
    std::shared_ptr<Ticket> pending_;
    std::vector<Waiting> waits_;
};
