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
    Qt::Alignment h = Qt::AlignLeft;
    if (alignment == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    else if (alignment == TAlignment::taCenter)
        h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignTop);
}
