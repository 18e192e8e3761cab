/*
 * Shows the dataset's buffered rows in a QTableView through a table model whose row and column
 * counts are snapshots the grid refreshes, each cell read from the dataset buffer by the column's
 * field index. The link's notifications drive everything: opening or a layout change rebuilds the
 * columns, data or editing changes refresh the rows, and a scroll only moves the highlighted cell.
 * A current-row change coming from the view moves the dataset, while syncing_ and moving_ keep the
 * grid's own selection updates from echoing back into a move. Editing goes through the link:
 * opening an editor first puts the row into editing, and before a post the open editor's text is
 * written into its field.
 */
#include "TDBGrid.h"

#include "DBControls.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStyledItemDelegate>
#include <algorithm>

// ---- The rows and columns as Qt sees them -------------------------------------------

class TDBGridModel : public QAbstractTableModel {
public:
    // The model owns no data; it reads the columns and the dataset through the grid on every call,
    // so its counts must be reset whenever the field or row count changes.
    explicit TDBGridModel(TDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : columns_;
    }

    // Display and edit roles give the same formatted text, so an in-place editor starts from what
    // the cell shows. A row at or past rows_ gives nothing.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        TField* field = FieldAt(index.column());
        if (!field || index.row() >= rows_)
            return QVariant();
        return TField::FormatValue(field->DataSet()->BufferValue(index.row(), field->Index()), field->DataType());
    }

    // Titles come from the column list rather than columns_, so a section past the list gives
    // nothing. The vertical header is the row indicator: only the dataset's current row is marked,
    // "*" while inserting, "I" while editing, an arrow otherwise.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            if (section < 0 || section >= grid_->columns_.Count())
                return QVariant();
            if (role == Qt::DisplayRole)
                return grid_->columns_.Items(section)->TitleCaption();
            if (role == Qt::FontRole && hasTitleFont_)
                return titleFont_;
            if (role == Qt::ForegroundRole && titleColor_.isValid())
                return titleColor_;
            return QVariant();
        }
        if (role == Qt::DisplayRole) {
            const TDataSet* dataSet = grid_->DataSet();
            const bool current = dataSet && dataSet->Active() && dataSet->CurrentRow() == section;
            if (!current)
                return QString();
            if (dataSet->State() == TDataSetState::dsInsert)
                return QStringLiteral("*");
            return dataSet->State() == TDataSetState::dsEdit ? QStringLiteral("I") : QStringLiteral("\u25B6");
        }
        return QVariant();
    }

    // The same test as the edit triggers in SetOptions: editable only with dgEditing on a grid
    // that is not read-only.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.isValid() && (grid_->options_ & dgEditing) && !grid_->readOnly_)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // Only the dataset's current row accepts a value. A read-only field or a failed Edit stores
    // nothing, and if the conversion throws, the assignment to stored is skipped, so false reports
    // that the row did not change.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        TField* field = FieldAt(index.column());
        if (!field || index.row() != field->DataSet()->CurrentRow())
            return false;
        bool stored = false;
        InvokeHandler([&] {
            if (field->ReadOnly || !grid_->link_.Edit())
                return;
            field->SetAsString(value.toString());
            stored = true;
        });
        return stored;
    }

    // Callers set syncing_ around this, so the current-row change the view reports during the
    // reset does not move the dataset.
    void Reset(int rows, int columns)
    {
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        endResetModel();
    }

    // Repaints every cell and every indicator without changing the shape; used when the row count
    // stays the same.
    void Changed()
    {
        if (rows_ > 0 && columns_ > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        if (rows_ > 0)
            emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }

    void TitlesChanged()
    {
        if (columns_ > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    void SetTitleFont(const QFont& font, const QColor& color)
    {
        titleFont_ = font;
        hasTitleFont_ = true;
        titleColor_ = color;
        TitlesChanged();
    }

    // Null when the dataset is closed or the column's field index no longer fits the dataset, as
    // for a column kept from before a layout change.
    TField* FieldAt(int column) const
    {
        TDataSet* dataSet = grid_->DataSet();
        if (!dataSet || !dataSet->Active() || column < 0 || column >= grid_->columns_.Count())
            return nullptr;
        const int fieldIndex = grid_->columns_.Items(column)->FieldIndex();
        if (fieldIndex < 0 || fieldIndex >= dataSet->FieldCount())
            return nullptr;
        return dataSet->Fields(fieldIndex);
    }

private:
    TDBGrid* grid_;
    int rows_ = 0;
    int columns_ = 0;
    QFont titleFont_;
    bool hasTitleFont_ = false;
    QColor titleColor_;
};

// ---- The in-place editor ----------------------------------------------------------------

// Its text, cut to the width of its field as any edit of the field cuts it.
class TDBGridDelegate : public QStyledItemDelegate {
public:
    TDBGridDelegate(QObject* parent, const TDBGridModel* model) : QStyledItemDelegate(parent), model_(model) {}

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // Uses the same width as a typing limit, so a value longer than its field is shown cut in
        // the editor.
        SetLimitedText(line, index.data(Qt::EditRole).toString(), FieldTextWidth(model_->FieldAt(index.column())));
    }

private:
    const TDBGridModel* model_;
};

// ---- Columns --------------------------------------------------------------------------

TColumn::TColumn(TDBGrid* grid, QString fieldName, int fieldIndex, int width)
    : grid_(grid), fieldName_(std::move(fieldName)), fieldIndex_(fieldIndex), title_(fieldName_), width_(width)
{
}

void TColumn::SetTitleCaption(const QString& caption)
{
    title_ = caption;
    // Only the header repaints; column widths are not measured again.
    grid_->model_->TitlesChanged();
}

void TColumn::SetWidth(int width)
{
    width_ = width;
    grid_->ApplyColumns();
}

void TColumn::SetVisible(bool visible)
{
    visible_ = visible;
    grid_->ApplyColumns();
}

TColumn* TDBGridColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[std::size_t(index)].get();
}

