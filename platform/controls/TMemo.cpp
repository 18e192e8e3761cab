/*
 * A plain-text memo whose text changes reach OnChange through InvokeHandler, together with the
 * scroll-bar helper that the memo controls share.
 */
#include "TMemo.h"

#include "platform/app/Events.h"

void ApplyScrollBars(QAbstractScrollArea* area, TScrollStyle style)
{
    const bool h = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    const bool v = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    // Scroll bars are either always shown or always hidden, never shown only as needed: ssNone
    // keeps both hidden even when the text overflows.
    area->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

TMemo::TMemo(QWidget* parent) : TControl<QPlainTextEdit>(parent)
{
    ApplyScrollBars(this, TScrollStyle::ssNone);
    setTabChangesFocus(true);   // Tab leaves the memo; it types no tab character
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
}

void TMemo::SetReadOnly(bool on)
{
    setReadOnly(on);
    // Keeps mouse and keyboard selection so that read-only text can still be copied.
    if (on)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMemo::SetScrollBars(TScrollStyle style)
{
    ApplyScrollBars(this, style);
}
