#pragma once
// Qt's item views (grids, lists and their headers) put off the laying out of their items,
// the resizing of their columns and the ranges of their scroll bars to a timer of no
// delay. That timer runs after the window's next paint, in the same pass of the event
// loop, and what it changes paints again in the pass that follows: a change of the
// rows that shows in two paints. LayOutDeferredViews runs that put-off work at once for
// every item view shown in window, so that the change paints once, finished.

class QWidget;

void LayOutDeferredViews(QWidget* window);
