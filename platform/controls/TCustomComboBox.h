#pragma once
// What the program's drop-down controls share. A font given to the control does not build
// its drop-down list: Qt would build each control's list (a window of its own, with its
// view and scrollers) as soon as the font is set, at start-up, for lists most of which are
// never opened. The list follows the control's font by itself once it is built.

#include "TControl.h"

#include <QComboBox>

class TCustomComboBox : public TControl<QComboBox> {
    Q_OBJECT
public:
    explicit TCustomComboBox(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool ListBuilt() const;
};
