#include "reportage/U_FRM_FrmReportage.h"

#include "data/PicturePaths.h"
#include "data/ProgramPictures.h"
#include "data/U_DBUtils.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TStaticText.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "reportage/UDM_Reportage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>

TFrmReportage* FrmReportage = nullptr;

namespace {

QFont WindowFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 11); }
QFont GridFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 12); }

// A one-line editor of a field of DS_QReportage.
TDBEdit* NewFieldEditor(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* editor = new TDBEdit(parent);
    editor->SetName(QString::fromLatin1(name));
    editor->SetBounds(left, top, width, height);
    editor->SetDataField(QString::fromLatin1(name));
    BindComponent<TDataSource>(editor, QStringLiteral("DM_Reportage.DS_QReportage"), &TDBEdit::SetDataSource);
    return editor;
}

TDM_Reportage& Reportage()
{
    if (!DM_Reportage)
        throw Exception(QStringLiteral("Il modulo dati del reportage non esiste"));
    return *DM_Reportage;
}

}  // namespace

TFrmReportage::TFrmReportage(QWidget* parent) : TForm(parent)
{
    UseProgramGlyphs();
    Layout();
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TFrmReportage::Layout()
{
    LayoutWindow();
    LayoutPictureArea();
    LayoutGrid();
    LayoutToolbar();
    LayoutEditors();
}

void TFrmReportage::LayoutWindow()
{
    SetName(QStringLiteral("FrmReportage"));
    SetCaption(QStringLiteral("REPORTAGE"));
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetColor(clBtnFace());
    SetFont(WindowFont());
    // 736 x 600 outside: the client area within the sizeable frame and caption.
    SetClientSize(728, 573);
}

void TFrmReportage::LayoutPictureArea()
{
    // 720 x 480: the proportions 3:2 of a 10 x 15 photograph.
    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetBounds(5, 5, 720, 480);
    Panel1->SetBevelWidth(3);
    Panel1->SetBorderStyle(TBorderStyle::bsSingle);

    Image1 = new TImage(Panel1);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(3, 3, 711, 471);
    Image1->SetCenter(true);
    Image1->SetProportional(true);
    Image1->SetStretch(false);

    // Over the lower left corner of the picture area.
    CheckBox1 = new TCheckBox(this);
    CheckBox1->SetName(QStringLiteral("CheckBox1"));
    CheckBox1->SetBounds(11, 466, 53, 14);
    CheckBox1->SetCaption(QStringLiteral("Adatta"));
    CheckBox1->SetHint(QStringLiteral("Adatta la foto allo spazio disponibile NB: la foto potrebbe apparire distorta"));
    CheckBox1->SetChecked(false);
    CheckBox1->OnClick = Handler([this](QObject* sender) { CheckBox1Click(sender); });
}

void TFrmReportage::LayoutGrid()
{
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(7, 490, 244, 81);
    DBGrid1->SetFont(GridFont());
    DBGrid1->SetOptions(dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);
    BindComponent<TDataSource>(DBGrid1, QStringLiteral("DM_Reportage.DS_QReportage"), &TDBGrid::SetDataSource);

    StaticText1 = new TStaticText(this);
    StaticText1->SetName(QStringLiteral("StaticText1"));
    StaticText1->SetBounds(260, 490, 461, 17);
    StaticText1->SetCaption(QStringLiteral("Lo spazio soprastante è proporzionato alle dimensioni di una foto "
                                           "formato standard (10x15)"));
    StaticText1->SetAlignment(TAlignment::taCenter);
    StaticText1->SetColor(clGreen);
    StaticText1->SetFontColor(clWhite);
}

void TFrmReportage::LayoutToolbar()
{
    TB_Sessione = NewToolBar(this, "TB_Sessione", 253, 515, 102, 26, 22);
    CreateToolButtons(this, TB_Sessione, 22, {
        // button, name, left, width, glyph, hint, click
        {SBNew_Sessione, "SBNew_Sessione", 2, 23, "new", "Nuovo elemento", &TFrmReportage::SBNew_SessioneClick},
        {SBCancel_Sessione, "SBCancel_Sessione", 25, 23, "cancel", "Elimina le modifiche",
         &TFrmReportage::SBCancel_SessioneClick},
        {SBSave_Sessione, "SBSave_Sessione", 48, 23, "save", "Salva le modifiche", &TFrmReportage::SBSave_SessioneClick},
        {SBDel_Sessione, "SBDel_Sessione", 71, 23, "delete", "Elimina l'elemento corrente",
         &TFrmReportage::SBDel_SessioneClick},
    });
}

void TFrmReportage::LayoutEditors()
{
    SpeedButton1 = NewButton(this, "SpeedButton1", 364, 519, 21, 20, false, "photo_open",
                             QStringLiteral("Apre una immagine"));
    SpeedButton1->OnClick = Handler([this](QObject* sender) { SpeedButton1Click(sender); });

    OpenPictureDialog1 = new TOpenPictureDialog(this);
    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
    OpenPictureDialog1->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    OpenPictureDialog1->OnCanClose = Handler([this](QObject* sender, bool& canClose) {
        OpenPictureDialog1CanClose(sender, canClose);
    });

    // The path is set through the picture dialog only; no length limit here, so that
    // a path wider than its field is refused with a message instead of being cut.
    Ds_percorso = NewFieldEditor(this, "Ds_percorso", 385, 518, 341, 21);
    Ds_percorso->SetReadOnly(true);
    Ds_percorso->SetColor(clBtnFace());
    Ds_percorso->OnChange = Handler([this](QObject* sender) { Ds_percorsoChange(sender); });

    // Up to the width of the comment field, which the edit takes from the field.
    Ds_commento = NewFieldEditor(this, "Ds_commento", 260, 548, 466, 21);
    Ds_commento->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

void TFrmReportage::PrepareReportage()
{
    Reportage().LoadReportage();
    TDBGridColumns& columns = DBGrid1->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns.Items(i)->FieldName() != QLatin1String("Ds_commento"))
            columns.Items(i)->SetVisible(false);
    }
}

