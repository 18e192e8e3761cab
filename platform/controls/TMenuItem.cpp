/*
 * A menu entry backed by a QAction that the item owns. Once the entry has children, or is placed
 * in a bar, it also gets a QMenu, and caption, icon, enabled and visible settings are applied to
 * both. Action returns the plain action for a leaf and the submenu's action for a parent, so a
 * child shows in its parent as an entry or as a cascading menu. Triggering the action runs OnClick
 * through InvokeHandler.
 */
#include "TMenuItem.h"

#include "platform/Exceptions.h"
#include "platform/app/Events.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QObject* owner) : QObject(owner), action_(new QAction(this))
{
    connect(action_, &QAction::triggered, this, [this] { Click(); });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    action_->setText(caption);
    // A caption of a single dash turns the entry into a separator line.
    action_->setSeparator(caption == QLatin1String("-"));
    if (menu_)
        menu_->setTitle(caption);
}

void TMenuItem::SetBitmap(const QPixmap& picture)
{
    action_->setIcon(QIcon(picture));
    if (menu_)
        menu_->setIcon(QIcon(picture));
}

void TMenuItem::SetEnabled(bool enabled)
{
    action_->setEnabled(enabled);
    if (menu_)
        menu_->menuAction()->setEnabled(enabled);
}

bool TMenuItem::Enabled() const
{
    return action_->isEnabled();
}

void TMenuItem::SetVisible(bool visible)
{
    action_->setVisible(visible);
    if (menu_)
        menu_->menuAction()->setVisible(visible);
}

bool TMenuItem::Visible() const
{
    return action_->isVisible();
}

QMenu* TMenuItem::SubMenu()
{
    if (!menu_) {
        menu_ = std::make_unique<QMenu>(caption_);
        menu_->setIcon(action_->icon());
        menu_->menuAction()->setEnabled(action_->isEnabled());
        menu_->menuAction()->setVisible(action_->isVisible());
    }
    return menu_.get();
}

QAction* TMenuItem::Action()
{
    return items_.empty() ? action_ : SubMenu()->menuAction();
}

void TMenuItem::Add(TMenuItem* item)
{
    items_.push_back(item);
    SubMenu()->addAction(item->Action());
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[index];
}

void TMenuItem::Click()
{
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}
