/*
 * OnClick runs on every toggle through InvokeHandler, including setChecked called from code.
 */
#include "TCheckBox.h"

#include "platform/app/Events.h"

TCheckBox::TCheckBox(QWidget* parent) : TControl<QCheckBox>(parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            InvokeHandler([this] { OnClick(this); });
    });
}
