#pragma once
// A drop-down list of fixed items bound to a text field: shows the item whose
// text equals the field (none when no item does), stores the chosen item's text.

#include "TCustomComboBox.h"
#include "platform/db/TDataSource.h"

#include <QComboBox>
#include <QStringList>
#include <functional>

class TDBComboBox : public TCustomComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    ~TDBComboBox() override;

    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    QString DataField() const { return link_.FieldName(); }
    TField* Field() const { return link_.Field(); }

    void SetItems(const QStringList& items);
    QStringList Items() const;
    void SetDropDownCount(int rows) { setMaxVisibleItems(rows); }
    int ItemIndex() const { return currentIndex(); }
    QString Text() const { return currentText(); }
    void SetReadOnly(bool on) { readOnly_ = on; }

    // Chooses an item as the user does: starts editing and stores its text.
    void SelectItem(int index);

    std::function<void(QObject* sender)> OnChange;

private:
    void ShowField();
    TFieldDataLink link_;
    bool readOnly_ = false;
};
