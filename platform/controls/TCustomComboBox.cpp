#include "TCustomComboBox.h"

#include <QEvent>

TCustomComboBox::TCustomComboBox(QWidget* parent) : TControl<QComboBox>(parent) {}

bool TCustomComboBox::ListBuilt() const
{
    // The list is the control's one child window.
    for (const QObject* child : children())
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isWindow())
            return true;
    return false;
}

void TCustomComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && !ListBuilt()) {
        // What QComboBox does on a new font, but for building the list to give it the font.
        QWidget::changeEvent(event);
        updateGeometry();
        return;
    }
    TControl<QComboBox>::changeEvent(event);
}
