/*
 * Builds the reportage window in code and drives it through the reportage data module. It has a
 * picture area with a fit checkbox, a grid that shows only the comment column, a toolbar of
 * insert, cancel, post and delete operations on the reportage query, a read-only picture path
 * filled from a file dialog, and a comment field. PrepareReportage loads the query and sets up the
 * grid columns. Every handler reaches the module through Reportage, which needs DM_Reportage to
 * exist. New rows are keyed to SessionId, and a session that another program has deleted closes
 * the window.
 */
#include "reportage/U_FRM_FrmReportage.h"

#include "data/PicturePaths.h"
#include "data/U_DBUtils.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/ProgramPictures.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TPictureLoader.h"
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

QFont GridFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 12);
}

TDM_Reportage& Reportage()
{
    return ExistingModule(DM_Reportage, "del reportage");
}

}   // namespace

TFrmReportage::TFrmReportage(QWidget* parent) : TForm(parent)
{
    Layout();
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TFrmReportage::Layout()
{
    // The picture area is built first, so the checkbox, created later among the window's children,
    // lies above the panel it overlaps.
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
    Panel1 = NewControl<TPanel>(this, {}, {.name = "Panel1", .bounds = {5, 5, 720, 480}});
    Panel1->SetBevelWidth(3);
    Panel1->SetBorderStyle(TBorderStyle::bsSingle);

    // Image1 starts centred, proportional and unstretched, which is the same state CheckBox1Click
    // sets when the box is cleared.
    Image1 = NewControl<TImage>(Panel1, {}, {.name = "Image1", .bounds = {3, 3, 711, 471}});
    Image1->SetCenter(true);
    Image1->SetProportional(true);
    Image1->SetStretch(false);
    // The loader reads picture files into Image1; it is driven by Ds_percorsoChange.
    pictureReader_ = new TPictureLoader(Image1);

    // Over the lower left corner of the picture area.
    CheckBox1 = NewControl<TCheckBox>(this, {}, {.name = "CheckBox1", .bounds = {11, 466, 53, 14}});
    CheckBox1->SetCaption(QStringLiteral("Adatta"));
    CheckBox1->SetHint(QStringLiteral("Adatta la foto allo spazio disponibile NB: la foto potrebbe apparire distorta"));
    CheckBox1->SetChecked(false);
    CheckBox1->OnClick = [this](QObject* sender) { CheckBox1Click(sender); };
}

void TFrmReportage::LayoutGrid()
{
    // clang-format off
    DBGrid1 = NewGrid(this, {.name = "DBGrid1", .bounds = {7, 490, 244, 81},
        .options = dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit,
        .font = GridFont(), .source = "DM_Reportage.DS_QReportage"});
    // clang-format on

    StaticText1 = NewControl<TStaticText>(this, {}, {.name = "StaticText1", .bounds = {260, 490, 461, 17}});
    StaticText1->SetCaption(QStringLiteral("Lo spazio soprastante è proporzionato alle dimensioni di una foto "
                                           "formato standard (10x15)"));
    StaticText1->SetAlignment(TAlignment::taCenter);
    StaticText1->SetColor(clGreen);
    StaticText1->SetFontColor(clWhite);
}

void TFrmReportage::LayoutToolbar()
{
    // The four buttons take up 2 + 4 × 23 = 94 of the toolbar's 102 pixels.
    TB_Sessione = NewToolBar(this, {.name = "TB_Sessione", .bounds = {253, 515, 102, 26}, .buttonHeight = 22});
    // clang-format off
    CreateToolButtons(this, TB_Sessione, {
        {.button = SBNew_Sessione, .name = "SBNew_Sessione", .left = 2, .width = 23, .glyph = ProgramGlyph("new"),
         .hint = "Nuovo elemento", .click = &TFrmReportage::SBNew_SessioneClick},
        {.button = SBCancel_Sessione, .name = "SBCancel_Sessione", .left = 25, .width = 23, .glyph = ProgramGlyph("cancel"),
         .hint = "Elimina le modifiche", .click = &TFrmReportage::SBCancel_SessioneClick},
        {.button = SBSave_Sessione, .name = "SBSave_Sessione", .left = 48, .width = 23, .glyph = ProgramGlyph("save"),
         .hint = "Salva le modifiche", .click = &TFrmReportage::SBSave_SessioneClick},
        {.button = SBDel_Sessione, .name = "SBDel_Sessione", .left = 71, .width = 23, .glyph = ProgramGlyph("delete"),
         .hint = "Elimina l'elemento corrente", .click = &TFrmReportage::SBDel_SessioneClick},
    });
    // clang-format on
}

void TFrmReportage::LayoutEditors()
{
    // clang-format off
    SpeedButton1 = NewButton(this, {.name = "SpeedButton1", .bounds = {364, 519, 21, 20},
                                    .glyph = ProgramGlyph("photo_open"), .hint = QStringLiteral("Apre una immagine")});
    // clang-format on
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };

    OpenPictureDialog1 = new TOpenPictureDialog(this);
    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
    OpenPictureDialog1->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    // The chosen file is taken while the dialog closes; the handler leaves canClose as it is.
    OpenPictureDialog1->OnCanClose = [this](QObject* sender, bool& canClose) {
        OpenPictureDialog1CanClose(sender, canClose);
    };

    // The path is set through the picture dialog only; no length limit here, so that
    // a path wider than its field is refused with a message instead of being cut.
    // clang-format off
    CreateEditors<TDBEdit>(this, {}, "DM_Reportage.DS_QReportage", {
        {.control = Ds_percorso, .name = "Ds_percorso", .field = "Ds_percorso", .bounds = {385, 518, 341, 21}},
    });
    // clang-format on
    Ds_percorso->SetReadOnly(true);
    Ds_percorso->SetColor(clBtnFace());
    // Every change of the path shown reloads the picture or hides it.
    Ds_percorso->OnChange = [this](QObject* sender) { Ds_percorsoChange(sender); };

    // Up to the width of the comment field, which the edit takes from the field.
    // clang-format off
    CreateEditors<TDBEdit>(this, {}, "DM_Reportage.DS_QReportage", {
        {.control = Ds_commento, .name = "Ds_commento", .field = "Ds_commento", .bounds = {260, 548, 466, 21}},
    });
    // clang-format on
    Ds_commento->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

void TFrmReportage::PrepareReportage()
{
    // The query is loaded first; then every grid column except Ds_commento is hidden, so the grid
    // lists only comments.
    Reportage().LoadReportage();
    TDBGridColumns& columns = DBGrid1->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        // The comparison is exact and case-sensitive, so a field named with other letter cases is
        // hidden too.
        if (columns.Items(i)->FieldName() != QLatin1String("Ds_commento"))
            columns.Items(i)->SetVisible(false);
    }
}

