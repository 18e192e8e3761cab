/*
 * Builds the about dialog entirely in code: the constructor calls Layout, which sets the form's
 * look and then creates a panel holding the picture, three labels and two read-only memos. An OK
 * button sits below the panel. All texts are constants in this file, and the OK button's modal
 * result is what ends the modal dialog.
 */
#include "sessions/U_FRM_FrmAbout.h"

#include "platform/app/Dialogs.h"
#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMemo.h"
#include "platform/controls/TPanel.h"

// Starts null; nothing in this file assigns it.
TFrmAbout* FrmAbout = nullptr;

namespace {

const QString CreditLine = QStringLiteral("Ideato e realizzato dal gruppo Vorlenta");
const QString ContactLine = QStringLiteral("vl@vorlenta.it");

// The terms under which the program is passed on, one line each.
const QString Terms = QStringLiteral("Vorlenta è gratuito: può essere copiato e dato ad altri liberamente,\n"
                                     "purché senza alcun compenso, completo e senza modifiche, insieme\n"
                                     "a questo avviso. Non può essere venduto né incluso in prodotti a\n"
                                     "pagamento senza il consenso scritto dell'autore.\n"
                                     "Il programma è fornito così com'è, senza garanzie di alcun tipo,\n"
                                     "espresse o implicite, né di funzionamento né di idoneità a un uso.\n"
                                     "L'autore non risponde di danni diretti o indiretti, né di dati\n"
                                     "perduti, causati dall'uso o dall'impossibilità di usare il\n"
                                     "programma: chi lo usa se ne assume tutti i rischi.");

// One face for every label; only the pixel height changes, 19 for the name and 13 for the rest.
QFont LabelFont(int pixelHeight)
{
    return MakeFont(QStringLiteral("MS Sans Serif"), pixelHeight);
}

}   // namespace

TFrmAbout::TFrmAbout(QWidget* parent) : TForm(parent)
{
    Layout();
}

void TFrmAbout::Layout()
{
    SetName(QStringLiteral("FrmAbout"));
    SetCaption(QStringLiteral("About"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    // The panel spans y 8 to 241 and the button y 245 to 270, both inside the 276-pixel client
    // height.
    SetClientSize(388, 276);
    SetColor(clBtnFace());
    SetFont(WindowFont());

    Panel1 = NewControl<TPanel>(this, {}, {.name = "Panel1", .bounds = {8, 8, 373, 233}});
    Panel1->SetBevelOuter(TBevelCut::bvLowered);
    Panel1->SetBevelInner(TBevelCut::bvRaised);
    Panel1->SetTabOrder(0);

    ProgramIcon = NewControl<TImage>(Panel1, {}, {.name = "ProgramIcon", .bounds = {8, 8, 103, 88}});
    ProgramIcon->SetStretch(true);
    // The ":/" prefix reads the picture from the Qt resource system; Stretch scales it to the 103
    // by 88 box.
    ProgramIcon->Picture()->LoadFromFile(QStringLiteral(":/pictures/about.bmp"));

    Label1 = NewLabel(
        Panel1, {.name = "Label1", .caption = QStringLiteral("Vorlenta"), .bounds = {125, 10}, .font = LabelFont(19)});
    Label2 = NewLabel(
        Panel1, {.name = "Label2", .caption = QStringLiteral("Ver. 1.0"), .bounds = {125, 35}, .font = LabelFont(13)});
    Label3 = NewLabel(Panel1, {.name = "Label3", .caption = CreditLine, .bounds = {125, 55}, .font = LabelFont(13)});

    // The terms first: Tab goes from them to the address.
    Memo1 = NewReadOnlyMemo(Panel1, {.name = "Memo1", .text = Terms, .bounds = {5, 100, 361, 126}, .tabOrder = 0});

    Memo2 = NewReadOnlyMemo(Panel1, {.name = "Memo2", .text = ContactLine, .bounds = {125, 75, 96, 21}, .tabOrder = 1});
    Memo2->SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 13));
    Memo2->SetFontColor(QColor(0, 0, 255));
    // With wrapping off, the single address line stays on one line in the 21-pixel-high box.
    Memo2->SetWordWrap(false);

    OKButton = NewControl<TButton>(this, {}, {.name = "OKButton", .bounds = {146, 245, 75, 25}});
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetDefault(true);
    // Pressing the button, or Enter since it is the default, ends the modal dialog with mrOk.
    OKButton->SetModalResult(mrOk);
    // Order 1 puts the button after the panel, whose order is 0, on the form.
    OKButton->SetTabOrder(1);
}
