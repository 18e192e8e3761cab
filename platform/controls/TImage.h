#pragma once
// Shows a picture within its area by the display rule of Center, Proportional
// and Stretch (DisplayRect). A picture loaded from a file is decoded at the size
// the rule shows it at, and again when the area or the rule shows it larger.

#include "TControl.h"
#include "TPicture.h"

#include <QRect>
#include <QWidget>
#include <functional>

class TImage : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture* Picture() const { return picture_; }

    void SetCenter(bool on) { center_ = on; update(); }
    bool Center() const { return center_; }
    void SetProportional(bool on) { proportional_ = on; Redisplay(); }
    bool Proportional() const { return proportional_; }
    void SetStretch(bool on) { stretch_ = on; Redisplay(); }
    bool Stretch() const { return stretch_; }

    // Where a picture of w x h pixels is drawn in an area of cw x ch pixels.
    // Resized when stretch is on, or proportional is on and the picture is
    // wider or taller than the area; proportional keeps the ratio r = w / h
    // (w > h: width cw, height trunc(cw / r), limited to ch by width trunc(ch * r);
    // otherwise height ch, width trunc(ch * r), limited to cw by height trunc(cw / r));
    // without proportional a resized picture takes cw x ch. Centred at
    // ((cw - width) / 2, (ch - height) / 2) truncated, else at the top left.
    static QRect DisplayRect(int cw, int ch, int w, int h, bool center, bool proportional, bool stretch);

    // Where the current picture is drawn now.
    QRect PictureRect() const;

    std::function<void(QObject* sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Redisplay();   // decodes the picture again if it is now shown larger, and repaints

    TPicture* picture_;
    bool center_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
};
