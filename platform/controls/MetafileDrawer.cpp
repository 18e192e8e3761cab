/*
 * Runs one drawing at a time on a single-thread pool and posts each result back to the drawer's
 * thread. There, only the latest request that was not cancelled reaches OnDrawn.
 */
#include "MetafileDrawer.h"

#include "MetafilePicture.h"
#include "platform/app/Events.h"

MetafileDrawer::MetafileDrawer(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("MetafileDrawer"));
    pool_.setMaxThreadCount(1);
}

MetafileDrawer::~MetafileDrawer()
{
    // OnDrawn is cleared before the stop flag is set. clear drops drawings not yet started, and
    // waitForDone waits for the one that is running.
    OnDrawn = nullptr;
    Cancel();
    pool_.clear();
    pool_.waitForDone();
}

void MetafileDrawer::Draw(const QByteArray& svg, QSize size)
{
    Cancel();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    drawing_ = true;
    size_ = size;
    // Cancel has already bumped request_, so this drawing gets a fresh number and any earlier
    // result fails the check in Finished.
    const quint64 request = ++request_;
    pool_.start([this, svg, size, request, stop = stop_] {
        if (stop->load())
            return;
        const QImage image = DrawMetafile(svg, size, [&stop] { return stop->load(); });
        if (stop->load())
            return;
        QMetaObject::invokeMethod(
            this, [this, request, image] { Finished(request, image); }, Qt::QueuedConnection);
    });
}

void MetafileDrawer::Cancel()
{
    if (stop_)
        stop_->store(true);
    stop_.reset();
    drawing_ = false;
    size_ = QSize();
    ++request_;
}

void MetafileDrawer::Finished(quint64 request, const QImage& image)
{
    if (request != request_ || !drawing_)
        return;
    drawing_ = false;
    size_ = QSize();
    stop_.reset();
    if (OnDrawn)
        InvokeHandler([&] { OnDrawn(image); });
}
