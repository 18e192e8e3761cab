#include "sessions/U_FRM_FrmPrincipale.h"

#include "data/PicturePaths.h"
#include "data/U_DBUtils.h"
#include "lists/U_FRM_FrmCambiaElenco.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "platform/controls/DeferredLayouts.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TDBComboBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBMemo.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TTimer.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"
#include "platform/report/TppReport.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmAbout.h"
#include "sessions/U_FRM_FrmStart.h"
#include "statistics/U_FRM_FrmStat.h"

#include <QIcon>
#include <QPixmap>

TFrmUscita* FrmUscita = nullptr;

namespace {

const QString DateFormatMessage = QStringLiteral("Correggere il formato in cui sono state inserite le date.\r\n"
                                                 "Il formato corretto è: 'gg/mm/aaaa'");

const QString SeasonWarning =
    QStringLiteral("Si sono verificati degli errori durante la verifica della data \r\n"
                   ": le statistiche potrebbero non funzionare correttamente per quanto riguarda "
                   "le interrogazioni sulla \r\nSTAGIONE");

const QString EmptyCounter = QStringLiteral("SESSIONI (0 di 0)           ");

// Editors enabled and disabled together, in the order given: white while enabled,
// the button face while disabled.
template <class... Editors>
void EnableEditors(bool enabled, Editors*... editors)
{
    const QColor color = enabled ? clWhite : clBtnFace();
    ((editors->SetEnabled(enabled), editors->SetColor(color)), ...);
}

// Title and width of a grid column, by position.
void SetColumnTitle(TDBGridColumns& columns, int index, const QString& title, int width)
{
    TColumn* column = columns.Items(index);
    column->SetTitleCaption(title);
    column->SetWidth(width);
}

// A whole number as the day and month parts of a date are read: leading blanks
// and a sign are accepted; an empty part or any other character fails.
int WholeNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        throw EConvertError(QStringLiteral("'%1' non è un valore intero valido").arg(text));
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            throw EConvertError(QStringLiteral("'%1' non è un valore intero valido").arg(text));
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

TDM_Sessioni& Sessions()
{
    return ExistingModule(DM_Sessioni, "delle sessioni");
}

TDM_Reportage& Reportage()
{
    return ExistingModule(DM_Reportage, "del reportage");
}

// The component name of the dataset that a navigator moves.
QString DataSetNameOf(const TDBNavigator* navigator)
{
    TDataSource* source = navigator->DataSource();
    if (!source || !source->DataSet())
        throw Exception(QStringLiteral("%1 non è collegato a un dataset").arg(navigator->objectName()));
    return source->DataSet()->objectName();
}

}   // namespace

