/*
 * Reads every row of a result into a row buffer on Open and keeps one current row with Bof and Eof
 * flags. Edits and inserts go through a separate pending row, which Post hands to the concrete
 * dataset's InternalInsert or InternalUpdate before the stored result is copied back into the
 * buffer. Every move first goes through CheckBrowseMode, so a modified pending row is posted and
 * an unchanged one is cancelled before the current row changes. State and data changes go to the
 * attached data sources as TDataEvent values. While controls are held, these events are gathered
 * as bits and replayed once by the last EnableControls. Field objects live in a store for the
 * dataset's whole life and are reused by name when the dataset is reopened.
 */
#include "TDataSet.h"

#include "TDataSource.h"
#include "platform/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <utility>

namespace {

// An invalid QVariant and a valid one holding a null count alike, so SameValue and NormalizeValue
// treat both as null.
bool IsNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool IsEditing(TDataSetState state)
{
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// The bit is the event's position in the enum, gathered in heldEvents_; for example,
// deDataSetScroll (position 3) gives 8.
unsigned EventBit(TDataEvent event)
{
    return 1u << unsigned(event);
}

// QChar and QByteArray count as text too, so NormalizeValue parses them instead of converting them
// as numbers.
bool IsText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray
           || value.typeId() == QMetaType::QChar;
}

}   // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    // Data sources forget this dataset; their links see it gone.
    const std::vector<TDataSource*> sources = sources_;
    // The list is copied and cleared before the loop, so handlers that the sources reach while the
    // loop runs cannot change the vector being walked.
    sources_.clear();
    for (TDataSource* source : sources)
        source->DataSetGone(this);
}

// ---- Opening and closing -------------------------------------------------------------

void TDataSet::Open()
{
    if (Active())
        return;
    std::vector<FieldDef> defs;
    // The buffer is cleared before reading. On failure it is cleared again and the exception goes
    // on, so the dataset stays closed with no rows.
    try {
        rows_.Clear();
        InternalOpen(defs, rows_);
        rows_.Trim();
    } catch (...) {
        rows_.Clear();
        throw;
    }
    // fields_ is rebuilt only after a successful read, from the defs that InternalOpen filled.
    // Each field goes through FieldFor, so TField objects from earlier openings are reused.
    fields_.clear();
    for (std::size_t i = 0; i < defs.size(); ++i)
        fields_.push_back(FieldFor(defs[i], int(i)));
    // An empty result leaves no current row (-1) with Bof and Eof both true. Otherwise row 0 is
    // current, with only Bof set.
    const bool empty = rows_.Count() == 0;
    current_ = empty ? -1 : 0;
    bof_ = true;
    eof_ = empty;
    modified_ = false;
    ++openings_;
    // The state changes before the layout event, so links that rebuild already see an active
    // dataset.
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deLayoutChange);
    if (AfterOpen)
        AfterOpen(this);
    // AfterScroll runs only when there is a row to be current.
    if (!empty && AfterScroll)
        AfterScroll(this);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Any pending edit or insert is dropped without being posted.
    EndPendingRow();
    InternalClose();
    // The fields stay in the store, out of use: a kept TField* reports a closed dataset.
    for (TField* field : fields_)
        field->inUse_ = false;
    fields_.clear();
    rows_.Clear();
    current_ = -1;
    bof_ = true;
    eof_ = true;
    // The state becomes inactive before the layout event, so links that rebuild see a closed
    // dataset.
    SetState(TDataSetState::dsInactive);
    DataEvent(TDataEvent::deLayoutChange);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDataSetClosed();
}

// ---- Fields ---------------------------------------------------------------------------

