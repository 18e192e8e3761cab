/*
 * Maps window settings onto a top-level QWidget. Border style and icons become window flags.
 * Client sizes become whole-window sizes by adding the menu bar height, which is kept in the
 * "clientTop" property. Modal showing sets modal_ around DialogService().ShowModal, while
 * SetModalResult and closeEvent keep modalResult_ and the "modalResult" property in step. Closing
 * asks OnCloseQuery and then OnClose, and the action they choose decides whether the window hides,
 * stays, minimizes or is deleted.
 */
#include "TForm.h"

#include "Dialogs.h"
#include "Events.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    ApplyWindowFlags();
}

TForm::~TForm()
{
    DestroyComponents(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    // Read before the flags change, so the client area keeps its height under the new frame.
    const int clientHeight = ClientHeight();
    borderStyle_ = style;
    ApplyWindowFlags();
    ApplySize(width(), clientHeight);
}

void TForm::SetBorderIcons(int icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == TFormBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog border never gets minimize or maximize buttons: icons 7 with bsDialog gives
        // only the system menu and close button.
        if (borderStyle_ != TFormBorderStyle::bsDialog) {
            if (borderIcons_ & biMinimize)
                flags |= Qt::WindowMinimizeButtonHint;
            if (borderIcons_ & biMaximize)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // setWindowFlags hides a visible widget, so it is shown again if it was on screen.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

int TForm::ClientTop() const
{
    return property("clientTop").toInt();
}

void TForm::SetClientSize(int width, int height)
{
    ApplySize(width, height);
}

void TForm::ApplySize(int clientWidth, int clientHeight)
{
    // For example, a 400×300 client area under a 22-pixel menu bar gives a 400×322 window.
    const QSize total(clientWidth, clientHeight + ClientTop());
    if (borderStyle_ == TFormBorderStyle::bsSizeable) {
        // Lifts any fixed size left by a previous fixed border, which would otherwise block
        // resizing.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(total);
    } else {
        setFixedSize(total);
    }
}

void TForm::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
    color_ = color;
}

QColor TForm::Color() const
{
    return color_.isValid() ? color_ : palette().color(QPalette::Window);
}

void TForm::SetAlphaBlend(bool on)
{
    alphaBlend_ = on;
    // A value of 128 gives an opacity of about 0.5. Turning blending off restores full opacity but
    // keeps the value for the next time it is switched on.
    setWindowOpacity(on ? alphaBlendValue_ / 255.0 : 1.0);
}

void TForm::SetAlphaBlendValue(int value)
{
    alphaBlendValue_ = std::clamp(value, 0, 255);
    if (alphaBlend_)
        setWindowOpacity(alphaBlendValue_ / 255.0);
}

void TForm::SetMenuBar(QMenuBar* bar)
{
    const int clientHeight = ClientHeight();
    const int oldTop = ClientTop();
    if (menuBar_ && menuBar_ != bar)
        menuBar_->setParent(nullptr);
    menuBar_ = bar;
    int newTop = 0;
    if (bar) {
        bar->setParent(this);
        newTop = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), newTop);
        bar->show();
    }
    // Children move by the change in bar height: adding a 22-pixel bar moves each child down 22,
    // and removing it moves them back up. Separate windows are left in place.
    const int delta = newTop - oldTop;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != bar && !widget->isWindow())
            widget->move(widget->x(), widget->y() + delta);
    }
    setProperty("clientTop", newTop);
    ApplySize(width(), clientHeight);
}

void TForm::Show()
{
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    // Cleared first so a result left from an earlier showing cannot end this one.
    modalResult_ = mrNone;
    setProperty("modalResult", mrNone);
    modal_ = true;
    int result = mrNone;
    try {
        result = DialogService().ShowModal(this);
    } catch (...) {
        modal_ = false;
        throw;
    }
    modal_ = false;
    return result;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    setProperty("modalResult", result);
    if (modal_ && result != mrNone && isVisible())
        close();
}

QObject* TForm::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return findChild<QObject*>(name, Qt::FindChildrenRecursively);
}

void TForm::DoCreate()
{
    if (OnCreate)
        InvokeHandler([this] { OnCreate(this); });
}

void TForm::CenterOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm::setVisible(bool visible)
{
    // Centres only before the first showing; after that, placed_ leaves the window where it was
    // hidden.
    if (visible && !placed_ && !isVisible()) {
        CenterOnScreen();
        placed_ = true;
    }
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on minimizing, and fire no
    // handler.
    if (!event->spontaneous() && OnShow)
        InvokeHandler([this] { OnShow(this); });
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && OnHide)
        InvokeHandler([this] { OnHide(this); });
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (OnCloseQuery)
        InvokeHandler([&] { OnCloseQuery(this, canClose); });
    TCloseAction action = TCloseAction::caHide;
    if (canClose && OnClose)
        InvokeHandler([&] { OnClose(this, action); });
    // A refused close also clears any modal result, so the window stays open with no result.
    if (!canClose || action == TCloseAction::caNone) {
        if (modal_) {
            modalResult_ = mrNone;
            setProperty("modalResult", mrNone);
        }
        event->ignore();
        return;
    }
    // Closing with the close box, with no result set, ends a modal showing as mrCancel.
    if (modal_ && modalResult_ == mrNone) {
        modalResult_ = mrCancel;
        setProperty("modalResult", mrCancel);
    }
    if (action == TCloseAction::caMinimize) {
        event->ignore();
        showMinimized();
        return;
    }
    event->accept();
    // Deletion is deferred because the widget is still inside its own event handler.
    if (action == TCloseAction::caFree)
        deleteLater();
}

// Enter that no control of the window took: the focused push button, else the
// first enabled default button of the window, in creation order, is clicked. A
// memo keeps Enter for itself, read-only or not.
void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Drops the keypad flag so keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && !qobject_cast<QPlainTextEdit*>(focusWidget())) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focused && focused->isEnabled() && focused->isVisible() ? focused : nullptr;
        if (!target) {
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (button->isDefault() && button->window() == this && button->isEnabled()
                    && button->isVisibleTo(this)) {
                    target = button;
                    break;
                }
            }
        }
        if (target) {
            target->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuBar_->height());
}
