#pragma once
// A pop-up menu shown by a control on a right click.

#include <QObject>
#include <QPoint>
#include <memory>
#include <vector>

class QMenu;
class TMenuItem;

class TPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TPopupMenu(QObject* owner = nullptr);
    ~TPopupMenu() override;

    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;     // raises EListError
    void Popup(const QPoint& globalPos);   // shows the menu; does not wait
    QMenu* Menu() const { return menu_.get(); }

private:
    std::unique_ptr<QMenu> menu_;
    std::vector<TMenuItem*> items_;
};