// The field for a column of the result being opened: the one of that name from an earlier
// opening if there is one not yet taken, else a new one.
TField* TDataSet::FieldFor(const FieldDef& def, int index)
{
    TField* field = nullptr;
    // Reopening the same text finds each field where it was made.
    if (std::size_t(index) < fieldStore_.size()) {
        TField* same = fieldStore_[std::size_t(index)].get();
        // The field in the same slot is taken only when its name matches exactly, letter case
        // included.
        if (!same->inUse_ && same->name_ == def.name)
            field = same;
    }
    // Otherwise the first free field whose name matches without regard to case is used. Fields
    // already taken by an earlier column of this opening are skipped, so two columns never share
    // one field.
    for (const auto& kept : fieldStore_) {
        if (field)
            break;
        if (!kept->inUse_ && kept->name_.compare(def.name, Qt::CaseInsensitive) == 0) {
            field = kept.get();
            break;
        }
    }
    if (!field) {
        // A name not seen before gets a new field, which stays in the store until the dataset is
        // destroyed.
        fieldStore_.push_back(std::make_unique<TField>(this, index, def.name, def.type, def.size));
        field = fieldStore_.back().get();
    }
    // A reused field takes the new position, type, size and origin, and its name takes the letter
    // case of the new result. For example, a kept "name" becomes "Name".
    field->index_ = index;
    field->name_ = def.name;
    field->type_ = def.type;
    field->size_ = def.size;
    field->OriginTable = def.originTable;
    field->OriginColumn = def.originColumn;
    field->IsKey = def.isKey;
    field->ReadOnly = def.readOnly;
    field->inUse_ = true;
    return field;
}

TField* TDataSet::Fields(int index) const
{
    // A closed dataset has no fields, so any index raises.
    if (index < 0 || index >= FieldCount())
        throw EListError(index);
    return fields_[std::size_t(index)];
}

TField* TDataSet::FindField(const QString& name) const
{
    // The search is linear and ignores letter case; when column names repeat, the first one wins.
    for (TField* field : fields_) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError(QStringLiteral("Campo '%1' non trovato").arg(name));
    return field;
}

// ---- Moving ---------------------------------------------------------------------------

void TDataSet::MoveTo(int row, bool bof, bool eof)
{
    // The scroll goes out only when the row index changes. Next on the last row only sets Eof and
    // tells no one.
    const bool moved = row != current_;
    current_ = row;
    bof_ = bof;
    eof_ = eof;
    if (moved)
        Scrolled();
}

void TDataSet::Scrolled()
{
    DataEvent(TDataEvent::deDataSetScroll);
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::First()
{
    CheckBrowseMode();
    if (rows_.Count() == 0)
        return;
    MoveTo(0, true, false);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    if (rows_.Count() == 0)
        return;
    MoveTo(rows_.Count() - 1, false, true);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

void TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    const int count = rows_.Count();
    if (count == 0 || distance == 0)
        return;
    // With 5 rows and row 3 current, MoveBy(4) aims at 7 and stops at 4 with Eof set. Prior on row
    // 0 stops at 0 with Bof set and, since the row stays the same, sends no scroll. Any move that
    // stays inside the rows clears both flags.
    int target = current_ + distance;
    bool bof = false;
    bool eof = false;
    if (distance > 0 && target >= count) {
        target = count - 1;
        eof = true;
    }
    if (distance < 0 && target < 0) {
        target = 0;
        bof = true;
    }
    MoveTo(target, bof, eof);
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    const int count = rows_.Count();
    if (count == 0)
        return;
    // The value is clamped to the rows: 0 or less goes to the first row, and 99 with 5 rows goes
    // to index 4. Bof and Eof are cleared even at either end.
    MoveTo(std::clamp(recNo, 1, count) - 1, false, false);
}

int TDataSet::RecordCount() const
{
    CheckActive();
    return rows_.Count();
}

int TDataSet::RecNo() const
{
    CheckActive();
    // A pending insert has no stored position, so RecNo reports -1 while inserting.
    if (state_ == TDataSetState::dsInsert || current_ < 0)
        return -1;
    return current_ + 1;
}

bool TDataSet::IsEmpty() const
{
    // A pending insert counts here, so an appended but unposted row makes the dataset non-empty.
    return BufferRowCount() == 0;
}

// ---- Row operations -------------------------------------------------------------------

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    // Links hear this even while browsing, so they can finish their own edits before a move.
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (!IsEditing(state_))
        return;
    // Controls write their text first, which can set modified_ through SetCurrentValue; only after
    // that is the choice made between storing and cancelling.
    UpdateRecord();
    if (modified_)
        StorePendingRow();
    else
        Cancel();
}

