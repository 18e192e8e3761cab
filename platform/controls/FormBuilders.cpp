/*
 * Builds the controls that the layout tables describe, one control per row. Each builder creates
 * the control on its parent and names it from the row's Latin-1 name. It then applies only the
 * optional fields that the row sets, leaving the control's own settings for the rest. The table
 * builders walk their rows in order and write each new control back through the row's reference,
 * so the form's members are filled as the table is read. Data-aware controls get their data
 * sources through BindComponent, by the source's name rather than by a pointer.
 */
#include "FormBuilders.h"

#include "TBitBtn.h"
#include "TDBGrid.h"
#include "TDBLookupComboBox.h"
#include "TDBNavigator.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TMenuItem.h"

#include <QRect>
#include <QTextDocument>

QFont WindowFont()
{
    // Going through MakeFont means the family's substitutes are installed before the first window
    // font is made.
    return MakeFont(QStringLiteral("MS Sans Serif"), 11);
}

TLabel* NewLabel(QWidget* parent, const LabelRow& row)
{
    auto* label = new TLabel(parent);
    label->SetName(QString::fromLatin1(row.name));
    if (row.font)
        label->SetFont(*row.font);
    label->SetCaption(row.caption);
    label->SetPos(row.bounds.left, row.bounds.top);
    // Autosize goes off before SetBounds, so the width and height given stand as they are. With a
    // width of 0, the label keeps the size its caption gives it at (left, top).
    if (row.bounds.width > 0) {
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        label->SetBounds(row.bounds);
    }
    return label;
}

void CreateLabelsBefore(std::initializer_list<LabelBeforeRow> rows)
{
    for (const LabelBeforeRow& row : rows) {
        const QRect editor = row.editor->geometry();
        // The label is made at left 0 first, so that its width fitting the caption is known. Its
        // right edge is then set 4 pixels before the editor: an editor at left 120 with a label 45
        // wide puts the label at 71. Its top is 4 below the editor's.
        const int top = editor.top() + 4;
        TLabel* label = NewLabel(row.editor->parentWidget(),
                                 {.name = row.name, .caption = QString::fromUtf8(row.caption), .bounds = {0, top}});
        label->SetPos(editor.left() - 4 - label->Width(), top);
        // The row holds a reference to the form's member, so the new label is stored there.
        row.label = label;
    }
}

TSpeedButton* NewButton(QWidget* parent, const ButtonRow& row)
{
    auto* button = new TSpeedButton(parent);
    button->SetName(QString::fromLatin1(row.name));
    button->SetBounds(row.bounds);
    button->SetFlat(row.flat);
    button->SetGlyph(row.glyph, row.glyphImages);
    button->SetHint(row.hint);
    button->SetCursor(Qt::PointingHandCursor);
    return button;
}

TToolBar* NewToolBar(QWidget* parent, const ToolBarRow& row)
{
    auto* bar = new TToolBar(parent);
    bar->SetName(QString::fromLatin1(row.name));
    bar->SetBounds(row.bounds);
    bar->SetEdgeBorders(ebLeft | ebRight);
    bar->SetIndent(2);
    bar->SetButtonHeight(row.buttonHeight);
    if (row.tabOrder)
        bar->SetTabOrder(*row.tabOrder);
    return bar;
}

TGroupBox* NewGroup(QWidget* parent, const GroupRow& row)
{
    auto* group = new TGroupBox(parent);
    group->SetName(QString::fromLatin1(row.name));
    group->SetBounds(row.bounds);
    if (!row.caption.isEmpty())
        group->SetCaption(row.caption);
    if (row.font)
        group->SetFont(*row.font);
    if (row.fontColor)
        group->SetFontColor(*row.fontColor);
    if (row.tabOrder)
        group->SetTabOrder(*row.tabOrder);
    return group;
}

TDBGrid* NewGrid(QWidget* parent, const GridRow& row)
{
    auto* grid = new TDBGrid(parent);
    grid->SetName(QString::fromLatin1(row.name));
    grid->SetBounds(row.bounds);
    if (row.font)
        grid->SetFont(*row.font);
    // A row without options passes 0, not the grid's own default.
    grid->SetOptions(row.options);
    if (row.tabOrder)
        grid->SetTabOrder(*row.tabOrder);
    // Without a source name the grid is left unbound.
    if (row.source)
        BindComponent<TDataSource>(grid, QString::fromLatin1(row.source), &TDBGrid::SetDataSource);
    return grid;
}

TDBNavigator* NewNavigator(QWidget* parent, const NavigatorRow& row)
{
    auto* navigator = new TDBNavigator(parent);
    navigator->SetName(QString::fromLatin1(row.name));
    navigator->SetBounds(row.bounds);
    navigator->SetVisibleButtons(nbsFirst | nbsPrior | nbsNext | nbsLast);
    navigator->SetFlat(true);
    navigator->SetCursor(Qt::PointingHandCursor);
    BindComponent<TDataSource>(navigator, QString::fromLatin1(row.source), &TDBNavigator::SetDataSource);
    return navigator;
}

TMenuItem* NewMenuItem(QObject* owner, const MenuItemRow& row)
{
    auto* item = new TMenuItem(owner);
    item->setObjectName(QString::fromLatin1(row.name));
    item->SetCaption(row.caption);
    // A null picture leaves the item's bitmap untouched.
    if (!row.picture.isNull())
        item->SetBitmap(row.picture);
    return item;
}

TBitBtn* NewBitBtn(QWidget* parent, const BitBtnRow& row)
{
    auto* button = new TBitBtn(parent);
    button->SetName(QString::fromLatin1(row.name));
    button->SetCaption(row.caption);
    button->SetBounds(row.bounds);
    button->SetGlyph(row.glyph);
    button->SetHint(row.hint);
    button->SetCursor(Qt::PointingHandCursor);
    button->SetDefault(row.isDefault);
    return button;
}

TMemo* NewReadOnlyMemo(QWidget* parent, const MemoRow& row)
{
    auto* memo = new TMemo(parent);
    memo->SetName(QString::fromLatin1(row.name));
    memo->SetBounds(row.bounds);
    memo->SetText(row.text);
    memo->SetReadOnly(true);
    // The colour is read from the palette when the memo is built, so it follows the palette set
    // before the window is built.
    memo->SetColor(clBtnFace());
    memo->SetTabOrder(row.tabOrder);
    // The address fits its one line, the terms their nine.
    memo->document()->setDocumentMargin(1);
    return memo;
}

void CreateLookups(QWidget* parent, const EditorLook& look, const char* source, std::initializer_list<LookupRow> rows)
{
    for (const LookupRow& row : rows) {
        auto* combo = new TDBLookupComboBox(parent);
        PlaceControl(combo, look, row.name, row.bounds, row.tabOrder);
        combo->SetDataField(QString::fromLatin1(row.field));
        combo->SetKeyField(QString::fromLatin1(row.keyField));
        combo->SetListField(QString::fromLatin1(row.listField));
        if (row.dropDownRows)
            combo->SetDropDownRows(*row.dropDownRows);
        // There are two bindings: source is the dataset whose field stores the chosen key, and
        // listSource is the one the choices are read from.
        BindComponent<TDataSource>(combo, QString::fromLatin1(source), &TDBLookupComboBox::SetDataSource);
        BindComponent<TDataSource>(combo, QString::fromLatin1(row.listSource), &TDBLookupComboBox::SetListSource);
        row.control = combo;
    }
}
