#pragma once
// A data grid: one row per row of the dataset, one column per field in field
// order, titled by the field name, rebuilt whenever the dataset is opened or the
// data source shows another dataset. The current row is the dataset's current
// row; choosing another row moves the dataset (which posts a pending row first).
// Ctrl+Delete deletes the current row (after "Delete record?" with
// dgConfirmDelete); with dgCancelOnExit an unchanged new row is dropped when
// the focus leaves the grid. In-place editing is off unless dgEditing is set; an
// open in-place editor writes its text into the row before a post, as every
// data-aware editor does, and takes no more characters than its field's width.

#include "TControl.h"
#include "platform/db/TDataSource.h"

#include <QFont>
#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class TDBGrid;
class TDBGridModel;

enum TDBGridOption : int {
    dgEditing = 1 << 0,
    dgTitles = 1 << 1,
    dgIndicator = 1 << 2,
    dgColumnResize = 1 << 3,
    dgColLines = 1 << 4,
    dgRowLines = 1 << 5,
    dgTabs = 1 << 6,
    dgRowSelect = 1 << 7,
    dgAlwaysShowSelection = 1 << 8,
    dgConfirmDelete = 1 << 9,
    dgCancelOnExit = 1 << 10,
};

// One column of a grid, showing one field.
class TColumn {
public:
    TColumn(TDBGrid* grid, QString fieldName, int fieldIndex, int width);

    const QString& FieldName() const { return fieldName_; }
    const QString& DisplayName() const { return fieldName_; }
    int FieldIndex() const { return fieldIndex_; }

    void SetTitleCaption(const QString& caption);
    const QString& TitleCaption() const { return title_; }
    void SetWidth(int width);
    int Width() const { return width_; }
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }

private:
    TDBGrid* grid_;
    QString fieldName_;
    int fieldIndex_;
    QString title_;
    int width_;
    bool visible_ = true;
};

// The columns of a grid, by position.
class TDBGridColumns {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TColumn* Items(int index) const;   // raises EListError outside 0..Count-1
    TColumn* operator[](int index) const { return Items(index); }

private:
    friend class TDBGrid;
    std::vector<std::unique_ptr<TColumn>> items_;
};

class TDBGrid : public TControl<QTableView> {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return link_.DataSource(); }
    TDataSet* DataSet() const;

    void SetOptions(int options);   // TDBGridOption values combined
    int Options() const { return options_; }
    void SetReadOnly(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetTitleFont(const QFont& font, const QColor& color);

    TDBGridColumns& Columns() { return columns_; }
    // Makes one visible column per field of the dataset (none while closed).
    void RebuildColumns();

    // Ctrl+Delete: deletes the current row, after the confirmation with dgConfirmDelete.
    void DeleteCurrentRow();
    // Moves the dataset to a row of the grid (0-based), as a click on it does.
    void SelectRow(int row);
    int SelectedRow() const;   // the row highlighted, -1 when none
    using QTableView::edit;    // opens the in-place editor of a cell (with dgEditing)

    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(QObject* sender)> OnCellClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Opening an in-place editor puts the row into editing first, as typing into any editor does.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class TColumn;
    friend class TDBGridModel;
    class Link : public TDataLink {
    public:
        explicit Link(TDBGrid* grid) : grid_(grid) {}

    protected:
        void ActiveChanged() override;
        void LayoutChanged() override;
        void DataSetChanged() override;
        void DataSetScrolled() override;
        void RecordChanged(TField* field) override;
        void EditingChanged() override;
        void UpdateData() override;

    private:
        TDBGrid* grid_;
    };

    void ApplyColumns();
    void RefreshRows();
    void SyncCurrent();
    void OnCurrentRowChanged(int row);
    int DefaultWidth(const TField* field) const;
    void WriteInPlaceEditor();

    Link link_;
    TDBGridModel* model_;
    TDBGridColumns columns_;
    int options_ =
        dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    bool syncing_ = false;
    bool moving_ = false;
    int shownRows_ = 0;
    // Title widths of field names in the title font, measured once per font: every
    // reopening rebuilds the columns.
    mutable QHash<QString, int> titleWidths_;
};
