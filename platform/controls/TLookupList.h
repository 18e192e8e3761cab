#pragma once
// The list side that the lookup controls share, as a base of each: the list dataset
// (ListSource), the field that gives each list row its key (KeyField) and the one shown
// (ListField), and the rows read from them. The rows are read again whenever one of the
// three is set and whenever the list dataset's rows may have changed (opened, closed, rows
// changed; not when it merely scrolls); then the control is told, to show them.

#include "DBControls.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TLookupList {
public:
    TLookupList(const TLookupList&) = delete;
    TLookupList& operator=(const TLookupList&) = delete;

    void SetListSource(TDataSource* source);
    TDataSource* ListSource() const { return listLink_.DataSource(); }
    void SetKeyField(const QString& name);
    const QString& KeyField() const { return keyField_; }
    void SetListField(const QString& name);
    const QString& ListField() const { return listField_; }

protected:
    // onListRead runs after every reading of the rows.
    explicit TLookupList(std::function<void()> onListRead);
    ~TLookupList();

    const std::vector<TLookupItem>& ListItems() const { return items_; }
    int ListCount() const { return static_cast<int>(items_.size()); }
    // The index of the first row whose key is key (SameKey); -1 when none.
    int ListIndexOf(const QVariant& key) const;

private:
    void ReadList();

    TListLink listLink_;
    QString keyField_;
    QString listField_;
    std::vector<TLookupItem> items_;
    std::function<void()> onListRead_;
};
