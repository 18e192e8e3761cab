#pragma once
// A drop-down choice from a list dataset (ListSource): each item shows the
// ListField of a list row and stands for its KeyField. Bound to a field
// (DataSource, DataField) it shows the row whose key equals the field value
// and stores the chosen key; unbound it keeps the chosen key in KeyValue.

#include "DBControls.h"
#include "TCustomComboBox.h"
#include "TLookupList.h"

#include <QComboBox>
#include <QVariant>
#include <functional>

class TDBLookupComboBox : public TCustomComboBox, public TLookupList {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    ~TDBLookupComboBox() override;

    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    QString DataField() const { return link_.FieldName(); }
    TField* Field() const { return link_.Field(); }

    void SetDropDownRows(int rows) { setMaxVisibleItems(rows); }
    int DropDownRows() const { return maxVisibleItems(); }
    void SetReadOnly(bool on) { readOnly_ = on; }

    // The key shown: the field's value when bound, else the one chosen or set.
    // Null when nothing is chosen.
    QVariant KeyValue() const;
    void SetKeyValue(const QVariant& key);
    // The shown text; empty when no list row has the key.
    QString Text() const { return currentIndex() >= 0 ? currentText() : QString(); }

    // Chooses a list row as the user does (index into the items).
    void SelectItem(int index);

    std::function<void(QObject* sender)> OnCloseUp;
    std::function<void(QObject* sender)> OnClick;

    void hidePopup() override;

private:
    void RebuildItems();
    void ShowKey();

    TFieldDataLink link_;
    QVariant keyValue_;
    bool readOnly_ = false;
};
