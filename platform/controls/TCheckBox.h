#pragma once
// A check box. OnClick runs whenever Checked changes, by the user or by code.

#include "TControl.h"

#include <QCheckBox>
#include <functional>

class TCheckBox : public TControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    void SetChecked(bool checked) { setChecked(checked); }
    bool Checked() const { return isChecked(); }

    std::function<void(QObject* sender)> OnClick;
};
