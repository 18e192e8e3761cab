/*
 * Keeps the added items in the order they were added, next to one QMenu the popup owns; each Add
 * puts the item's action into that menu.
 */
#include "TPopupMenu.h"

#include "TMenuItem.h"
#include "platform/Exceptions.h"

#include <QMenu>

TPopupMenu::TPopupMenu(QObject* owner) : QObject(owner), menu_(std::make_unique<QMenu>()) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Add(TMenuItem* item)
{
    items_.push_back(item);
    menu_->addAction(item->Action());
}

TMenuItem* TPopupMenu::Items(int index) const
{
    // Any index outside 0 to Count() - 1 raises EListError.
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[index];
}

void TPopupMenu::Popup(const QPoint& globalPos)
{
    menu_->popup(globalPos);
}
