/*
 * Shows captions as plain text, never as rich text, aligned top-left, and resizes itself to fit
 * each new caption while auto-size is on.
 */
#include "TStaticText.h"

TStaticText::TStaticText(QWidget* parent) : TControl<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TStaticText::SetCaption(const QString& caption)
{
    setText(caption);
    if (autoSize_)
        adjustSize();
}

void TStaticText::SetAlignment(TAlignment alignment)
{
    setAlignment(TextAlignment(alignment));
}
