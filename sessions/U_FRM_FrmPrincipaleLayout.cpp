// The main window's layout: its components with their positions, settings and
// bindings, one part per area of the window; the handlers are in U_FRM_FrmPrincipale.cpp.

#include "sessions/U_FRM_FrmPrincipale.h"

#include "platform/app/ComponentBinding.h"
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
#include "platform/controls/ProgramPictures.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TShape.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TStatusBar.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TDataSource.h"
#include "platform/report/TppReport.h"
#include "sessions/U_ModuloUscita.h"

namespace {

// The regular face shared by every data editor and by the body text of both detail grids, so
// changing it here changes them all together.
QFont EditorFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 12);
}
// The bold face used for the captions of the three top-level groups and for the titles of both
// detail grids.
QFont CaptionFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold);
}

// The editors set their own regular font, in black.
EditorLook EditorsLook()
{
    // Built fresh for each call and handed to CreateLookups, CreateEditors and NewControl, so
    // editors inside a group show this regular black face rather than the bold coloured caption
    // font the group itself is given.
    return {.font = EditorFont(), .fontColor = clBlack};
}

// The grids of the groundbait and catch groups look alike; each shows the data
// source named source once its look is set.
struct DetailGridRow {
    // Object name given to the grid.
    const char* name;
    // Position and size inside the parent group.
    Bounds bounds;
    // Data source path in "module.source" form, resolved by BindComponent when the grid is bound.
    const char* source;
};
// Both calls place the grid at the top left of its group (5, 15) and differ only in size and
// source, so any change to colours, fonts or options here reaches the groundbait and catch grids
// alike.
TDBGrid* NewDetailGrid(QWidget* parent, const DetailGridRow& row)
{
    // Tab order 0 makes the grid the first stop in its group; the editors below it continue from
    // 1.
    TDBGrid* grid = NewGrid(parent, {.name = row.name,
                                     .bounds = row.bounds,
                                     .options = dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect
                                                | dgConfirmDelete | dgCancelOnExit,
                                     .font = EditorFont(),
                                     .tabOrder = 0});
    // The same green as the list of available anglers, so the browsable lists share one
    // background.
    grid->SetColor(clListGreen);
    grid->SetFontColor(clBlack);
    // Titles take the bold caption face in maroon in both groups, including the purple-captioned
    // catch group.
    grid->SetTitleFont(CaptionFont(), clMaroon);
    // The path is ASCII, so the Latin-1 conversion keeps it unchanged, e.g.
    // "DM_Sessioni.DS_QSESSPrede".
    BindComponent<TDataSource>(grid, QString::fromLatin1(row.source), &TDBGrid::SetDataSource);
    return grid;
}

}   // namespace

// ---------------------------------------------------------------------------
// Layout, one part per area of the window
// ---------------------------------------------------------------------------

void TFrmUscita::Layout()
{
    // Order matters: the session group must exist before the angler group is placed inside it, the
    // catch group before its photo area, and all four groups before the list buttons, which are
    // parented to them. The toolbars come after the groups they overlap.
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
    // The object name other code can look the window up by.
    SetName(QStringLiteral("FrmUscita"));
    SetCaption(QStringLiteral("VORLENTA - Ver. 1.0"));
    // A single border with only the system menu and minimize icons gives a fixed-size window,
    // which the absolute bounds below depend on.
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetColor(clBtnFace());
    // The face children take when they do not set their own.
    SetFont(WindowFont());
    SetIcon(ProgramIcon());
}

