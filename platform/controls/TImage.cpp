#include "TImage.h"

#include "platform/app/Events.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : TControl<QWidget>(parent), picture_(new TPicture(this))
{
    picture_->OnChange = [this] { update(); };
    picture_->DecodeSize = [this](QSize full) {
        return DisplayRect(width(), height(), full.width(), full.height(), center_, proportional_, stretch_).size();
    };
}

void TImage::Redisplay()
{
    picture_->EnsureDecoded(PictureRect().size());
    update();
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picture_->EnsureDecoded(PictureRect().size());
}

QRect TImage::DisplayRect(int cw, int ch, int w, int h, bool center, bool proportional, bool stretch)
{
    if (stretch || (proportional && (w > cw || h > ch))) {
        if (proportional && w > 0 && h > 0) {
            const double r = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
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
    if (picture_->Empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), picture_->Image());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && OnClick)
        InvokeHandler([this] { OnClick(this); });
}
