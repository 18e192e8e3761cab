/*
 * Qt's clicked signal leads to Click, which gives the window its modal result before OnClick runs.
 * A button outside a TForm only runs OnClick.
 */
#include "TButton.h"

#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/app/TForm.h"

TButton::TButton(QWidget* parent) : TControl<QPushButton>(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click()
{
    if (modalResult_ != mrNone)
        if (auto* form = qobject_cast<TForm*>(window()))
            form->SetModalResult(modalResult_);
    if (OnClick)
        InvokeHandler([this] { OnClick(this); });
}