void TFrmUscita::LayoutMainMenu()
{
    // Owned by the form, as are all the menu items created with this.
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The ampersand in each caption marks the accelerator letter.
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
    // A caption of a single dash makes this item a divider between the print and exit items.
    N1 = NewMenuItem(this, {.name = "N1", .caption = QStringLiteral("-")});
    // clang-format off
    Esci1 = NewMenuItem(this, {.name = "Esci1", .caption = QStringLiteral("&Esci"),
                               .picture = ProgramPicture(QStringLiteral("menu_esci.png"))});
    // clang-format on
    Esci1->OnClick = [this](QObject* sender) { Esci1Click(sender); };
    // Items appear in the order they are added: statistics, print, divider, exit.
    Menu1->Add(Statistiche1);
    Menu1->Add(Stampamodulo1);
    Menu1->Add(N1);
    Menu1->Add(Esci1);
    About1 = NewMenuItem(this, {.name = "About1", .caption = QStringLiteral("&Info")});
    About2 = NewMenuItem(this, {.name = "About2", .caption = QStringLiteral("&About...")});
    About2->OnClick = [this](QObject* sender) { About2Click(sender); };
    About1->Add(About2);
    // Top-level menus run left to right in the order added, so Menu comes before Info.
    MainMenu1->Add(Menu1);
    MainMenu1->Add(About1);
    // Installed only once both top-level menus and their items are in place.
    SetMenuBar(MainMenu1->MenuBar());
    // All bounds in this file are measured in this 778 by 544 area. For example, the status bar at
    // top 525 with height 19 ends exactly at 544 and spans the full 778 width, and the session
    // group is 776 wide.
    SetClientSize(778, 544);

    // The form that "S&tampa modulo" prints.
    ppReport1 = new TppReport(this);
    // Named like the other components, so it can be found by that name.
    ppReport1->SetName(QStringLiteral("ppReport1"));
    // The report's pages and fields come from LayoutModuloUscita, declared in U_ModuloUscita.h;
    // the report is built here, before any menu click can print it.
    LayoutModuloUscita(*ppReport1);
}

// The session group spans the top of the window, 776 by 231. The tab orders run across the
// separate lookup, edit and memo calls: 0 duration, 1–2 dates, 3 lake, 4–6 the three measurements,
// 7 moon phase, 8 notes, 9 the angler group and 10 the hidden season. The left column is therefore
// visited top to bottom before the right column.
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
    // maxLength caps the characters typed: 10 for each date, 4 for each temperature, 5 for the
    // depth.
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
    // The only memo in the window; at 406 by 86 it covers most of the right half of the group.
    CreateEditors<TDBMemo>(GroupBox1, EditorsLook(), "DM_Sessioni.DS_QSessioni", {
        {.control = Note, .name = "Note", .field = "Note", .bounds = {360, 45, 406, 86}, .tabOrder = 8},
    });
    // clang-format on
    DS_tipouscita->OnCloseUp = [this](QObject* sender) { DS_tipouscitaCloseUp(sender); };
    // A vertical bar lets longer notes scroll within the fixed 86-pixel height.
    Note->SetScrollBars(TScrollStyle::ssVertical);
    // The season number is written by the save button, never typed.
    Nm_Stagione->SetVisible(false);
    // Keeps tab order 10 from landing on the hidden editor.
    Nm_Stagione->SetTabStop(false);

    // The labels of the left column, the units right of their editors, the others before theirs.
    Label1 = NewLabel(GroupBox1, {.name = "Label1", .caption = QStringLiteral("Durata:"), .bounds = {16, 22}});
    // Each left-column label sits 4 pixels below the top of its editor: 18→22, 45→49, 73→77,
    // 102→106, 130→134, 160→164.
    Label2 = NewLabel(GroupBox1, {.name = "Label2", .caption = QStringLiteral("Data: Da"), .bounds = {16, 49}});
    Label4 = NewLabel(GroupBox1, {.name = "Label4", .caption = QStringLiteral("Lago:"), .bounds = {16, 77}});
    Label5 =
        NewLabel(GroupBox1, {.name = "Label5", .caption = QStringLiteral("Temperatura esterna:"), .bounds = {16, 106}});
    // Unit labels start at x 228, just right of editors ending at 225 (184 + 41 for the
    // temperatures, 193 + 32 for the depth).
    Label6 = NewLabel(GroupBox1, {.name = "Label6", .caption = QStringLiteral("°C"), .bounds = {228, 106}});
    Label7 =
        NewLabel(GroupBox1, {.name = "Label7", .caption = QStringLiteral("Temperatura acqua:"), .bounds = {16, 134}});
    Label8 = NewLabel(GroupBox1, {.name = "Label8", .caption = QStringLiteral("°C"), .bounds = {228, 134}});
    Label9 = NewLabel(GroupBox1,
                      {.name = "Label9", .caption = QStringLiteral("Profondità di rilevamento:"), .bounds = {16, 164}});
    Label10 = NewLabel(GroupBox1, {.name = "Label10", .caption = QStringLiteral("mt."), .bounds = {228, 164}});
    // No bounds are given for these labels; each is placed from the editor it is paired with, so
    // moving DataA, DBLookupComboBox8 or Note carries its label along.
    CreateLabelsBefore({
        {.label = Label3, .name = "Label3", .caption = "A", .editor = DataA},
        {.label = Label11, .name = "Label11", .caption = "Fase lunare:", .editor = DBLookupComboBox8},
        {.label = Label12, .name = "Label12", .caption = "Note:", .editor = Note},
    });
    // Only the notes label is right-justified.
    Label12->SetAlignment(TAlignment::taRightJustify);

    // clang-format off
    SBReportage_sessione = NewButton(GroupBox1,
        {.name = "SBReportage_sessione", .bounds = {655, 192, 111, 26}, .glyph = ProgramGlyph("reportage"),
         .hint = QStringLiteral("Apre la schermata di immissione e scorrimento del reportage fotografico dell'uscita")});
    // clang-format on
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage"));
    // The caption is set after creation because NewButton is given no caption here. The button
    // sits at x 655, just right of the angler group, which ends at 335 + 316 = 651.
    SBReportage_sessione->OnClick = [this](QObject* sender) { SBReportage_sessioneClick(sender); };
}

