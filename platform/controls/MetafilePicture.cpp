/*
 * Turns a WMF or EMF file into SVG through a separate converter process, and draws SVG into an
 * image within a time limit. ReadMetafile checks the file's header and has the calling thread's
 * converter convert the file. It then checks the SVG that comes back, settles the natural size and
 * the size to show, and draws only when asked. The converter program and the draw time limit are
 * shared settings, read and swapped under one lock; the Use functions return the value they
 * replace, so a caller can restore it. Conversions from different threads are serialized by a
 * second lock, and each thread keeps its own converter process running between files.
 */
#include "MetafilePicture.h"

#include "BoundedPainting.h"
#include "platform/Exceptions.h"
#include "platform/app/FileMessages.h"
#include "platform/metafile/MetafileConversion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

#include <cerrno>
#include <csignal>
#include <memory>
#include <mutex>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds kDefaultTimeLimit{5000};
// How often a conversion looks whether it is still wanted.
constexpr int kStopCheck = 50;
// The largest picture drawn, in pixels (4 bytes each, Qt's own limit for one image).
constexpr qint64 kMaxDrawnPixels = 256LL * 1024 * 1024 / 4;

QMutex& ConverterLock()
{
    static QMutex lock;
    return lock;
}

MetafileConverter& Converter()
{
    // An empty program means the default one in the application's directory, filled in by
    // CurrentMetafileConverter. The time limit starts at 5 seconds.
    static MetafileConverter converter{QString(), kDefaultTimeLimit};
    return converter;
}

std::chrono::milliseconds& DrawTimeLimit()
{
    static std::chrono::milliseconds limit = MetafileDrawTimeLimit;
    return limit;
}

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

[[noreturn]] void Damaged(const QString& fileName, const QString& why)
{
    throw EInOutError(QStringLiteral("Impossibile leggere il file immagine: %1 (%2)").arg(Shown(fileName), why));
}

[[noreturn]] void TooLarge(const QString& fileName, QSize size)
{
    // An invalid size, as when the header alone is found too large, gives the message without
    // dimensions.
    if (size.isValid())
        throw EInOutError(QStringLiteral("Immagine troppo grande per essere mostrata (%1 x %2 pixel): %3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(Shown(fileName)));
    throw EInOutError(QStringLiteral("Immagine troppo grande per essere mostrata: %1").arg(Shown(fileName)));
}

QString DamagedPicture()
{
    return QStringLiteral("immagine danneggiata o non valida");
}
QString TooComplex()
{
    return QStringLiteral("immagine troppo complessa per essere disegnata");
}

// One converter converts at a time, so that the memory limit each converter
// sets itself holds for all of them together.
QMutex& ConversionLock()
{
    static QMutex lock;
    return lock;
}

MetafileHeader ReadHeader(const QString& fileName, MetafileKind kind)
{
    QFile file(fileName);
    // errno is cleared so that the cause reported comes from this open and not from an earlier
    // call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Impossibile aprire il file immagine: %1 (%2)")
                              .arg(Shown(fileName), FileErrorCause(fileName, errno, TFileUse::Read)));
    const QByteArray bytes = file.read(qint64(MetafileHeaderBytes));
    return ReadMetafileHeader(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()),
                              kind);
}

// A serving converter ends when its input ends: told so, and stopped if it does not.
class ConverterProcess : public QProcess {
public:
    using QProcess::QProcess;
    ~ConverterProcess() override
    {
        if (state() == QProcess::NotRunning)
            return;
        // Closing its input asks the serving converter to end; it gets one second before it is
        // killed.
        closeWriteChannel();
        if (!waitForFinished(1000)) {
            kill();
            waitForFinished();
        }
    }
};

