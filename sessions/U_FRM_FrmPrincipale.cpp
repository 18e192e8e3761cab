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
TDBGrid* NewDetailGrid(QWidget* parent, const char* name, int width, int height, const char* source)
{
    TDBGrid* grid = NewGrid(parent, {.name = name,
                                     .left = 5,
                                     .top = 15,
                                     .width = width,
                                     .height = height,
                                     .options = dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect
                                                | dgConfirmDelete | dgCancelOnExit,
                                     .font = EditorFont(),
                                     .tabOrder = 0});
    grid->SetColor(clListGreen);
    grid->SetFontColor(clBlack);
    grid->SetTitleFont(CaptionFont(), clMaroon);
    BindComponent<TDataSource>(grid, QString::fromLatin1(source), &TDBGrid::SetDataSource);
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
    Statistiche1 = NewMenuItem(this, {.name = "Statistiche1",
                                      .caption = QStringLiteral("&Statistiche"),
                                      .picture = ProgramPicture(QStringLiteral("menu_statistiche.png"))});
    Statistiche1->OnClick = [this](QObject* sender) { Statistiche1Click(sender); };
    Stampamodulo1 = NewMenuItem(this, {.name = "Stampamodulo1",
                                       .caption = QStringLiteral("S&tampa modulo"),
                                       .picture = ProgramPicture(QStringLiteral("menu_stampa.png"))});
    Stampamodulo1->OnClick = [this](QObject* sender) { Stampamodulo1Click(sender); };
    N1 = NewMenuItem(this, {.name = "N1", .caption = QStringLiteral("-")});
    Esci1 = NewMenuItem(this, {.name = "Esci1",
                               .caption = QStringLiteral("&Esci"),
                               .picture = ProgramPicture(QStringLiteral("menu_esci.png"))});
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
    GroupBox1 = NewGroup(this, {.name = "GroupBox1",
                                .caption = QStringLiteral("SESSIONE     "),
                                .left = 0,
                                .top = 0,
                                .width = 776,
                                .height = 231,
                                .font = CaptionFont(),
                                .fontColor = clNavy,
                                .tabOrder = 0});

    // The session editors, bound to DS_QSessioni.
    CreateLookups(GroupBox1, EditorsLook(),
                  {
                      {.control = DS_tipouscita,
                       .name = "DS_tipouscita",
                       .field = "Nm_TipoUscita",
                       .left = 72,
                       .top = 18,
                       .width = 153,
                       .height = 21,
                       .tabOrder = 0,
                       .source = "DM_Sessioni.DS_QSessioni",
                       .keyField = "Id_TipoSessione",
                       .listField = "Ds_TipoSessione",
                       .listSource = "DM_Sessioni.DS_TipoSessione",
                       .dropDownRows = 12},
                      {.control = Nm_lago,
                       .name = "Nm_lago",
                       .field = "Nm_lago",
                       .left = 72,
                       .top = 73,
                       .width = 153,
                       .height = 21,
                       .tabOrder = 3,
                       .source = "DM_Sessioni.DS_QSessioni",
                       .keyField = "Id_lago",
                       .listField = "Ds_desc",
                       .listSource = "DM_Sessioni.DS_QLago",
                       .dropDownRows = 12},
                      {.control = DBLookupComboBox8,
                       .name = "DBLookupComboBox8",
                       .field = "Nm_luna",
                       .left = 360,
                       .top = 20,
                       .width = 145,
                       .height = 21,
                       .tabOrder = 7,
                       .source = "DM_Sessioni.DS_QSessioni",
                       .keyField = "Id_luna",
                       .listField = "Ds_luna",
                       .listSource = "DM_Sessioni.Ds_luna"},
                  });
    CreateEditors<TDBEdit>(GroupBox1, EditorsLook(),
                           {
                               {.control = DataDa,
                                .name = "DataDa",
                                .field = "DataDa",
                                .left = 72,
                                .top = 45,
                                .width = 65,
                                .height = 21,
                                .tabOrder = 1,
                                .maxLength = 10,
                                .source = "DM_Sessioni.DS_QSessioni"},
                               {.control = DataA,
                                .name = "DataA",
                                .field = "DataA",
                                .left = 160,
                                .top = 45,
                                .width = 65,
                                .height = 21,
                                .tabOrder = 2,
                                .maxLength = 10,
                                .source = "DM_Sessioni.DS_QSessioni"},
                               {.control = Nm_temp,
                                .name = "Nm_temp",
                                .field = "Nm_temp",
                                .left = 184,
                                .top = 102,
                                .width = 41,
                                .height = 21,
                                .tabOrder = 4,
                                .maxLength = 4,
                                .source = "DM_Sessioni.DS_QSessioni"},
                               {.control = Nm_TempAcqua,
                                .name = "Nm_TempAcqua",
                                .field = "Nm_TempAcqua",
                                .left = 184,
                                .top = 130,
                                .width = 41,
                                .height = 21,
                                .tabOrder = 5,
                                .maxLength = 4,
                                .source = "DM_Sessioni.DS_QSessioni"},
                               {.control = Nm_ProfRilev,
                                .name = "Nm_ProfRilev",
                                .field = "Nm_ProfRilev",
                                .left = 193,
                                .top = 160,
                                .width = 32,
                                .height = 21,
                                .tabOrder = 6,
                                .maxLength = 5,
                                .source = "DM_Sessioni.DS_QSessioni"},
                               {.control = Nm_Stagione,
                                .name = "Nm_Stagione",
                                .field = "Nm_Stagione",
                                .left = 230,
                                .top = 45,
                                .width = 26,
                                .height = 21,
                                .tabOrder = 10,
                                .maxLength = 0,
                                .source = "DM_Sessioni.DS_QSessioni"},
                           });
    CreateEditors<TDBMemo>(GroupBox1, EditorsLook(),
                           {
                               {.control = Note,
                                .name = "Note",
                                .field = "Note",
                                .left = 360,
                                .top = 45,
                                .width = 406,
                                .height = 86,
                                .tabOrder = 8,
                                .source = "DM_Sessioni.DS_QSessioni"},
                           });
    DS_tipouscita->OnCloseUp = [this](QObject* sender) { DS_tipouscitaCloseUp(sender); };
    Note->SetScrollBars(TScrollStyle::ssVertical);
    // The season number is written by the save button, never typed.
    Nm_Stagione->SetVisible(false);
    Nm_Stagione->SetTabStop(false);

    // The labels of the left column, the units right of their editors, the others before theirs.
    Label1 = NewLabel(GroupBox1, {.name = "Label1", .caption = QStringLiteral("Durata:"), .left = 16, .top = 22});
    Label2 = NewLabel(GroupBox1, {.name = "Label2", .caption = QStringLiteral("Data: Da"), .left = 16, .top = 49});
    Label4 = NewLabel(GroupBox1, {.name = "Label4", .caption = QStringLiteral("Lago:"), .left = 16, .top = 77});
    Label5 = NewLabel(GroupBox1,
                      {.name = "Label5", .caption = QStringLiteral("Temperatura esterna:"), .left = 16, .top = 106});
    Label6 = NewLabel(GroupBox1, {.name = "Label6", .caption = QStringLiteral("°C"), .left = 228, .top = 106});
    Label7 = NewLabel(GroupBox1,
                      {.name = "Label7", .caption = QStringLiteral("Temperatura acqua:"), .left = 16, .top = 134});
    Label8 = NewLabel(GroupBox1, {.name = "Label8", .caption = QStringLiteral("°C"), .left = 228, .top = 134});
    Label9 = NewLabel(
        GroupBox1, {.name = "Label9", .caption = QStringLiteral("Profondità di rilevamento:"), .left = 16, .top = 164});
    Label10 = NewLabel(GroupBox1, {.name = "Label10", .caption = QStringLiteral("mt."), .left = 228, .top = 164});
    CreateLabelsBefore({
        {.label = Label3, .name = "Label3", .caption = "A", .editor = DataA},
        {.label = Label11, .name = "Label11", .caption = "Fase lunare:", .editor = DBLookupComboBox8},
        {.label = Label12, .name = "Label12", .caption = "Note:", .editor = Note},
    });
    Label12->SetAlignment(TAlignment::taRightJustify);

    SBReportage_sessione = NewButton(GroupBox1, {.name = "SBReportage_sessione",
                                                 .left = 655,
                                                 .top = 192,
                                                 .width = 111,
                                                 .height = 26,
                                                 .glyph = ProgramGlyph("reportage"),
                                                 .hint = QStringLiteral("Apre la schermata di immissione e "
                                                                        "scorrimento del reportage fotografico "
                                                                        "dell'uscita")});
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage"));
    SBReportage_sessione->OnClick = [this](QObject* sender) { SBReportage_sessioneClick(sender); };
}

