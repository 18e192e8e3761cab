#include "U_FRM_FrmStart.h"

#include "U_FRM_FrmPrincipale.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TTimer.h"

TFrmStart* FrmStart = nullptr;

TFrmStart::TFrmStart(QWidget* parent) : TForm(parent)
{
    BuildLayout();
}

void TFrmStart::BuildLayout()
{
    SetName(QStringLiteral("FrmStart"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetClientSize(511, 481);
    // Fully transparent when first shown; the fade timer raises the opacity.
    SetAlphaBlendValue(0);
    SetAlphaBlend(true);

    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(0, 0, 511, 481);
    Image1->Picture()->LoadFromFile(QStringLiteral(":/pictures/splash.jpg"));

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetAutoSize(false);
    Label1->SetBounds(410, 450, 91, 28);
    Label1->SetCaption(QStringLiteral("Continua"));
    Label1->SetFont(MakeFont(QStringLiteral("Monotype Corsiva"), 24, fsBold));
    Label1->SetFontColor(clWhite);
    Label1->SetColor(clBlack);
    Label1->SetCursor(Qt::PointingHandCursor);
    Label1->SetVisible(false);
    Label1->OnClick = [this](QObject* sender) { Label1Click(sender); };
    Label1->OnMouseMove = [this](QObject* sender, int x, int y) { Label1MouseMove(sender, x, y); };
    Label1->OnMouseLeave = [this](QObject* sender) { Label1MouseLeave(sender); };

    CheckBox1 = new TCheckBox(this);
    CheckBox1->SetName(QStringLiteral("CheckBox1"));
    CheckBox1->SetBounds(441, 425, 14, 17);
    CheckBox1->SetChecked(false);
    CheckBox1->SetVisible(false);

    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(8);
    Timer1->OnTimer = [this](QObject* sender) { Timer1Timer(sender); };

    Timer2 = new TTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->SetEnabled(false);
    Timer2->SetInterval(3000);
    Timer2->OnTimer = [this](QObject* sender) { Timer2Timer(sender); };
}

void TFrmStart::Timer1Timer(QObject* /*sender*/)
{
    if (CheckBox1->Checked()) {
        if (AlphaBlendValue() > 0)
            SetAlphaBlendValue(AlphaBlendValue() - FadeStep);
        else
            HandOver();
        return;
    }
    if (AlphaBlendValue() < 255)
        SetAlphaBlendValue(AlphaBlendValue() + FadeStep);
    else
        Timer2->SetEnabled(true);   // already running: the hold goes on, not restarted
}

void TFrmStart::HandOver()
{
    Hide();
    // The main window's first showing needs every data module: while start-up is
    // still creating them (a message box of a creation handler is open), stay
    // hidden at opacity 0 and ask again at the next tick.
    if (!Application || !Application->CreationComplete() || !FrmUscita)
        return;
    // The main window goes on screen now, whether or not its first showing succeeds:
    // the fade has nothing more to do, and a timer that kept raising the main window
    // would hide the message boxes opened above it.
    Timer1->SetEnabled(false);
    // Its first showing releases this window; nothing of it is touched afterwards.
    FrmUscita->Show();
}

void TFrmStart::Timer2Timer(QObject* /*sender*/)
{
    CheckBox1->SetChecked(true);
    Timer2->SetEnabled(false);
}

void TFrmStart::Label1Click(QObject* /*sender*/)
{
    CheckBox1->SetChecked(true);
}

void TFrmStart::Label1MouseMove(QObject* /*sender*/, int /*x*/, int /*y*/)
{
    Label1->SetColor(clWhite);
    Label1->SetFontColor(clBlack);
}

void TFrmStart::Label1MouseLeave(QObject* /*sender*/)
{
    Label1->SetColor(clBlack);
    Label1->SetFontColor(clWhite);
}
