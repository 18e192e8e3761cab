#pragma once
// A push button with a caption beside a glyph. A non-zero ModalResult becomes
// the window's modal result when the button is clicked (and so ends ShowModal).

#include "TControl.h"

#include <QPixmap>
#include <QPushButton>
#include <functional>

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkClose };

class TBitBtn : public TControl<QPushButton> {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    void SetGlyph(const QPixmap& glyph, int numGlyphs = 0);
    // A kind other than bkCustom sets the caption and the modal result of its kind.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return kind_; }
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }
    void SetDefault(bool on) { setDefault(on); }

    void Click();   // as a click by the user

    std::function<void(QObject* sender)> OnClick;

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    int modalResult_ = 0;
};
