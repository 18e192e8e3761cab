#include "TPictureLoader.h"

#include "TImage.h"
#include "TPicture.h"
#include "platform/app/Events.h"

#include <QFile>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>

#include <algorithm>
#include <filesystem>

struct TPictureLoader::Result {
    quint64 request = 0;
    QString fileName;
    QString key;                               // where the picture is kept; empty: not kept
    std::shared_ptr<const TPicture> picture;   // null when not read
    QString error;
};

struct TPictureLoader::Kept {
    std::shared_ptr<const TPicture> picture;
};

namespace {

// Reads running at once: a read no longer wanted cannot be stopped, so a new
// request finds a free thread while one or two earlier ones finish.
constexpr int Readers = 3;
// Reads of a file that keeps changing while it is read.
constexpr int Attempts = 3;

// The size and modification time of a regular file; empty when there is none.
QString FileStamp(const QString& fileName)
{
    namespace fs = std::filesystem;
    const fs::path path(QFile::encodeName(fileName).toStdString());
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return QString();
    const auto size = fs::file_size(path, error);
    if (error)
        return QString();
    const auto modified = fs::last_write_time(path, error);
    if (error)
        return QString();
    return QStringLiteral("%1 %2").arg(size).arg(modified.time_since_epoch().count());
}

QString CacheKey(const QString& fileName, const QString& stamp, const TPictureLoader::Area& area)
{
    if (stamp.isEmpty())
        return QString();
    return QStringLiteral("%1\n%2\n%3x%4 %5%6%7")
        .arg(fileName, stamp)
        .arg(area.size.width())
        .arg(area.size.height())
        .arg(int(area.center))
        .arg(int(area.proportional))
        .arg(int(area.stretch));
}

// A picture decoded at the size the area shows it at; raises the loading error.
// A metafile is drawn only off the window's thread (`draw`): else its image draws it.
std::shared_ptr<TPicture> ReadPicture(const QString& fileName, const TPictureLoader::Area& area, bool draw,
                                      std::function<bool()> abandoned = {})
{
    auto picture = std::make_shared<TPicture>();
    picture->DrawsMetafiles = draw;
    picture->Abandoned = std::move(abandoned);
    picture->DecodeSize = [area](QSize full) {
        return TImage::DisplayRect(area.size.width(), area.size.height(), full.width(), full.height(), area.center,
                                   area.proportional, area.stretch)
            .size();
    };
    picture->LoadFromFile(fileName);
    picture->DecodeSize = nullptr;
    picture->Abandoned = nullptr;
    return picture;
}

// Runs on a worker thread: touches nothing but its arguments and the file.
TPictureLoader::Result Read(quint64 request, const std::atomic<quint64>& wanted, const QString& fileName,
                            const TPictureLoader::Area& area, QThread* home)
{
    TPictureLoader::Result result;
    result.request = request;
    result.fileName = fileName;
    if (wanted.load() != request)
        return result;   // asked for something else meanwhile: not read at all
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString before = FileStamp(fileName);
        std::shared_ptr<TPicture> picture;
        QString error;
        try {
            // A metafile's conversion and drawing stop once something else is asked for.
            picture = ReadPicture(fileName, area, true, [&wanted, request] { return wanted.load() != request; });
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = QStringLiteral("Errore sconosciuto leggendo il file immagine: %1").arg(fileName);
        }
        if (FileStamp(fileName) != before)
            continue;   // replaced or written while it was read: what was read may be neither
        if (!picture) {
            result.error = error;
            return result;
        }
        picture->moveToThread(home);
        result.key = CacheKey(fileName, before, area);
        result.picture = std::move(picture);
        return result;
    }
    result.error = QStringLiteral("Il file immagine cambia mentre viene letto: %1").arg(fileName);
    return result;
}

}   // namespace

TPictureLoader::TPictureLoader(TImage* image) : QObject(image), image_(image)
{
    setObjectName(QStringLiteral("PictureLoader"));
    pool_.setMaxThreadCount(Readers);
    cache_.setMaxCost(CacheBytes);
}

