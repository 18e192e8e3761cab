#include "sessions/U_FRM_FrmPrincipale.h"

#include "data/PicturePaths.h"
#include "data/ProgramPictures.h"
#include "data/U_DBUtils.h"
#include "lists/U_FRM_FrmCambiaElenco.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "platform/controls/FormBuilders.h"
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
#include "platform/controls/TLabel.h"
#include "platform/controls/TMainMenu.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TOpenPictureDialog.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TShape.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TStatusBar.h"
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
#include "sessions/U_ModuloUscita.h"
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

QFont EditorFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 12);
}
QFont CaptionFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold);
}

// The editors set their own regular font, in black.
EditorLook EditorsLook()
{
    return {.font = EditorFont(), .fontColor = clBlack};
}

// Editors enabled and disabled together, in the order given: white while enabled,
// the button face while disabled.
template <class... Editors>
void EnableEditors(bool enabled, Editors*... editors)
{
    const QColor color = enabled ? clWhite : clBtnFace();
    ((editors->SetEnabled(enabled), editors->SetColor(color)), ...);
}

// The grids of the groundbait and catch groups look alike; each shows the data
// source named source once its look is set.
struct DetailGridRow {
    const char* name;
    Bounds bounds;
    const char* source;
};
TDBGrid* NewDetailGrid(QWidget* parent, const DetailGridRow& row)
{
    TDBGrid* grid = NewGrid(parent, {.name = row.name,
                                     .bounds = row.bounds,
                                     .options = dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect
                                                | dgConfirmDelete | dgCancelOnExit,
                                     .font = EditorFont(),
                                     .tabOrder = 0});
    grid->SetColor(clListGreen);
    grid->SetFontColor(clBlack);
    grid->SetTitleFont(CaptionFont(), clMaroon);
    BindComponent<TDataSource>(grid, QString::fromLatin1(row.source), &TDBGrid::SetDataSource);
    return grid;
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
    if (!DM_Sessioni)
        throw Exception(QStringLiteral("Il modulo dati delle sessioni non esiste"));
    return *DM_Sessioni;
}

