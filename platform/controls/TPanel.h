/*
 * Each setter stores its value and then either rebuilds the QFrame frame through ApplyFrame or
 * only schedules a repaint. By default the panel has a raised one-pixel outer bevel, no inner
 * bevel and no border.
 */
#pragma once
// A panel: a bevelled frame that holds other controls, with an optional caption.

#include "TControl.h"

#include <QFrame>

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TBorderStyle { bsNone, bsSingle };

class TPanel : public TControl<QFrame> {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption)
    {
        caption_ = caption;
        update();
    }
    const QString& Caption() const { return caption_; }
    // The outer bevel and the border become the QFrame's frame, so they also shrink the contents
    // rect the inner bevel and caption are drawn in.
    void SetBevelOuter(TBevelCut cut)
    {
        bevelOuter_ = cut;
        ApplyFrame();
    }
    // A second bevel inside the outer one (none by default).
    void SetBevelInner(TBevelCut cut)
    {
        bevelInner_ = cut;
        update();
    }
    // One width serves both bevels: the frame's line width and the inner bevel's shading.
    void SetBevelWidth(int width)
    {
        bevelWidth_ = width;
        ApplyFrame();
    }
    int BevelWidth() const { return bevelWidth_; }
    // bsSingle widens the outer frame by one pixel; bsNone together with an outer bvNone removes
    // the frame.
    void SetBorderStyle(TBorderStyle style)
    {
        borderStyle_ = style;
        ApplyFrame();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyFrame();
    QString caption_;
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
};
