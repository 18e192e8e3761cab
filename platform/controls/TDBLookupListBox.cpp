#include "TDBLookupListBox.h"

#include "TPopupMenu.h"
#include "platform/app/Events.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

TDBLookupListBox::TDBLookupListBox(QWidget* parent) : TControl<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    listLink_.OnListChange = [this] { RebuildItems(); };
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_ || row < 0 || row >= static_cast<int>(items_.size()))
            return;
        keyValue_ = items_[row].key;
    });
}

TDBLookupListBox::~TDBLookupListBox()
{
    listLink_.OnListChange = nullptr;
    listLink_.SetDataSource(nullptr);
}

void TDBLookupListBox::SetListSource(TDataSource* source)
{
    listLink_.SetDataSource(source);
    RebuildItems();
}

void TDBLookupListBox::SetKeyField(const QString& name)
{
    keyField_ = name;
    RebuildItems();
}

void TDBLookupListBox::SetListField(const QString& name)
{
    listField_ = name;
    RebuildItems();
}

void TDBLookupListBox::SetKeyValue(const QVariant& key)
{
    keyValue_ = key;
    ShowKey();
}

QString TDBLookupListBox::SelectedItem() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TDBLookupListBox::RebuildItems()
{
    items_ = ReadLookupItems(listLink_.DataSet(), keyField_, listField_);
    syncing_ = true;
    clear();
    for (const TLookupItem& item : items_)
        addItem(item.text);
    syncing_ = false;
    ShowKey();
}

void TDBLookupListBox::ShowKey()
{
    syncing_ = true;
    int row = -1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (SameKey(items_[i].key, keyValue_)) {
            row = i;
            break;
        }
    }
    if (row >= 0) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1, QItemSelectionModel::Clear);
    }
    syncing_ = false;
}

void TDBLookupListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();   // the pop-up menu comes with the context-menu event
        return;
    }
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && OnClick && itemAt(event->position().toPoint()))
        InvokeHandler([this] { OnClick(this); });
}

void TDBLookupListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        InvokeHandler([this] { OnDblClick(this); });
}

void TDBLookupListBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (popup_)
        popup_->Popup(event->globalPos());
    event->accept();
}
