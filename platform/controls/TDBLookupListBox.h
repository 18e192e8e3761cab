#pragma once
// A list of the rows of a list dataset (ListSource), showing ListField. Its
// KeyValue is the KeyField of the row the user last selected (left click or
// keyboard), Null until then; it is kept when the list is reread, and the row
// with that key, if any, is highlighted. A right click selects nothing and
// opens the pop-up menu.

#include "DBControls.h"
#include "TControl.h"

#include "TPopupMenu.h"

#include <QListWidget>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <vector>

class TDBLookupListBox : public TControl<QListWidget> {
    Q_OBJECT
public:
    explicit TDBLookupListBox(QWidget* parent = nullptr);
    ~TDBLookupListBox() override;

    void SetListSource(TDataSource* source);
    TDataSource* ListSource() const { return listLink_.DataSource(); }
    void SetKeyField(const QString& name);
    const QString& KeyField() const { return keyField_; }
    void SetListField(const QString& name);
    const QString& ListField() const { return listField_; }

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

    TListLink listLink_;
    QString keyField_;
    QString listField_;
    std::vector<TLookupItem> items_;
    QVariant keyValue_;
    QPointer<TPopupMenu> popup_;
};