TPictureLoader::~TPictureLoader()
{
    OnLoaded = nullptr;
    OnFailed = nullptr;
    wanted_.store(~quint64(0));
    pool_.clear();
    pool_.waitForDone();
    for (Watcher* watcher : running_) {
        watcher->disconnect(this);
        delete watcher;
    }
}

TPictureLoader::Area TPictureLoader::CurrentArea() const
{
    return Area{image_->size(), image_->Center(), image_->Proportional(), image_->Stretch()};
}

void TPictureLoader::Load(const QString& fileName)
{
    Cancel();
    const Area area = CurrentArea();
    const QString key = CacheKey(fileName, FileStamp(fileName), area);
    if (const Kept* kept = key.isEmpty() ? nullptr : cache_.object(key)) {
        Show(*kept->picture);
        if (OnLoaded)
            InvokeHandler([this] { OnLoaded(); });
        return;
    }
    const quint64 request = wanted_.load();

    auto promise = std::make_shared<QPromise<Result>>();
    auto* watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [this, watcher] { InvokeHandler([&] { Finished(watcher); }); });
    promise->start();
    watcher->setFuture(promise->future());
    running_.push_back(watcher);
    pending_ = watcher;
    pendingFile_ = fileName;
    QThread* home = thread();
    pool_.start([this, promise, request, fileName, area, home] {
        promise->addResult(Read(request, wanted_, fileName, area, home));
        promise->finish();
    });
}

void TPictureLoader::LoadNow(const QString& fileName)
{
    if (pending_ && pendingFile_ == fileName) {
        Watcher* watcher = pending_;
        watcher->waitForFinished();
        Finished(watcher);
    }
    Cancel();
    const Area area = CurrentArea();
    const QString stamp = FileStamp(fileName);
    const QString key = CacheKey(fileName, stamp, area);
    if (const Kept* kept = key.isEmpty() ? nullptr : cache_.object(key)) {
        Show(*kept->picture);
        return;
    }
    std::shared_ptr<const TPicture> picture = ReadPicture(fileName, area, false);
    Show(*picture);
    if (FileStamp(fileName) == stamp)
        Keep(key, picture);
}

void TPictureLoader::WaitForReads()
{
    while (!running_.empty()) {
        Watcher* watcher = running_.front();
        watcher->waitForFinished();
        Finished(watcher);
    }
}

void TPictureLoader::Cancel()
{
    ++wanted_;
    pending_ = nullptr;
    pendingFile_.clear();
}

void TPictureLoader::Finished(Watcher* watcher)
{
    const auto at = std::find(running_.begin(), running_.end(), watcher);
    if (at == running_.end())
        return;   // reported already
    running_.erase(at);
    watcher->disconnect(this);
    watcher->deleteLater();
    const QFuture<Result> future = watcher->future();
    if (future.resultCount() == 0)
        return;
    Deliver(future.result());
}

void TPictureLoader::Deliver(const Result& result)
{
    // A picture read completely is kept even when it is no longer wanted: the
    // user may come back to it.
    if (result.picture)
        Keep(result.key, result.picture);
    if (result.request != wanted_.load() || !pending_)
        return;
    pending_ = nullptr;
    pendingFile_.clear();
    if (result.picture) {
        Show(*result.picture);
        if (OnLoaded)
            InvokeHandler([this] { OnLoaded(); });
    } else if (OnFailed) {
        InvokeHandler([&] { OnFailed(result.error); });
    }
}

void TPictureLoader::Keep(const QString& key, const std::shared_ptr<const TPicture>& picture)
{
    if (key.isEmpty())
        return;
    const qsizetype cost = std::max<qsizetype>(picture->Image().sizeInBytes(), 1);
    cache_.insert(key, new Kept{picture}, cost);   // one larger than the whole cache is not kept
}

void TPictureLoader::Show(const TPicture& picture)
{
    if (image_)
        image_->Picture()->Assign(picture);
}
