#pragma once
// A list of the rows of a list dataset (ListSource), showing ListField. Its
// KeyValue is the KeyField of the row the user last selected (left click or
// keyboard), Null until then; it is kept when the list is reread, and the row
// with that key, if any, is highlighted. A right click selects nothing and
// opens the pop-up menu.

#include "TControl.h"
#include "TLookupList.h"

#include "TPopupMenu.h"

#include <QListWidget>
#include <QPointer>
#include <QVariant>
#include <functional>

class TDBLookupListBox : public TControl<QListWidget>, public TLookupList {
    Q_OBJECT
public:
    explicit TDBLookupListBox(QWidget* parent = nullptr);
    ~TDBLookupListBox() override;

    QVariant KeyValue() const { return keyValue_; }
    void SetKeyValue(const QVariant& key);   // Null selects nothing
    QString SelectedItem() const;            // text of the highlighted row, empty when none

    void SetPopupMenu(TPopupMenu* menu) { popup_ = menu; }
    TPopupMenu* PopupMenu() const { return popup_; }

    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(QObject* sender)> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void TakeKeyOfRow(int row);
    void RebuildItems();
    void ShowKey();

    QVariant keyValue_;
    QPointer<TPopupMenu> popup_;
};