// Must run after LayoutSessionGroup, since GroupBox1 is the parent. The group holds two
// side-by-side lists of 140 by 56, and tab order 9 within the session group puts it after the
// notes.
void TFrmUscita::LayoutAnglerGroup()
{
    // Inside the session group, whose font it takes.
    // clang-format off
    GroupBox4 = NewGroup(GroupBox1, {.name = "GroupBox4", .caption = QStringLiteral("Carpisti"),
                                     .bounds = {335, 139, 316, 82}, .tabOrder = 9});
    // clang-format on

    PopupMenu1 = new TPopupMenu(this);
    // Each list gets its own popup menu: PopupMenu1 carries "Aggiungi" for the available list,
    // PopupMenu2 carries "Togli" for the participants list.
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
    // Green with navy text marks the source list; the participants list at 251 uses the plain
    // window colour.
    DBLookupListBox1->SetColor(clListGreen);
    DBLookupListBox1->SetFontColor(clNavy);
    // Both lists key on Id_Pescatore, so an angler's id is the value that passes between the
    // available list and the session's participants.
    DBLookupListBox1->SetKeyField(QStringLiteral("Id_Pescatore"));
    DBLookupListBox1->SetListField(QStringLiteral("Ds_Pescatore"));
    DBLookupListBox1->SetPopupMenu(PopupMenu1);
    DBLookupListBox1->SetHint(
        QStringLiteral("Elenco dei carpisti disponibili nella tabella dei pescatori: per aggiungervi un "
                       "elemento premere il tasti a sinistra, per includere il carpista selezionato alla "
                       "sessione corrente premere il tasto destro del mouse e cliccare su ")
        + QStringLiteral("\"Aggiungi\"") + QStringLiteral(",oppure effettuare"));
    // The source is found by name in the DM_Sessioni module.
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
    // DS_QSESSCarpisti is also the list source of DBLookupComboBox2 in the catch group, so the
    // angler chosen for a catch is picked only from this session's participants.
    BindComponent<TDataSource>(DBLookupListBox2, QStringLiteral("DM_Sessioni.DS_QSESSCarpisti"),
                               &TDBLookupListBox::SetListSource);

    // Handlers are attached once both lists and both menus exist. Each action can be reached two
    // ways: through a popup item or by double-clicking the list.
    Aggiungi1->OnClick = [this](QObject* sender) { Aggiungi1Click(sender); };
    MenuItem1->OnClick = [this](QObject* sender) { MenuItem1Click(sender); };
    DBLookupListBox1->OnDblClick = [this](QObject* sender) { DBLookupListBox1DblClick(sender); };
    DBLookupListBox2->OnDblClick = [this](QObject* sender) { DBLookupListBox2DblClick(sender); };
}

// The toolbar is parented to the window, not the session group, and its top of 195 overlaps the
// group's last rows (0 to 231). Its 271 width holds the 124-wide navigator from x 2 to 126,
// followed by buttons at 126, 161, 196 and 230 (widths 35, 35, 34, 35), which end at 265.
void TFrmUscita::LayoutSessionToolbar()
{
    TB_Sessione =
        NewToolBar(this, {.name = "TB_Sessione", .bounds = {40, 195, 271, 37}, .buttonHeight = 34, .tabOrder = 1});
    // Moves through DS_QSessioni; its OnClick passes the pressed navigator button to
    // DBN_SessioniClick.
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

// The groundbait group spans 0 to 295 across and 235 to 524 down; its grid lists the session's
// groundbait rows, and the editors below edit the current row.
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
    // Tab orders alternate with the lookups above, so Tab runs type 1 → kg 1 → type 2 → kg 2 →
    // type 3 → kg 3. Each row is 25 pixels below the previous: 185, 210, 235.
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
    // The "Kg:" labels at x 225 fall between the lookups ending at 216 (50 + 166) and the quantity
    // editors starting at 245. Every label sits 5 pixels below its editor's top.
    Label16 = NewLabel(GroupBox2, {.name = "Label16", .caption = QStringLiteral("Kg:"), .bounds = {225, 190}});
    Label17 = NewLabel(GroupBox2, {.name = "Label17", .caption = QStringLiteral("Past. 2:"), .bounds = {5, 215}});
    Label18 = NewLabel(GroupBox2, {.name = "Label18", .caption = QStringLiteral("Kg:"), .bounds = {225, 215}});
    Label19 = NewLabel(GroupBox2, {.name = "Label19", .caption = QStringLiteral("Past. 3:"), .bounds = {5, 240}});
    Label20 = NewLabel(GroupBox2, {.name = "Label20", .caption = QStringLiteral("Kg:"), .bounds = {225, 240}});
}