void TFrmUscita::LayoutAnglerGroup()
{
    // Inside the session group, whose font it takes.
    GroupBox4 = NewGroup(GroupBox1, {.name = "GroupBox4",
                                     .caption = QStringLiteral("Carpisti"),
                                     .left = 335,
                                     .top = 139,
                                     .width = 316,
                                     .height = 82,
                                     .tabOrder = 9});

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
        GroupBox4, EditorsLook(),
        {.name = "DBLookupListBox1", .left = 26, .top = 18, .width = 140, .height = 56, .tabOrder = 0});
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
        GroupBox4, EditorsLook(),
        {.name = "DBLookupListBox2", .left = 169, .top = 18, .width = 140, .height = 56, .tabOrder = 1});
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
    TB_Sessione = NewToolBar(
        this,
        {.name = "TB_Sessione", .left = 40, .top = 195, .width = 271, .height = 37, .buttonHeight = 34, .tabOrder = 1});
    DBN_Sessioni = NewNavigator(TB_Sessione, {.name = "DBN_Sessioni",
                                              .left = 2,
                                              .top = 2,
                                              .width = 124,
                                              .height = 34,
                                              .source = "DM_Sessioni.DS_QSessioni"});
    CreateToolButtons(this, TB_Sessione,
                      {
                          {.button = SBNew_Sessione,
                           .name = "SBNew_Sessione",
                           .left = 126,
                           .width = 35,
                           .glyph = ProgramGlyph("new"),
                           .hint = "Nuova sessione",
                           .click = &TFrmUscita::SBNew_SessioneClick},
                          {.button = SBCancel_Sessione,
                           .name = "SBCancel_Sessione",
                           .left = 161,
                           .width = 35,
                           .glyph = ProgramGlyph("cancel"),
                           .hint = "Elimina le modifiche",
                           .click = &TFrmUscita::SBCancel_SessioneClick},
                          {.button = SBSave_Sessione,
                           .name = "SBSave_Sessione",
                           .left = 196,
                           .width = 34,
                           .glyph = ProgramGlyph("save"),
                           .hint = "Salva le modifiche",
                           .click = &TFrmUscita::SBSave_SessioneClick},
                          {.button = SBDel_Sessione,
                           .name = "SBDel_Sessione",
                           .left = 230,
                           .width = 35,
                           .glyph = ProgramGlyph("delete"),
                           .hint = "Elimina questa sessione",
                           .click = &TFrmUscita::SBDel_SessioneClick},
                      });
    DBN_Sessioni->OnClick = [this](QObject* sender, TNavigateBtn button) { DBN_SessioniClick(sender, button); };
}

