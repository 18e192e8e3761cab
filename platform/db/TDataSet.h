#pragma once
// A dataset with a client-side buffer of rows, the states browse/edit/insert,
// post-before-move, and notification of its data sources.

#include "TField.h"
#include "TRowBuffer.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a dataset tells its data sources (and they their links).
enum class TDataEvent {
    deFieldChange,       // one field of the current row changed (info: the TField*)
    deRecordChange,      // the current row's values changed as a whole
    deDataSetChange,     // rows added, removed or reread
    deDataSetScroll,     // another row became current
    deLayoutChange,      // the field list changed (opened, closed)
    deUpdateRecord,      // controls: write your text into the row now
    deUpdateState,       // the state changed
    deCheckBrowseMode,   // about to move or post: links may finish their edit
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // Opening and closing. Open reads every row into the buffer, then tells the
    // links (state, layout) and runs AfterOpen and, when there is a row, AfterScroll.
    void Open();
    void Close();   // drops pending changes; the buffer's memory is kept for reopening
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool value) { value ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // A row is being edited or inserted.
    bool Editing() const { return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert; }

    // Fields of the result, in the order the query returns them. A TField* stays valid for the
    // dataset's life: reopening keeps the field of each column name (same object), and a field
    // whose column the reopened result lacks raises EDataSetClosed when used.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;                  // raises EListError
    TField* FindField(const QString& name) const;     // case-insensitive; nullptr when none
    TField* FieldByName(const QString& name) const;   // raises EDatabaseError when none

    // Moving. Each move first posts a modified pending row and drops an unchanged one
    // (CheckBrowseMode). A move that changes the current row tells the links (scroll)
    // and runs AfterScroll. SetRecNo keeps to 1..RecordCount.
    void First();
    void Prior();
    void Next();
    void Last();
    void MoveBy(int distance);
    void SetRecNo(int recNo);   // 1-based
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }

    int RecordCount() const;   // stored rows; an unposted insert does not count. Closed: EDataSetClosed
    int RecNo() const;         // 1-based; -1 when empty or inserting. Closed: EDataSetClosed
    bool IsEmpty() const;

    // Row operations.
    void Insert();            // a new empty row before the current one, state insert
    void Append();            // a new empty row after the last, state insert
    void Edit();              // state edit on the current row; a new row when empty
    void Post();              // controls write back, then the row is stored; browsing: EDatabaseError
    void Cancel();            // drops pending changes; when a refused post found the edited row deleted
                              // by another program, the rows are read again as stored (a neighbour of
                              // the gone row becomes current)
    void Delete();            // removes the current row from the database at once; empty: EDatabaseError;
                              // a pending insert is only cancelled, a pending edit dropped with the row;
                              // a row that another program deleted already leaves the buffer too
    void CheckBrowseMode();   // post if modified, cancel if not
    void UpdateRecord();      // asks the controls to write their text into the row
    bool Modified() const { return modified_; }
    // Whether the current row is still stored. When another program deleted it, the rows are
    // read again as stored, without it and any change pending on it: the row after it becomes
    // current (the one before when it was the last). No row, or a row being inserted, counts
    // as stored.
    bool CheckCurrentRowStored();

    // Read access to the buffer (grids show many rows).
    int BufferRowCount() const;                             // rows shown, a pending insert included
    int CurrentRow() const { return current_; }             // 0-based row in the buffer, -1 when empty
    QVariant BufferValue(int row, int field) const;         // Null outside the buffer or when closed
    const TRowBuffer& RowBuffer() const { return rows_; }   // for measurements

    // Holding the controls: from DisableControls to its matching EnableControls the data
    // sources hear nothing but the requests to write back or finish an edit; the last
    // EnableControls then tells them once what changed meanwhile (the state, then the
    // layout, else the rows, else the current row). A reopening held this way rebuilds
    // each control once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlsHeld_ > 0; }
    // How many times the dataset has been opened: a control that shows the same
    // text after a reopening held as above can still tell that it was reopened.
    unsigned Openings() const { return openings_; }

    // Data sources attached to this dataset.
    void AttachDataSource(TDataSource* source);
    void DetachDataSource(TDataSource* source);
    void DataEvent(TDataEvent event, TField* field = nullptr);

    // Used by TField. Setting raises EDatabaseError unless editing or inserting, and for a
    // read-only field (key, other table, expression).
    QVariant CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& value);

    std::function<void(TDataSet*)> AfterScroll;
    std::function<void(TDataSet*)> AfterPost;
    std::function<void(TDataSet*)> AfterOpen;

