#pragma once
// Draws a metafile's SVG for one TImage on a worker thread, so that the window's
// thread never waits for a drawing: drawing a complex picture at a large size
// takes seconds. Only the drawing asked for last is reported; one asked for
// again or cancelled is stopped at its next shape (BoundedPainting). A drawing
// that does not end within MetafileDrawTimeLimit is reported as failed.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

class MetafileDrawer : public QObject {
    Q_OBJECT
public:
    explicit MetafileDrawer(QObject* owner);
    // Stops the drawing that runs and waits for it to stop.
    ~MetafileDrawer() override;

    // Draws `svg` at `size`; OnDrawn runs on this thread when it is done, unless
    // Draw or Cancel came first.
    void Draw(const QByteArray& svg, QSize size);
    void Cancel();
    // Whether a drawing asked for has not been reported yet, and at which size.
    bool Drawing() const { return drawing_; }
    QSize DrawingSize() const { return size_; }

    // The drawing; a null image when the picture could not be drawn in time.
    std::function<void(const QImage& image)> OnDrawn;

private:
    void Finished(quint64 request, const QImage& image);

    QThreadPool pool_;
    quint64 request_ = 0;
    std::shared_ptr<std::atomic<bool>> stop_;
    bool drawing_ = false;
    QSize size_;
};
