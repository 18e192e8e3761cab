#pragma once
// The pieces that the windows' layout functions build again and again: a label,
// a speed button with one of the program's glyphs, a tool bar, and the flat
// buttons of a tool bar with their click handlers, so that a layout function
// reads as its layout table: a row of the table, a line of code.

#include "TSpeedButton.h"
#include "platform/app/Events.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <initializer_list>
#include <optional>

class QWidget;
class TLabel;
class TToolBar;

// A label with its top left corner at (left, top), fitting its caption; in font
// when one is given, else in its parent's.
TLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 const std::optional<QFont>& font = std::nullopt);

// Where NewButton finds a glyph by its name: the program names its own pictures
// before it lays out a window with glyph buttons. Without a source a button has no glyph.
using TGlyphSource = QPixmap (*)(const char* name);
void SetGlyphSource(TGlyphSource source);

// A speed button with the two-image glyph of that name, a hint and the hand cursor.
TSpeedButton* NewButton(QWidget* parent, const char* name, int left, int top, int width, int height, bool flat,
                        const char* glyph, const QString& hint = QString());

// A tool bar with edge lines left and right and an indent of 2; tabOrder when given.
TToolBar* NewToolBar(QWidget* parent, const char* name, int left, int top, int width, int height, int buttonHeight,
                     std::optional<int> tabOrder = std::nullopt);

// A flat button of a tool bar: the form's member it is kept in, its name, left
// edge and width, glyph, hint, and the form's handler of its click.
template <class Form>
struct ToolButtonRow {
    TSpeedButton*& button;
    const char* name;
    int left, width;
    const char* glyph;
    const char* hint;
    void (Form::*click)(QObject* sender);
};

// The buttons of rows on bar, each height high at the top of the bar.
template <class Form>
void CreateToolButtons(Form* form, QWidget* bar, int height, std::initializer_list<ToolButtonRow<Form>> rows)
{
    for (const ToolButtonRow<Form>& row : rows) {
        row.button = NewButton(bar, row.name, row.left, 2, row.width, height, true, row.glyph, QString::fromUtf8(row.hint));
        row.button->OnClick = Handler([form, click = row.click](QObject* sender) { (form->*click)(sender); });
    }
}
