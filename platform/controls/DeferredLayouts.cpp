#include "DeferredLayouts.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTimerEvent>

void LayOutDeferredViews(QWidget* window)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(window->thread());
    if (!dispatcher)
        return;
    // Put-off work can put off a little more (laying out the items asks again, at no delay,
    // whether the model has more rows to fetch): a few rounds finish it.
    for (int round = 0; round < 3; ++round) {
        bool delivered = false;
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible())
                continue;
            for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(view)) {
                if (timer.interval != 0)
                    continue;
                // The timer stops itself when its work is done, as when it runs from the loop.
                QTimerEvent event(timer.timerId);
                QCoreApplication::sendEvent(view, &event);
                delivered = true;
            }
        }
        if (!delivered)
            return;
    }
}
