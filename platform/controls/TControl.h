#pragma once
// What every visual control offers, whatever Qt widget it is built on:
// pixel bounds within its parent, visibility, enabling, colour, font, hint,
// tab order and cursor. Each control class derives from TControl<QtWidget>.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QVariant>
#include <QWidget>

// The top of the client area inside a parent widget: a window with a menu bar
// keeps its client area below the bar (property "clientTop").
inline int ClientTop(const QWidget* parent)
{
    return parent ? parent->property("clientTop").toInt() : 0;
}

// Where a control stands in its parent's client area, in pixels.
struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
};

// Recomputes the Tab chain among the siblings of a control from their "tabOrder".
void ApplyTabOrder(QWidget* parent);

template <class Base>
class TControl : public Base {
public:
    using Base::Base;

    // Position and size in pixels within the parent's client area.
    void SetBounds(int left, int top, int width, int height)
    {
        Base::setGeometry(left, top + ClientTop(Base::parentWidget()), width, height);
    }
    void SetBounds(const Bounds& bounds) { SetBounds(bounds.left, bounds.top, bounds.width, bounds.height); }
    void SetPos(int left, int top) { Base::move(left, top + ClientTop(Base::parentWidget())); }
    void SetSize(int width, int height) { Base::resize(width, height); }
    int Left() const { return Base::x(); }
    int Top() const { return Base::y() - ClientTop(Base::parentWidget()); }
    int Width() const { return Base::width(); }
    int Height() const { return Base::height(); }
    void SetWidth(int width) { Base::resize(width, Base::height()); }
    void SetHeight(int height) { Base::resize(Base::width(), height); }

    // The control's own flags (not those of its parents).
    void SetVisible(bool visible) { Base::setVisible(visible); }
    bool Visible() const { return !Base::isHidden(); }
    void SetEnabled(bool enabled) { Base::setEnabled(enabled); }
    bool Enabled() const { return Base::parentWidget() ? Base::isEnabledTo(Base::parentWidget()) : Base::isEnabled(); }

    // Background colour.
    void SetColor(const QColor& color)
    {
        QPalette palette = Base::palette();
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Button, color);
        Base::setPalette(palette);
        Base::setAutoFillBackground(true);
        color_ = color;
    }
    QColor Color() const { return color_.isValid() ? color_ : Base::palette().color(QPalette::Window); }

    void SetFont(const QFont& font) { Base::setFont(font); }
    QFont Font() const { return Base::font(); }
    void SetFontColor(const QColor& color)
    {
        QPalette palette = Base::palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        Base::setPalette(palette);
    }
    QColor FontColor() const { return Base::palette().color(QPalette::WindowText); }

    // The hint shows as a tooltip while ShowHint is on (on by default).
    void SetHint(const QString& hint)
    {
        hint_ = hint;
        ApplyHint();
    }
    const QString& Hint() const { return hint_; }
    void SetShowHint(bool show)
    {
        showHint_ = show;
        ApplyHint();
    }
    bool ShowHint() const { return showHint_; }

    void SetTabOrder(int order)
    {
        Base::setProperty("tabOrder", order);
        ApplyTabOrder(Base::parentWidget());
    }
    int TabOrder() const { return Base::property("tabOrder").isValid() ? Base::property("tabOrder").toInt() : -1; }
    void SetTabStop(bool stop) { Base::setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus); }
    bool TabStop() const { return Base::focusPolicy() & Qt::TabFocus; }

    void SetCursor(Qt::CursorShape shape) { Base::setCursor(shape); }

    void SetName(const QString& name) { Base::setObjectName(name); }
    QString Name() const { return Base::objectName(); }

private:
    void ApplyHint() { Base::setToolTip(showHint_ ? hint_ : QString()); }

    QString hint_;
    bool showHint_ = true;
    QColor color_;
};
