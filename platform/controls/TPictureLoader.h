#pragma once
// Reads pictures for one TImage on worker threads (NewestRequest), so that the
// thread of the window never waits for a decode, a metafile's conversion or its
// drawing. The picture the image shows stays until the new one has been read
// completely. Only the picture asked for last is put into the image: the result
// of an earlier request, or of one cancelled, is dropped, unreported.
//
// What is done with a request's outcome is given with the request: a window
// that asks quietly is never told of a failure, however late it comes.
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
#include <chrono>
#include <functional>
#include <memory>

class NewestRequest;
class TImage;
class TPicture;

class TPictureLoader : public QObject {
    Q_OBJECT
public:
    // Reads for `image`, as a child of it.
    explicit TPictureLoader(TImage* image);
    // Drops what is pending and waits for no read; reports nothing.
    ~TPictureLoader() override;

    // What to do with the outcome of one request; either may be empty.
    struct Reply {
        std::function<void()> loaded;                         // the picture is in the image
        std::function<void(const QString& message)> failed;   // not read: the image keeps its picture
    };

    // Asks for the picture of fileName. One read before from the unchanged file
    // is put into the image at once and `reply.loaded` runs before Load returns;
    // otherwise the file is read on a worker thread and the reply runs on this
    // thread once it has been read, unless Load, LoadAndWait or Cancel came first.
    void Load(const QString& fileName, Reply reply = {});
    // Puts the picture of fileName into the image before it returns, or raises
    // the picture loading's error (the image keeping its picture). Waits for the
    // read with the event loop running (NewestRequest::Wait), at most WaitLimit():
    // a read that has not ended by then fails. When the read asked for last is
    // of the same file and still running, that read is waited for, and its
    // reply runs first.
    void LoadAndWait(const QString& fileName);
    // Drops the result of the read asked for last.
    void Cancel();
    // Waits, with the event loop running, until the read asked for last has
    // been reported (the tests' way of letting a read end).
    void WaitForReads();
    // Whether a read asked for has not been reported yet.
    bool Pending() const;

    // How long LoadAndWait waits: the metafile converter's time limit and the
    // drawing's, and a second more.
    static std::chrono::milliseconds WaitLimit();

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

    Area CurrentArea() const;
    void Finished(quint64 request, const Reply& reply, const Result& result);
    void Keep(const QString& key, const std::shared_ptr<const TPicture>& picture);
    void Show(const TPicture& picture);

    QPointer<TImage> image_;
    NewestRequest* requests_;
    quint64 asked_ = 0;   // the requests asked for so far
    QString pendingFile_;
    // The outcome of the last request reported: which one, and its error (empty: read).
    quint64 reported_ = 0;
    QString reportedError_;
    QCache<QString, Kept> cache_;
};