// Starts at x 300, just right of the groundbait group's 295 edge, and runs to 776, matching the
// session group's width. Its grid is narrower (191) to leave the right side for the catch editors.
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
    // These two fields are chosen from the fixed item lists set below rather than from a table.
    CreateEditors<TDBComboBox>(GroupBox3, EditorsLook(), "DM_Sessioni.DS_QSESSPrede", {
        {.control = DBComboTipoPreda, .name = "DBComboTipoPreda",
         .field = "Ds_tipo", .bounds = {270, 35, 76, 21}, .tabOrder = 3},
        {.control = DBComboBox2, .name = "DBComboBox2",
         .field = "Ds_Vento_intens", .bounds = {295, 238, 146, 21}, .tabOrder = 12},
    });
    // Tab orders continue the sequence of the edits and combos above: 1 date, 2 hour, 3 type, 4
    // weight, 5–8 angler through rig, 9 depth, 10–12 weather and wind, 13 the hidden photo path.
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
    // The six carp types offered for the Ds_tipo field.
    DBComboTipoPreda->SetItems({QStringLiteral("Regina"), QStringLiteral("Specchi"), QStringLiteral("Cuoio"),
                                QStringLiteral("Lineare"), QStringLiteral("Amur"), QStringLiteral("Koi")});
    // Seven wind strengths, from none to storm.
    DBComboBox2->SetItems({QStringLiteral("Assente"), QStringLiteral("Molto debole"), QStringLiteral("Debole"),
                           QStringLiteral("Moderato"), QStringLiteral("Forte"), QStringLiteral("Molto Forte"),
                           QStringLiteral("Tempesta")});
    // With 12 rows allowed, all seven strengths show without scrolling.
    DBComboBox2->SetDropDownCount(12);
    // The path of the catch photograph: it carries the path between the row and the preview, never seen.
    DBEditQPredeImg->SetVisible(false);
    // Also removed from the tab sequence, so tab order 13 is never reached.
    DBEditQPredeImg->SetTabStop(false);
    // DBEditQPredeImgChange runs whenever the bound path text changes, which is how a new path
    // reaches the preview.
    DBEditQPredeImg->OnChange = [this](QObject* sender) { DBEditQPredeImgChange(sender); };

    // Twelve labels, one per visible catch editor, each placed from its editor just as in the
    // session group.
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

