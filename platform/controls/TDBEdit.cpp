#include "TDBEdit.h"

#include "DBControls.h"
#include "platform/Exceptions.h"
#include "platform/app/Events.h"
#include "platform/db/TField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

TDBEdit::TDBEdit(QWidget* parent) : TControl<QLineEdit>(parent)
{
    // The layouts give a number or a date just the width it needs inside the
    // sunken frame: the text keeps one pixel from the frame on each side, not
    // the line edit's own three.
    setTextMargins(-1, 0, -1, 0);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] {
        if (TField* field = link_.Field())
            field->SetAsString(text());
    };
    // A change that bypassed the keys (paste from the context menu) must also start editing.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!link_.DataSource() || link_.Editing())
            return;
        bool editing = false;
        InvokeHandler([&] { editing = link_.Field() && !link_.Field()->ReadOnly && link_.Edit(); });
        if (!editing)
            link_.Reset();
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!showing_)
            link_.SetModified();
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
}

TDBEdit::~TDBEdit()
{
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBEdit::SetDataField(const QString& name)
{
    link_.SetFieldName(name);
    if (link_.Active() && !name.isEmpty() && !link_.Field())
        throw EDatabaseError(QStringLiteral("%1: campo '%2' non trovato").arg(objectName(), name));
}

void TDBEdit::SetMaxLength(int length)
{
    maxLength_ = std::max(length, 0);
    SetTypingLimit(this, TypingLimit());
}

int TDBEdit::TypingLimit() const
{
    return maxLength_ > 0 ? maxLength_ : FieldTextWidth(link_.Field());
}

void TDBEdit::SetText(const QString& text)
{
    SetLimitedText(this, text, TypingLimit());
}

void TDBEdit::ShowField()
{
    TField* field = link_.Field();
    const QString shown = field ? field->AsString() : QString();
    // A reopened dataset shows its value anew: a closing seen by the edit empties it
    // and the opening fills it again, both changes. When the two were held back and
    // the text is the same, the change is still reported once.
    const unsigned openings = field ? link_.DataSet()->Openings() : shownOpenings_;
    const bool reopened = shownOpenings_ != 0 && openings != shownOpenings_;
    shownOpenings_ = openings;
    showing_ = true;
    const bool changed = shown != text();
    SetLimitedText(this, shown, TypingLimit());
    if (!changed && reopened && !shown.isEmpty() && OnChange)
        InvokeHandler([this] { OnChange(this); });
    showing_ = false;
    if (!hasFocus())
        ShowFromFirstCharacter();
}

void TDBEdit::ShowFromFirstCharacter()
{
    // The view follows the cursor: at the start, a text too long for the box
    // shows its beginning.
    setCursorPosition(0);
}

void TDBEdit::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int key = VirtualKey(event);
        InvokeHandler([&] { OnKeyDown(this, key, event->modifiers()); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && link_.DataSource() && link_.Modified()) {
        link_.Reset();
        selectAll();
        event->accept();
        return;
    }
    // A number field refuses characters that cannot belong to a number.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !event->text().isEmpty()
        && event->text().at(0).isPrint() && !IsValidTypedText(link_.Field(), event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (link_.DataSource() && !isReadOnly() && IsEditKey(event, false)) {
        bool editing = false;
        InvokeHandler([&] { editing = link_.Field() && !link_.Field()->ReadOnly && link_.Edit(); });
        if (!editing) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

bool IsDateText(const QString& text)
{
    try {
        TField::ParseText(text, TFieldType::ftDate, QString());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

}   // namespace

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        ShowFromFirstCharacter();
    // Disabling the focused edit moves the focus on without the user leaving
    // it: its text waits for the post, which reports a bad number once.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || leaving_
        || !isEnabled())
        return;
    TField* field = link_.Field();
    if (!field || !link_.Modified() || !link_.Editing())
        return;
    // A number is written at once, so that a bad one is reported on leaving. A date
    // is written once it is one, so that the row shows it (a grid of the rows): a
    // text that is no date waits for the save, which reports it.
    const TFieldType type = field->DataType();
    if (type == TFieldType::ftDate) {
        if (!IsDateText(text()))
            return;
    } else if (type != TFieldType::ftInteger && type != TFieldType::ftFloat) {
        return;
    }
    leaving_ = true;
    InvokeHandler([this] { link_.UpdateRecord(); });
    leaving_ = false;
}