// ---------------------------------------------------------------------------
// Toolbar
// ---------------------------------------------------------------------------

void TFrmReportage::SBNew_SessioneClick(QObject* /*sender*/)
{
    Ds_commento->setFocus();
    StartNewRow();
}

void TFrmReportage::StartNewRow()
{
    TDM_Reportage& reportage = Reportage();
    reportage.ReportageOperation(opInsert);
    reportage.ADOQ_Reportage->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(QVariant(SessionId));
}

void TFrmReportage::StartRowWhenEmpty()
{
    TADOQuery* query = Reportage().ADOQ_Reportage;
    if (query->Active() && !query->Editing() && query->RecordCount() == 0)
        StartNewRow();
}

void TFrmReportage::SBCancel_SessioneClick(QObject* /*sender*/)
{
    Reportage().ReportageOperation(opCancel);
}

void TFrmReportage::SBSave_SessioneClick(QObject* /*sender*/)
{
    Reportage().ReportageOperation(opPost);
}

void TFrmReportage::SBDel_SessioneClick(QObject* /*sender*/)
{
    Reportage().ReportageOperation(opDelete);
}

// The first key that would change the comment of an empty reportage starts its first row.
bool TFrmReportage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ds_commento && event->type() == QEvent::KeyPress && !Ds_commento->ReadOnly()
        && IsEditKey(static_cast<QKeyEvent*>(event), false))
        InvokeHandler([this] { StartRowWhenEmpty(); });
    return TForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Picture
// ---------------------------------------------------------------------------

void TFrmReportage::SpeedButton1Click(QObject* /*sender*/)
{
    OpenPictureDialog1->Execute();
}

void TFrmReportage::OpenPictureDialog1CanClose(QObject* /*sender*/, bool& /*canClose*/)
{
    const QString fileName = OpenPictureDialog1->FileName;
    if (fileName.isEmpty())
        return;
    TADOQuery* query = Reportage().ADOQ_Reportage;
    const TField* path = query->FindField(QStringLiteral("Ds_percorso"));
    if (path && !PicturePathFits(fileName, path))
        return;
    StartRowWhenEmpty();
    if (!query->Editing())
        query->Edit();
    Ds_percorso->SetText(fileName);
}

TFrmReportage::QuietPictureErrors::QuietPictureErrors(TFrmReportage* window) : window_(window)
{
    if (window_) {
        before_ = window_->ignorePictureErrors_;
        window_->ignorePictureErrors_ = true;
    }
}

TFrmReportage::QuietPictureErrors::~QuietPictureErrors()
{
    if (window_)
        window_->ignorePictureErrors_ = before_;
}

void TFrmReportage::Ds_percorsoChange(QObject* /*sender*/)
{
    const QString fileName = Ds_percorso->Text();
    if (!fileName.isEmpty()) {
        Image1->SetVisible(true);
        try {
            Image1->Picture()->LoadFromFile(fileName);
        } catch (const Exception&) {
            if (!ignorePictureErrors_)
                throw;
            return;
        }
    } else {
        Image1->SetVisible(false);
    }
    Image1->SetStretch(CheckBox1->Checked());
}

void TFrmReportage::CheckBox1Click(QObject* /*sender*/)
{
    Image1->SetStretch(CheckBox1->Checked());
    Image1->SetProportional(!CheckBox1->Checked());
}
