#pragma once
// The start-up splash: a borderless picture that fades in, stays three seconds,
// fades out and then hands over to the main window. The main window creates it,
// starts its fade timer and shows it; the main window's first showing releases it.

#include "platform/app/TForm.h"

class TImage;
class TLabel;
class TCheckBox;
class TTimer;

class TFrmStart : public TForm {
    Q_OBJECT
public:
    explicit TFrmStart(QWidget* parent = nullptr);

    // Components, in creation order.
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;         // "Continua", never made visible
    TCheckBox* CheckBox1 = nullptr;   // hidden; checked = the continue flag
    TTimer* Timer1 = nullptr;         // fade timer, 8 ms
    TTimer* Timer2 = nullptr;         // hold timer, 3000 ms

    // Fade tick: opacity up by 15 to 255 (then starts the hold), or, once the
    // continue flag is set, down by 15 to 0 and then the hand-over.
    void Timer1Timer(QObject* sender);
    // End of the hold: sets the continue flag, fires once.
    void Timer2Timer(QObject* sender);
    void Label1Click(QObject* sender);
    void Label1MouseMove(QObject* sender, int x, int y);
    void Label1MouseLeave(QObject* sender);

    static constexpr int FadeStep = 15;

private:
    void BuildLayout();
    void HandOver();
};

extern TFrmStart* FrmStart;
