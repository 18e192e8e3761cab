#pragma once
// The about box: the program's picture, name and version, who made it, how to
// reach them and the terms under which it is passed on. Created at start-up and
// shown modally from the main window's menu; OK or the close box closes it.

#include "platform/app/TForm.h"

class TButton;
class TImage;
class TLabel;
class TMemo;
class TPanel;

class TFrmAbout : public TForm {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    // Components, in creation order.
    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* Label1 = nullptr;   // program name
    TLabel* Label2 = nullptr;   // version
    TLabel* Label3 = nullptr;   // credit line
    TMemo* Memo1 = nullptr;     // terms of distribution
    TMemo* Memo2 = nullptr;     // contact e-mail
    TButton* OKButton = nullptr;

private:
    void Layout();
};

extern TFrmAbout* FrmAbout;
