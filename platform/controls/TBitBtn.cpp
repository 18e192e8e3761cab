/*
 * Qt's clicked signal leads to Click, which first sets the window's modal result, then closes the
 * window for the close kind, then runs OnClick. SetKind fills in the caption and the result from a
 * kind, and SetGlyph makes the icon the size of one glyph of the strip.
 */
#include "TBitBtn.h"

#include "Graphics.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/app/TForm.h"

TBitBtn::TBitBtn(QWidget* parent) : TControl<QPushButton>(parent)
{
    // Without auto-default, giving this button the focus does not make it the button that Enter
    // presses.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TBitBtn::SetGlyph(const QPixmap& glyph, int numGlyphs)
{
    setIcon(MakeGlyphIcon(glyph, numGlyphs));
    if (!glyph.isNull()) {
        const int count = numGlyphs > 0 ? numGlyphs : GlyphCount(glyph);
        // One glyph wide: a 32×16 strip of 2 glyphs gives a 16×16 icon. With numGlyphs 0, the
        // count comes from GlyphCount.
        setIconSize(QSize(glyph.width() / count, glyph.height()));
    }
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    kind_ = kind;
    switch (kind) {
    case TBitBtnKind::bkOK:
        setText(QStringLiteral("OK"));
        modalResult_ = mrOk;
        break;
    case TBitBtnKind::bkCancel:
        setText(QStringLiteral("Annulla"));
        modalResult_ = mrCancel;
        break;
    case TBitBtnKind::bkYes:
        setText(QStringLiteral("&Sì"));
        modalResult_ = mrYes;
        break;
    case TBitBtnKind::bkNo:
        setText(QStringLiteral("&No"));
        modalResult_ = mrNo;
        break;
    case TBitBtnKind::bkClose:
        setText(QStringLiteral("&Chiudi"));
        // The close kind ends the window through Close in Click, not through a modal result.
        modalResult_ = mrNone;
        break;
    case TBitBtnKind::bkCustom: break;
    }
}

void TBitBtn::Click()
{
    // The result is set before OnClick runs, so the handler sees it. The form is found through
    // window(), so a button outside a TForm sets nothing.
    if (modalResult_ != mrNone)
        if (auto* form = qobject_cast<TForm*>(window()))
            form->SetModalResult(modalResult_);
    if (kind_ == TBitBtnKind::bkClose)
        if (auto* form = qobject_cast<TForm*>(window()))
            form->Close();
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}