// The converter that serves this thread: started at the thread's first
// metafile, kept running for the next ones (starting it costs more than
// converting a typical file), and ended with the thread. It alone owns its
// process, which lives and ends on this thread.
class ServingConverter {
public:
    // Sends the request and gives the SVG of the answer; throws EInOutError.
    QByteArray Convert(const QString& fileName, MetafileKind kind, const std::function<bool()>& stopped)
    {
        const MetafileConverter converter = CurrentMetafileConverter();
        // The time limit counts from the request: waiting for another conversion included.
        const QDeadlineTimer deadline(converter.timeLimit);
        stopped_ = stopped;
        // Waiting for the lock in 50 ms steps lets a stop request or the expired deadline end the
        // wait while another thread converts.
        while (!ConversionLock().tryLock(kStopCheck)) {
            StopIfAsked();
            if (deadline.hasExpired())
                Damaged(fileName, TimedOut(converter));
        }
        // The lock is already held from tryLock; the locker only takes it over, so it is released
        // on return and on every throw.
        std::unique_lock<QMutex> locker(ConversionLock(), std::adopt_lock);
        try {
            return Request(converter, fileName, kind, deadline);
        } catch (...) {
            // A converter that failed once may be in any state: the next file gets a new one.
            Stop();
            throw;
        }
    }

private:
    QByteArray Request(const MetafileConverter& converter, const QString& fileName, MetafileKind kind,
                       const QDeadlineTimer& deadline)
    {
        Start(converter, fileName, deadline);
        const QByteArray name = QFile::encodeName(fileName);
        // The request is the kind, the byte length of the encoded name, a newline, and the name
        // itself with no terminator after it.
        process_->write((kind == MetafileKind::Wmf ? "wmf " : "emf ") + QByteArray::number(name.size()) + '\n' + name);
        QByteArray header;
        while (!process_->canReadLine()) {
            // The answer's first line is short, so more than 64 bytes without a newline is treated
            // as a damaged answer rather than waited on.
            if (process_->bytesAvailable() > 64)
                Damaged(fileName, DamagedPicture());
            Wait(fileName, converter, deadline);
        }
        header = process_->readLine().trimmed();
        const QList<QByteArray> parts = header.split(' ');
        bool statusOk = false, lengthOk = false;
        const int status = parts.value(0).toInt(&statusOk);
        const qint64 length = parts.value(1).toLongLong(&lengthOk);
        // The line must be exactly a status and a length, with the length from 0 to
        // MetafileMaxSvgBytes, before any SVG bytes are read.
        if (parts.size() != 2 || !statusOk || !lengthOk || length < 0 || length > MetafileMaxSvgBytes)
            Damaged(fileName, DamagedPicture());
        if (status == int(MetafileConversion::TooComplex))
            Damaged(fileName, TooComplex());
        if (status != int(MetafileConversion::Converted))
            Damaged(fileName, DamagedPicture());
        // The SVG follows the line. The loop waits until all of its announced bytes have arrived,
        // and each wait is bounded by the deadline.
        while (process_->bytesAvailable() < length)
            Wait(fileName, converter, deadline);
        return process_->read(length);
    }

    void Start(const MetafileConverter& converter, const QString& fileName, const QDeadlineTimer& deadline)
    {
        // A converter that has exited is replaced, and so is one started from another program
        // after UseMetafileConverter changed it.
        if (process_ && (process_->state() != QProcess::Running || program_ != converter.program))
            Stop();
        if (process_)
            return;
        process_ = std::make_unique<ConverterProcess>();
        program_ = converter.program;
        process_->setStandardErrorFile(QProcess::nullDevice());
        // The converter ends with the program, however the program ends.
        const pid_t program = getpid();
        process_->setChildProcessModifier([program] {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the program died before prctl ran, the child already has another parent and the
            // death signal would never come, so it exits at once.
            if (getppid() != program)
                _exit(127);
        });
        process_->start(converter.program, {QStringLiteral("--serve")});
        // The start waits for what is left of the deadline, but at least 1 ms.
        if (!process_->waitForStarted(int(qMax<qint64>(1, deadline.remainingTime()))))
            Damaged(fileName, QStringLiteral("convertitore dei metafile non disponibile: %1").arg(converter.program));
    }

    // Waits for more of the answer, within the time limit.
    void Wait(const QString& fileName, const MetafileConverter& converter, const QDeadlineTimer& deadline)
    {
        StopIfAsked();
        if (process_->state() != QProcess::Running)
            Damaged(fileName, DamagedPicture());
        if (deadline.hasExpired())
            Damaged(fileName, TimedOut(converter));
        // Each wait lasts 1 to 50 ms, so the stop request and the deadline are looked at again at
        // least every 50 ms.
        process_->waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), qint64(kStopCheck))));
    }

    void StopIfAsked() const
    {
        if (stopped_ && stopped_())
            throw EInOutError(QStringLiteral("Lettura dell'immagine interrotta"));
    }

    void Stop()
    {
        if (!process_)
            return;
        // Unlike the destructor of ConverterProcess, this kills at once, with no grace period for
        // the process to end on its own.
        process_->kill();
        process_->waitForFinished();
        process_.reset();
    }

    static QString TimedOut(const MetafileConverter& converter)
    {
        return QStringLiteral("conversione interrotta dopo %1 secondi")
            .arg(double(converter.timeLimit.count()) / 1000.0);
    }

    std::unique_ptr<ConverterProcess> process_;
    QString program_;
    std::function<bool()> stopped_;
};

