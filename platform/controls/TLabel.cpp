/*
 * A plain-text label whose size follows its caption. Fit resizes the label to its size hint when
 * auto-size is on and word wrap is off, and it runs after caption, auto-size and font changes.
 * Click, mouse-move and leave events reach their handlers through InvokeHandler.
 */
#include "TLabel.h"

#include "platform/app/Events.h"

#include <QMouseEvent>

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tracking is needed so that mouseMoveEvent fires without a pressed button, for OnMouseMove.
    setMouseTracking(true);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    Fit();
}

void TLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    Fit();
}

void TLabel::Fit()
{
    if (autoSize_ && !wordWrap())
        resize(sizeHint());
}

void TLabel::SetTransparent(bool on)
{
    // Filling the background draws the palette's window colour; transparent turns that fill off.
    setAutoFillBackground(!on);
}

Qt::Alignment TextAlignment(TAlignment alignment)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (alignment == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    else if (alignment == TAlignment::taCenter)
        h = Qt::AlignHCenter;
    return h | Qt::AlignTop;
}

void TLabel::SetAlignment(TAlignment alignment)
{
    setAlignment(TextAlignment(alignment));
}

void TLabel::SetWordWrap(bool on)
{
    setWordWrap(on);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        InvokeHandler([this] { OnClick(this); });
}

void TLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        InvokeHandler([&] { OnMouseMove(this, at.x(), at.y()); });
}

void TLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        InvokeHandler([this] { OnMouseLeave(this); });
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Fit();
}
