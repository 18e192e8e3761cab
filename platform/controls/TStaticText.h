#pragma once
// A fixed text with its own colour, font and alignment.

#include "TControl.h"
#include "TLabel.h"

#include <QLabel>

class TStaticText : public TControl<QLabel> {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool on)
    {
        autoSize_ = on;
        if (on)
            adjustSize();
    }

private:
    bool autoSize_ = false;
};