TDM_Reportage& Reportage()
{
    if (!DM_Reportage)
        throw Exception(QStringLiteral("Il modulo dati del reportage non esiste"));
    return *DM_Reportage;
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
// Layout, one part per area of the window
// ---------------------------------------------------------------------------

void TFrmUscita::Layout()
{
    LayoutWindow();
    LayoutMainMenu();
    LayoutSessionGroup();
    LayoutAnglerGroup();
    LayoutSessionToolbar();
    LayoutGroundbaitGroup();
    LayoutCatchGroup();
    LayoutCatchPhoto();
    LayoutListButtons();
    LayoutGroundbaitToolbar();
    LayoutCatchToolbar();
    LayoutStatusBar();
}

void TFrmUscita::LayoutWindow()
{
    SetName(QStringLiteral("FrmUscita"));
    SetCaption(QStringLiteral("VORLENTA - Ver. 1.0"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetColor(clBtnFace());
    SetFont(WindowFont());
    SetIcon(ProgramIcon());
}

void TFrmUscita::LayoutMainMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Menu1 = NewMenuItem(this, {.name = "Menu1", .caption = QStringLiteral("&Menu")});
    // clang-format off
    Statistiche1 = NewMenuItem(this, {.name = "Statistiche1", .caption = QStringLiteral("&Statistiche"),
                                      .picture = ProgramPicture(QStringLiteral("menu_statistiche.png"))});
    // clang-format on
    Statistiche1->OnClick = [this](QObject* sender) { Statistiche1Click(sender); };
    // clang-format off
    Stampamodulo1 = NewMenuItem(this, {.name = "Stampamodulo1", .caption = QStringLiteral("S&tampa modulo"),
                                       .picture = ProgramPicture(QStringLiteral("menu_stampa.png"))});
    // clang-format on
    Stampamodulo1->OnClick = [this](QObject* sender) { Stampamodulo1Click(sender); };
    N1 = NewMenuItem(this, {.name = "N1", .caption = QStringLiteral("-")});
    // clang-format off
    Esci1 = NewMenuItem(this, {.name = "Esci1", .caption = QStringLiteral("&Esci"),
                               .picture = ProgramPicture(QStringLiteral("menu_esci.png"))});
    // clang-format on
    Esci1->OnClick = [this](QObject* sender) { Esci1Click(sender); };
    Menu1->Add(Statistiche1);
    Menu1->Add(Stampamodulo1);
    Menu1->Add(N1);
    Menu1->Add(Esci1);
    About1 = NewMenuItem(this, {.name = "About1", .caption = QStringLiteral("&Info")});
    About2 = NewMenuItem(this, {.name = "About2", .caption = QStringLiteral("&About...")});
    About2->OnClick = [this](QObject* sender) { About2Click(sender); };
    About1->Add(About2);
    MainMenu1->Add(Menu1);
    MainMenu1->Add(About1);
    SetMenuBar(MainMenu1->MenuBar());
    SetClientSize(778, 544);

    // The form that "S&tampa modulo" prints.
    ppReport1 = new TppReport(this);
    ppReport1->SetName(QStringLiteral("ppReport1"));
    LayoutModuloUscita(*ppReport1);
}

void TFrmUscita::LayoutSessionGroup()
{
    // clang-format off
    GroupBox1 = NewGroup(this, {.name = "GroupBox1", .caption = QStringLiteral("SESSIONE     "),
                                .bounds = {0, 0, 776, 231}, .font = CaptionFont(), .fontColor = clNavy, .tabOrder = 0});
    // clang-format on

    // The session editors, bound to DS_QSessioni.
    // clang-format off
    CreateLookups(GroupBox1, EditorsLook(), "DM_Sessioni.DS_QSessioni", {
        {.control = DS_tipouscita, .name = "DS_tipouscita", .field = "Nm_TipoUscita", .bounds = {72, 18, 153, 21}, .tabOrder = 0,
         .keyField = "Id_TipoSessione", .listField = "Ds_TipoSessione", .listSource = "DM_Sessioni.DS_TipoSessione", .dropDownRows = 12},
        {.control = Nm_lago, .name = "Nm_lago", .field = "Nm_lago", .bounds = {72, 73, 153, 21}, .tabOrder = 3,
         .keyField = "Id_lago", .listField = "Ds_desc", .listSource = "DM_Sessioni.DS_QLago", .dropDownRows = 12},
        {.control = DBLookupComboBox8, .name = "DBLookupComboBox8", .field = "Nm_luna", .bounds = {360, 20, 145, 21}, .tabOrder = 7,
         .keyField = "Id_luna", .listField = "Ds_luna", .listSource = "DM_Sessioni.Ds_luna"},
    });
    CreateEditors<TDBEdit>(GroupBox1, EditorsLook(), "DM_Sessioni.DS_QSessioni", {
        {.control = DataDa, .name = "DataDa", .field = "DataDa",
         .bounds = {72, 45, 65, 21}, .tabOrder = 1, .maxLength = 10},
        {.control = DataA, .name = "DataA", .field = "DataA",
         .bounds = {160, 45, 65, 21}, .tabOrder = 2, .maxLength = 10},
        {.control = Nm_temp, .name = "Nm_temp", .field = "Nm_temp",
         .bounds = {184, 102, 41, 21}, .tabOrder = 4, .maxLength = 4},
        {.control = Nm_TempAcqua, .name = "Nm_TempAcqua", .field = "Nm_TempAcqua",
         .bounds = {184, 130, 41, 21}, .tabOrder = 5, .maxLength = 4},
        {.control = Nm_ProfRilev, .name = "Nm_ProfRilev", .field = "Nm_ProfRilev",
         .bounds = {193, 160, 32, 21}, .tabOrder = 6, .maxLength = 5},
        {.control = Nm_Stagione, .name = "Nm_Stagione", .field = "Nm_Stagione",
         .bounds = {230, 45, 26, 21}, .tabOrder = 10, .maxLength = 0},
    });
    CreateEditors<TDBMemo>(GroupBox1, EditorsLook(), "DM_Sessioni.DS_QSessioni", {
        {.control = Note, .name = "Note", .field = "Note", .bounds = {360, 45, 406, 86}, .tabOrder = 8},
    });
    // clang-format on
    DS_tipouscita->OnCloseUp = [this](QObject* sender) { DS_tipouscitaCloseUp(sender); };
    Note->SetScrollBars(TScrollStyle::ssVertical);
    // The season number is written by the save button, never typed.
    Nm_Stagione->SetVisible(false);
    Nm_Stagione->SetTabStop(false);

    // The labels of the left column, the units right of their editors, the others before theirs.
    Label1 = NewLabel(GroupBox1, {.name = "Label1", .caption = QStringLiteral("Durata:"), .bounds = {16, 22}});
    Label2 = NewLabel(GroupBox1, {.name = "Label2", .caption = QStringLiteral("Data: Da"), .bounds = {16, 49}});
    Label4 = NewLabel(GroupBox1, {.name = "Label4", .caption = QStringLiteral("Lago:"), .bounds = {16, 77}});
    Label5 =
        NewLabel(GroupBox1, {.name = "Label5", .caption = QStringLiteral("Temperatura esterna:"), .bounds = {16, 106}});
    Label6 = NewLabel(GroupBox1, {.name = "Label6", .caption = QStringLiteral("°C"), .bounds = {228, 106}});
    Label7 =
        NewLabel(GroupBox1, {.name = "Label7", .caption = QStringLiteral("Temperatura acqua:"), .bounds = {16, 134}});
    Label8 = NewLabel(GroupBox1, {.name = "Label8", .caption = QStringLiteral("°C"), .bounds = {228, 134}});
    Label9 = NewLabel(GroupBox1,
                      {.name = "Label9", .caption = QStringLiteral("Profondità di rilevamento:"), .bounds = {16, 164}});
    Label10 = NewLabel(GroupBox1, {.name = "Label10", .caption = QStringLiteral("mt."), .bounds = {228, 164}});
    CreateLabelsBefore({
        {.label = Label3, .name = "Label3", .caption = "A", .editor = DataA},
        {.label = Label11, .name = "Label11", .caption = "Fase lunare:", .editor = DBLookupComboBox8},
        {.label = Label12, .name = "Label12", .caption = "Note:", .editor = Note},
    });
    Label12->SetAlignment(TAlignment::taRightJustify);

    // clang-format off
    SBReportage_sessione = NewButton(GroupBox1,
        {.name = "SBReportage_sessione", .bounds = {655, 192, 111, 26}, .glyph = ProgramGlyph("reportage"),
         .hint = QStringLiteral("Apre la schermata di immissione e scorrimento del reportage fotografico dell'uscita")});
    // clang-format on
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage"));
    SBReportage_sessione->OnClick = [this](QObject* sender) { SBReportage_sessioneClick(sender); };
}

void TFrmUscita::LayoutAnglerGroup()
{
    // Inside the session group, whose font it takes.
    // clang-format off
    GroupBox4 = NewGroup(GroupBox1, {.name = "GroupBox4", .caption = QStringLiteral("Carpisti"),
                                     .bounds = {335, 139, 316, 82}, .tabOrder = 9});
    // clang-format on

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Aggiungi1 = NewMenuItem(this, {.name = "Aggiungi1", .caption = QStringLiteral("Aggiungi")});
    PopupMenu1->Add(Aggiungi1);
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 = NewMenuItem(this, {.name = "MenuItem1", .caption = QStringLiteral("Togli")});
    PopupMenu2->Add(MenuItem1);

    // The available anglers, and those taking part in the current session.
    DBLookupListBox1 = NewControl<TDBLookupListBox>(
        GroupBox4, EditorsLook(), {.name = "DBLookupListBox1", .bounds = {26, 18, 140, 56}, .tabOrder = 0});
    DBLookupListBox1->SetColor(clListGreen);
    DBLookupListBox1->SetFontColor(clNavy);
    DBLookupListBox1->SetKeyField(QStringLiteral("Id_Pescatore"));
    DBLookupListBox1->SetListField(QStringLiteral("Ds_Pescatore"));
    DBLookupListBox1->SetPopupMenu(PopupMenu1);
    DBLookupListBox1->SetHint(
        QStringLiteral("Elenco dei carpisti disponibili nella tabella dei pescatori: per aggiungervi un "
                       "elemento premere il tasti a sinistra, per includere il carpista selezionato alla "
                       "sessione corrente premere il tasto destro del mouse e cliccare su ")
        + QStringLiteral("\"Aggiungi\"") + QStringLiteral(",oppure effettuare"));
    BindComponent<TDataSource>(DBLookupListBox1, QStringLiteral("DM_Sessioni.DS_QELCarpisti"),
                               &TDBLookupListBox::SetListSource);

    DBLookupListBox2 = NewControl<TDBLookupListBox>(
        GroupBox4, EditorsLook(), {.name = "DBLookupListBox2", .bounds = {169, 18, 140, 56}, .tabOrder = 1});
    DBLookupListBox2->SetColor(clWindow());
    DBLookupListBox2->SetKeyField(QStringLiteral("Id_Pescatore"));
    DBLookupListBox2->SetListField(QStringLiteral("Ds_pescatore"));
    DBLookupListBox2->SetPopupMenu(PopupMenu2);
    DBLookupListBox2->SetHint(
        QStringLiteral("Elenco dei carpisti partecipanti: per escludere il carpista selezionato alla "
                       "sessione corrente premere il tasto destro del mouse e cliccare su ")
        + QStringLiteral("\"Togli\"") + QStringLiteral(",oppure effettuare doppio click sul nome"));
    BindComponent<TDataSource>(DBLookupListBox2, QStringLiteral("DM_Sessioni.DS_QSESSCarpisti"),
                               &TDBLookupListBox::SetListSource);

    Aggiungi1->OnClick = [this](QObject* sender) { Aggiungi1Click(sender); };
    MenuItem1->OnClick = [this](QObject* sender) { MenuItem1Click(sender); };
    DBLookupListBox1->OnDblClick = [this](QObject* sender) { DBLookupListBox1DblClick(sender); };
    DBLookupListBox2->OnDblClick = [this](QObject* sender) { DBLookupListBox2DblClick(sender); };
}

void TFrmUscita::LayoutSessionToolbar()
{
    TB_Sessione =
        NewToolBar(this, {.name = "TB_Sessione", .bounds = {40, 195, 271, 37}, .buttonHeight = 34, .tabOrder = 1});
    DBN_Sessioni = NewNavigator(
        TB_Sessione, {.name = "DBN_Sessioni", .bounds = {2, 2, 124, 34}, .source = "DM_Sessioni.DS_QSessioni"});
    // clang-format off
    CreateToolButtons(this, TB_Sessione, {
        {.button = SBNew_Sessione, .name = "SBNew_Sessione", .left = 126, .width = 35,
         .glyph = ProgramGlyph("new"), .hint = "Nuova sessione", .click = &TFrmUscita::SBNew_SessioneClick},
        {.button = SBCancel_Sessione, .name = "SBCancel_Sessione", .left = 161, .width = 35,
         .glyph = ProgramGlyph("cancel"), .hint = "Elimina le modifiche", .click = &TFrmUscita::SBCancel_SessioneClick},
        {.button = SBSave_Sessione, .name = "SBSave_Sessione", .left = 196, .width = 34,
         .glyph = ProgramGlyph("save"), .hint = "Salva le modifiche", .click = &TFrmUscita::SBSave_SessioneClick},
        {.button = SBDel_Sessione, .name = "SBDel_Sessione", .left = 230, .width = 35,
         .glyph = ProgramGlyph("delete"), .hint = "Elimina questa sessione", .click = &TFrmUscita::SBDel_SessioneClick},
    });
    // clang-format on
    DBN_Sessioni->OnClick = [this](QObject* sender, TNavigateBtn button) { DBN_SessioniClick(sender, button); };
}

void TFrmUscita::LayoutGroundbaitGroup()
{
    // clang-format off
    GroupBox2 = NewGroup(this, {.name = "GroupBox2", .caption = QStringLiteral("PASTURAZIONE"),
        .bounds = {0, 235, 295, 289}, .font = CaptionFont(), .fontColor = clMaroon, .tabOrder = 2});
    // clang-format on
    DBGrid1 = NewDetailGrid(GroupBox2,
                            {.name = "DBGrid1", .bounds = {5, 15, 281, 166}, .source = "DM_Sessioni.DS_QSESSPastura"});

    // The three groundbait types and quantities of the current row.
    // clang-format off
    CreateLookups(GroupBox2, EditorsLook(), "DM_Sessioni.DS_QSESSPastura", {
        {.control = DBLookupComboPastura1, .name = "DBLookupComboPastura1", .field = "Nm_pastura1", .bounds = {50, 185, 166, 21},
         .tabOrder = 1, .keyField = "Id_tppastura", .listField = "Ds_tipopastura", .listSource = "DM_Sessioni.DS_QELPastura"},
        {.control = DBLookupComboPastura2, .name = "DBLookupComboPastura2", .field = "Nm_pastura2", .bounds = {50, 210, 166, 21},
         .tabOrder = 3, .keyField = "Id_tppastura", .listField = "Ds_tipopastura", .listSource = "DM_Sessioni.DS_QELPastura"},
        {.control = DBLookupComboPastura3, .name = "DBLookupComboPastura3", .field = "Nm_pastura3", .bounds = {50, 235, 166, 21},
         .tabOrder = 5, .keyField = "Id_tppastura", .listField = "Ds_tipopastura", .listSource = "DM_Sessioni.DS_QELPastura"},
    });
    CreateEditors<TDBEdit>(GroupBox2, EditorsLook(), "DM_Sessioni.DS_QSESSPastura", {
        {.control = DBEditQpastura1, .name = "DBEditQpastura1", .field = "q_pastura1",
         .bounds = {245, 185, 41, 21}, .tabOrder = 2, .maxLength = 5},
        {.control = DBEditQpastura2, .name = "DBEditQpastura2", .field = "q_pastura2",
         .bounds = {245, 210, 41, 21}, .tabOrder = 4, .maxLength = 5},
        {.control = DBEditQpastura3, .name = "DBEditQpastura3", .field = "q_pastura3",
         .bounds = {245, 235, 41, 21}, .tabOrder = 6, .maxLength = 5},
    });
    // clang-format on
    Label15 = NewLabel(GroupBox2, {.name = "Label15", .caption = QStringLiteral("Past. 1:"), .bounds = {5, 190}});
    Label16 = NewLabel(GroupBox2, {.name = "Label16", .caption = QStringLiteral("Kg:"), .bounds = {225, 190}});
    Label17 = NewLabel(GroupBox2, {.name = "Label17", .caption = QStringLiteral("Past. 2:"), .bounds = {5, 215}});
    Label18 = NewLabel(GroupBox2, {.name = "Label18", .caption = QStringLiteral("Kg:"), .bounds = {225, 215}});
    Label19 = NewLabel(GroupBox2, {.name = "Label19", .caption = QStringLiteral("Past. 3:"), .bounds = {5, 240}});
    Label20 = NewLabel(GroupBox2, {.name = "Label20", .caption = QStringLiteral("Kg:"), .bounds = {225, 240}});
}

void TFrmUscita::LayoutCatchGroup()
{
    // clang-format off
    GroupBox3 = NewGroup(this, {.name = "GroupBox3", .caption = QStringLiteral("PREDE"), .bounds = {300, 235, 476, 289},
                                .font = CaptionFont(), .fontColor = clPurple, .tabOrder = 3});
    // clang-format on
    DBGrid2 = NewDetailGrid(GroupBox3,
                            {.name = "DBGrid2", .bounds = {5, 15, 191, 151}, .source = "DM_Sessioni.DS_QSESSPrede"});

    // The editors of the current catch, bound to DS_QSESSPrede.
    // clang-format off
    CreateEditors<TDBEdit>(GroupBox3, EditorsLook(), "DM_Sessioni.DS_QSESSPrede", {
        {.control = DBEdit2, .name = "DBEdit2", .field = "Data",
         .bounds = {270, 10, 76, 21}, .tabOrder = 1, .maxLength = 10},
        {.control = DBEdit3, .name = "DBEdit3", .field = "Peso",
         .bounds = {401, 35, 37, 21}, .tabOrder = 4, .maxLength = 6},
        {.control = DBEdit4, .name = "DBEdit4", .field = "Profondita",
         .bounds = {295, 161, 56, 21}, .tabOrder = 9, .maxLength = 4},
        {.control = DBEditQPredeImg, .name = "DBEditQPredeImg", .field = "Foto",
         .bounds = {10, 205, 156, 21}, .tabOrder = 13, .maxLength = 0},
    });
    CreateEditors<TDBComboBox>(GroupBox3, EditorsLook(), "DM_Sessioni.DS_QSESSPrede", {
        {.control = DBComboTipoPreda, .name = "DBComboTipoPreda",
         .field = "Ds_tipo", .bounds = {270, 35, 76, 21}, .tabOrder = 3},
        {.control = DBComboBox2, .name = "DBComboBox2",
         .field = "Ds_Vento_intens", .bounds = {295, 238, 146, 21}, .tabOrder = 12},
    });
    CreateLookups(GroupBox3, EditorsLook(), "DM_Sessioni.DS_QSESSPrede", {
        {.control = DBLookupComboBox7, .name = "DBLookupComboBox7", .field = "Nm_Ora", .bounds = {401, 10, 71, 21}, .tabOrder = 2,
         .keyField = "Id_Orario", .listField = "Ds_Orario", .listSource = "DM_Sessioni.Ds_Orario"},
        {.control = DBLookupComboBox2, .name = "DBLookupComboBox2", .field = "Nm_Pescatore", .bounds = {270, 60, 170, 21}, .tabOrder = 5,
         .keyField = "Id_Pescatore", .listField = "Ds_pescatore", .listSource = "DM_Sessioni.DS_QSESSCarpisti"},
        {.control = DBLookupComboBox3, .name = "DBLookupComboBox3", .field = "Nm_Esca", .bounds = {270, 85, 170, 21}, .tabOrder = 6,
         .keyField = "Id_Esca", .listField = "Ds_Esca", .listSource = "DM_Sessioni.DS_QEsche"},
        {.control = DBLookupComboBox4, .name = "DBLookupComboBox4", .field = "Nm_innesco", .bounds = {270, 110, 170, 21}, .tabOrder = 7,
         .keyField = "Id_innesco", .listField = "Ds_innesco", .listSource = "DM_Sessioni.DS_Innesco"},
        {.control = DBLookupComboBox5, .name = "DBLookupComboBox5", .field = "Nm_montatura", .bounds = {270, 135, 170, 21}, .tabOrder = 8,
         .keyField = "Id_Montatura", .listField = "DS_Montatura", .listSource = "DM_Sessioni.DS_Montature"},
        {.control = DBLookupComboBox6, .name = "DBLookupComboBox6", .field = "Nm_CondMeteo", .bounds = {295, 188, 145, 21}, .tabOrder = 10,
         .keyField = "Id_Condmeteo", .listField = "Ds_Condmeteo", .listSource = "DM_Sessioni.DS_QTipoCondMeteo", .dropDownRows = 12},
        {.control = DBLookupComboBox1, .name = "DBLookupComboBox1", .field = "Nm_Vento_direz", .bounds = {295, 213, 146, 21}, .tabOrder = 11,
         .keyField = "Id_tipovento", .listField = "ds_tipovento", .listSource = "DM_Sessioni.DS_QTipovento", .dropDownRows = 12},
    });
    // clang-format on
    DBLookupComboBox7->SetHint(QStringLiteral("Fascia oraria in h"));
    DBComboTipoPreda->SetItems({QStringLiteral("Regina"), QStringLiteral("Specchi"), QStringLiteral("Cuoio"),
                                QStringLiteral("Lineare"), QStringLiteral("Amur"), QStringLiteral("Koi")});
    DBComboBox2->SetItems({QStringLiteral("Assente"), QStringLiteral("Molto debole"), QStringLiteral("Debole"),
                           QStringLiteral("Moderato"), QStringLiteral("Forte"), QStringLiteral("Molto Forte"),
                           QStringLiteral("Tempesta")});
    DBComboBox2->SetDropDownCount(12);
    // The path of the catch photograph: it carries the path between the row and the preview, never seen.
    DBEditQPredeImg->SetVisible(false);
    DBEditQPredeImg->SetTabStop(false);
    DBEditQPredeImg->OnChange = [this](QObject* sender) { DBEditQPredeImgChange(sender); };

    CreateLabelsBefore({
        {.label = Label21, .name = "Label21", .caption = "Data:", .editor = DBEdit2},
        {.label = Label22, .name = "Label22", .caption = "Ora:", .editor = DBLookupComboBox7},
        {.label = Label23, .name = "Label23", .caption = "Tipo:", .editor = DBComboTipoPreda},
        {.label = Label24, .name = "Label24", .caption = "Kg:", .editor = DBEdit3},
        {.label = Label25, .name = "Label25", .caption = "Carpista:", .editor = DBLookupComboBox2},
        {.label = Label26, .name = "Label26", .caption = "Esca:", .editor = DBLookupComboBox3},
        {.label = Label27, .name = "Label27", .caption = "Innesco:", .editor = DBLookupComboBox4},
        {.label = Label28, .name = "Label28", .caption = "Montatura:", .editor = DBLookupComboBox5},
        {.label = Label29, .name = "Label29", .caption = "Profondità:", .editor = DBEdit4},
        {.label = Label30, .name = "Label30", .caption = "Condizioni meteo:", .editor = DBLookupComboBox6},
        {.label = Label31, .name = "Label31", .caption = "Tipo vento:", .editor = DBLookupComboBox1},
        {.label = Label32, .name = "Label32", .caption = "Forza vento:", .editor = DBComboBox2},
    });
}

void TFrmUscita::LayoutCatchPhoto()
{
    // The frame, the preview inside it and the buttons over the preview.
    Shape1 = NewControl<TShape>(GroupBox3, {}, {.name = "Shape1", .bounds = {5, 170, 165, 110}});
    Shape1->SetShape(TShapeType::stRectangle);
    Shape1->SetBrushColor(clSilver);
    Shape1->SetPenColor(clBlack);
    Shape1->SetPenWidth(1);
    Image1 = NewControl<TImage>(GroupBox3, {}, {.name = "Image1", .bounds = {6, 171, 163, 108}});
    Image1->SetCenter(true);
    Image1->SetProportional(true);
    Image1->SetStretch(true);
    Image1->SetHint(QStringLiteral("Anteprima della foto della preda"));
    CatchPhotoReader = new TPictureLoader(Image1);
    CatchPhotoReader->OnLoaded = [this] { CatchPhotoRead(); };
    CatchPhotoReader->OnFailed = [this](const QString&) { CatchPhotoNotRead(); };
    // clang-format off
    SpeedButton10 = NewButton(GroupBox3, {.name = "SpeedButton10", .bounds = {6, 239, 20, 20},
        .glyph = ProgramGlyph("photo_remove"), .hint = QStringLiteral("Elimina questa immagine")});
    SB_Prede_ApriImg = NewButton(GroupBox3, {.name = "SB_Prede_ApriImg", .bounds = {6, 259, 21, 20},
        .glyph = ProgramGlyph("photo_open"), .hint = QStringLiteral("Apre una immagine")});
    SB_Prede_ZoomImg = NewButton(GroupBox3, {.name = "SB_Prede_ZoomImg", .bounds = {149, 259, 21, 20},
        .glyph = ProgramGlyph("photo_zoom"), .hint = QStringLiteral("Visualizza l'immagine ingrandita")});
    // clang-format on

    OPD_Prede = new TOpenPictureDialog(this);
    OPD_Prede->setObjectName(QStringLiteral("OPD_Prede"));
    OPD_Prede->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    OPD_Prede->OnCanClose = [this](QObject* sender, bool& canClose) { OPD_PredeCanClose(sender, canClose); };
    SpeedButton10->OnClick = [this](QObject* sender) { SpeedButton10Click(sender); };
    SB_Prede_ApriImg->OnClick = [this](QObject* sender) { SB_Prede_ApriImgClick(sender); };
    SB_Prede_ZoomImg->OnClick = [this](QObject* sender) { SB_Prede_ZoomImgClick(sender); };
}

void TFrmUscita::LayoutListButtons()
{
    // One beside each choice whose list the user can edit; not flat, the same glyph.
    const struct {
        TSpeedButton*& button;
        QWidget* group;
        const char* name;
        Bounds bounds;
        const char* hint;
        void (TFrmUscita::*click)(QObject*);
    } buttons[] = {
        // clang-format off
        {.button = SpeedButton1, .group = GroupBox1, .name = "SpeedButton1", .bounds = {226, 73, 20, 20},
         .hint = "Modifica l'elenco dei laghi", .click = &TFrmUscita::SpeedButton1Click},
        {.button = SpeedButton2, .group = GroupBox4, .name = "SpeedButton2", .bounds = {5, 22, 20, 19},
         .hint = "Modifica l'elenco dei carpisti", .click = &TFrmUscita::SpeedButton2Click},
        {.button = SpeedButton3, .group = GroupBox3, .name = "SpeedButton3", .bounds = {442, 212, 20, 20},
         .hint = "Modifica l'elenco dei venti", .click = &TFrmUscita::SpeedButton3Click},
        {.button = SpeedButton4, .group = GroupBox2, .name = "SpeedButton4", .bounds = {5, 266, 20, 19},
         .hint = "Modifica l'elenco delle pasturazioni", .click = &TFrmUscita::SpeedButton4Click},
        {.button = SpeedButton5, .group = GroupBox3, .name = "SpeedButton5", .bounds = {442, 86, 20, 19},
         .hint = "", .click = &TFrmUscita::SpeedButton5Click},
        {.button = SpeedButton6, .group = GroupBox3, .name = "SpeedButton6", .bounds = {442, 111, 20, 19},
         .hint = "", .click = &TFrmUscita::SpeedButton6Click},
        {.button = SpeedButton7, .group = GroupBox3, .name = "SpeedButton7", .bounds = {442, 136, 20, 19},
         .hint = "", .click = &TFrmUscita::SpeedButton7Click},
        {.button = SpeedButton8, .group = GroupBox3, .name = "SpeedButton8", .bounds = {442, 189, 20, 20},
         .hint = "", .click = &TFrmUscita::SpeedButton8Click},
        {.button = SpeedButton9, .group = GroupBox1, .name = "SpeedButton9", .bounds = {226, 18, 20, 20},
         .hint = "", .click = &TFrmUscita::SpeedButton9Click},
        // clang-format on
    };
    for (const auto& b : buttons) {
        // clang-format off
        b.button = NewButton(b.group, {.name = b.name, .bounds = b.bounds, .glyph = ProgramGlyph("list"),
                                       .hint = QString::fromUtf8(b.hint)});
        // clang-format on
        b.button->OnClick = [this, click = b.click](QObject* sender) { (this->*click)(sender); };
    }
}

void TFrmUscita::LayoutGroundbaitToolbar()
{
    TB_Pastura =
        NewToolBar(this, {.name = "TB_Pastura", .bounds = {35, 495, 236, 31}, .buttonHeight = 24, .tabOrder = 4});
    DBN_Pastura = NewNavigator(
        TB_Pastura, {.name = "DBN_Pastura", .bounds = {2, 2, 104, 24}, .source = "DM_Sessioni.DS_QSESSPastura"});
    // clang-format off
    CreateToolButtons(this, TB_Pastura, {
        {.button = SBNew_Pastura, .name = "SBNew_Pastura", .left = 106, .width = 30,
         .glyph = ProgramGlyph("new"), .hint = "Nuova pasturazione", .click = &TFrmUscita::SBNew_PasturaClick},
        {.button = SBCancel_Pastura, .name = "SBCancel_Pastura", .left = 136, .width = 30,
         .glyph = ProgramGlyph("cancel"), .hint = "Elimina le modifiche", .click = &TFrmUscita::SBCancel_PasturaClick},
        {.button = SBSave_Pastura, .name = "SBSave_Pastura", .left = 166, .width = 30,
         .glyph = ProgramGlyph("save"), .hint = "Salva le modifiche", .click = &TFrmUscita::SBSave_PasturaClick},
        {.button = SBDel_Pastura, .name = "SBDel_Pastura", .left = 196, .width = 30,
         .glyph = ProgramGlyph("delete"), .hint = "Elimina questa pasturazione", .click = &TFrmUscita::SBDel_PasturaClick},
    });
    // clang-format on
}

void TFrmUscita::LayoutCatchToolbar()
{
    TB_Prede = NewToolBar(this, {.name = "TB_Prede", .bounds = {480, 497, 236, 31}, .buttonHeight = 24, .tabOrder = 5});
    DBN_Prede =
        NewNavigator(TB_Prede, {.name = "DBN_Prede", .bounds = {2, 2, 104, 24}, .source = "DM_Sessioni.DS_QSESSPrede"});
    // clang-format off
    CreateToolButtons(this, TB_Prede, {
        {.button = SBNew_Prede, .name = "SBNew_Prede", .left = 106, .width = 30,
         .glyph = ProgramGlyph("new"), .hint = "Nuova preda", .click = &TFrmUscita::SBNew_PredeClick},
        {.button = SBCancel_Prede, .name = "SBCancel_Prede", .left = 136, .width = 30,
         .glyph = ProgramGlyph("cancel"), .hint = "Elimina le modifiche", .click = &TFrmUscita::SBCancel_PredeClick},
        {.button = SBSave_Prede, .name = "SBSave_Prede", .left = 166, .width = 30,
         .glyph = ProgramGlyph("save"), .hint = "Salva le modifiche", .click = &TFrmUscita::SBSave_PredeClick},
        {.button = SBDel_Prede, .name = "SBDel_Prede", .left = 196, .width = 30,
         .glyph = ProgramGlyph("delete"), .hint = "Elimina questa preda", .click = &TFrmUscita::SBDel_PredeClick},
    });
    // clang-format on
}

void TFrmUscita::LayoutStatusBar()
{
    // No panels, never written.
    StatusBar1 = NewControl<TStatusBar>(this, {}, {.name = "StatusBar1", .bounds = {0, 525, 778, 19}});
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
    if (!FrmReportage)
        throw Exception(QStringLiteral("La finestra del reportage non esiste"));
    FrmReportage->SessionId = sessionId;
    FrmReportage->PrepareReportage();
    FrmReportage->ShowModal();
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
        return true;
    MessageDlg(QStringLiteral("La sessione non è ancora stata salvata: salvarla prima di inserire "
                              "pasturazioni e prede."),
               TMsgDlgType::mtWarning, mbOK);
    return false;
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
    const int result = Sessions().Operazione(opPost, 0, GroundbaitDataSetName);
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
    const int result = Sessions().Operazione(opPost, 0, CatchDataSetName);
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
        CatchPhotoReader->Load(path);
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

// Reads the picture at once: a reading error goes on to the caller.
void TFrmUscita::ShowCatchPhoto()
{
    const QString path = DBEditQPredeImg->Text();
    if (path.isEmpty()) {
        HideCatchPhoto();
        return;
    }
    Image1->SetVisible(true);
    CatchPhotoReader->LoadNow(path);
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
