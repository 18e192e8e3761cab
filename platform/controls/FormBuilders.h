#pragma once
// The pieces that the windows' layout functions build again and again: labels,
// buttons, tool bars, groups, grids, navigators, menu items, memos and the tables
// of data-aware editors. Each builder takes one row of a layout table whose
// fields are named where the row is written, so that a layout function reads as
// its layout table: a row of the table, a line of code (two for the widest rows),
// the place written as .bounds = {left, top, width, height}. The formatter would
// spread a row over a line per field, so the tables stand between
// "clang-format off" and "clang-format on", laid out by hand.

#include "Graphics.h"
#include "TControl.h"
#include "TSpeedButton.h"
#include "TToolBar.h"
#include "platform/app/ComponentBinding.h"
#include "platform/db/TDataSource.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <initializer_list>
#include <optional>
#include <type_traits>

class QObject;
class QWidget;
class TBitBtn;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBNavigator;
class TGroupBox;
class TLabel;
class TMemo;
class TMenuItem;

// The font of every window: "MS Sans Serif", 11 pixels high.
QFont WindowFont();

// A label with its top left corner at (left, top), fitting its caption; or, when
// its bounds give a width, of the size given, its caption wrapped. In font when
// one is given, else in its parent's.
struct LabelRow {
    const char* name;
    QString caption{};
    Bounds bounds{};
    std::optional<QFont> font{};
};
TLabel* NewLabel(QWidget* parent, const LabelRow& row);

// A label whose right edge stands a few pixels before its editor, level with
// the editor's text, in the editor's parent.
struct LabelBeforeRow {
    TLabel*& label;
    const char* name;
    const char* caption;
    const QWidget* editor;
};
void CreateLabelsBefore(std::initializer_list<LabelBeforeRow> rows);

// A speed button with a glyph of glyphImages images side by side, a hint and
// the hand cursor.
struct ButtonRow {
    const char* name;
    Bounds bounds{};
    bool flat = false;
    QPixmap glyph{};
    int glyphImages = 2;
    QString hint{};
};
TSpeedButton* NewButton(QWidget* parent, const ButtonRow& row);

// A tool bar with edge lines left and right and an indent of 2.
struct ToolBarRow {
    const char* name;
    Bounds bounds{};
    int buttonHeight = 0;
    std::optional<int> tabOrder{};
};
TToolBar* NewToolBar(QWidget* parent, const ToolBarRow& row);

// A flat button of a tool bar: the form's member it is kept in, its name, left
// edge and width, the program glyph, hint, and the form's handler of its click.
template <class Form>
struct ToolButtonRow {
    TSpeedButton*& button;
    const char* name;
    int left = 0, width = 0;
    QPixmap glyph;
    const char* hint;
    void (Form::*click)(QObject* sender);
};

// The buttons of rows on bar, as high as its buttons, at the top of the bar.
template <class Form>
void CreateToolButtons(Form* form, TToolBar* bar, std::initializer_list<ToolButtonRow<Form>> rows)
{
    for (const ToolButtonRow<Form>& row : rows) {
        row.button = NewButton(bar, {.name = row.name,
                                     .bounds = {row.left, 2, row.width, bar->ButtonHeight()},
                                     .flat = true,
                                     .glyph = row.glyph,
                                     .hint = QString::fromUtf8(row.hint)});
        row.button->OnClick = [form, click = row.click](QObject* sender) { (form->*click)(sender); };
    }
}

// A group frame with its caption (none when empty), in font and fontColor when given.
struct GroupRow {
    const char* name;
    QString caption{};
    Bounds bounds{};
    std::optional<QFont> font{};
    std::optional<QColor> fontColor{};
    std::optional<int> tabOrder{};
};
TGroupBox* NewGroup(QWidget* parent, const GroupRow& row);

// A data grid with its options (TDBGridOption values combined), showing the data
// source named source ("Module.Component") when one is given.
struct GridRow {
    const char* name;
    Bounds bounds{};
    int options = 0;
    std::optional<QFont> font{};
    std::optional<int> tabOrder{};
    const char* source = nullptr;
};
TDBGrid* NewGrid(QWidget* parent, const GridRow& row);

