/*
 * A data link binds the list to a field. A data change selects the item matching the field, an
 * update writes the chosen text back, and a user's choice goes through SelectItem, which starts
 * editing before it stores anything.
 */
#include "TDBComboBox.h"

#include "platform/app/Events.h"
#include "platform/db/TField.h"

TDBComboBox::TDBComboBox(QWidget* parent) : TCustomComboBox(parent)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = link_.Field())
            field->SetAsString(currentIndex() >= 0 ? currentText() : QString());
    };
    connect(this, &QComboBox::activated, this, [this](int index) { SelectItem(index); });
}

TDBComboBox::~TDBComboBox()
{
    // The handlers are cleared before detaching, so detaching cannot call back into this control
    // while it is being destroyed.
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    ShowField();
}

QStringList TDBComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TDBComboBox::ShowField()
{
    TField* field = link_.Field();
    // MatchFixedString compares without case, so a field holding "rossi" selects the item "Rossi".
    // When no item matches, the index is -1.
    const int index = field ? findText(field->AsString(), Qt::MatchFixedString) : -1;
    const bool changed = index != currentIndex();
    setCurrentIndex(index);
    if (changed && OnChange)
        InvokeHandler([this] { OnChange(this); });
}

void TDBComboBox::SelectItem(int index)
{
    InvokeHandler([&] {
        TField* field = link_.Field();
        // Any refusal (read-only, no field, an index out of range, or Edit failing) puts the shown
        // item back to the field's value.
        if (readOnly_ || !field || index < 0 || index >= count() || !link_.Edit()) {
            ShowField();
            return;
        }
        setCurrentIndex(index);
        // The link is marked modified, then UpdateRecord writes the text through OnUpdateData.
        link_.SetModified();
        link_.UpdateRecord();
        // OnChange runs inside the same InvokeHandler, only after the record was updated.
        if (OnChange)
            OnChange(this);
    });
}