void TDataSet::UpdateRecord()
{
    CheckActive();
    if (!IsEditing(state_))
        throw EDatabaseError(QStringLiteral("Il dataset non è in modifica"));
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::BeginPendingRow(int position)
{
    // The pending row starts all null, one value per field. current_ moves to the insert position,
    // so BufferValue shows the pending row there and the stored rows from there on appear one row
    // lower.
    pending_.assign(fields_.size(), QVariant());
    pendingBefore_.clear();
    insertPos_ = position;
    current_ = position;
    bof_ = false;
    eof_ = false;
    modified_ = false;
    SetState(TDataSetState::dsInsert);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::EndPendingRow()
{
    pending_.clear();
    pendingBefore_.clear();
    insertPos_ = -1;
    modified_ = false;
    editedRowGone_ = false;
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    // Inserting at current_ places the new row before the current one; an empty buffer uses
    // position 0.
    BeginPendingRow(rows_.Count() == 0 ? 0 : current_);
}

void TDataSet::Append()
{
    CheckBrowseMode();
    BeginPendingRow(rows_.Count());
}

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditing(state_))
        return;
    // An empty dataset has no row to change: editing it starts a new one.
    if (rows_.Count() == 0) {
        Insert();
        return;
    }
    // Both copies start as the stored row. InternalUpdate later gets the values read and the
    // values changed.
    pending_ = StoredRow(current_);
    pendingBefore_ = pending_;
    modified_ = false;
    SetState(TDataSetState::dsEdit);
}

void TDataSet::Post()
{
    CheckActive();
    if (!IsEditing(state_))
        throw EDatabaseError(QStringLiteral("Il dataset non è in modifica"));
    // The controls write first, so text typed but not yet written is included in what is stored.
    UpdateRecord();
    StorePendingRow();
}

void TDataSet::StorePendingRow()
{
    if (state_ == TDataSetState::dsInsert) {
        // The subclass stores the row before the buffer changes. If it raises, the row stays
        // pending in insert state.
        const Row stored = InternalInsert(pending_);
        const int position = insertPos_;
        // The row as stored, with values such as a key filled in by the subclass, goes in at
        // insertPos_ and becomes current.
        rows_.InsertRow(position);
        StoreRow(position, stored);
        current_ = position;
    } else if (modified_) {
        const Row stored = InternalUpdate(pendingBefore_, pending_);
        StoreRow(current_, stored);
    }
    EndPendingRow();
    bof_ = false;
    eof_ = false;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterPost)
        AfterPost(this);
}

void TDataSet::RefreshEditedRow(const Row& stored)
{
    // This applies only in edit state. It replaces the buffer's copy of the current row and leaves
    // the pending values as they are.
    if (state_ == TDataSetState::dsEdit)
        StoreRow(current_, stored);
}

void TDataSet::EditedRowGone()
{
    // Cancel reads this flag; EndPendingRow clears it.
    if (state_ == TDataSetState::dsEdit)
        editedRowGone_ = true;
}

