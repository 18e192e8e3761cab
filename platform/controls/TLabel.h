#pragma once
// A text label: caption, auto-size, transparent or coloured background, font,
// alignment, word wrap, cursor; click, mouse-move and mouse-leave events.

#include "TControl.h"

#include <QLabel>
#include <functional>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The Qt alignment of a text with that horizontal alignment, at the top.
Qt::Alignment TextAlignment(TAlignment alignment);

class TLabel : public TControl<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetAutoSize(bool on);   // on by default: the label fits its caption
    bool AutoSize() const { return autoSize_; }
    void SetTransparent(bool on);   // off draws the label's Color
    bool Transparent() const { return !autoFillBackground(); }
    void SetAlignment(TAlignment alignment);
    void SetWordWrap(bool on);

    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender, int x, int y)> OnMouseMove;
    std::function<void(QObject* sender)> OnMouseLeave;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fit();
    bool autoSize_ = true;
};
