#pragma once
// A push button with a caption. A non-zero ModalResult becomes the window's
// modal result when the button is clicked (and so ends ShowModal); the default
// button answers Enter anywhere in its window.

#include "TControl.h"

#include <QPushButton>
#include <functional>

class TButton : public TControl<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }
    void SetDefault(bool on) { setDefault(on); }
    bool Default() const { return isDefault(); }

    void Click();   // as a click by the user

    std::function<void(QObject* sender)> OnClick;

private:
    int modalResult_ = 0;
};
