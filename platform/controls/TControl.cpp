/*
 * Rebuilds the Tab chain among the child widgets of one parent, in ascending order of each child's
 * "tabOrder" property.
 */
#include "TControl.h"

#include <algorithm>
#include <vector>

void ApplyTabOrder(QWidget* parent)
{
    if (!parent)
        return;
    std::vector<QWidget*> ordered;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows and widgets never given a tab order stay out of the chain.
        if (widget && !widget->isWindow() && widget->property("tabOrder").isValid())
            ordered.push_back(widget);
    }
    // The sort is stable, so equal orders keep their order in children(). For example, orders 2,
    // 0, 2 give the chain second, first, third.
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
        return a->property("tabOrder").toInt() < b->property("tabOrder").toInt();
    });
    for (size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}
