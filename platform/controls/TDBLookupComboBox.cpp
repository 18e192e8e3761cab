#include "TDBLookupComboBox.h"

#include "platform/app/Events.h"
#include "platform/db/TField.h"

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TCustomComboBox(parent)
{
    setMaxVisibleItems(7);
    link_.OnDataChange = [this] { ShowKey(); };
    listLink_.OnListChange = [this] { RebuildItems(); };
    connect(this, &QComboBox::activated, this, [this](int index) { SelectItem(index); });
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    link_.OnDataChange = nullptr;
    listLink_.OnListChange = nullptr;
    link_.SetDataSource(nullptr);
    listLink_.SetDataSource(nullptr);
}

void TDBLookupComboBox::SetListSource(TDataSource* source)
{
    listLink_.SetDataSource(source);
    RebuildItems();
}

void TDBLookupComboBox::SetKeyField(const QString& name)
{
    keyField_ = name;
    RebuildItems();
}

void TDBLookupComboBox::SetListField(const QString& name)
{
    listField_ = name;
    RebuildItems();
}

void TDBLookupComboBox::RebuildItems()
{
    items_ = ReadLookupItems(listLink_.DataSet(), keyField_, listField_);
    clear();
    for (const TLookupItem& item : items_)
        addItem(item.text);
    ShowKey();
}

QVariant TDBLookupComboBox::KeyValue() const
{
    if (link_.DataSource() && !link_.FieldName().isEmpty()) {
        TField* field = link_.Field();
        return field ? field->Value() : QVariant();
    }
    return keyValue_;
}

void TDBLookupComboBox::SetKeyValue(const QVariant& key)
{
    keyValue_ = key;
    ShowKey();
}

void TDBLookupComboBox::ShowKey()
{
    const QVariant key = KeyValue();
    int index = -1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (SameKey(items_[i].key, key)) {
            index = i;
            break;
        }
    }
    setCurrentIndex(index);
}

void TDBLookupComboBox::SelectItem(int index)
{
    InvokeHandler([&] {
        if (index < 0 || index >= static_cast<int>(items_.size()) || readOnly_) {
            ShowKey();
            return;
        }
        const QVariant key = items_[index].key;
        if (link_.DataSource() && !link_.FieldName().isEmpty()) {
            TField* field = link_.Field();
            if (!field || field->ReadOnly || !link_.Edit()) {
                ShowKey();
                return;
            }
            field->SetValue(key);
        } else {
            keyValue_ = key;
        }
        ShowKey();
        if (OnClick)
            OnClick(this);
    });
}

void TDBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // After the choice, if any, has been stored (Qt reports it after closing the list).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnCloseUp)
                InvokeHandler([this] { OnCloseUp(this); });
        },
        Qt::QueuedConnection);
}
