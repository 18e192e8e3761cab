/*
 * OnChange runs when an item is activated and, in the drop-down style, on each edit the user makes
 * to the text.
 */
#include "TComboBox.h"

#include "platform/app/Events.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent) : TCustomComboBox(parent)
{
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    setEditable(style == TComboBoxStyle::csDropDown);
    // Only an editable box has a line edit, so the connection is made after setEditable.
    if (isEditable())
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (OnChange)
                InvokeHandler([this] { OnChange(this); });
        });
}

void TComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    // After new items are set, no item is chosen until one is picked or ItemIndex is set.
    setCurrentIndex(-1);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}
