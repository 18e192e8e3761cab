/*
 * Keeps the list rows read from the list data source with the key and list fields. Every setter
 * and each list-change notification reads all the rows again and then calls onListRead_.
 */
#include "TLookupList.h"

TLookupList::TLookupList(std::function<void()> onListRead) : onListRead_(std::move(onListRead))
{
    listLink_.OnListChange = [this] { ReadList(); };
}

TLookupList::~TLookupList()
{
    listLink_.OnListChange = nullptr;
    listLink_.SetDataSource(nullptr);
}

void TLookupList::SetListSource(TDataSource* source)
{
    listLink_.SetDataSource(source);
    ReadList();
}

void TLookupList::SetKeyField(const QString& name)
{
    keyField_ = name;
    ReadList();
}

void TLookupList::SetListField(const QString& name)
{
    listField_ = name;
    ReadList();
}

int TLookupList::ListIndexOf(const QVariant& key) const
{
    for (int i = 0; i < ListCount(); ++i) {
        // The scan is linear, so when keys are duplicated the first matching row wins.
        if (SameKey(items_[i].key, key))
            return i;
    }
    return -1;
}

void TLookupList::ReadList()
{
    items_ = ReadLookupItems(listLink_.DataSet(), keyField_, listField_);
    if (onListRead_)
        onListRead_();
}