QByteArray Convert(const QString& fileName, MetafileKind kind, const std::function<bool()>& stopped)
{
    // thread_local gives each thread its own ServingConverter, so its process is started, used and
    // ended on that thread alone.
    thread_local ServingConverter converter;
    return converter.Convert(fileName, kind, stopped);
}

bool TooLargeToDraw(QSize size)
{
    // The multiply is done in 64 bits, so 50000 x 50000 is compared correctly instead of
    // overflowing int.
    return qint64(size.width()) * size.height() > kMaxDrawnPixels;
}

}   // namespace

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

std::chrono::milliseconds CurrentMetafileDrawTimeLimit()
{
    QMutexLocker locker(&ConverterLock());
    return DrawTimeLimit();
}

std::chrono::milliseconds UseMetafileDrawTimeLimit(std::chrono::milliseconds limit)
{
    QMutexLocker locker(&ConverterLock());
    const std::chrono::milliseconds before = DrawTimeLimit();
    DrawTimeLimit() = limit;
    return before;
}

QImage DrawMetafile(const QByteArray& svg, QSize size, const std::function<bool()>& stopped)
{
    // An empty or oversized target returns a null image before the SVG is parsed.
    if (size.isEmpty() || TooLargeToDraw(size))
        return QImage();
    const QDeadlineTimer deadline(CurrentMetafileDrawTimeLimit());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    // Filling with transparent keeps every area the SVG does not paint transparent.
    image.fill(Qt::transparent);
    BoundedPainting device(image, deadline, stopped);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    // The painter ends before Stopped is read, so a drawing stopped midway yields a null image and
    // not a partial one.
    painter.end();
    return device.Stopped() ? QImage() : image;
}

MetafilePicture ReadMetafile(const QString& fileName, MetafileKind kind, const std::function<QSize(QSize)>& shownSize,
                             bool draw, const std::function<bool()>& stopped)
{
    const MetafileHeader header = ReadHeader(fileName, kind);
    if (header.status == MetafileHeaderStatus::TooLarge)
        TooLarge(fileName, QSize());
    if (header.status != MetafileHeaderStatus::Ok)
        Damaged(fileName, DamagedPicture());

    MetafilePicture picture;
    // The converter checked what it sends; a converter that a file took over
    // would not have, so the program checks it again.
    const MetafileSvg checked = CheckMetafileSvg(Convert(fileName, kind, stopped));
    if (checked.status == MetafileSvgStatus::TooComplex)
        Damaged(fileName, TooComplex());
    if (checked.status != MetafileSvgStatus::Ok)
        Damaged(fileName, DamagedPicture());
    picture.svg = checked.svg;
    QSize natural(header.width, header.height);
    if (natural.isEmpty()) {
        // A plain WMF: the converter's canvas is the drawing's own extent.
        natural = checked.size;
        if (natural.isEmpty())
            Damaged(fileName, DamagedPicture());
        if (natural.width() > MetafileMaxSide || natural.height() > MetafileMaxSide)
            TooLarge(fileName, natural);
    }
    picture.size = natural;
    // shownSize maps the natural size to the size the caller will show. A missing callback or an
    // empty answer keeps the natural size.
    QSize target = shownSize ? shownSize(natural) : natural;
    if (target.isEmpty())
        target = natural;
    // The size to draw is checked even when no drawing is asked for, so the caller learns early
    // that the picture cannot be shown.
    if (TooLargeToDraw(target))
        TooLarge(fileName, target);
    // Without draw, the picture carries only its SVG and natural size, with its image left null
    // for a later DrawMetafile such as MetafileDrawer's.
    if (!draw)
        return picture;
    picture.image = DrawMetafile(picture.svg, target, stopped);
    // A null image here comes from the deadline, a stop request, an invalid renderer or a failed
    // allocation, and each is reported with the too-complex cause.
    if (picture.image.isNull())
        Damaged(fileName, TooComplex());
    return picture;
}