void TDataSet::Cancel()
{
    if (!IsEditing(state_))
        return;
    // When the edited row is gone, the rows are read again instead of returning to the old buffer
    // copy.
    if (editedRowGone_) {
        ReadAgainWithoutCurrentRow();
        return;
    }
    const bool inserting = state_ == TDataSetState::dsInsert;
    // insertPos_ is saved here because EndPendingRow resets it to -1.
    const int position = insertPos_;
    EndPendingRow();
    if (inserting) {
        const int count = rows_.Count();
        // After an Append on 3 rows (position 3), cancelling makes min(3, 2) = 2, the last row,
        // current. A cancelled edit leaves current_ where it was.
        current_ = count == 0 ? -1 : std::min(position, count - 1);
        bof_ = count == 0;
        eof_ = count == 0;
    }
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Delete()
{
    CheckActive();
    // A pending insert has nothing stored yet, so only the pending row is dropped.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (rows_.Count() == 0)
        throw EDatabaseError(QStringLiteral("Impossibile eseguire questa operazione su un dataset vuoto"));
    // Links may finish their edits, but nothing is posted: a pending edit is dropped along with
    // the row.
    DataEvent(TDataEvent::deCheckBrowseMode);
    // The stored values, not the pending ones, identify the row. If InternalDelete raises, the
    // buffer and the state stay as they were.
    InternalDelete(StoredRow(current_));
    DropCurrentRow();
}

bool TDataSet::CheckCurrentRowStored()
{
    CheckActive();
    // A pending insert, or no row at all, is not checked with the subclass.
    if (state_ == TDataSetState::dsInsert || current_ < 0 || InternalRowStored(StoredRow(current_)))
        return true;
    ReadAgainWithoutCurrentRow();
    return false;
}

// The current row is no longer stored: other rows may have gone with it, and others come.
// The rows are read again as stored now; the first row after the gone one that is still
// there becomes current, else the nearest one before it. Read again with other fields (a
// changed table) or not at all, only the gone row leaves.
void TDataSet::ReadAgainWithoutCurrentRow()
{
    // The first key field identifies rows across the reread; with no key, only the gone row is
    // dropped.
    int key = -1;
    for (std::size_t i = 0; i < fields_.size() && key < 0; ++i) {
        if (fields_[i]->IsKey)
            key = int(i);
    }
    if (key < 0) {
        DropCurrentRow();
        return;
    }
    // The keys of the neighbours, nearest first: those after the gone row, then those before.
    std::vector<QVariant> neighbours;
    for (int r = current_ + 1; r < rows_.Count(); ++r)
        neighbours.push_back(rows_.Value(r, key));
    for (int r = current_ - 1; r >= 0; --r)
        neighbours.push_back(rows_.Value(r, key));
    std::vector<FieldDef> defs;
    TRowBuffer stored;
    try {
        // The rows are read into a separate buffer, so a failed read leaves the current rows, less
        // the gone one.
        InternalOpen(defs, stored);
    } catch (...) {
        DropCurrentRow();
        throw;
    }
    // Names (letter case included) and key flags must match in order; otherwise the new rows could
    // not be matched to fields_.
    bool sameFields = defs.size() == fields_.size();
    for (std::size_t i = 0; i < defs.size() && sameFields; ++i)
        sameFields = defs[i].name == fields_[i]->FieldName() && defs[i].isKey == fields_[i]->IsKey;
    if (!sameFields) {
        DropCurrentRow();
        return;
    }
    EndPendingRow();
    rows_.Swap(stored);
    rows_.Trim();
    // Keys are compared as text, so 7 and "7" match. When a key repeats, the map keeps its last
    // row.
    QHash<QString, int> positions;
    for (int r = 0; r < rows_.Count(); ++r)
        positions.insert(rows_.Value(r, key).toString(), r);
    // For example, with keys 10, 20, 30, 40 and 20 gone, the neighbours are 30, 40, 10; after a
    // reread of 10, 30, 40, key 30 at index 1 becomes current. If no neighbour is left, RowsGone
    // clamps the old index.
    int next = current_;
    for (const QVariant& neighbour : neighbours) {
        const auto found = positions.constFind(neighbour.toString());
        if (found != positions.constEnd()) {
            next = found.value();
            break;
        }
    }
    RowsGone(next);
}

void TDataSet::DropCurrentRow()
{
    EndPendingRow();
    // The row that slides into the freed place becomes current, or the new last row when the
    // removed row was last.
    rows_.RemoveRow(current_);
    RowsGone(current_);
}

// Browsing again after rows left the buffer: the row at the place given becomes current, the
// last one when fewer rows are left, and the links and AfterScroll hear of it.
void TDataSet::RowsGone(int place)
{
    const int count = rows_.Count();
    current_ = count == 0 ? -1 : std::min(place, count - 1);
    bof_ = count == 0;
    eof_ = count == 0;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterScroll)
        AfterScroll(this);
}

