#pragma once
// Shows a picture within its area by the display rule of Center, Proportional
// and Stretch (DisplayRect). A picture loaded from a file is decoded at the size
// the rule shows it at, and again when the area or the rule shows it larger.
// A metafile is drawn at the size shown off the window's thread (NewestRequest)
// whenever that size changes while the image is visible; what was shown before
// stays (scaled to the new place when it is the same picture) until the drawing
// is complete. A drawing is dropped when the image is hidden, and asked for
// again when it is shown. A metafile that cannot be drawn in time raises the
// picture loading's error through the application's error handler, once for
// each picture.

#include "TControl.h"
#include "TPicture.h"

#include <QImage>

#include <QRect>
#include <QWidget>
#include <functional>

class TImage : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture* Picture() const { return picture_; }

    void SetCenter(bool on)
    {
        center_ = on;
        update();
    }
    bool Center() const { return center_; }
    void SetProportional(bool on)
    {
        proportional_ = on;
        Redisplay();
    }
    bool Proportional() const { return proportional_; }
    void SetStretch(bool on)
    {
        stretch_ = on;
        Redisplay();
    }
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
    // Whether a metafile is being drawn for the size it is now shown at.
    bool Drawing() const;

    std::function<void(QObject* sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Redisplay();   // decodes or draws the picture again if it is now shown otherwise, and repaints
    void PictureChanged();
    void DrawMetafile();   // asks for the metafile's drawing at the size shown, unless it has it
    void MetafileDrawn(const QImage& image);

    TPicture* picture_;
    class NewestRequest* drawer_;
    QSize drawingSize_;    // the size of the drawing asked for
    QImage shown_;         // what is on screen: the picture, or the one before while it is drawn
    QSize shownOwnSize_;   // the own size of the picture that shown_ shows
    bool drawingFailed_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
};