// Must run after LayoutCatchGroup, since GroupBox3 is the parent.
void TFrmUscita::LayoutCatchPhoto()
{
    // The frame, the preview inside it and the buttons over the preview.
    Shape1 = NewControl<TShape>(GroupBox3, {}, {.name = "Shape1", .bounds = {5, 170, 165, 110}});
    // The 1-pixel black pen draws the frame: the image is inset by exactly 1 on each side (5 + 1 =
    // 6, 165 − 2 = 163, 110 − 2 = 108), so the border stays visible around it.
    Shape1->SetShape(TShapeType::stRectangle);
    Shape1->SetBrushColor(clSilver);
    Shape1->SetPenColor(clBlack);
    Shape1->SetPenWidth(1);
    Image1 = NewControl<TImage>(GroupBox3, {}, {.name = "Image1", .bounds = {6, 171, 163, 108}});
    // Together these scale the picture to fit 163 by 108 with its proportions kept, centred in the
    // frame.
    Image1->SetCenter(true);
    Image1->SetProportional(true);
    Image1->SetStretch(true);
    Image1->SetHint(QStringLiteral("Anteprima della foto della preda"));
    // Created only once Image1 exists, since it is given the image.
    CatchPhotoReader = new TPictureLoader(Image1);
    // clang-format off
    SpeedButton10 = NewButton(GroupBox3, {.name = "SpeedButton10", .bounds = {6, 239, 20, 20},
        .glyph = ProgramGlyph("photo_remove"), .hint = QStringLiteral("Elimina questa immagine")});
    // The open button's bottom edge, 259 + 20 = 279, lines up with the preview's bottom at 171 +
    // 108. The remove button sits just above it at 239.
    SB_Prede_ApriImg = NewButton(GroupBox3, {.name = "SB_Prede_ApriImg", .bounds = {6, 259, 21, 20},
        .glyph = ProgramGlyph("photo_open"), .hint = QStringLiteral("Apre una immagine")});
    // The zoom button sits in the preview's bottom-right corner: 149 + 21 = 170.
    SB_Prede_ZoomImg = NewButton(GroupBox3, {.name = "SB_Prede_ZoomImg", .bounds = {149, 259, 21, 20},
        .glyph = ProgramGlyph("photo_zoom"), .hint = QStringLiteral("Visualizza l'immagine ingrandita")});
    // clang-format on

    OPD_Prede = new TOpenPictureDialog(this);
    OPD_Prede->setObjectName(QStringLiteral("OPD_Prede"));
    // A description and a pattern separated by a bar; only .bmp files are offered.
    OPD_Prede->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    // canClose is passed by reference, so OPD_PredeCanClose can keep the dialog open by setting it
    // to false.
    OPD_Prede->OnCanClose = [this](QObject* sender, bool& canClose) { OPD_PredeCanClose(sender, canClose); };
    SpeedButton10->OnClick = [this](QObject* sender) { SpeedButton10Click(sender); };
    SB_Prede_ApriImg->OnClick = [this](QObject* sender) { SB_Prede_ApriImgClick(sender); };
    SB_Prede_ZoomImg->OnClick = [this](QObject* sender) { SB_Prede_ZoomImgClick(sender); };
}

// Must run after all four groups exist, because each button is parented to one of them.
void TFrmUscita::LayoutListButtons()
{
    // One beside each choice whose list the user can edit; not flat, the same glyph.
    const struct {
        // A reference to the form's member, so assigning b.button in the loop stores the new
        // button in SpeedButton1 and the rest, even though the array is const.
        TSpeedButton*& button;
        // The group the button is placed in; bounds are relative to it.
        QWidget* group;
        const char* name;
        // The x positions sit just past the editors they serve: 226 after the session editors
        // ending at 225 (72 + 153), 442 after the catch lookups ending at 440 or 441.
        Bounds bounds;
        const char* hint;
        // A pointer to the handler member, called on this form from the lambda in the loop.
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
    // The lambda copies the member pointer for each button, so each button calls its own handler
    // and not the last one in the array.
    for (const auto& b : buttons) {
        // clang-format off
        b.button = NewButton(b.group, {.name = b.name, .bounds = b.bounds, .glyph = ProgramGlyph("list"),
                                       .hint = QString::fromUtf8(b.hint)});
        // clang-format on
        b.button->OnClick = [this, click = b.click](QObject* sender) { (this->*click)(sender); };
    }
}

// Parented to the window at top 495, which overlaps the bottom of the groundbait group (235 + 289
// = 524). The navigator spans x 2 to 106, and four 30-wide buttons follow at 106, 136, 166 and
// 196, ending at 226 within the 236 width.
void TFrmUscita::LayoutGroundbaitToolbar()
{
    TB_Pastura =
        NewToolBar(this, {.name = "TB_Pastura", .bounds = {35, 495, 236, 31}, .buttonHeight = 24, .tabOrder = 4});
    // Moves through the same DS_QSESSPastura rows the groundbait grid shows.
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

// Same sizes and steps as the groundbait toolbar, placed at 480, 497 over the bottom of the catch
// group.
void TFrmUscita::LayoutCatchToolbar()
{
    TB_Prede = NewToolBar(this, {.name = "TB_Prede", .bounds = {480, 497, 236, 31}, .buttonHeight = 24, .tabOrder = 5});
    // Moves through the same DS_QSESSPrede rows the catch grid shows.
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

// Spans the full 778 width from 525 to 544, the bottom edge of the client area set with the main
// menu.
void TFrmUscita::LayoutStatusBar()
{
    // No panels, never written.
    StatusBar1 = NewControl<TStatusBar>(this, {}, {.name = "StatusBar1", .bounds = {0, 525, 778, 19}});
}
