#include "TPictureLoader.h"

#include "MetafilePicture.h"
#include "platform/app/NewestRequest.h"
#include "TImage.h"
#include "TPicture.h"
#include "platform/Exceptions.h"
#include "platform/app/Events.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>

struct TPictureLoader::Result {
    QString key;                               // where the picture is kept; empty: not kept
    std::shared_ptr<const TPicture> picture;   // null when not read
    QString error;
};

struct TPictureLoader::Kept {
    std::shared_ptr<const TPicture> picture;
};

namespace {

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
                                      std::function<bool()> abandoned)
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
TPictureLoader::Result Read(const QString& fileName, const TPictureLoader::Area& area,
                            const std::function<bool()>& stopped)
{
    TPictureLoader::Result result;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString before = FileStamp(fileName);
        std::shared_ptr<TPicture> picture;
        QString error;
        try {
            // A metafile's conversion and drawing stop once the read is no longer wanted.
            picture = ReadPicture(fileName, area, true, stopped);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = QStringLiteral("Errore sconosciuto leggendo il file immagine: %1").arg(fileName);
        }
        if (stopped())
            return result;   // no one takes it
        if (FileStamp(fileName) != before)
            continue;   // replaced or written while it was read: what was read may be neither
        if (!picture) {
            result.error = error;
            return result;
        }
        // Held by no thread: it goes to the window's thread, or away on this one.
        picture->moveToThread(nullptr);
        result.key = CacheKey(fileName, before, area);
        result.picture = std::move(picture);
        return result;
    }
    result.error = QStringLiteral("Il file immagine cambia mentre viene letto: %1").arg(fileName);
    return result;
}

}   // namespace

TPictureLoader::TPictureLoader(TImage* image) : QObject(image), image_(image), requests_(new NewestRequest(this))
{
    setObjectName(QStringLiteral("PictureLoader"));
    cache_.setMaxCost(CacheBytes);
}

TPictureLoader::~TPictureLoader()
{
    requests_->Cancel();
}

std::chrono::milliseconds TPictureLoader::WaitLimit()
{
    return CurrentMetafileConverter().timeLimit + CurrentMetafileDrawTimeLimit() + std::chrono::milliseconds(1000);
}

TPictureLoader::Area TPictureLoader::CurrentArea() const
{
    return Area{image_->size(), image_->Center(), image_->Proportional(), image_->Stretch()};
}

bool TPictureLoader::Pending() const
{
    return requests_->Pending();
}

void TPictureLoader::Load(const QString& fileName, Reply reply)
{
    Cancel();
    const quint64 request = ++asked_;
    const Area area = CurrentArea();
    const QString key = CacheKey(fileName, FileStamp(fileName), area);
    if (const Kept* kept = key.isEmpty() ? nullptr : cache_.object(key)) {
        const Result result{key, kept->picture, QString()};
        Finished(request, reply, result);
        return;
    }
    pendingFile_ = fileName;
    requests_->Ask([this, request, reply, fileName, area](const NewestRequest::Stopped& stopped) {
        const Result result = Read(fileName, area, stopped);
        return [this, request, reply, result] { Finished(request, reply, result); };
    });
}

void TPictureLoader::LoadAndWait(const QString& fileName)
{
    if (!Pending() || pendingFile_ != fileName)
        Load(fileName);
    const quint64 request = asked_;
    if (Pending() && !requests_->Wait(WaitLimit())) {
        Cancel();
        throw EInOutError(QStringLiteral("Impossibile leggere il file immagine: %1 (lettura non terminata in tempo)")
                              .arg(QDir::toNativeSeparators(fileName)));
    }
    if (reported_ != request)
        throw EAbort();   // something else was asked for meanwhile: this picture is not shown
    if (!reportedError_.isEmpty())
        throw EInOutError(reportedError_);
}

void TPictureLoader::WaitForReads()
{
    requests_->Wait(std::chrono::seconds(60));
}

void TPictureLoader::Cancel()
{
    requests_->Cancel();
    pendingFile_.clear();
}

void TPictureLoader::Finished(quint64 request, const Reply& reply, const Result& result)
{
    pendingFile_.clear();
    reported_ = request;
    reportedError_ = result.error;
    if (result.picture) {
        Keep(result.key, result.picture);
        Show(*result.picture);
        if (reply.loaded)
            InvokeHandler(reply.loaded);
    } else if (reply.failed) {
        InvokeHandler([&] { reply.failed(result.error); });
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
