#pragma once
// Reads pictures for one TImage on worker threads, so that the thread of the
// window never waits for a decode. The picture the image shows stays until the
// new one has been read completely. Only the picture asked for last is put into
// the image: the result of an earlier request, or of one cancelled, is dropped.
//
// Pictures read before are kept in a bounded cache, keyed by the file's path,
// size and modification time and by the area and display rule they were
// decoded for, so that a changed file is read again. A file that changes while
// it is read is read again from the start.
//
// Reading goes through TPicture::LoadFromFile on a TPicture of the worker's own,
// so every format and every error is that of the picture loading itself.

#include <QCache>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

template <typename T>
class QFutureWatcher;
class TImage;
class TPicture;

class TPictureLoader : public QObject {
    Q_OBJECT
public:
    // Reads for `image`, as a child of it.
    explicit TPictureLoader(TImage* image);
    // Drops what is pending and waits for the reads still running; reports nothing.
    ~TPictureLoader() override;

    // Asks for the picture of fileName. One read before from the unchanged file
    // is put into the image at once and OnLoaded runs before Load returns;
    // otherwise the file is read on a worker thread and OnLoaded or OnFailed
    // runs on this thread once it has been read, unless Load, LoadNow or Cancel
    // came first.
    void Load(const QString& fileName);
    // Reads fileName now, on this thread (from the cache when it can), and puts
    // it into the image; raises the picture loading's error, the image keeping
    // its picture. A read of the same file asked for by Load and still running
    // is waited for and reported first. Runs neither OnLoaded nor OnFailed of
    // its own.
    void LoadNow(const QString& fileName);
    // Drops the result of the read asked for last.
    void Cancel();
    // Waits for every read still running and reports the one asked for last
    // now, as its end would have been reported by the event loop.
    void WaitForReads();
    // Whether a read asked for by Load has not been reported yet.
    bool Pending() const { return pending_ != nullptr; }

    std::function<void()> OnLoaded;                         // the picture is in the image
    std::function<void(const QString& message)> OnFailed;   // not read: the image keeps its picture

    // The decoded pictures kept, in bytes.
    static constexpr qsizetype CacheBytes = 24 * 1024 * 1024;

    // What decides the size a picture is decoded at: the image's area and rule.
    struct Area {
        QSize size;
        bool center = false;
        bool proportional = false;
        bool stretch = false;
    };
    struct Result;

private:
    struct Kept;
    using Watcher = QFutureWatcher<Result>;

    Area CurrentArea() const;
    void Finished(Watcher* watcher);
    void Deliver(const Result& result);
    void Keep(const QString& key, const std::shared_ptr<const TPicture>& picture);
    void Show(const TPicture& picture);

    QPointer<TImage> image_;
    QThreadPool pool_;
    std::atomic<quint64> wanted_{0};   // the request whose result is put into the image
    Watcher* pending_ = nullptr;       // the read of the request asked for last
    QString pendingFile_;
    std::vector<Watcher*> running_;
    QCache<QString, Kept> cache_;
};