void TFrmUscita::LayoutGroundbaitGroup()
{
    GroupBox2 = NewGroup(this, {.name = "GroupBox2",
                                .caption = QStringLiteral("PASTURAZIONE"),
                                .left = 0,
                                .top = 235,
                                .width = 295,
                                .height = 289,
                                .font = CaptionFont(),
                                .fontColor = clMaroon,
                                .tabOrder = 2});
    DBGrid1 = NewDetailGrid(GroupBox2, "DBGrid1", 281, 166, "DM_Sessioni.DS_QSESSPastura");

    // The three groundbait types and quantities of the current row.
    CreateLookups(GroupBox2, EditorsLook(),
                  {
                      {.control = DBLookupComboPastura1,
                       .name = "DBLookupComboPastura1",
                       .field = "Nm_pastura1",
                       .left = 50,
                       .top = 185,
                       .width = 166,
                       .height = 21,
                       .tabOrder = 1,
                       .source = "DM_Sessioni.DS_QSESSPastura",
                       .keyField = "Id_tppastura",
                       .listField = "Ds_tipopastura",
                       .listSource = "DM_Sessioni.DS_QELPastura"},
                      {.control = DBLookupComboPastura2,
                       .name = "DBLookupComboPastura2",
                       .field = "Nm_pastura2",
                       .left = 50,
                       .top = 210,
                       .width = 166,
                       .height = 21,
                       .tabOrder = 3,
                       .source = "DM_Sessioni.DS_QSESSPastura",
                       .keyField = "Id_tppastura",
                       .listField = "Ds_tipopastura",
                       .listSource = "DM_Sessioni.DS_QELPastura"},
                      {.control = DBLookupComboPastura3,
                       .name = "DBLookupComboPastura3",
                       .field = "Nm_pastura3",
                       .left = 50,
                       .top = 235,
                       .width = 166,
                       .height = 21,
                       .tabOrder = 5,
                       .source = "DM_Sessioni.DS_QSESSPastura",
                       .keyField = "Id_tppastura",
                       .listField = "Ds_tipopastura",
                       .listSource = "DM_Sessioni.DS_QELPastura"},
                  });
    CreateEditors<TDBEdit>(GroupBox2, EditorsLook(),
                           {
                               {.control = DBEditQpastura1,
                                .name = "DBEditQpastura1",
                                .field = "q_pastura1",
                                .left = 245,
                                .top = 185,
                                .width = 41,
                                .height = 21,
                                .tabOrder = 2,
                                .maxLength = 5,
                                .source = "DM_Sessioni.DS_QSESSPastura"},
                               {.control = DBEditQpastura2,
                                .name = "DBEditQpastura2",
                                .field = "q_pastura2",
                                .left = 245,
                                .top = 210,
                                .width = 41,
                                .height = 21,
                                .tabOrder = 4,
                                .maxLength = 5,
                                .source = "DM_Sessioni.DS_QSESSPastura"},
                               {.control = DBEditQpastura3,
                                .name = "DBEditQpastura3",
                                .field = "q_pastura3",
                                .left = 245,
                                .top = 235,
                                .width = 41,
                                .height = 21,
                                .tabOrder = 6,
                                .maxLength = 5,
                                .source = "DM_Sessioni.DS_QSESSPastura"},
                           });
    Label15 = NewLabel(GroupBox2, {.name = "Label15", .caption = QStringLiteral("Past. 1:"), .left = 5, .top = 190});
    Label16 = NewLabel(GroupBox2, {.name = "Label16", .caption = QStringLiteral("Kg:"), .left = 225, .top = 190});
    Label17 = NewLabel(GroupBox2, {.name = "Label17", .caption = QStringLiteral("Past. 2:"), .left = 5, .top = 215});
    Label18 = NewLabel(GroupBox2, {.name = "Label18", .caption = QStringLiteral("Kg:"), .left = 225, .top = 215});
    Label19 = NewLabel(GroupBox2, {.name = "Label19", .caption = QStringLiteral("Past. 3:"), .left = 5, .top = 240});
    Label20 = NewLabel(GroupBox2, {.name = "Label20", .caption = QStringLiteral("Kg:"), .left = 225, .top = 240});
}

