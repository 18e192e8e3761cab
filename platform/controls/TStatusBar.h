#pragma once
// A status bar without panels and without size grip.

#include "TControl.h"

#include <QStatusBar>

class TStatusBar : public TControl<QStatusBar> {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr) : TControl<QStatusBar>(parent) { setSizeGripEnabled(false); }

    void SetSimpleText(const QString& text) { showMessage(text); }
    QString SimpleText() const { return currentMessage(); }
};
