/*
 * Connects one dataset to any number of data links. A TDataSource attaches itself to a dataset,
 * takes its events through NotifyLinks and forwards them to its links, and each link turns an
 * event into one of its hooks. State events are filtered twice: a source passes deUpdateState only
 * when the state it reports differs from the last one it told, and a link calls ActiveChanged or
 * EditingChanged only when its own flags change. TFieldDataLink binds a link to one field by name
 * and drives a control through callbacks. Its modified_ flag marks text not yet written, and
 * writing_ keeps the control from being reset by its own write-back.
 */
#include "TDataSource.h"

#include <algorithm>

// ---- TDataSource ----------------------------------------------------------------------

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    // Detaching stops the dataset from calling this source. The links are then cut loose and
    // updated, so they see themselves inactive.
    if (dataSet_)
        dataSet_->DetachDataSource(this);
    dataSet_ = nullptr;
    const std::vector<TDataLink*> links = links_;
    links_.clear();
    for (TDataLink* link : links) {
        link->source_ = nullptr;
        link->UpdateState();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->DetachDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AttachDataSource(this);
    // Links hear a state change only if the reported state differs; the layout event always
    // follows, so links rebuild for the new dataset.
    StateMayHaveChanged();
    NotifyLinks(TDataEvent::deLayoutChange, nullptr);
}

void TDataSource::DataSetGone(TDataSet* dataSet)
{
    if (dataSet != dataSet_)
        return;
    // The dataset calls this while being destroyed, after it has already emptied its source list,
    // so no detach is needed.
    dataSet_ = nullptr;
    StateMayHaveChanged();
}

TDataSetState TDataSource::State() const
{
    return dataSet_ ? dataSet_->State() : TDataSetState::dsInactive;
}

void TDataSource::Edit()
{
    // Only a browsing dataset starts an edit; a closed one, or one already editing, is left alone.
    if (AutoEdit && dataSet_ && dataSet_->State() == TDataSetState::dsBrowse)
        dataSet_->Edit();
}

void TDataSource::AttachLink(TDataLink* link)
{
    if (!link)
        return;
    // A link moving from another source is detached there first, so a link belongs to one source
    // at a time.
    if (link->source_ && link->source_ != this)
        link->source_->DetachLink(link);
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
    link->source_ = this;
    link->UpdateState();
}

void TDataSource::DetachLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link && link->source_ == this) {
        link->source_ = nullptr;
        link->UpdateState();
    }
}

void TDataSource::StateMayHaveChanged()
{
    // For example, changing to another dataset that is also closed tells the links nothing.
    if (State() == lastState_)
        return;
    lastState_ = State();
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links) {
        // Each link is checked as still attached, because an earlier link's handler may detach
        // others.
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->DataEvent(TDataEvent::deUpdateState, nullptr);
    }
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field)
{
    if (event == TDataEvent::deUpdateState) {
        // A state change that changed nothing for this source is dropped.
        StateMayHaveChanged();
        return;
    }
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links) {
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->DataEvent(event, field);
    }
}

// ---- TDataLink ------------------------------------------------------------------------

TDataLink::~TDataLink()
{
    if (TDataSource* source = source_) {
        source_ = nullptr;   // no hooks of a half-destroyed link
        source->DetachLink(this);
    }
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source == source_)
        return;
    if (source_)
        source_->DetachLink(this);
    if (source)
        source->AttachLink(this);
}

TDataSet* TDataLink::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    const TDataSet* dataSet = DataSet();
    return dataSet && dataSet->Active();
}

bool TDataLink::Editing() const
{
    const TDataSet* dataSet = DataSet();
    return dataSet && dataSet->Editing();
}

bool TDataLink::Edit()
{
    if (source_ && !Editing())
        source_->Edit();
    // The result is whether editing is under way after the try; it is false with AutoEdit off or
    // with no dataset.
    return Editing();
}

void TDataLink::UpdateState()
{
    const bool active = Active();
    const bool editing = Editing();
    // Each hook fires only when its remembered flag changes, so repeated state events cause no
    // repeated calls.
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, TField* field)
{
    switch (event) {
    case TDataEvent::deFieldChange: RecordChanged(field); break;
    case TDataEvent::deRecordChange: RecordChanged(nullptr); break;
    case TDataEvent::deDataSetChange: DataSetChanged(); break;
    case TDataEvent::deDataSetScroll: DataSetScrolled(); break;
    case TDataEvent::deLayoutChange: LayoutChanged(); break;
    case TDataEvent::deUpdateRecord: UpdateData(); break;
    case TDataEvent::deUpdateState: UpdateState(); break;
    case TDataEvent::deCheckBrowseMode: CheckBrowseMode(); break;
    }
}

// ---- TFieldDataLink -------------------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

TField* TFieldDataLink::Field() const
{
    if (!Active() || fieldName_.isEmpty())
        return nullptr;
    // The field is looked up by name on each call: null when the link is inactive, unnamed, or the
    // result lacks the column.
    return DataSet()->FindField(fieldName_);
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::UpdateRecord()
{
    if (!modified_ || !OnUpdateData)
        return;
    // While the control writes, the deFieldChange that SetCurrentValue sends back is ignored in
    // RecordChanged, so the control is not reset mid-write.
    writing_ = true;
    try {
        OnUpdateData();
    } catch (...) {
        writing_ = false;   // the control keeps its text and stays modified
        throw;
    }
    writing_ = false;
    // modified_ is cleared only after a successful write.
    modified_ = false;
}

void TFieldDataLink::ActiveChanged()
{
    modified_ = false;
    if (OnActiveChange)
        OnActiveChange();
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    if (writing_)
        return;
    // A change to another field is ignored; a null field (whole record or layout) always
    // refreshes.
    if (field && field != Field())
        return;
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::LayoutChanged()
{
    RecordChanged(nullptr);
}

void TFieldDataLink::UpdateData()
{
    UpdateRecord();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}
