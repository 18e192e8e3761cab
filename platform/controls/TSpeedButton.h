#pragma once
// A tool button that never takes the focus: flat or raised, a glyph of one or
// two images side by side (normal, disabled), an optional caption, its hint as
// tooltip. OnClick runs on a click.

#include "TControl.h"

#include <QPixmap>
#include <QToolButton>
#include <functional>

class TSpeedButton : public TControl<QToolButton> {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    void SetFlat(bool flat) { setAutoRaise(flat); }
    bool Flat() const { return autoRaise(); }
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetGlyph(const QPixmap& glyph, int numGlyphs = 0);
    const QPixmap& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }

    void Click();   // runs OnClick, as a click by the user

    std::function<void(QObject* sender)> OnClick;

private:
    void ApplyStyle();
    QPixmap glyph_;
    int numGlyphs_ = 1;
};
