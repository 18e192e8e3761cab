#include "TDBLookupListBox.h"

#include "TPopupMenu.h"
#include "platform/app/Events.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TDBLookupListBox::TDBLookupListBox(QWidget* parent)
    : TControl<QListWidget>(parent), TLookupList([this] { RebuildItems(); })
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

TDBLookupListBox::~TDBLookupListBox() = default;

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
    clear();
    for (const TLookupItem& item : ListItems())
        addItem(item.text);
    ShowKey();
}

void TDBLookupListBox::ShowKey()
{
    const int row = ListIndexOf(keyValue_);
    if (row >= 0) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1, QItemSelectionModel::Clear);
    }
}

void TDBLookupListBox::TakeKeyOfRow(int row)
{
    if (row >= 0 && row < ListCount())
        keyValue_ = ListItems()[row].key;
}

void TDBLookupListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();   // the pop-up menu comes with the context-menu event
        return;
    }
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    TakeKeyOfRow(row(item));
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}

// Keys reach the list only while it has the focus: a row its navigation
// selects gives the key value.
void TDBLookupListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem() && currentItem()->isSelected())
        TakeKeyOfRow(currentRow());
}

void TDBLookupListBox::focusInEvent(QFocusEvent* event)
{
    // Qt makes the first row current when a list without a current row gets
    // the focus by any means but a click; here the focus alone selects nothing.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

// A press dragged to another row selects that row: the key follows it.
void TDBLookupListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && currentItem() && currentItem()->isSelected())
        TakeKeyOfRow(currentRow());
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