// A flat navigator with the buttons first, prior, next and last, and the hand
// cursor, moving the dataset of the data source named source ("Module.Component").
struct NavigatorRow {
    const char* name;
    Bounds bounds{};
    const char* source;
};
TDBNavigator* NewNavigator(QWidget* parent, const NavigatorRow& row);

// A menu item, with its picture when one is given.
struct MenuItemRow {
    const char* name;
    QString caption{};
    QPixmap picture{};
};
TMenuItem* NewMenuItem(QObject* owner, const MenuItemRow& row);

// A button with a caption, a glyph, a hint and the hand cursor.
struct BitBtnRow {
    const char* name;
    QString caption{};
    Bounds bounds{};
    QPixmap glyph{};
    QString hint{};
    bool isDefault = false;
};
TBitBtn* NewBitBtn(QWidget* parent, const BitBtnRow& row);

// A read-only memo on the button face, with the narrow inner margin of the
// layouts' memos: its text can be selected and copied.
struct MemoRow {
    const char* name;
    QString text{};
    Bounds bounds{};
    int tabOrder = 0;
};
TMemo* NewReadOnlyMemo(QWidget* parent, const MemoRow& row);

// The font and font colour that the controls of an editor table share, when not
// their parent's.
struct EditorLook {
    std::optional<QFont> font{};
    std::optional<QColor> fontColor{};
};

// A control alone: its name, place and tab order, in look.
struct ControlRow {
    const char* name;
    Bounds bounds{};
    std::optional<int> tabOrder{};
};

template <class Control>
void PlaceControl(Control* control, const EditorLook& look, const char* name, const Bounds& bounds,
                  std::optional<int> tabOrder)
{
    control->SetName(QString::fromLatin1(name));
    control->SetBounds(bounds);
    if (look.font)
        control->SetFont(*look.font);
    if (look.fontColor)
        control->SetFontColor(*look.fontColor);
    if (tabOrder)
        control->SetTabOrder(*tabOrder);
}

template <class Control>
Control* NewControl(QWidget* parent, const EditorLook& look, const ControlRow& row)
{
    auto* control = new Control(parent);
    PlaceControl(control, look, row.name, row.bounds, row.tabOrder);
    return control;
}

// A row of a table of data-aware editors: the control and its name, the field it
// edits, its place, its tab order and the most characters that can be typed
// (edits only).
template <class Control>
struct EditorRow {
    Control*& control;
    const char* name;
    const char* field = nullptr;
    Bounds bounds{};
    std::optional<int> tabOrder{};
    std::optional<int> maxLength{};
};

// The editors of rows, all showing the data source named source ("Module.Component"),
// each bound as soon as both exist.
template <class Control>
void CreateEditors(QWidget* parent, const EditorLook& look, const char* source,
                   std::initializer_list<EditorRow<Control>> rows)
{
    for (const EditorRow<Control>& row : rows) {
        auto* control = new Control(parent);
        PlaceControl(control, look, row.name, row.bounds, row.tabOrder);
        if (row.field)
            control->SetDataField(QString::fromLatin1(row.field));
        if constexpr (std::is_same_v<Control, TDBEdit>) {
            if (row.maxLength)
                control->SetMaxLength(*row.maxLength);
        }
        BindComponent<TDataSource>(control, QString::fromLatin1(source), &Control::SetDataSource);
        row.control = control;
    }
}

// A row of a table of lookup choices: the control and its name, the field that
// stores the chosen key, its place and its tab order; then its list: the key
// field, the field shown, the list's data source ("Module.Component") and the
// rows of the drop-down (the control's default when not given).
struct LookupRow {
    TDBLookupComboBox*& control;
    const char* name;
    const char* field;
    Bounds bounds{};
    std::optional<int> tabOrder{};
    const char* keyField;
    const char* listField;
    const char* listSource;
    std::optional<int> dropDownRows{};
};
// The lookups of rows, all editing the data source named source ("Module.Component").
void CreateLookups(QWidget* parent, const EditorLook& look, const char* source, std::initializer_list<LookupRow> rows);