// ---- The grid -------------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent) : TControl<QTableView>(parent), link_(this), model_(new TDBGridModel(this))
{
    // The delegate keeps a pointer to the model, so the model must exist before the delegate is
    // made.
    setModel(model_);
    setItemDelegate(new TDBGridDelegate(this, model_));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Row height is the font height plus 4 pixels; changeEvent repeats this when the font changes.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // This signal is how a click or an arrow key moves the dataset.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { OnCurrentRowChanged(current.row()); });
    // Pushes the default options into the view's headers, lines and edit triggers.
    SetOptions(options_);
}

TDBGrid::~TDBGrid()
{
    // Drops the data source before the grid's parts go, since every handler of the link calls into
    // this grid.
    link_.SetDataSource(nullptr);
}

TDataSet* TDBGrid::DataSet() const
{
    return link_.DataSet();
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    // The new source may show another dataset with other fields.
    RebuildColumns();
}

void TDBGrid::SetOptions(int options)
{
    options_ = options;
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const bool resize = options & dgColumnResize;
    horizontalHeader()->setSectionResizeMode(resize ? QHeaderView::Interactive : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(resize);
    setShowGrid(options & (dgColLines | dgRowLines));
    setTabKeyNavigation(options & dgTabs);
    setSelectionBehavior((options & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // A read-only grid gets no edit triggers even with dgEditing; SetReadOnly calls this again for
    // that reason.
    const bool editing = (options & dgEditing) && !readOnly_;
    setEditTriggers(editing ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed)
                            : QAbstractItemView::NoEditTriggers);
}

bool TDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // While an editor is open, or on a cell that is not editable, Qt decides as usual and the row
    // is not touched.
    if (state() == QAbstractItemView::EditingState || !(model_->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    // Only a trigger that would open an editor starts editing the row.
    if (!(editTriggers() & trigger) && trigger != QAbstractItemView::AllEditTriggers)
        return QTableView::edit(index, trigger, event);
    // Otherwise the row is put into editing before the editor opens; a read-only field, a failed
    // Edit or an exception leaves editing false, and no editor opens.
    TField* field = model_->FieldAt(index.column());
    bool editing = false;
    InvokeHandler([&] { editing = field && !field->ReadOnly && link_.Edit(); });
    return editing && QTableView::edit(index, trigger, event);
}

void TDBGrid::WriteInPlaceEditor()
{
    // Reached through Link::UpdateData when the dataset gathers pending text, before a post.
    if (state() != QAbstractItemView::EditingState)
        return;
    const QModelIndex index = currentIndex();
    QWidget* editor = indexWidget(index);
    TField* field = model_->FieldAt(index.column());
    // An editor on another row or on a read-only field writes nothing.
    if (!editor || !field || field->ReadOnly || index.row() != field->DataSet()->CurrentRow())
        return;
    // Written directly, so that a text that does not convert stops the post.
    const QVariant text = editor->metaObject()->userProperty().read(editor);
    field->SetAsString(text.toString());
}

void TDBGrid::SetReadOnly(bool on)
{
    readOnly_ = on;
    SetOptions(options_);
}

void TDBGrid::SetTitleFont(const QFont& font, const QColor& color)
{
    horizontalHeader()->setFont(font);
    // The cached title widths were measured in the old font.
    titleWidths_.clear();
    QPalette palette = horizontalHeader()->palette();
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::WindowText, color);
    horizontalHeader()->setPalette(palette);
    model_->SetTitleFont(font, color);
}

// A text or memo field takes its size in characters, kept within 1..64 and 20 when it has none;
// other types take 10. For a string field of size 30 with '0' 7 pixels wide: 30 * 7 + 4 = 214; a
// title measuring 230 gives 238, which wins.
int TDBGrid::DefaultWidth(const TField* field) const
{
    int chars = 10;
    if (field->DataType() == TFieldType::ftString || field->DataType() == TFieldType::ftMemo)
        chars = std::clamp(field->Size() > 0 ? field->Size() : 20, 1, 64);
    const int width = chars * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 4;
    auto measured = titleWidths_.constFind(field->FieldName());
    if (measured == titleWidths_.constEnd())
        measured = titleWidths_.insert(field->FieldName(),
                                       horizontalHeader()->fontMetrics().horizontalAdvance(field->FieldName()));
    const int title = *measured + 8;
    return std::max(width, title);
}

void TDBGrid::RebuildColumns()
{
    // The columns are dropped before the model reset, so the view never sees counts for a list
    // being refilled.
    columns_.items_.clear();
    TDataSet* dataSet = DataSet();
    if (dataSet && dataSet->Active()) {
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            const TField* field = dataSet->Fields(i);
            columns_.items_.push_back(std::make_unique<TColumn>(this, field->FieldName(), i, DefaultWidth(field)));
        }
    }
    const int rows = dataSet && dataSet->Active() ? dataSet->BufferRowCount() : 0;
    syncing_ = true;
    // syncing_ keeps the view's current-row change during the reset from moving the dataset.
    model_->Reset(rows, columns_.Count());
    syncing_ = false;
    // The reset leaves the view with fresh sections, so widths and hidden states are applied after
    // it.
    ApplyColumns();
    SyncCurrent();
}

void TDBGrid::ApplyColumns()
{
    // Bound by both counts, as the column list and the model can disagree between a rebuild and
    // its reset.
    for (int i = 0; i < columns_.Count() && i < model_->Columns(); ++i) {
        const TColumn* column = columns_.items_[std::size_t(i)].get();
        setColumnWidth(i, column->Width());
        setColumnHidden(i, !column->Visible());
    }
}

void TDBGrid::RefreshRows()
{
    TDataSet* dataSet = DataSet();
    const int rows = dataSet && dataSet->Active() ? dataSet->BufferRowCount() : 0;
    // A changed row count needs a reset and the widths again; the same count only repaints.
    if (rows != model_->Rows()) {
        syncing_ = true;
        model_->Reset(rows, columns_.Count());
        syncing_ = false;
        ApplyColumns();
    } else {
        model_->Changed();
    }
    SyncCurrent();
}

void TDBGrid::SyncCurrent()
{
    // Set while it runs, so the current-row change it causes is not taken as a user's move.
    if (syncing_)
        return;
    syncing_ = true;
    TDataSet* dataSet = DataSet();
    const int row = dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1;
    if (row >= 0 && row < model_->Rows() && model_->Columns() > 0) {
        // Keeps the current column, moving right past hidden ones: with columns 1 and 2 hidden and
        // 3 shown, column 1 becomes 3. A view with no current column (-1) starts at 0; if every
        // column to the right is hidden, the last one is used.
        int column = std::max(0, currentIndex().column());
        while (column < model_->Columns() - 1 && isColumnHidden(column))
            ++column;
        const QModelIndex index = model_->index(row, column);
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (options_ & dgRowSelect)
            flags |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(index, flags);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    // Repaints the indicator column so the mark follows the current row and its state.
    if (model_->Rows() > 0)
        emit model_->headerDataChanged(Qt::Vertical, 0, model_->Rows() - 1);
    syncing_ = false;
}

int TDBGrid::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TDBGrid::OnCurrentRowChanged(int row)
{
    // A change caused by the grid's own syncing or by a move already under way is ignored.
    if (syncing_ || moving_)
        return;
    SelectRow(row);
}

void TDBGrid::SelectRow(int row)
{
    TDataSet* dataSet = DataSet();
    // A row that is out of range, or a closed dataset, snaps the view back to the dataset's
    // current row.
    if (!dataSet || !dataSet->Active() || row < 0 || row >= dataSet->BufferRowCount()) {
        SyncCurrent();
        return;
    }
    if (row == dataSet->CurrentRow())
        return;
    // Any current-row change the post or the move reports back to the view meanwhile is ignored.
    moving_ = true;
    InvokeHandler([&] {
        int target = row;
        const bool inserting = dataSet->State() == TDataSetState::dsInsert;
        const int pending = dataSet->CurrentRow();
        const int before = dataSet->BufferRowCount();
        // Leaves editing or inserting before the move; if this throws, the move below is skipped
        // and the dataset stays.
        if (inserting || dataSet->State() == TDataSetState::dsEdit)
            dataSet->CheckBrowseMode();
        // A dropped new row takes its place in the grid with it.
        if (inserting && dataSet->BufferRowCount() < before && target > pending)
            --target;
        // SetRecNo counts from 1.
        dataSet->SetRecNo(target + 1);
    });
    moving_ = false;
    // Sets the view to wherever the dataset ended up, also when the move failed.
    SyncCurrent();
}

void TDBGrid::DeleteCurrentRow()
{
    InvokeHandler([this] {
        TDataSet* dataSet = DataSet();
        // An empty dataset or a read-only grid deletes nothing, and no confirmation is asked.
        if (!dataSet || !dataSet->Active() || dataSet->IsEmpty() || readOnly_)
            return;
        if ((options_ & dgConfirmDelete)
            && MessageDlg(QStringLiteral("Delete record?"), TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrCancel)
            return;
        dataSet->Delete();
    });
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        DeleteCurrentRow();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // Focus moving to another window, to a popup, or into a child such as the in-place editor does
    // not count as leaving the grid.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || FocusInside(this))
        return;
    if (!(options_ & dgCancelOnExit))
        return;
    TDataSet* dataSet = DataSet();
    // Only a new row with no change is cancelled; a changed one is kept.
    if (dataSet && dataSet->Active() && dataSet->State() == TDataSetState::dsInsert && !dataSet->Modified())
        InvokeHandler([dataSet] { dataSet->Cancel(); });
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the double click first, so an editor it opens is already open when
    // OnDblClick runs.
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        InvokeHandler([this] { OnDblClick(this); });
}

void TDBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        // Row height and cached title widths depend on the font.
        titleWidths_.clear();
    }
}

// ---- Following the dataset ------------------------------------------------------------

void TDBGrid::Link::ActiveChanged()
{
    // Opening or closing can change the fields, so the columns are rebuilt.
    grid_->RebuildColumns();
}
void TDBGrid::Link::LayoutChanged()
{
    grid_->RebuildColumns();
}
void TDBGrid::Link::DataSetChanged()
{
    // The rows may have changed in number or content; the indicator is refreshed too.
    grid_->RefreshRows();
}
void TDBGrid::Link::DataSetScrolled()
{
    // A scroll keeps the rows and only moves the highlighted cell.
    grid_->SyncCurrent();
}
void TDBGrid::Link::RecordChanged(TField*)
{
    grid_->RefreshRows();
}
void TDBGrid::Link::EditingChanged()
{
    // Refreshing repaints the indicator, which shows the edit or insert state.
    grid_->RefreshRows();
}

void TDBGrid::Link::UpdateData()
{
    // Lets an open in-place editor add its text to the row before a post.
    grid_->WriteInPlaceEditor();
}
