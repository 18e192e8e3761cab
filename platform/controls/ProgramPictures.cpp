#include "ProgramPictures.h"

#include <QIconEngine>
#include <QPainter>

#include <vector>

namespace {

// A picture file of the icon and the size it is drawn at (width and height in pixels).
struct TIconFile {
    QString path;
    int size;
};

// An icon of one picture file per size, read only when the icon is first drawn:
// every window carries its icon from its creation, but most of them are never
// shown, and the offscreen platform never asks a window for it.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::vector<TIconFile> files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return files_.empty(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (icon_.isNull()) {
            for (const TIconFile& file : files_)
                icon_.addFile(file.path, QSize(file.size, file.size));
        }
        return icon_;
    }
    std::vector<TIconFile> files_;
    QIcon icon_;
};

}   // namespace

QPixmap ProgramPicture(const QString& name)
{
    return QPixmap(QStringLiteral(":/pictures/") + name);
}

QPixmap ProgramGlyph(const char* name)
{
    return ProgramPicture(QStringLiteral("glyph_%1.png").arg(QLatin1String(name)));
}

QIcon ProgramIcon()
{
    std::vector<TIconFile> files;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        files.push_back({QStringLiteral(":/pictures/vorlenta-%1.png").arg(size), size});
    return QIcon(new DeferredIconEngine(std::move(files)));
}
