/*
 * Displays a TPicture in the widget's area by DisplayRect's rule. A bitmap change is shown
 * directly. A vector picture is drawn at the displayed size by DrawMetafile through drawer_, and
 * shown_ and shownOwnSize_ keep the previous image on screen until MetafileDrawn installs the new
 * drawing. drawingSize_ records the size that is pending, so repeated resizes to that size do not
 * ask again. drawingFailed_ stops further requests after a failed drawing until the picture
 * changes. Resizing, showing, and the Proportional or Stretch setters all ask again for decoding
 * or drawing at the new size.
 */
#include "TImage.h"

#include "MetafilePicture.h"
#include "platform/app/NewestRequest.h"
#include "platform/Exceptions.h"
#include "platform/app/Events.h"

#include <QDir>

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent)
    : TControl<QWidget>(parent), picture_(new TPicture(this)), drawer_(new NewestRequest(this))
{
    picture_->DrawsMetafiles = false;
    picture_->OnChange = [this] { PictureChanged(); };
    // DecodeSize lets the picture decode a file at the size DisplayRect gives it in the current
    // area and mode.
    picture_->DecodeSize = [this](QSize full) {
        return DisplayRect(width(), height(), full.width(), full.height(), center_, proportional_, stretch_).size();
    };
}

void TImage::Redisplay()
{
    picture_->EnsureDecoded(PictureRect().size());
    DrawMetafile();
    update();
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picture_->EnsureDecoded(PictureRect().size());
    DrawMetafile();
}

void TImage::PictureChanged()
{
    drawingFailed_ = false;
    if (picture_->Vector().isEmpty()) {
        drawer_->Cancel();
        drawingSize_ = QSize();
        shown_ = picture_->Image();
        // The picture's own size is kept apart from the image size, because paintEvent places
        // shown_ by the picture's own size.
        shownOwnSize_ = QSize(picture_->Width(), picture_->Height());
    } else if (!picture_->Image().isNull()) {
        // Drawn already, maybe for another size: shown at once, and drawn again if need be.
        shown_ = picture_->Image();
        shownOwnSize_ = QSize(picture_->Width(), picture_->Height());
    }
    DrawMetafile();
    update();
}

void TImage::DrawMetafile()
{
    if (picture_->Vector().isEmpty() || drawingFailed_ || !isVisible())
        return;
    const QSize size = PictureRect().size();
    // A second resize to the size already being drawn leaves that request running instead of
    // asking again.
    if (size.isEmpty() || (drawer_->Pending() && drawingSize_ == size))
        return;
    if (picture_->Image().size() == size) {
        drawer_->Cancel();   // a drawing for another size is no longer wanted
        return;
    }
    drawingSize_ = size;
    drawer_->Ask([this, svg = picture_->Vector(), size](const NewestRequest::Stopped& stopped) {
        const QImage image = ::DrawMetafile(svg, size, stopped);
        return [this, image] { MetafileDrawn(image); };
    });
}

bool TImage::Drawing() const
{
    return drawer_->Pending();
}

void TImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    DrawMetafile();
}

// What is no longer on screen is not drawn: a failure is never reported for it.
void TImage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    drawer_->Cancel();
}

void TImage::MetafileDrawn(const QImage& image)
{
    if (image.isNull()) {
        drawingFailed_ = true;
        // drawingFailed_ is set before throwing, so later resizes or shows make no new request and
        // the error is raised once per picture.
        throw EInOutError(
            QStringLiteral("Impossibile leggere il file immagine: %1 (immagine troppo complessa per essere disegnata)")
                .arg(QDir::toNativeSeparators(picture_->FileName())));
    }
    picture_->SetDrawing(image);
    shown_ = image;
    shownOwnSize_ = QSize(picture_->Width(), picture_->Height());
    update();
}

QRect TImage::DisplayRect(int cw, int ch, int w, int h, bool center, bool proportional, bool stretch)
{
    if (stretch || (proportional && (w > cw || h > ch))) {
        if (proportional && w > 0 && h > 0) {
            const double r = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                // Example: a 400 x 200 picture in a 100 x 100 area gives r 2, width 100 and height
                // 50, which fits.
                h = static_cast<int>(cw / r);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * r);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * r);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / r);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    if (center)
        return QRect((cw - w) / 2, (ch - h) / 2, w, h);
    return QRect(0, 0, w, h);
}

QRect TImage::PictureRect() const
{
    return DisplayRect(width(), height(), picture_->Width(), picture_->Height(), center_, proportional_, stretch_);
}

void TImage::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        DisplayRect(width(), height(), shownOwnSize_.width(), shownOwnSize_.height(), center_, proportional_, stretch_),
        shown_);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && OnClick)
        InvokeHandler([this] { OnClick(this); });
}
