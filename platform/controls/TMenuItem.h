#pragma once
// A menu item: caption with "&" accelerator ("-" makes a separator), picture,
// enabled, visible, OnClick; items added to it form its submenu.

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

class TMenuItem : public QObject {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* owner = nullptr);
    ~TMenuItem() override;

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetBitmap(const QPixmap& picture);
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetVisible(bool visible);
    bool Visible() const;

    // Adds a subitem; an item with subitems opens a submenu. Add the subitems of
    // an item before adding the item itself to a popup or another item.
    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;   // raises EListError

    void Click();   // runs OnClick, as choosing the item does

    QAction* Action();   // the item's action in a menu
    QMenu* SubMenu();    // the submenu (created on first use)

    std::function<void(QObject* sender)> OnClick;

private:
    QString caption_;
    QAction* action_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    std::vector<TMenuItem*> items_;
};
