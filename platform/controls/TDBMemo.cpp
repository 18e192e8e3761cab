#include "TDBMemo.h"

#include "DBControls.h"
#include "platform/app/Events.h"
#include "platform/db/TField.h"

#include <QKeyEvent>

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
        if (!showing_)
            link_.SetModified();
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
}

TDBMemo::~TDBMemo()
{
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
