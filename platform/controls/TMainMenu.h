#pragma once
// The main menu of a window: its top items open the menus of the menu bar.
// Build the items, then give the window its bar: form->SetMenuBar(menu->MenuBar()).

#include <QObject>
#include <QPointer>
#include <vector>

class QMenuBar;
class TMenuItem;

class TMainMenu : public QObject {
    Q_OBJECT
public:
    explicit TMainMenu(QObject* owner = nullptr);
    ~TMainMenu() override;

    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;   // raises EListError
    QMenuBar* MenuBar();

private:
    QPointer<QMenuBar> bar_;
    std::vector<TMenuItem*> items_;
};
