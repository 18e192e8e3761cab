#pragma once
// Links a dataset to data-aware controls. Events flow one way:
// dataset -> its data sources -> their links.

#include "TDataSet.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class TDataLink;

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }
    bool AutoEdit = true;   // typing into a control starts editing
    TDataSetState State() const;

    // Starts editing the current row if auto-edit allows and the dataset is browsing.
    void Edit();

    void AttachLink(TDataLink* link);
    void DetachLink(TDataLink* link);
    void NotifyLinks(TDataEvent event, TField* field);   // called by the dataset

private:
    friend class TDataSet;
    void DataSetGone(TDataSet* dataSet);   // the dataset is being destroyed
    void StateMayHaveChanged();

    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
    TDataSetState lastState_ = TDataSetState::dsInactive;
};

// A control's side of the link: override the hooks.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }
    TDataSet* DataSet() const;
    bool Active() const;    // the dataset is open
    bool Editing() const;   // the dataset is in edit or insert state
    bool Edit();            // start editing if auto-edit allows; true when editing afterwards

    virtual void DataEvent(TDataEvent event, TField* field);

protected:
    virtual void ActiveChanged() {}
    virtual void RecordChanged(TField* /*field*/) {}   // field == nullptr: whole record
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { RecordChanged(nullptr); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void UpdateData() {}
    virtual void EditingChanged() {}
    virtual void CheckBrowseMode() {}

private:
    friend class TDataSource;
    void UpdateState();   // calls ActiveChanged / EditingChanged when they changed

    TDataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
};

// A link to one field by name; used by single-field controls.
class TFieldDataLink : public TDataLink {
public:
    void SetFieldName(const QString& name);
    const QString& FieldName() const { return fieldName_; }
    TField* Field() const;   // nullptr while closed or without such field (name case-insensitive)

    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    void Reset();          // shows the field again, clears Modified
    void UpdateRecord();   // writes the control's text into the field if modified

    std::function<void()> OnDataChange;   // show the field's value
    std::function<void()> OnUpdateData;   // write the control's value into Field()
    std::function<void()> OnEditingChange;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void LayoutChanged() override;
    void UpdateData() override;
    void EditingChanged() override;

private:
    QString fieldName_;
    bool modified_ = false;
    bool writing_ = false;   // our own write must not echo back into the control
};
