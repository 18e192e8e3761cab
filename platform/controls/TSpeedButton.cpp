/*
 * A tool button that never takes focus, whose display style follows whether it has text and a
 * glyph, and whose clicks reach OnClick through InvokeHandler.
 */
#include "TSpeedButton.h"

#include "Graphics.h"
#include "platform/app/Events.h"

TSpeedButton::TSpeedButton(QWidget* parent) : TControl<QToolButton>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    ApplyStyle();
    // A mouse click and a direct Click() run the same path.
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

void TSpeedButton::SetCaption(const QString& caption)
{
    setText(caption);
    ApplyStyle();
}

void TSpeedButton::SetGlyph(const QPixmap& glyph, int numGlyphs)
{
    glyph_ = glyph;
    // A count of 0 or less is taken from the bitmap by GlyphCount.
    numGlyphs_ = numGlyphs > 0 ? numGlyphs : GlyphCount(glyph);
    setIcon(MakeGlyphIcon(glyph, numGlyphs_));
    // The icon is one glyph wide: a 64 x 16 bitmap holding 4 glyphs gives 16 x 16.
    if (!glyph.isNull())
        setIconSize(QSize(glyph.width() / numGlyphs_, glyph.height()));
    ApplyStyle();
}

void TSpeedButton::ApplyStyle()
{
    // Without text only the icon shows; text without a glyph shows text only.
    setToolButtonStyle(text().isEmpty()  ? Qt::ToolButtonIconOnly
                       : glyph_.isNull() ? Qt::ToolButtonTextOnly
                                         : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::Click()
{
    // Without a handler a click does nothing.
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}
