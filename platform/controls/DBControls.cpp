#include "DBControls.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool IsEditKey(const QKeyEvent* event, bool multiLine)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    if (multiLine && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return true;
    if ((mods & Qt::ControlModifier) && (key == Qt::Key_V || key == Qt::Key_X))
        return true;
    if ((mods & Qt::ShiftModifier) && key == Qt::Key_Insert)
        return true;
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool IsValidTypedText(const TField* field, const QString& text)
{
    if (!field)
        return true;
    const TFieldType type = field->DataType();
    if (type != TFieldType::ftInteger && type != TFieldType::ftFloat)
        return true;
    for (const QChar c : text) {
        const bool valid = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'
            || (type == TFieldType::ftFloat && (c == u',' || c == u'.'));
        if (!valid)
            return false;
    }
    return true;
}

int VirtualKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    // Letters, digits and the blank are their own upper-case character codes in Qt too.
    return event->key();
}

bool SameKey(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return false;
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (okA && okB)
        return x == y;
    return a.toString() == b.toString();
}

bool FocusInside(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != widget && widget->isAncestorOf(focus);
}

std::vector<TLookupItem> ReadLookupItems(TDataSet* list, const QString& keyField, const QString& listField)
{
    std::vector<TLookupItem> items;
    if (!list || !list->Active())
        return items;
    TField* key = list->FindField(keyField);
    TField* shown = list->FindField(listField);
    if (!key || !shown)
        return items;
    const int rows = list->BufferRowCount();
    items.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        items.push_back({TField::FormatValue(list->BufferValue(row, shown->Index()), shown->DataType()),
                         list->BufferValue(row, key->Index())});
    }
    return items;
}
