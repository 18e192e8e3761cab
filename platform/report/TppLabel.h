#pragma once
// A one-line text of a report band, left-aligned at the top of its box, in a
// font given in points and a colour; transparent, or on its own background.
// The text is not cut at the box: the box is the text's own extent.

#include "TppComponent.h"

#include <QColor>
#include <QFont>
#include <QString>

class TppLabel : public TppComponent {
    Q_OBJECT
public:
    explicit TppLabel(QObject* band);

    void SetCaption(const QString& caption) { caption_ = caption; }
    const QString& Caption() const { return caption_; }
    // Family, size in points and bold; the families of the layouts are mapped to
    // installed ones with the same metrics.
    void SetFont(const QString& family, double points, bool bold);
    const QFont& Font() const { return font_; }
    void SetFontColor(const QColor& color) { fontColor_ = color; }
    const QColor& FontColor() const { return fontColor_; }
    void SetTransparent(bool on) { transparent_ = on; }
    bool Transparent() const { return transparent_; }
    void SetColor(const QColor& color) { color_ = color; }

    void Draw(QPainter& painter, QPointF origin, double dotsPerMm) const override;

private:
    QString caption_;
    QFont font_;
    QColor fontColor_{0, 0, 0};
    bool transparent_ = false;
    QColor color_{255, 255, 255};
};
