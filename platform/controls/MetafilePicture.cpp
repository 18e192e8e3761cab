#include "MetafilePicture.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

namespace {

constexpr std::chrono::milliseconds kDefaultTimeLimit{5000};
// The largest picture drawn, in pixels (4 bytes each, Qt's own limit for one image).
constexpr qint64 kMaxDrawnPixels = 256LL * 1024 * 1024 / 4;

QMutex& ConverterLock()
{
    static QMutex lock;
    return lock;
}

MetafileConverter& Converter()
{
    static MetafileConverter converter{QString(), kDefaultTimeLimit};
    return converter;
}

QString Shown(const QString& fileName) { return QDir::toNativeSeparators(fileName); }

[[noreturn]] void Damaged(const QString& fileName, const QString& why)
{
    throw EInOutError(QStringLiteral("Impossibile leggere il file immagine: %1 (%2)").arg(Shown(fileName), why));
}

[[noreturn]] void TooLarge(const QString& fileName, QSize size)
{
    if (size.isValid())
        throw EInOutError(QStringLiteral("Immagine troppo grande per essere mostrata (%1 x %2 pixel): %3")
                              .arg(size.width()).arg(size.height()).arg(Shown(fileName)));
    throw EInOutError(QStringLiteral("Immagine troppo grande per essere mostrata: %1").arg(Shown(fileName)));
}

QString DamagedPicture() { return QStringLiteral("immagine danneggiata o non valida"); }

MetafileHeader ReadHeader(const QString& fileName, MetafileKind kind)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Impossibile aprire il file immagine: %1").arg(Shown(fileName)));
    const QByteArray bytes = file.read(qint64(MetafileHeaderBytes));
    return ReadMetafileHeader(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()),
                              kind);
}

// Runs the converter on the file and gives what it wrote, within the time
// limit and the bound on its output.
QByteArray Convert(const QString& fileName, MetafileKind kind)
{
    const MetafileConverter converter = CurrentMetafileConverter();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(converter.program,
                  {kind == MetafileKind::Wmf ? QStringLiteral("wmf") : QStringLiteral("emf"), fileName},
                  QIODevice::ReadOnly);
    const QDeadlineTimer deadline(converter.timeLimit);
    if (!process.waitForStarted(int(converter.timeLimit.count())))
        Damaged(fileName, QStringLiteral("convertitore dei metafile non disponibile: %1").arg(converter.program));
    QByteArray svg;
    while (true) {
        svg += process.readAllStandardOutput();
        if (svg.size() > MetafileMaxSvgBytes) {
            process.kill();
            process.waitForFinished();
            Damaged(fileName, DamagedPicture());
        }
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished();
            Damaged(fileName, QStringLiteral("conversione interrotta dopo %1 secondi")
                                  .arg(double(converter.timeLimit.count()) / 1000.0));
        }
        process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    svg += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || svg.size() > MetafileMaxSvgBytes)
        Damaged(fileName, DamagedPicture());
    return svg;
}

bool TooLargeToDraw(QSize size) { return qint64(size.width()) * size.height() > kMaxDrawnPixels; }

}  // namespace

MetafileConverter CurrentMetafileConverter()
{
    QMutexLocker locker(&ConverterLock());
    MetafileConverter converter = Converter();
    if (converter.program.isEmpty())
        converter.program = QCoreApplication::applicationDirPath() + QStringLiteral("/vorlenta-metafile");
    return converter;
}

MetafileConverter UseMetafileConverter(const MetafileConverter& converter)
{
    QMutexLocker locker(&ConverterLock());
    const MetafileConverter before = Converter();
    Converter() = converter;
    return before;
}

QImage DrawMetafile(const QByteArray& svg, QSize size)
{
    if (size.isEmpty() || TooLargeToDraw(size))
        return QImage();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

MetafilePicture ReadMetafile(const QString& fileName, MetafileKind kind,
                             const std::function<QSize(QSize)>& shownSize)
{
    const MetafileHeader header = ReadHeader(fileName, kind);
    if (header.status == MetafileHeaderStatus::TooLarge)
        TooLarge(fileName, QSize());
    if (header.status != MetafileHeaderStatus::Ok)
        Damaged(fileName, DamagedPicture());

    MetafilePicture picture;
    picture.svg = Convert(fileName, kind);
    QSize natural(header.width, header.height);
    if (natural.isEmpty()) {
        // A plain WMF: the converter's canvas is the drawing's own extent.
        QSvgRenderer renderer(picture.svg);
        if (!renderer.isValid())
            Damaged(fileName, DamagedPicture());
        natural = renderer.defaultSize();
        if (natural.isEmpty())
            Damaged(fileName, DamagedPicture());
        if (natural.width() > MetafileMaxSide || natural.height() > MetafileMaxSide)
            TooLarge(fileName, natural);
    }
    picture.size = natural;
    QSize target = shownSize ? shownSize(natural) : natural;
    if (target.isEmpty())
        target = natural;
    if (TooLargeToDraw(target))
        TooLarge(fileName, target);
    picture.image = DrawMetafile(picture.svg, target);
    if (picture.image.isNull())
        Damaged(fileName, DamagedPicture());
    return picture;
}
