#pragma once
// A group box: a caption with its own font and colour (which the labels inside
// take), children placed in pixels within it.

#include "TControl.h"

#include <QGroupBox>

class TGroupBox : public TControl<QGroupBox> {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr) : TControl<QGroupBox>(parent) {}

    void SetCaption(const QString& caption);
    QString Caption() const { return title(); }
};
