/*
 * Turns the panel's outer bevel and border into QFrame's own frame style and line width, then
 * paints the inner bevel and the caption over the frame on each repaint. The header's setters call
 * ApplyFrame for frame settings and only update() for paint-only ones.
 */
#include "TPanel.h"

#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent) : TControl<QFrame>(parent)
{
    ApplyFrame();
}

void TPanel::ApplyFrame()
{
    // With neither an outer bevel nor a border there is no frame at all, and the bevel width has
    // no effect.
    if (bevelOuter_ == TBevelCut::bvNone && borderStyle_ == TBorderStyle::bsNone) {
        setFrameStyle(QFrame::NoFrame);
        return;
    }
    // An outer bevel of bvNone with a single border still gives a flat one-line panel.
    QFrame::Shadow shadow = QFrame::Plain;
    if (bevelOuter_ == TBevelCut::bvRaised)
        shadow = QFrame::Raised;
    else if (bevelOuter_ == TBevelCut::bvLowered)
        shadow = QFrame::Sunken;
    setFrameStyle(QFrame::Panel | shadow);
    // The border adds one pixel to the bevel: width 2 with bsSingle gives a line width of 3.
    setLineWidth(bevelWidth_ + (borderStyle_ == TBorderStyle::bsSingle ? 1 : 0));
}

void TPanel::paintEvent(QPaintEvent* event)
{
    // The base class paints the frame first, so the inner bevel and caption land inside it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (bevelInner_ != TBevelCut::bvNone)
        qDrawShadePanel(&painter, contentsRect(), palette(), bevelInner_ == TBevelCut::bvLowered, bevelWidth_);
    if (caption_.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}
