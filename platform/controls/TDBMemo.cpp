/*
 * Binds a plain-text editor to one field through link_: the link's data-change callback loads the
 * field's text through ShowField, and its update callback writes the editor's text back to the
 * field. User edits mark the link modified and fire OnChange. ShowField sets showing_ so that its
 * own reload is not counted as a user edit. Key presses are filtered in order: Escape drops
 * pending changes, typed characters are refused with a beep when Room is zero, and edit keys first
 * put the dataset into edit mode. Pastes are cut to fit the remaining room.
 */
#include "TDBMemo.h"

#include "DBControls.h"
#include "platform/app/Events.h"
#include "platform/db/TField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

TDBMemo::TDBMemo(QWidget* parent) : TControl<QPlainTextEdit>(parent)
{
    ApplyScrollBars(this, TScrollStyle::ssNone);
    setTabChangesFocus(true);   // Tab leaves the memo; it types no tab character
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = link_.Field())
            field->SetAsString(toPlainText());
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // showing_ is true only while ShowField replaces the text, so loading a record never
        // counts as a user change.
        if (!showing_)
            link_.SetModified();
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
}

TDBMemo::~TDBMemo()
{
    // The callbacks are cleared before detaching, so that detaching does not run them on a memo
    // that is being destroyed.
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBMemo::SetReadOnly(bool on)
{
    setReadOnly(on);
    if (on)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TDBMemo::ShowField()
{
    TField* field = link_.Field();
    const QString shown = field ? field->AsString() : QString();
    // When the text is equal, setPlainText is skipped: no textChanged fires, and the cursor and
    // selection stay where they are.
    if (shown == toPlainText())
        return;
    showing_ = true;
    setPlainText(shown);
    showing_ = false;
}

void TDBMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && link_.DataSource() && link_.Modified()) {
        link_.Reset();
        event->accept();
        return;
    }
    const bool typed =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !event->text().isEmpty()
        && (event->text().at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (typed && !isReadOnly() && Room() == 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (link_.DataSource() && !isReadOnly() && IsEditKey(event, true)) {
        bool editing = false;
        InvokeHandler([&] { editing = link_.Field() && !link_.Field()->ReadOnly && link_.Edit(); });
        if (!editing) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

int TDBMemo::Room() const
{
    const int width = FieldTextWidth(link_.Field());
    if (width <= 0)
        return -1;
    const QTextCursor cursor = textCursor();
    // Example: width 10 and a text of 8 characters with 3 selected give kept 5 and room 5, because
    // typing replaces the selection.
    const int kept = int(toPlainText().size()) - (cursor.selectionEnd() - cursor.selectionStart());
    return std::max(0, width - kept);
}

void TDBMemo::insertFromMimeData(const QMimeData* source)
{
    const int room = Room();
    if (room < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(FittingStart(source->text(), room));
    setTextCursor(cursor);
    ensureCursorVisible();
}