void TFrmUscita::LayoutCatchGroup()
{
    GroupBox3 = NewGroup(this, {.name = "GroupBox3",
                                .caption = QStringLiteral("PREDE"),
                                .left = 300,
                                .top = 235,
                                .width = 476,
                                .height = 289,
                                .font = CaptionFont(),
                                .fontColor = clPurple,
                                .tabOrder = 3});
    DBGrid2 = NewDetailGrid(GroupBox3, "DBGrid2", 191, 151, "DM_Sessioni.DS_QSESSPrede");

    // The editors of the current catch, bound to DS_QSESSPrede.
    CreateEditors<TDBEdit>(GroupBox3, EditorsLook(),
                           {
                               {.control = DBEdit2,
                                .name = "DBEdit2",
                                .field = "Data",
                                .left = 270,
                                .top = 10,
                                .width = 76,
                                .height = 21,
                                .tabOrder = 1,
                                .maxLength = 10,
                                .source = "DM_Sessioni.DS_QSESSPrede"},
                               {.control = DBEdit3,
                                .name = "DBEdit3",
                                .field = "Peso",
                                .left = 401,
                                .top = 35,
                                .width = 37,
                                .height = 21,
                                .tabOrder = 4,
                                .maxLength = 6,
                                .source = "DM_Sessioni.DS_QSESSPrede"},
                               {.control = DBEdit4,
                                .name = "DBEdit4",
                                .field = "Profondita",
                                .left = 295,
                                .top = 161,
                                .width = 56,
                                .height = 21,
                                .tabOrder = 9,
                                .maxLength = 4,
                                .source = "DM_Sessioni.DS_QSESSPrede"},
                               {.control = DBEditQPredeImg,
                                .name = "DBEditQPredeImg",
                                .field = "Foto",
                                .left = 10,
                                .top = 205,
                                .width = 156,
                                .height = 21,
                                .tabOrder = 13,
                                .maxLength = 0,
                                .source = "DM_Sessioni.DS_QSESSPrede"},
                           });
    CreateEditors<TDBComboBox>(GroupBox3, EditorsLook(),
                               {
                                   {.control = DBComboTipoPreda,
                                    .name = "DBComboTipoPreda",
                                    .field = "Ds_tipo",
                                    .left = 270,
                                    .top = 35,
                                    .width = 76,
                                    .height = 21,
                                    .tabOrder = 3,
                                    .source = "DM_Sessioni.DS_QSESSPrede"},
                                   {.control = DBComboBox2,
                                    .name = "DBComboBox2",
                                    .field = "Ds_Vento_intens",
                                    .left = 295,
                                    .top = 238,
                                    .width = 146,
                                    .height = 21,
                                    .tabOrder = 12,
                                    .source = "DM_Sessioni.DS_QSESSPrede"},
                               });
    CreateLookups(GroupBox3, EditorsLook(),
                  {
                      {.control = DBLookupComboBox7,
                       .name = "DBLookupComboBox7",
                       .field = "Nm_Ora",
                       .left = 401,
                       .top = 10,
                       .width = 71,
                       .height = 21,
                       .tabOrder = 2,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_Orario",
                       .listField = "Ds_Orario",
                       .listSource = "DM_Sessioni.Ds_Orario"},
                      {.control = DBLookupComboBox2,
                       .name = "DBLookupComboBox2",
                       .field = "Nm_Pescatore",
                       .left = 270,
                       .top = 60,
                       .width = 170,
                       .height = 21,
                       .tabOrder = 5,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_Pescatore",
                       .listField = "Ds_pescatore",
                       .listSource = "DM_Sessioni.DS_QSESSCarpisti"},
                      {.control = DBLookupComboBox3,
                       .name = "DBLookupComboBox3",
                       .field = "Nm_Esca",
                       .left = 270,
                       .top = 85,
                       .width = 170,
                       .height = 21,
                       .tabOrder = 6,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_Esca",
                       .listField = "Ds_Esca",
                       .listSource = "DM_Sessioni.DS_QEsche"},
                      {.control = DBLookupComboBox4,
                       .name = "DBLookupComboBox4",
                       .field = "Nm_innesco",
                       .left = 270,
                       .top = 110,
                       .width = 170,
                       .height = 21,
                       .tabOrder = 7,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_innesco",
                       .listField = "Ds_innesco",
                       .listSource = "DM_Sessioni.DS_Innesco"},
                      {.control = DBLookupComboBox5,
                       .name = "DBLookupComboBox5",
                       .field = "Nm_montatura",
                       .left = 270,
                       .top = 135,
                       .width = 170,
                       .height = 21,
                       .tabOrder = 8,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_Montatura",
                       .listField = "DS_Montatura",
                       .listSource = "DM_Sessioni.DS_Montature"},
                      {.control = DBLookupComboBox6,
                       .name = "DBLookupComboBox6",
                       .field = "Nm_CondMeteo",
                       .left = 295,
                       .top = 188,
                       .width = 145,
                       .height = 21,
                       .tabOrder = 10,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_Condmeteo",
                       .listField = "Ds_Condmeteo",
                       .listSource = "DM_Sessioni.DS_QTipoCondMeteo",
                       .dropDownRows = 12},
                      {.control = DBLookupComboBox1,
                       .name = "DBLookupComboBox1",
                       .field = "Nm_Vento_direz",
                       .left = 295,
                       .top = 213,
                       .width = 146,
                       .height = 21,
                       .tabOrder = 11,
                       .source = "DM_Sessioni.DS_QSESSPrede",
                       .keyField = "Id_tipovento",
                       .listField = "ds_tipovento",
                       .listSource = "DM_Sessioni.DS_QTipovento",
                       .dropDownRows = 12},
                  });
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
    Shape1 = new TShape(GroupBox3);
    Shape1->SetName(QStringLiteral("Shape1"));
    Shape1->SetBounds(5, 170, 165, 110);
    Shape1->SetShape(TShapeType::stRectangle);
    Shape1->SetBrushColor(clSilver);
    Shape1->SetPenColor(clBlack);
    Shape1->SetPenWidth(1);
    Image1 = new TImage(GroupBox3);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(6, 171, 163, 108);
    Image1->SetCenter(true);
    Image1->SetProportional(true);
    Image1->SetStretch(true);
    Image1->SetHint(QStringLiteral("Anteprima della foto della preda"));
    CatchPhotoReader = new TPictureLoader(Image1);
    CatchPhotoReader->OnLoaded = [this] { CatchPhotoRead(); };
    CatchPhotoReader->OnFailed = [this](const QString&) { CatchPhotoNotRead(); };
    SpeedButton10 = NewButton(GroupBox3, {.name = "SpeedButton10",
                                          .left = 6,
                                          .top = 239,
                                          .width = 20,
                                          .height = 20,
                                          .glyph = ProgramGlyph("photo_remove"),
                                          .hint = QStringLiteral("Elimina questa immagine")});
    SB_Prede_ApriImg = NewButton(GroupBox3, {.name = "SB_Prede_ApriImg",
                                             .left = 6,
                                             .top = 259,
                                             .width = 21,
                                             .height = 20,
                                             .glyph = ProgramGlyph("photo_open"),
                                             .hint = QStringLiteral("Apre una immagine")});
    SB_Prede_ZoomImg = NewButton(GroupBox3, {.name = "SB_Prede_ZoomImg",
                                             .left = 149,
                                             .top = 259,
                                             .width = 21,
                                             .height = 20,
                                             .glyph = ProgramGlyph("photo_zoom"),
                                             .hint = QStringLiteral("Visualizza l'immagine ingrandita")});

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
        int left = 0, top = 0, width = 0, height = 0;
        const char* hint;
        void (TFrmUscita::*click)(QObject*);
    } buttons[] = {
        {.button = SpeedButton1,
         .group = GroupBox1,
         .name = "SpeedButton1",
         .left = 226,
         .top = 73,
         .width = 20,
         .height = 20,
         .hint = "Modifica l'elenco dei laghi",
         .click = &TFrmUscita::SpeedButton1Click},
        {.button = SpeedButton2,
         .group = GroupBox4,
         .name = "SpeedButton2",
         .left = 5,
         .top = 22,
         .width = 20,
         .height = 19,
         .hint = "Modifica l'elenco dei carpisti",
         .click = &TFrmUscita::SpeedButton2Click},
        {.button = SpeedButton3,
         .group = GroupBox3,
         .name = "SpeedButton3",
         .left = 442,
         .top = 212,
         .width = 20,
         .height = 20,
         .hint = "Modifica l'elenco dei venti",
         .click = &TFrmUscita::SpeedButton3Click},
        {.button = SpeedButton4,
         .group = GroupBox2,
         .name = "SpeedButton4",
         .left = 5,
         .top = 266,
         .width = 20,
         .height = 19,
         .hint = "Modifica l'elenco delle pasturazioni",
         .click = &TFrmUscita::SpeedButton4Click},
        {.button = SpeedButton5,
         .group = GroupBox3,
         .name = "SpeedButton5",
         .left = 442,
         .top = 86,
         .width = 20,
         .height = 19,
         .hint = "",
         .click = &TFrmUscita::SpeedButton5Click},
        {.button = SpeedButton6,
         .group = GroupBox3,
         .name = "SpeedButton6",
         .left = 442,
         .top = 111,
         .width = 20,
         .height = 19,
         .hint = "",
         .click = &TFrmUscita::SpeedButton6Click},
        {.button = SpeedButton7,
         .group = GroupBox3,
         .name = "SpeedButton7",
         .left = 442,
         .top = 136,
         .width = 20,
         .height = 19,
         .hint = "",
         .click = &TFrmUscita::SpeedButton7Click},
        {.button = SpeedButton8,
         .group = GroupBox3,
         .name = "SpeedButton8",
         .left = 442,
         .top = 189,
         .width = 20,
         .height = 20,
         .hint = "",
         .click = &TFrmUscita::SpeedButton8Click},
        {.button = SpeedButton9,
         .group = GroupBox1,
         .name = "SpeedButton9",
         .left = 226,
         .top = 18,
         .width = 20,
         .height = 20,
         .hint = "",
         .click = &TFrmUscita::SpeedButton9Click},
    };
    for (const auto& b : buttons) {
        b.button = NewButton(b.group, {.name = b.name,
                                       .left = b.left,
                                       .top = b.top,
                                       .width = b.width,
                                       .height = b.height,
                                       .glyph = ProgramGlyph("list"),
                                       .hint = QString::fromUtf8(b.hint)});
        b.button->OnClick = [this, click = b.click](QObject* sender) { (this->*click)(sender); };
    }
}

