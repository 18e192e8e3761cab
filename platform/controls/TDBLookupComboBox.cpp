/*
 * Fills a combo box from the lookup list and keeps its current item on the item whose key matches
 * the key value: the field's value when a data source and field name are both set, otherwise
 * keyValue_. The lookup list calls RebuildItems whenever it is reread, a data change of the link
 * shows the key again, and a user's choice reaches SelectItem, which stores the key.
 */
#include "TDBLookupComboBox.h"

#include "platform/app/Events.h"
#include "platform/db/TField.h"

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TCustomComboBox(parent), TLookupList([this] { RebuildItems(); })
{
    setMaxVisibleItems(7);
    link_.OnDataChange = [this] { ShowKey(); };
    // activated is emitted for the user's choices only, so setting the current index in ShowKey
    // never stores a key.
    connect(this, &QComboBox::activated, this, [this](int index) { SelectItem(index); });
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    link_.OnDataChange = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBLookupComboBox::RebuildItems()
{
    clear();
    for (const TLookupItem& item : ListItems())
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
    setCurrentIndex(ListIndexOf(KeyValue()));
}

void TDBLookupComboBox::SelectItem(int index)
{
    InvokeHandler([&] {
        // An out-of-range index or a read-only box shows the stored key again instead of the
        // choice.
        if (index < 0 || index >= ListCount() || readOnly_) {
            ShowKey();
            return;
        }
        const QVariant key = ListItems()[index].key;
        if (link_.DataSource() && !link_.FieldName().isEmpty()) {
            TField* field = link_.Field();
            // A read-only field or a failed Edit stores nothing, and the box goes back to the
            // field's value.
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
