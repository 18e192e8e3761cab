#include "TPicture.h"

#include "MetafilePicture.h"

#include "platform/Exceptions.h"
#include "platform/app/FileMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>

namespace {

// The largest picture held decoded, in bytes (Qt's own limit for one image).
constexpr double kMaxDecodedBytes = 256.0 * 1024 * 1024;

// Whether a picture of this size takes more than the limit at 4 bytes a pixel
// (a damaged header may announce sizes whose byte count does not fit 64 bits).
bool TooLargeToHold(QSize size)
{
    return size.isValid() && qint64(size.width()) * size.height() > kMaxDecodedBytes / 4;
}

// The size to decode a picture of `full` pixels at when shown at `shown`: never
// larger than the picture itself.
QSize DecodeTarget(QSize full, QSize shown)
{
    if (!shown.isValid() || shown.isEmpty() || shown.width() >= full.width() || shown.height() >= full.height())
        return full;
    return shown;
}

// Qt's bitmap reader gives no size before decoding: the header says it.
QSize BitmapHeaderSize(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    const QByteArray header = file.read(26);
    if (header.size() < 26 || !header.startsWith("BM"))
        return QSize();
    auto number = [&header](int at) {
        return qint32(quint32(quint8(header[at])) | quint32(quint8(header[at + 1])) << 8
                      | quint32(quint8(header[at + 2])) << 16 | quint32(quint8(header[at + 3])) << 24);
    };
    const qint32 width = number(18);
    const qint32 height = number(22);
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return QSize();
    return QSize(width, height < 0 ? -height : height);
}

QImage Decode(const QString& fileName, const QByteArray& format, QSize full, QSize target)
{
    QImageReader reader(fileName, format);
    reader.setDecideFormatFromContent(false);
    if (target != full)
        reader.setScaledSize(target);   // JPEG scales while decoding
    return reader.read();
}

}   // namespace

void TPicture::LoadFromFile(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString extension = QFileInfo(fileName).suffix().toLower();
    QByteArray format;
    if (extension == QLatin1String("bmp"))
        format = "bmp";
    else if (extension == QLatin1String("ico"))
        format = "ico";
    else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        format = "jpeg";
    else if (extension == QLatin1String("wmf") || extension == QLatin1String("emf"))
        format = extension.toLatin1();
    else
        throw EInOutError(QStringLiteral("Formato immagine non riconosciuto (estensione \"%1\"): %2")
                              .arg(extension.isEmpty() ? QString() : QLatin1Char('.') + extension, shown));

    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        throw EInOutError(QStringLiteral("Impossibile aprire il file immagine: %1 (file non trovato)").arg(shown));
    // A file that is there but cannot be opened: the decoders would call it damaged.
    {
        QFile file(fileName);
        errno = 0;
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("Impossibile aprire il file immagine: %1 (%2)")
                                  .arg(shown, FileErrorCause(fileName, errno, TFileUse::Read)));
    }

    if (format == "wmf" || format == "emf") {
        MetafilePicture metafile = ReadMetafile(fileName, format == "wmf" ? MetafileKind::Wmf : MetafileKind::Emf,
                                                DecodeSize, DrawsMetafiles, Abandoned);
        image_ = std::move(metafile.image);
        size_ = metafile.size;
        vector_ = std::move(metafile.svg);
        fileName_ = fileName;
        format_ = format;
        Changed();
        return;
    }

    QSize full;
    bool scalesWhileDecoding = false;
    {
        QImageReader header(fileName, format);
        header.setDecideFormatFromContent(false);
        full = header.size();
        scalesWhileDecoding = header.supportsOption(QImageIOHandler::ScaledSize);
    }
    if (!full.isValid() && format == "bmp")
        full = BitmapHeaderSize(fileName);
    const QSize target = full.isValid() && DecodeSize ? DecodeTarget(full, DecodeSize(full)) : full;
    // A decoder that cannot scale while decoding holds the whole picture first.
    const QSize held = scalesWhileDecoding ? target : full;
    if (TooLargeToHold(held))
        throw EInOutError(QStringLiteral("Immagine troppo grande per essere mostrata (%1 x %2 pixel): %3")
                              .arg(full.width())
                              .arg(full.height())
                              .arg(shown));
    QImage image = Decode(fileName, format, full, target);
    if (image.isNull())
        throw EInOutError(
            QStringLiteral("Impossibile leggere il file immagine: %1 (immagine danneggiata o non valida)").arg(shown));
    image_ = std::move(image);
    size_ = full.isValid() ? full : image_.size();
    vector_.clear();
    fileName_ = fileName;
    format_ = format;
    Changed();
}

void TPicture::EnsureDecoded(QSize shown)
{
    if (!vector_.isEmpty())
        return;
    if (fileName_.isEmpty() || image_.isNull() || image_.size() == size_)
        return;
    if (shown.width() <= image_.width() && shown.height() <= image_.height())
        return;
    const QSize target = DecodeTarget(size_, shown);
    if (TooLargeToHold(target))
        return;
    QImage image = Decode(fileName_, format_, size_, target);
    if (image.isNull())
        return;   // the file went away: the picture stays as it was decoded
    image_ = std::move(image);
    Changed();
}

void TPicture::Assign(const QImage& image)
{
    image_ = image;
    size_ = image.size();
    vector_.clear();
    fileName_.clear();
    format_.clear();
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    image_ = source.image_;
    size_ = source.size_;
    fileName_ = source.fileName_;
    format_ = source.format_;
    vector_ = source.vector_;
    Changed();
}

void TPicture::Clear()
{
    Assign(QImage());
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