TFrmUscita::TFrmUscita(QWidget* parent) : TForm(parent)
{
    Layout();
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

// ---------------------------------------------------------------------------
// Window and menu
// ---------------------------------------------------------------------------

void TFrmUscita::FormCreate(QObject* /*sender*/)
{
    Application->CreateForm(FrmStart);
    FrmStart->Timer1->SetEnabled(true);
    FrmStart->Show();
}

void TFrmUscita::FormShow(QObject* /*sender*/)
{
    RememberDataSetNames();
    RefreshSession();
    // The first showing runs inside the splash's own timer event: the splash is
    // released now and freed once that event has returned.
    if (TFrmStart* splash = FrmStart) {
        Application->Release(splash);
        FrmStart = nullptr;
        splash->deleteLater();
    }
}

void TFrmUscita::FormClose(QObject* /*sender*/, TCloseAction& /*action*/)
{
    Application->Terminate();
}

void TFrmUscita::Esci1Click(QObject* /*sender*/)
{
    Application->Terminate();
}

void TFrmUscita::Statistiche1Click(QObject* /*sender*/)
{
    if (!FrmStat)
        throw Exception(QStringLiteral("La finestra delle statistiche non esiste"));
    FrmStat->ShowModal();
}

void TFrmUscita::Stampamodulo1Click(QObject* /*sender*/)
{
    ppReport1->Print();
}

void TFrmUscita::About2Click(QObject* /*sender*/)
{
    if (!FrmAbout)
        throw Exception(QStringLiteral("La finestra About non esiste"));
    FrmAbout->ShowModal();
}

void TFrmUscita::DS_tipouscitaCloseUp(QObject* /*sender*/) {}

void TFrmUscita::RememberDataSetNames()
{
    SessionDataSetName = DataSetNameOf(DBN_Sessioni);
    GroundbaitDataSetName = DataSetNameOf(DBN_Pastura);
    CatchDataSetName = DataSetNameOf(DBN_Prede);
}

// ---------------------------------------------------------------------------
// Session display and session toolbar
// ---------------------------------------------------------------------------

void TFrmUscita::RefreshSession()
{
    TDM_Sessioni& sessions = Sessions();
    if (sessions.SessionCount() <= 0) {
        GroupBox1->SetCaption(EmptyCounter);
        GroupBox2->SetVisible(false);
        GroupBox3->SetVisible(false);
        GroupBox4->SetVisible(false);
        EnableSessionEditors(false);
    } else {
        GroupBox1->SetCaption(
            QStringLiteral("SESSIONI (%1 di %2)           ").arg(sessions.SessionRecNo()).arg(sessions.SessionCount()));
    }
    sessions.RefreshAnglers();
    const int groundbait = sessions.RefreshGroundbait();
    SetupGroundbaitGrid(false);
    EnableGroundbaitEditors(groundbait != 0);
    const int catches = sessions.RefreshCatches();
    EnableCatchEditors(catches != 0);
    SetupCatchGrid(false);
    TDM_Reportage& reportage = Reportage();
    LoadReportageQuietly(reportage);
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage (%1)").arg(reportage.ReportageCount()));
    // The grids and lists lay out their new rows now, so that the window paints the move once.
    LayOutDeferredViews(this);
}

// The hidden reportage window follows every load: a picture that it cannot read
// is reported when the user opens that window, not at every refresh here.
void TFrmUscita::LoadReportageQuietly(TDM_Reportage& reportage)
{
    const TFrmReportage::QuietPictureErrors quiet(FrmReportage);
    reportage.LoadReportage();
}

void TFrmUscita::ShowOperationResult(int result)
{
    if (result == orConversionError)
        MessageDlg(DateFormatMessage, TMsgDlgType::mtWarning, mbOK);
    RefreshSession();
}

void TFrmUscita::SetSessionBrowsing(bool browsing)
{
    // The catch toolbar stays as it is.
    QWidget* const details[] = {GroupBox2, GroupBox3, GroupBox4, TB_Pastura};
    for (QWidget* detail : details)
        detail->setVisible(browsing);
    QWidget* const browsingControls[] = {DBN_Sessioni, SBNew_Sessione, SBDel_Sessione, SBReportage_sessione};
    for (QWidget* control : browsingControls)
        control->setEnabled(browsing);
}

void TFrmUscita::EnableSessionEditors(bool enabled)
{
    // Their colours stay as they are.
    QWidget* const editors[] = {DS_tipouscita,
                                DataDa,
                                DataA,
                                Nm_lago,
                                Nm_temp,
                                Nm_TempAcqua,
                                Nm_ProfRilev,
                                DBLookupComboBox8,
                                Note,
                                GroupBox4,
                                SBReportage_sessione};
    for (QWidget* editor : editors)
        editor->setEnabled(enabled);
}

void TFrmUscita::SBNew_SessioneClick(QObject* /*sender*/)
{
    SetSessionBrowsing(false);
    const int result = Sessions().Operazione(opInsert, 0, SessionDataSetName);
    ShowOperationResult(result);
    EnableSessionEditors(true);
}

void TFrmUscita::SBSave_SessioneClick(QObject* /*sender*/)
{
    ComputeSeason();
    SetSessionBrowsing(true);
    const int result = Sessions().Operazione(opPost, 0, SessionDataSetName);
    ShowOperationResult(result);
}

void TFrmUscita::SBCancel_SessioneClick(QObject* /*sender*/)
{
    SetSessionBrowsing(true);
    const int result = Sessions().Operazione(opCancel, 0, SessionDataSetName);
    ShowOperationResult(result);
}

void TFrmUscita::SBDel_SessioneClick(QObject* /*sender*/)
{
    const int result = Sessions().Operazione(opDelete, 0, SessionDataSetName);
    ShowOperationResult(result);
}

void TFrmUscita::DBN_SessioniClick(QObject* /*sender*/, TNavigateBtn /*button*/)
{
    RefreshSession();
}

// The season of the start date: day from characters 1-2, month from 4-5 of the
// typed text; seasons begin on 21 March, June, September and December.
void TFrmUscita::ComputeSeason()
{
    try {
        const QString text = DataDa->Text();
        const int day = WholeNumber(text.mid(0, 2));
        const int month = WholeNumber(text.mid(3, 2));
        if (month == 4 || month == 5 || (month == 3 && day >= 21) || (month == 6 && day < 21))
            Nm_Stagione->SetText(QStringLiteral("1"));
        if (month == 7 || month == 8 || (month == 6 && day >= 21) || (month == 9 && day < 21))
            Nm_Stagione->SetText(QStringLiteral("2"));
        if (month == 10 || month == 11 || (month == 9 && day >= 21) || (month == 12 && day < 21))
            Nm_Stagione->SetText(QStringLiteral("3"));
        if (month == 1 || month == 2 || (month == 12 && day >= 21) || (month == 3 && day < 21))
            Nm_Stagione->SetText(QStringLiteral("4"));
    } catch (const std::exception&) {
        MessageDlg(SeasonWarning, TMsgDlgType::mtWarning, mbOK);
    }
}

// ---------------------------------------------------------------------------
// Groundbait and catch groups: what the session display sets up
// ---------------------------------------------------------------------------

void TFrmUscita::SetupGroundbaitGrid(bool show)
{
    TDBGridColumns& columns = DBGrid1->Columns();
    columns.Items(0)->SetVisible(show);
    columns.Items(1)->SetVisible(show);
    SetColumnTitle(columns, 2, QStringLiteral("N°giorno"), 60);
    SetColumnTitle(columns, 3, QStringLiteral("P.1"), 64);
    columns.Items(3)->SetVisible(show);
    SetColumnTitle(columns, 4, QStringLiteral("Q.1"), 50);
    SetColumnTitle(columns, 5, QStringLiteral("P.2"), 64);
    columns.Items(5)->SetVisible(show);
    SetColumnTitle(columns, 6, QStringLiteral("Q.2"), 50);
    SetColumnTitle(columns, 7, QStringLiteral("P.3"), 64);
    columns.Items(7)->SetVisible(show);
    SetColumnTitle(columns, 8, QStringLiteral("Q.3"), 50);
}

void TFrmUscita::EnableGroundbaitEditors(bool enable)
{
    EnableEditors(enable, DBLookupComboPastura1, DBLookupComboPastura2, DBLookupComboPastura3, DBEditQpastura1,
                  DBEditQpastura2, DBEditQpastura3);
}

void TFrmUscita::EnableCatchEditors(bool enabled)
{
    // The photograph buttons follow the editors but keep their colour.
    for (TSpeedButton* button : {SB_Prede_ZoomImg, SB_Prede_ApriImg, SpeedButton10})
        button->SetEnabled(enabled);
    EnableEditors(enabled, DBLookupComboBox7, DBEdit2, DBEdit3, DBEdit4, DBComboTipoPreda, DBLookupComboBox2,
                  DBLookupComboBox3, DBLookupComboBox4, DBLookupComboBox5, DBLookupComboBox6, DBLookupComboBox1,
                  DBComboBox2);
}

void TFrmUscita::SetupCatchGrid(bool visible)
{
    TDBGridColumns& columns = DBGrid2->Columns();
    columns.Items(0)->SetVisible(visible);
    columns.Items(1)->SetVisible(visible);
    SetColumnTitle(columns, 2, QStringLiteral("Data"), 70);
    columns.Items(3)->SetVisible(visible);
    SetColumnTitle(columns, 3, QStringLiteral("Ora"), 40);
    SetColumnTitle(columns, 4, QStringLiteral("Tipo"), 50);
    SetColumnTitle(columns, 5, QStringLiteral("Peso"), 40);
    for (int i = 6; i <= 14; ++i)
        columns.Items(i)->SetVisible(visible);
}

// ---------------------------------------------------------------------------
// Reportage button
// ---------------------------------------------------------------------------

void TFrmUscita::SBReportage_sessioneClick(QObject* /*sender*/)
{
    // Photographs belong to a stored session: a session still being entered has no
    // id yet, and its rows would belong to none. It stays as typed.
    const int sessionId = Sessions().CurrentSessionId();
    if (sessionId == 0) {
        MessageDlg(QStringLiteral("La sessione non è ancora stata salvata: salvarla prima di aprire il "
                                  "reportage fotografico."),
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }
    if (!CurrentSessionStored())
        return;
    if (!FrmReportage)
        throw Exception(QStringLiteral("La finestra del reportage non esiste"));
    FrmReportage->SessionId = sessionId;
    FrmReportage->PrepareReportage();
    FrmReportage->ShowModal();
    // The reportage window closes on a session that another program deleted, which has
    // then left the sessions.
    if (Sessions().CurrentSessionId() != sessionId) {
        RefreshSession();
        return;
    }
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage (%1)").arg(Reportage().ReportageCount()));
}

// ---------------------------------------------------------------------------
// Anglers of the session
// ---------------------------------------------------------------------------

namespace {

const QString AddAnglerMessage = QStringLiteral(
    "Per abbinare un carpista selezionarlo cliccando col tasto sinistro rendendone il fondo blu, "
    "poi procedere premendo il tasto destro e scegliendo \"Aggiungi\" oppure effettuando un doppio click");

const QString RemoveAnglerMessage =
    QStringLiteral("Per togliere un carpista selezionarlo cliccando col tasto sinistro rendendone il fondo blu, "
                   "poi procedere premendo il tasto destro e scegliendo \"Togli\" oppure effettuando un doppio click");

const QString PhotoNotFound = QStringLiteral("Immagine preda non trovata");

TFrmVisFoto& PhotoViewer()
{
    if (!FrmVisFoto)
        throw Exception(QStringLiteral("Il visualizzatore delle fotografie non esiste"));
    return *FrmVisFoto;
}

}   // namespace

void TFrmUscita::Aggiungi1Click(QObject* /*sender*/)
{
    AddAngler();
}

void TFrmUscita::DBLookupListBox1DblClick(QObject* /*sender*/)
{
    AddAngler();
}

void TFrmUscita::MenuItem1Click(QObject* /*sender*/)
{
    RemoveAngler();
}

void TFrmUscita::DBLookupListBox2DblClick(QObject* /*sender*/)
{
    RemoveAngler();
}

// Only a missing selection (a Null key value) is turned into the message; any
// other error goes on to the error box.
void TFrmUscita::AddAngler()
{
    try {
        const int anglerId = VarToInt(DBLookupListBox1->KeyValue());
        Sessions().AnglerCommand(1, anglerId);
        DBLookupListBox1->SetKeyValue(QVariant());
        if (CurrentSessionStored())
            Sessions().RefreshAnglers();
    } catch (const EVariantTypeCastError&) {
        MessageDlg(AddAnglerMessage, TMsgDlgType::mtError, mbOK);
    }
}

// The participants' selection is kept: removing again runs the command again.
void TFrmUscita::RemoveAngler()
{
    try {
        const int anglerId = VarToInt(DBLookupListBox2->KeyValue());
        Sessions().AnglerCommand(2, anglerId);
        if (CurrentSessionStored())
            Sessions().RefreshAnglers();
    } catch (const EVariantTypeCastError&) {
        MessageDlg(RemoveAnglerMessage, TMsgDlgType::mtError, mbOK);
    }
}

// ---------------------------------------------------------------------------
// Groundbait toolbar
// ---------------------------------------------------------------------------

void TFrmUscita::EnableGroundbaitNavigation(bool enable)
{
    // Save and cancel stay enabled.
    DBN_Pastura->SetEnabled(enable);
    SBNew_Pastura->SetEnabled(enable);
    SBDel_Pastura->SetEnabled(enable);
}

// Groundbait rows and catches belong to a stored session: with none shown (an
// empty log, or a new session not saved yet) the user is told to save it first,
// and no row is started.
bool TFrmUscita::SessionSavedForDetails()
{
    if (Sessions().CurrentSessionId() != 0)
        return CurrentSessionStored();
    MessageDlg(QStringLiteral("La sessione non è ancora stata salvata: salvarla prima di inserire "
                              "pasturazioni e prede."),
               TMsgDlgType::mtWarning, mbOK);
    return false;
}

bool TFrmUscita::CurrentSessionStored()
{
    if (Sessions().CheckSessionStored())
        return true;
    RefreshSession();
    return false;
}

// A session that another program deleted refuses its rows (its key is no longer there);
// the refresh that follows drops the row with the session. Any other failure reaches the
// error box as it is.
int TFrmUscita::PostSessionDetail(const QString& dataSetName)
{
    try {
        return Sessions().Operazione(opPost, 0, dataSetName);
    } catch (const EDatabaseError&) {
        if (Sessions().CheckSessionStored())
            throw;
        return orDone;
    }
}

// A new row numbered after the session's highest day (1 for the first); gaps
// are never filled. Nothing is stored until the save button.
void TFrmUscita::SBNew_PasturaClick(QObject* /*sender*/)
{
    TDM_Sessioni& sessions = Sessions();
    if (!SessionSavedForDetails())
        return;
    TADOQuery* rows = sessions.ADOQ_SESSPastura;
    const bool refused = rows->Editing();   // the operation warns and inserts nothing
    sessions.Operazione(opInsert, 0, GroundbaitDataSetName);
    if (!refused) {
        rows->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(sessions.CurrentSessionId());
        const QVariant highest = sessions.ADOQ_MAXGGPastura->Fields(0)->Value();
        const bool none = !highest.isValid() || highest.isNull();
        rows->FieldByName(QStringLiteral("giorno"))->SetValue(none ? 1 : VarToInt(highest) + 1);
    }
    EnableGroundbaitEditors(true);
    EnableGroundbaitNavigation(false);
}

void TFrmUscita::SBCancel_PasturaClick(QObject* /*sender*/)
{
    EnableGroundbaitEditors(false);
    const int result = Sessions().Operazione(opCancel, 0, GroundbaitDataSetName);
    ShowOperationResult(result);
    EnableGroundbaitNavigation(true);
}

void TFrmUscita::SBSave_PasturaClick(QObject* /*sender*/)
{
    EnableGroundbaitEditors(false);
    const int result = PostSessionDetail(GroundbaitDataSetName);
    ShowOperationResult(result);
    EnableGroundbaitNavigation(true);
}

void TFrmUscita::SBDel_PasturaClick(QObject* /*sender*/)
{
    const int result = Sessions().Operazione(opDelete, 0, GroundbaitDataSetName);
    ShowOperationResult(result);
}

// ---------------------------------------------------------------------------
// Catch toolbar
// ---------------------------------------------------------------------------

void TFrmUscita::EnableCatchNavigation(bool enabled)
{
    // Save and cancel stay enabled.
    DBN_Prede->SetEnabled(enabled);
    SBNew_Prede->SetEnabled(enabled);
    SBDel_Prede->SetEnabled(enabled);
}

// A refused insert (a catch already pending) still gives the pending row the session.
void TFrmUscita::SBNew_PredeClick(QObject* /*sender*/)
{
    TDM_Sessioni& sessions = Sessions();
    if (!SessionSavedForDetails())
        return;
    sessions.Operazione(opInsert, 0, CatchDataSetName);
    sessions.ADOQ_SESSPrede->FieldByName(QStringLiteral("Nm_uscita"))->SetValue(sessions.CurrentSessionId());
    EnableCatchEditors(true);
    EnableCatchNavigation(false);
}

void TFrmUscita::SBCancel_PredeClick(QObject* /*sender*/)
{
    EnableCatchEditors(false);
    const int result = Sessions().Operazione(opCancel, 0, CatchDataSetName);
    ShowOperationResult(result);
    EnableCatchNavigation(true);
}

void TFrmUscita::SBSave_PredeClick(QObject* /*sender*/)
{
    EnableCatchEditors(false);
    const int result = PostSessionDetail(CatchDataSetName);
    ShowOperationResult(result);
    EnableCatchNavigation(true);
}

void TFrmUscita::SBDel_PredeClick(QObject* /*sender*/)
{
    const int result = Sessions().Operazione(opDelete, 0, CatchDataSetName);
    ShowOperationResult(result);
}

// ---------------------------------------------------------------------------
// Catch photograph
// ---------------------------------------------------------------------------

// The preview follows the path of the current catch. The picture is read off
// the window's thread: the preview keeps the picture it shows until the new one
// has been read (a preview hidden so far stays hidden until then), and a catch
// moved away from before its picture was read never gets it. A picture that
// cannot be read gives the warning; the preview keeps the picture it showed before.
void TFrmUscita::DBEditQPredeImgChange(QObject* /*sender*/)
{
    const QString path = DBEditQPredeImg->Text();
    if (path.isEmpty())
        HideCatchPhoto();
    else
        CatchPhotoReader->Load(
            path, {.loaded = [this] { CatchPhotoRead(); }, .failed = [this](const QString&) { CatchPhotoNotRead(); }});
}

// No photograph: the preview hidden, and a read still running never shown.
void TFrmUscita::HideCatchPhoto()
{
    CatchPhotoReader->Cancel();
    Image1->SetVisible(false);
}

void TFrmUscita::CatchPhotoRead()
{
    Image1->SetVisible(true);
}

void TFrmUscita::CatchPhotoNotRead()
{
    Image1->SetVisible(true);
    MessageDlg(PhotoNotFound, TMsgDlgType::mtWarning, mbOK);
}

// Shows the picture before it returns, the event loop running while it is read:
// a reading error goes on to the caller, after the preview's own warning.
void TFrmUscita::ShowCatchPhoto()
{
    const QString path = DBEditQPredeImg->Text();
    if (path.isEmpty()) {
        HideCatchPhoto();
        return;
    }
    Image1->SetVisible(true);
    CatchPhotoReader->LoadAndWait(path);
}

void TFrmUscita::SB_Prede_ApriImgClick(QObject* /*sender*/)
{
    OPD_Prede->Execute();
}

// The chosen path waits in the current catch for the save or cancel button; a path
// wider than its field is refused, not cut.
void TFrmUscita::OPD_PredeCanClose(QObject* /*sender*/, bool& /*canClose*/)
{
    if (OPD_Prede->FileName.isEmpty())
        return;
    TADOQuery* catches = Sessions().ADOQ_SESSPrede;
    const TField* path = catches->FindField(QStringLiteral("Foto"));
    if (path && !PicturePathFits(OPD_Prede->FileName, path))
        return;
    if (!catches->Editing())
        catches->Edit();
    DBEditQPredeImg->SetText(OPD_Prede->FileName);
    ShowCatchPhoto();
}

void TFrmUscita::SB_Prede_ZoomImgClick(QObject* /*sender*/)
{
    const QString path = DBEditQPredeImg->Text();
    if (path.isEmpty())
        return;
    TFrmVisFoto& viewer = PhotoViewer();
    viewer.LoadPhoto(path);
    viewer.ShowModal();
}

// Stores the catch at once with an empty path; whatever fails is left unsaid.
void TFrmUscita::SpeedButton10Click(QObject* /*sender*/)
{
    try {
        TADOQuery* catches = Sessions().ADOQ_SESSPrede;
        catches->Edit();
        DBEditQPredeImg->SetText(QString());
        catches->Post();
        Image1->SetVisible(false);
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------------------
// List buttons
// ---------------------------------------------------------------------------

namespace {

// The list editor on one list; once it is closed, the main window's own query
// of that list is closed and opened again with its SQL text and parameter
// values as they are, so that the choices show the list as edited.
void EditListThenReopen(const QString& caption, int list, TADOQuery* TDM_Sessioni::*query)
{
    if (!FrmCambiaElenco)
        throw Exception(QStringLiteral("L'editor degli elenchi non esiste"));
    FrmCambiaElenco->EditList(caption, list);
    TADOQuery* shown = Sessions().*query;
    shown->SetActive(false);
    shown->SetActive(true);
}

}   // namespace

void TFrmUscita::SpeedButton1Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO LAGHI"), 1, &TDM_Sessioni::ADOQ_Lago);
}

void TFrmUscita::SpeedButton2Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO CARPISTI"), 2, &TDM_Sessioni::ADOQ_ELCarpisti);
}

void TFrmUscita::SpeedButton3Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO VENTI"), 3, &TDM_Sessioni::ADOQ_Tipovento);
}

void TFrmUscita::SpeedButton4Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO PASTURAZIONI"), 4, &TDM_Sessioni::ADOQ_ELPastura);
}

void TFrmUscita::SpeedButton5Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO ESCHE"), 5, &TDM_Sessioni::ADOQ_Esche);
}

void TFrmUscita::SpeedButton6Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO INNESCHI"), 6, &TDM_Sessioni::ADOQ_Innesco);
}

void TFrmUscita::SpeedButton7Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO MONTATURE"), 7, &TDM_Sessioni::ADOQ_Montature);
}

void TFrmUscita::SpeedButton8Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO CONDIZIONI METEO"), 8, &TDM_Sessioni::ADOQ_TipoCondMeteo);
}

void TFrmUscita::SpeedButton9Click(QObject* /*sender*/)
{
    EditListThenReopen(QStringLiteral("ELENCO TIPO SESSIONE"), 9, &TDM_Sessioni::ADOQ_TipoSessione);
}
