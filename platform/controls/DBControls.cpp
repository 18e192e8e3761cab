/*
 * Helpers for the data-aware editors: classifying key presses, checking typed characters,
 * comparing lookup keys and reading lookup lists. A line edit's typing limit is a validator
 * attached to the edit, found again or made on first use; it remembers the text it last let
 * through, so that it can tell what a change added and trim only that.
 */
#include "DBControls.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include <algorithm>

bool IsEditKey(const QKeyEvent* event, bool multiLine)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Editing keys are tested before the Ctrl/Alt refusal below, so Ctrl+V and Ctrl+X still count.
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
    // Keys that give no text, and control characters such as Tab, have nothing printable and do
    // not count.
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
    // Null or invalid on either side never matches, not even another Null.
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return false;
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    // Both must convert: 5 and "5.0" match as numbers, while "A" and 5 fall back to text and
    // differ.
    if (okA && okB)
        return x == y;
    return a.toString() == b.toString();
}

int FieldTextWidth(const TField* field)
{
    return field && field->DataType() == TFieldType::ftString ? std::max(field->Size(), 0) : 0;
}

namespace {

// Cuts what a change adds to the text so that the text keeps within the limit,
// keeping what was there. It compares the text with the one it last let through:
// what the two share at the start and at the end was kept, the rest was added.
class TTypingLimit : public QValidator {
public:
    explicit TTypingLimit(QLineEdit* edit) : QValidator(edit), last_(edit->text()) {}

    void SetLimit(int limit) { limit_ = limit; }
    void Expect(const QString& text) { last_ = text; }

    State validate(QString& input, int& pos) const override
    {
        if (limit_ > 0 && input.size() > limit_) {
            const qsizetype common = std::min(input.size(), last_.size());
            qsizetype head = 0;
            while (head < common && input[head] == last_[head])
                ++head;
            qsizetype tail = 0;
            // The tail stops before it reaches the shared head, so no character is counted twice.
            while (tail < common - head && input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail])
                ++tail;
            const qsizetype added = input.size() - head - tail;
            // Example: limit 5, last "abcd", input "abXYZcd": head 2, tail 2, added 3, room 1, so
            // only X is kept, giving "abXcd" with the cursor after X.
            const qsizetype room = std::max<qsizetype>(0, limit_ - head - tail);
            if (added > room) {
                const qsizetype kept = FittingStart(input.mid(head, added), room).size();
                input.remove(head + kept, added - kept);
                pos = int(head + kept);
            }
        }
        last_ = input;
        return Acceptable;
    }

private:
    int limit_ = 0;
    mutable QString last_;
};

TTypingLimit* TypingLimitOf(QLineEdit* edit)
{
    // Reuses a limit already attached to the edit; any other validator is replaced by a new limit.
    if (auto* limit = dynamic_cast<TTypingLimit*>(const_cast<QValidator*>(edit->validator())))
        return limit;
    auto* limit = new TTypingLimit(edit);
    edit->setValidator(limit);
    return limit;
}

}   // namespace

QString FittingStart(const QString& text, qsizetype room)
{
    if (room >= text.size())
        return text;
    // Cutting between a high and a low surrogate would leave half a character, so the cut moves
    // one unit earlier.
    if (room > 0 && text[room - 1].isHighSurrogate() && text[room].isLowSurrogate())
        --room;
    return text.left(std::max<qsizetype>(room, 0));
}

void SetTypingLimit(QLineEdit* edit, int limit)
{
    TypingLimitOf(edit)->SetLimit(limit);
}

void SetLimitedText(QLineEdit* edit, const QString& text, int limit)
{
    TTypingLimit* typing = TypingLimitOf(edit);
    typing->SetLimit(limit);
    if (text != edit->text()) {
        // Setting the reference first makes the program's text count as already there: later edits
        // may shorten it, and only what they add is trimmed.
        typing->Expect(text);
        edit->setText(text);
    }
}

bool FocusInside(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    // The widget itself holding the focus does not count; only one of its descendants does.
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
    // Reads the dataset's buffered rows by index, so the current record stays where it is; each
    // shown value is formatted by its field's type.
    const int rows = list->BufferRowCount();
    items.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        items.push_back({TField::FormatValue(list->BufferValue(row, shown->Index()), shown->DataType()),
                         list->BufferValue(row, key->Index())});
    }
    return items;
}
