#include "TGroupBox.h"

void TGroupBox::SetCaption(const QString& caption)
{
    // A caption given or taken away moves the frame: Qt repaints the whole box.
    if (caption == title() || caption.isEmpty() || title().isEmpty()) {
        setTitle(caption);
        return;
    }
    // Qt would repaint the whole box, and every control inside it, for another
    // caption too; only the caption changes, drawn above the top of the contents.
    const bool updatesDisabled = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setTitle(caption);
    setAttribute(Qt::WA_UpdatesDisabled, updatesDisabled);
    update(0, 0, width(), contentsRect().top());
}
