#pragma once
// A tool bar: a strip whose children sit at pixel positions, with optional
// edge lines and no caption.

#include "TControl.h"

#include <QFrame>

enum TEdgeBorder : int { ebLeft = 1, ebTop = 2, ebRight = 4, ebBottom = 8 };

class TToolBar : public TControl<QFrame> {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent = nullptr) : TControl<QFrame>(parent) {}

    void SetEdgeBorders(int edges)
    {
        edgeBorders_ = edges;
        update();
    }
    int EdgeBorders() const { return edgeBorders_; }
    void SetFlat(bool flat) { flat_ = flat; }
    bool Flat() const { return flat_; }
    void SetIndent(int indent) { indent_ = indent; }
    int Indent() const { return indent_; }
    void SetButtonHeight(int height) { buttonHeight_ = height; }
    int ButtonHeight() const { return buttonHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int edgeBorders_ = ebTop;
    bool flat_ = true;
    int indent_ = 0;
    int buttonHeight_ = 22;
};