void TFrmUscita::LayoutGroundbaitToolbar()
{
    TB_Pastura = NewToolBar(
        this,
        {.name = "TB_Pastura", .left = 35, .top = 495, .width = 236, .height = 31, .buttonHeight = 24, .tabOrder = 4});
    DBN_Pastura = NewNavigator(TB_Pastura, {.name = "DBN_Pastura",
                                            .left = 2,
                                            .top = 2,
                                            .width = 104,
                                            .height = 24,
                                            .source = "DM_Sessioni.DS_QSESSPastura"});
    CreateToolButtons(this, TB_Pastura,
                      {
                          {.button = SBNew_Pastura,
                           .name = "SBNew_Pastura",
                           .left = 106,
                           .width = 30,
                           .glyph = ProgramGlyph("new"),
                           .hint = "Nuova pasturazione",
                           .click = &TFrmUscita::SBNew_PasturaClick},
                          {.button = SBCancel_Pastura,
                           .name = "SBCancel_Pastura",
                           .left = 136,
                           .width = 30,
                           .glyph = ProgramGlyph("cancel"),
                           .hint = "Elimina le modifiche",
                           .click = &TFrmUscita::SBCancel_PasturaClick},
                          {.button = SBSave_Pastura,
                           .name = "SBSave_Pastura",
                           .left = 166,
                           .width = 30,
                           .glyph = ProgramGlyph("save"),
                           .hint = "Salva le modifiche",
                           .click = &TFrmUscita::SBSave_PasturaClick},
                          {.button = SBDel_Pastura,
                           .name = "SBDel_Pastura",
                           .left = 196,
                           .width = 30,
                           .glyph = ProgramGlyph("delete"),
                           .hint = "Elimina questa pasturazione",
                           .click = &TFrmUscita::SBDel_PasturaClick},
                      });
}