// ---- Buffer access --------------------------------------------------------------------

int TDataSet::BufferRowCount() const
{
    // A pending insert counts as one more buffer row.
    return rows_.Count() + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

int TDataSet::StoredIndex(int bufferRow) const
{
    // With insertPos_ 2 and 4 stored rows, buffer rows 0 and 1 map to 0 and 1, row 2 maps to -1
    // (pending), and rows 3 and 4 map to 2 and 3.
    if (state_ != TDataSetState::dsInsert || bufferRow < insertPos_)
        return bufferRow;
    if (bufferRow == insertPos_)
        return -1;
    return bufferRow - 1;
}

QVariant TDataSet::BufferValue(int row, int field) const
{
    if (!Active() || field < 0 || field >= FieldCount() || row < 0 || row >= BufferRowCount())
        return QVariant();
    // While editing, the current buffer row shows the pending values. When inserting, current_
    // equals insertPos_, so the -1 index never reaches rows_.
    if (IsEditing(state_) && row == current_)
        return pending_[std::size_t(field)];
    return rows_.Value(StoredIndex(row), field);
}

QVariant TDataSet::CurrentValue(int field) const
{
    CheckActive();
    if (field < 0 || field >= FieldCount())
        throw EListError(field);
    // While editing, the pending row answers whatever current_ is.
    if (IsEditing(state_))
        return pending_[std::size_t(field)];
    if (current_ < 0)
        return QVariant();
    return rows_.Value(current_, field);
}

void TDataSet::SetCurrentValue(int field, const QVariant& value)
{
    CheckActive();
    // Fields raises EListError for a bad index before the state is checked.
    TField* target = Fields(field);
    if (!IsEditing(state_))
        throw EDatabaseError(QStringLiteral("Il dataset non è in modifica"));
    if (target->ReadOnly)
        throw EDatabaseError(QStringLiteral("Il campo '%1' non può essere modificato").arg(target->FieldName()));
    // A failed parse raises and leaves the pending value unchanged.
    pending_[std::size_t(field)] = NormalizeValue(value, target->DataType(), target->FieldName());
    // Any assignment counts as a change, even one with the same value.
    modified_ = true;
    // Passing the field lets only the links of that field refresh.
    DataEvent(TDataEvent::deFieldChange, target);
}

TDataSet::Row TDataSet::StoredRow(int position) const
{
    // There is one value per field, converted from the buffer's cells for that row.
    Row row(fields_.size());
    const TRowBuffer::Cell* cells = rows_.Row(position);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = rows_.ToVariant(cells[i]);
    return row;
}

void TDataSet::StoreRow(int position, const Row& row)
{
    // Only as many values as both the row and the field list have are copied; fields beyond the
    // row keep their buffer values.
    for (std::size_t i = 0; i < fields_.size() && i < row.size(); ++i)
        rows_.SetValue(position, int(i), row[i]);
}

QVariant TDataSet::NormalizeValue(const QVariant& value, TFieldType type, const QString& fieldName)
{
    // A null of any type becomes an invalid QVariant.
    if (IsNull(value))
        return QVariant();
    const int typeId = value.typeId();
    switch (type) {
    case TFieldType::ftInteger:
        if (IsText(value))
            return TField::ParseText(value.toString(), type, fieldName);
        // Doubles are rounded, so 2.5 becomes 3; other values convert with toLongLong.
        if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            return QVariant(qlonglong(qRound64(value.toDouble())));
        return QVariant(value.toLongLong());
    case TFieldType::ftFloat:
        if (IsText(value))
            return TField::ParseText(value.toString(), type, fieldName);
        return QVariant(value.toDouble());
    case TFieldType::ftDate:
        if (typeId == QMetaType::QDate)
            return value;
        if (typeId == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        if (IsText(value)) {
            // ISO text is tried first, after trimming; other text goes to TField::ParseText.
            const QDate iso = QDate::fromString(value.toString().trimmed(), Qt::ISODate);
            if (iso.isValid())
                return QVariant(iso);
            return TField::ParseText(value.toString(), type, fieldName);
        }
        return value;
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        if (typeId == QMetaType::QString)
            return value;
        // Dates become ISO text; other values use QVariant::toString.
        if (typeId == QMetaType::QDate)
            return QVariant(value.toDate().toString(Qt::ISODate));
        return QVariant(value.toString());
    default:
        // For other types, integer kinds widen to qlonglong and everything else passes through
        // unchanged.
        if (typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong)
            return QVariant(value.toLongLong());
        return value;
    }
}

bool TDataSet::SameValue(const QVariant& a, const QVariant& b)
{
    const bool nullA = IsNull(a);
    const bool nullB = IsNull(b);
    // A null equals only a null: an invalid QVariant equals a null QString, but a null never
    // equals 0.
    if (nullA || nullB)
        return nullA == nullB;
    return a == b;
}

// ---- Notification ---------------------------------------------------------------------

void TDataSet::SetState(TDataSetState state)
{
    // deUpdateState goes out only when the state really changes.
    if (state == state_)
        return;
    state_ = state;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::AttachDataSource(TDataSource* source)
{
    // A null source or one already attached is ignored.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void TDataSet::DetachDataSource(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::DisableControls()
{
    ++controlsHeld_;
}

void TDataSet::EnableControls()
{
    // A call without a matching DisableControls does nothing, and only the call that brings the
    // count to zero replays events.
    if (controlsHeld_ == 0 || --controlsHeld_ > 0)
        return;
    // The held bits are cleared before replaying, so events sent during the replay are not counted
    // twice.
    const unsigned held = std::exchange(heldEvents_, 0u);
    auto was = [held](TDataEvent event) { return (held & EventBit(event)) != 0; };
    // The state goes first, then only one of the others. A layout change covers everything, and
    // record and field changes fold into a dataset change. For example, a held scroll plus a field
    // change replay as one deDataSetChange.
    if (was(TDataEvent::deUpdateState))
        DataEvent(TDataEvent::deUpdateState);
    if (was(TDataEvent::deLayoutChange))
        DataEvent(TDataEvent::deLayoutChange);
    else if (was(TDataEvent::deDataSetChange) || was(TDataEvent::deRecordChange) || was(TDataEvent::deFieldChange))
        DataEvent(TDataEvent::deDataSetChange);
    else if (was(TDataEvent::deDataSetScroll))
        DataEvent(TDataEvent::deDataSetScroll);
}

void TDataSet::DataEvent(TDataEvent event, TField* field)
{
    // Held: only the requests to the controls go out (write your text now, finish your edit).
    if (controlsHeld_ > 0 && event != TDataEvent::deUpdateRecord && event != TDataEvent::deCheckBrowseMode) {
        // While held, the event is only remembered as a bit.
        heldEvents_ |= EventBit(event);
        return;
    }
    // The sources are walked on a copy, and each is checked as still attached, because a link's
    // handler may detach sources.
    const std::vector<TDataSource*> sources = sources_;
    for (TDataSource* source : sources) {
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end())
            source->NotifyLinks(event, field);
    }
}