// ---------------------------------------------------------------------------
// Toolbar
// ---------------------------------------------------------------------------

// The reportage of a session that another program deleted is closed after the message:
// its rows can no longer be stored, and the main window moves on to the session now current.
void TFrmReportage::SBNew_SessioneClick(QObject* /*sender*/)
{
    if (!Reportage().CheckSessionStored()) {
        Close();
        return;
    }
    // Focus goes to the comment field first, and only then is the row started in the query.
    Ds_commento->setFocus();
    StartNewRow();
}

void TFrmReportage::StartNewRow()
{
    TDM_Reportage& reportage = Reportage();
    reportage.ReportageOperation(opInsert);
    // The session key is written into Nm_uscita after opInsert, on the row that opInsert started.
    reportage.ADOQ_Reportage->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(QVariant(SessionId));
}

void TFrmReportage::StartRowWhenEmpty()
{
    TADOQuery* query = Reportage().ADOQ_Reportage;
    // A row is started only for an open, empty query that is not already being edited. If a stored
    // row or a row being edited exists, the edit goes to that row instead.
    if (query->Active() && !query->Editing() && query->RecordCount() == 0)
        StartNewRow();
}

void TFrmReportage::SBCancel_SessioneClick(QObject* /*sender*/)
{
    Reportage().ReportageOperation(opCancel);
}

