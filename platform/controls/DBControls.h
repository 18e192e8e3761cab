#pragma once
// Helpers shared by the data-aware controls.

#include "platform/db/TDataSource.h"

#include <QVariant>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// True for a key that changes an editor's text: a printable character,
// Backspace, Delete, Ctrl+V, Ctrl+X, Shift+Insert, Enter in a multi-line editor.
bool IsEditKey(const QKeyEvent* event, bool multiLine);

// Whether typed characters can belong to a value of the field: a number field
// takes digits and a sign, a decimal one also the decimal comma and the dot;
// other fields take anything.
bool IsValidTypedText(const TField* field, const QString& text);

// The key code a key-down handler sees: 13 Enter, 27 Escape, 46 Delete, 8 Backspace,
// 9 Tab, 16/17/18 Shift/Ctrl/Alt, 37..40 arrows; letters and digits as their upper-case character code.
int VirtualKey(const QKeyEvent* event);

// Two lookup keys are the same value: numbers compared as numbers, else as text;
// Null matches nothing.
bool SameKey(const QVariant& a, const QVariant& b);

// The most characters that can be typed into an editor of the field: the declared
// width of a text field (VARCHAR(50): 50); 0, no limit, for any other field and for none.
int FieldTextWidth(const TField* field);

// The first characters of text that fit in room, never half of a character
// written with two UTF-16 units (an emoji).
QString FittingStart(const QString& text, qsizetype room);

// Typing limits of a line edit, limit 0 for none. What the user types, pastes or
// drops is cut so that the text keeps within the limit; a longer text that the
// program puts in (a value stored by another program, a path chosen in a dialog)
// stays whole, and the user can shorten it but not lengthen it.
void SetTypingLimit(QLineEdit* edit, int limit);
void SetLimitedText(QLineEdit* edit, const QString& text, int limit);

// True while the focus stays inside the widget (an in-place editor of a grid).
bool FocusInside(const QWidget* widget);

// A lookup list's link: tells its control when the list's rows may have changed
// (opened, closed, rows changed), not when the list dataset merely scrolls.
class TListLink : public TDataLink {
public:
    std::function<void()> OnListChange;

protected:
    void ActiveChanged() override { Changed(); }
    void RecordChanged(TField*) override { Changed(); }
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled() override {}
    void LayoutChanged() override { Changed(); }

private:
    void Changed()
    {
        if (OnListChange)
            OnListChange();
    }
};

// Pairs (shown text, key) read from a list dataset without moving it.
struct TLookupItem {
    QString text;
    QVariant key;
};
std::vector<TLookupItem> ReadLookupItems(TDataSet* list, const QString& keyField, const QString& listField);
