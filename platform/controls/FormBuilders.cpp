#include "FormBuilders.h"

#include "Graphics.h"
#include "TLabel.h"
#include "TToolBar.h"

namespace {
TGlyphSource glyphSource = nullptr;
}  // namespace

void SetGlyphSource(TGlyphSource source) { glyphSource = source; }

TLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 const std::optional<QFont>& font)
{
    auto* label = new TLabel(parent);
    label->SetName(QString::fromLatin1(name));
    if (font)
        label->SetFont(*font);
    label->SetCaption(caption);
    label->SetPos(left, top);
    return label;
}

TSpeedButton* NewButton(QWidget* parent, const char* name, int left, int top, int width, int height, bool flat,
                        const char* glyph, const QString& hint)
{
    auto* button = new TSpeedButton(parent);
    button->SetName(QString::fromLatin1(name));
    button->SetBounds(left, top, width, height);
    button->SetFlat(flat);
    button->SetGlyph(glyphSource ? glyphSource(glyph) : QPixmap(), 2);
    button->SetHint(hint);
    button->SetCursor(Qt::PointingHandCursor);
    return button;
}

TToolBar* NewToolBar(QWidget* parent, const char* name, int left, int top, int width, int height, int buttonHeight,
                     std::optional<int> tabOrder)
{
    auto* bar = new TToolBar(parent);
    bar->SetName(QString::fromLatin1(name));
    bar->SetBounds(left, top, width, height);
    bar->SetEdgeBorders(ebLeft | ebRight);
    bar->SetIndent(2);
    bar->SetButtonHeight(buttonHeight);
    if (tabOrder)
        bar->SetTabOrder(*tabOrder);
    return bar;
}