void TFrmUscita::LayoutCatchToolbar()
{
    TB_Prede = NewToolBar(
        this,
        {.name = "TB_Prede", .left = 480, .top = 497, .width = 236, .height = 31, .buttonHeight = 24, .tabOrder = 5});
    DBN_Prede = NewNavigator(
        TB_Prede,
        {.name = "DBN_Prede", .left = 2, .top = 2, .width = 104, .height = 24, .source = "DM_Sessioni.DS_QSESSPrede"});
    CreateToolButtons(this, TB_Prede,
                      {
                          {.button = SBNew_Prede,
                           .name = "SBNew_Prede",
                           .left = 106,
                           .width = 30,
                           .glyph = ProgramGlyph("new"),
                           .hint = "Nuova preda",
                           .click = &TFrmUscita::SBNew_PredeClick},
                          {.button = SBCancel_Prede,
                           .name = "SBCancel_Prede",
                           .left = 136,
                           .width = 30,
                           .glyph = ProgramGlyph("cancel"),
                           .hint = "Elimina le modifiche",
                           .click = &TFrmUscita::SBCancel_PredeClick},
                          {.button = SBSave_Prede,
                           .name = "SBSave_Prede",
                           .left = 166,
                           .width = 30,
                           .glyph = ProgramGlyph("save"),
                           .hint = "Salva le modifiche",
                           .click = &TFrmUscita::SBSave_PredeClick},
                          {.button = SBDel_Prede,
                           .name = "SBDel_Prede",
                           .left = 196,
                           .width = 30,
                           .glyph = ProgramGlyph("delete"),
                           .hint = "Elimina questa preda",
                           .click = &TFrmUscita::SBDel_PredeClick},
                      });
}

void TFrmUscita::LayoutStatusBar()
{
    // No panels, never written.
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetBounds(0, 525, 778, 19);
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