void TFrmReportage::SBSave_SessioneClick(QObject* /*sender*/)
{
    TDM_Reportage& reportage = Reportage();
    try {
        reportage.ReportageOperation(opPost);
    } catch (const EDatabaseError&) {
        // The error is rethrown only while the session still exists. If the session was deleted,
        // CheckSessionStored has already told the user, so the window closes without a second
        // message.
        if (reportage.CheckSessionStored())
            throw;
        Close();
    }
}

void TFrmReportage::SBDel_SessioneClick(QObject* /*sender*/)
{
    Reportage().ReportageOperation(opDelete);
}

// The first key that would change the comment of an empty reportage starts its first row.
bool TFrmReportage::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys that would change the text count, and only while the field can be written.
    if (watched == Ds_commento && event->type() == QEvent::KeyPress && !Ds_commento->ReadOnly()
        && IsEditKey(static_cast<QKeyEvent*>(event), false))
        InvokeHandler([this] { StartRowWhenEmpty(); });
    // The key is never consumed: it passes on to TForm, so it still reaches the edit once the row
    // has been started.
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
    // An empty file name changes nothing.
    if (fileName.isEmpty())
        return;
    TADOQuery* query = Reportage().ADOQ_Reportage;
    const TField* path = query->FindField(QStringLiteral("Ds_percorso"));
    // A path too long for Ds_percorso is refused here. Without that field, the length is not
    // checked.
    if (path && !PicturePathFits(fileName, path))
        return;
    // An empty reportage gets its first row before the path is written, so the path has a row to
    // go to.
    StartRowWhenEmpty();
    // A stored row is put into edit mode unless it is already being inserted or edited.
    if (!query->Editing())
        query->Edit();
    // The path goes in through the read-only edit, which is the field's only source.
    Ds_percorso->SetText(fileName);
}

// For its lifetime, the guard turns ignorePictureErrors_ on and then restores the earlier value,
// so nested guards unwind in order; a null window makes it do nothing.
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

// The picture is read off the window's thread. Asked for quietly, it is not
// waited for and its failure is never reported; otherwise the event loop runs
// until it has been read, and a failure goes on to the caller.
void TFrmReportage::Ds_percorsoChange(QObject* /*sender*/)
{
    const QString fileName = Ds_percorso->Text();
    if (fileName.isEmpty()) {
        // Cancel stops any read still running, so an earlier read cannot show its picture after
        // the path has been cleared.
        pictureReader_->Cancel();
        Image1->SetVisible(false);
        // The stretch still follows the checkbox, so the image matches it when it is shown again.
        Image1->SetStretch(CheckBox1->Checked());
        return;
    }
    Image1->SetVisible(true);
    if (ignorePictureErrors_) {
        // The stretch is set again only after the new picture has been read; a failure leaves the
        // image as it was.
        pictureReader_->Load(fileName, {.loaded = [this] { Image1->SetStretch(CheckBox1->Checked()); }, .failed = {}});
        return;
    }
    pictureReader_->LoadAndWait(fileName);
    // This is reached only after a successful read, since a failure leaves LoadAndWait as an
    // exception.
    Image1->SetStretch(CheckBox1->Checked());
}

void TFrmReportage::CheckBox1Click(QObject* /*sender*/)
{
    // The two settings are opposites. Checked, the photo is stretched over the whole image and may
    // be distorted, as the hint warns. Unchecked, it keeps its proportions.
    Image1->SetStretch(CheckBox1->Checked());
    Image1->SetProportional(!CheckBox1->Checked());
}
