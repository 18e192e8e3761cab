#include "NewestRequest.h"

#include "Events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

struct NewestRequest::Ticket {
    std::atomic<bool> stopped{false};
};

// What a worker reaches its asker through: cleared as the asker ends.
struct NewestRequest::Link {
    std::mutex lock;
    NewestRequest* owner = nullptr;
};

namespace {

// How long the application object's end gives stopped work to end: work stops
// at its next step, and work held up outside the program is not waited for longer.
constexpr int kEndGraceMs = 300;

std::mutex& PoolLock()
{
    static std::mutex lock;
    return lock;
}

// The workers of the whole program. Never deleted, so that no static
// destructor waits for a worker; nothing but the application's end waits for
// them, and only kEndGraceMs.
QThreadPool& Workers()
{
    static QThreadPool* const pool = [] {
        auto* workers = new QThreadPool;
        workers->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        return workers;
    }();
    return *pool;
}

void GiveStoppedWorkTime()
{
    Workers().waitForDone(kEndGraceMs);
}

// Lets work that was stopped end before the application object's end takes
// away what the work may still be using (fonts, image readers).
void EndWithTheApplication()
{
    static QCoreApplication* registered = nullptr;
    std::lock_guard<std::mutex> guard(PoolLock());
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || application == registered)
        return;
    registered = application;
    qAddPostRoutine(GiveStoppedWorkTime);
}

}   // namespace

NewestRequest::NewestRequest(QObject* owner) : QObject(owner), link_(std::make_shared<Link>())
{
    setObjectName(QStringLiteral("NewestRequest"));
    link_->owner = this;
}

NewestRequest::~NewestRequest()
{
    {
        std::lock_guard<std::mutex> guard(link_->lock);
        link_->owner = nullptr;
    }
    Cancel();
    for (const Waiting& waiting : waits_)
        waiting.loop->quit();
}

void NewestRequest::Ask(Work work)
{
    Cancel();
    auto ticket = std::make_shared<Ticket>();
    pending_ = ticket;
    EndWithTheApplication();
    Workers().start([link = link_, ticket, work = std::move(work)] {
        const Stopped stopped = [ticket] { return ticket->stopped.load(); };
        if (stopped())
            return;
        Answer answer;
        try {
            answer = work(stopped);
        } catch (...) {
            answer = [error = std::current_exception()] { std::rethrow_exception(error); };
        }
        std::lock_guard<std::mutex> guard(link->lock);
        NewestRequest* owner = link->owner;
        if (owner == nullptr || stopped())
            return;
        // Posted while the asker cannot go: its end drops what is still posted to it.
        QMetaObject::invokeMethod(
            owner, [owner, ticket, answer = std::move(answer)] { owner->Answered(ticket, answer); },
            Qt::QueuedConnection);
    });
}

void NewestRequest::Cancel()
{
    if (pending_) {
        pending_->stopped.store(true);
        pending_.reset();
    }
    EndWaits();
}

void NewestRequest::Answered(const std::shared_ptr<Ticket>& ticket, const Answer& answer)
{
    if (ticket != pending_ || ticket->stopped.load())
        return;
    pending_.reset();
    QPointer<NewestRequest> self(this);
    if (answer)
        InvokeHandler(answer);
    if (self)
        EndWaits();
}

void NewestRequest::EndWaits()
{
    for (const Waiting& waiting : waits_) {
        if (waiting.ticket != pending_)
            waiting.loop->quit();
    }
}

bool NewestRequest::Wait(std::chrono::milliseconds limit)
{
    if (!pending_)
        return true;
    const std::shared_ptr<Ticket> ticket = pending_;
    QEventLoop loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    waits_.push_back({&loop, ticket});
    QPointer<NewestRequest> self(this);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return false;
    waits_.erase(std::find_if(waits_.begin(), waits_.end(), [&loop](const Waiting& w) { return w.loop == &loop; }));
    return pending_ != ticket;
}
