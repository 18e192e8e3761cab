/*
 * Holds the top-level menu items and builds the menu bar on the first MenuBar call, adding each
 * item's submenu; later Add calls append to the existing bar.
 */
#include "TMainMenu.h"

#include "TMenuItem.h"
#include "platform/Exceptions.h"

#include <QMenu>
#include <QMenuBar>

TMainMenu::TMainMenu(QObject* owner) : QObject(owner) {}

TMainMenu::~TMainMenu()
{
    // A bar never given to a window is ours to free.
    if (bar_ && !bar_->parent())
        delete bar_;
}

QMenuBar* TMainMenu::MenuBar()
{
    if (!bar_) {
        bar_ = new QMenuBar();
        // Keeps the bar inside the window instead of the platform's global menu bar.
        bar_->setNativeMenuBar(false);
        for (TMenuItem* item : items_)
            bar_->addMenu(item->SubMenu());
    }
    return bar_;
}

void TMainMenu::Add(TMenuItem* item)
{
    items_.push_back(item);
    if (bar_)
        bar_->addMenu(item->SubMenu());
}

TMenuItem* TMainMenu::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[index];
}