protected:
    using Row = std::vector<QVariant>;   // one row's values, as TField gives them
    struct FieldDef {
        QString name;
        TFieldType type = TFieldType::ftUnknown;
        int size = 0;
        QString originTable;
        QString originColumn;
        bool isKey = false;
        bool readOnly = false;
    };

    // Supplied by the concrete dataset. InternalOpen fills the field list and the rows
    // (rows.Reset(defs.size()) first); it raises on failure.
    virtual void InternalOpen(std::vector<FieldDef>& defs, TRowBuffer& rows) = 0;
    virtual void InternalClose() {}
    // Stores a new row; returns it as stored (key filled in). Raises on failure.
    virtual Row InternalInsert(const Row& row) = 0;
    // Stores the changes of an existing row; returns it as stored. Raises on failure.
    virtual Row InternalUpdate(const Row& before, const Row& after) = 0;
    // Removes a stored row. Raises on failure.
    virtual void InternalDelete(const Row& row) = 0;
    // From InternalUpdate that refuses to store a row changed by another program: the values
    // stored now take the place of those read, the pending changes stay, and a cancel shows
    // the new values.
    void RefreshEditedRow(const Row& stored);
    // From InternalUpdate that finds the edited row no longer stored: a cancel then reads the
    // rows again, without it.
    void EditedRowGone();
    // Whether a stored row (as read) is still in the database; true when it cannot be told.
    virtual bool InternalRowStored(const Row& /*row*/) { return true; }

    // Normalises a value to what a field of the type holds (qlonglong, double, QDate, QString).
    static QVariant NormalizeValue(const QVariant& value, TFieldType type, const QString& fieldName);
    static bool SameValue(const QVariant& a, const QVariant& b);

private:
    void CheckActive() const;
    TField* FieldFor(const FieldDef& def, int index);
    void MoveTo(int row, bool bof, bool eof);
    void SetState(TDataSetState state);
    void BeginPendingRow(int position);
    void EndPendingRow();
    void StorePendingRow();   // the part of Post after the controls have written
    void DropCurrentRow();    // the current row leaves the buffer; the next one becomes current
    void ReadAgainWithoutCurrentRow();
    void RowsGone(int place);
    Row StoredRow(int position) const;
    void StoreRow(int position, const Row& row);
    int StoredIndex(int bufferRow) const;   // -1 for the pending insert
    void Scrolled();

    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<TField*> fields_;   // the open result's fields, in its order; empty when closed
    // Every field this dataset has made, one per column name (letter case aside), kept until the
    // dataset goes so that no kept TField* is left dangling. Reopening reuses them, so this grows
    // only with names never shown before: bounded by the column names of the texts it opens.
    std::vector<std::unique_ptr<TField>> fieldStore_;
    TRowBuffer rows_;
    Row pending_;          // the row being edited or inserted
    Row pendingBefore_;    // the stored values of a row being edited
    int insertPos_ = -1;   // buffer position of the row being inserted
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool editedRowGone_ = false;   // the row being edited is no longer stored
    std::vector<TDataSource*> sources_;
    int controlsHeld_ = 0;
    unsigned heldEvents_ = 0;   // one bit per TDataEvent held back
    unsigned openings_ = 0;
};
