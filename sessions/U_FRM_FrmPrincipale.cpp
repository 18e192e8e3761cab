#include "sessions/U_FRM_FrmPrincipale.h"

#include "data/PicturePaths.h"
#include "data/ProgramPictures.h"
#include "data/U_DBUtils.h"
#include "lists/U_FRM_FrmCambiaElenco.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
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
#include <QRect>
#include <initializer_list>
#include <type_traits>

TFrmUscita* FrmUscita = nullptr;

namespace {

const QString DateFormatMessage = QStringLiteral(
    "Correggere il formato in cui sono state inserite le date.\r\n"
    "Il formato corretto è: 'gg/mm/aaaa'");

const QString SeasonWarning = QStringLiteral(
    "Si sono verificati degli errori durante la verifica della data \r\n"
    ": le statistiche potrebbero non funzionare correttamente per quanto riguarda "
    "le interrogazioni sulla \r\nSTAGIONE");

const QString EmptyCounter = QStringLiteral("SESSIONI (0 di 0)           ");

QFont WindowFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 11); }
QFont EditorFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 12); }
QFont CaptionFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold); }

// A label with its right edge a few pixels before an editor.
TLabel* LabelBefore(QWidget* parent, const char* name, const QString& caption, int editorLeft, int top)
{
    TLabel* label = NewLabel(parent, name, caption, 0, top);
    label->SetPos(editorLeft - 4 - label->Width(), top);
    return label;
}

// Labels that stand before their editors, level with the editor's text.
struct LabelRow {
    TLabel*& label;
    const char* name;
    const char* caption;
    const QWidget* editor;
};

void CreateLabelsBefore(std::initializer_list<LabelRow> rows)
{
    for (const LabelRow& row : rows) {
        const QRect editor = row.editor->geometry();
        row.label = LabelBefore(row.editor->parentWidget(), row.name, QString::fromUtf8(row.caption),
                                editor.left(), editor.top() + 4);
    }
}

TMenuItem* NewMenuItem(QObject* owner, const char* name, const QString& caption)
{
    auto* item = new TMenuItem(owner);
    item->setObjectName(QString::fromLatin1(name));
    item->SetCaption(caption);
    return item;
}

// The data-aware controls show data sources of DM_Sessioni, bound by name as soon
// as both exist: the rows a control shows and edits, or the rows a choice offers.
QString SessionsComponent(const char* name)
{
    return QStringLiteral("DM_Sessioni.") + QLatin1String(name);
}

template <class Control>
void BindData(Control* control, const char* source)
{
    BindComponent<TDataSource>(control, SessionsComponent(source), &Control::SetDataSource);
}

template <class Control>
void BindList(Control* control, const char* source)
{
    BindComponent<TDataSource>(control, SessionsComponent(source), &Control::SetListSource);
}

// A data-aware editor with the editors' own font: regular, black.
template <class Control>
Control* NewEditor(QWidget* parent, const char* name, int left, int top, int width, int height, int tabOrder)
{
    auto* control = new Control(parent);
    control->SetName(QString::fromLatin1(name));
    control->SetBounds(left, top, width, height);
    control->SetFont(EditorFont());
    control->SetFontColor(clBlack);
    control->SetTabOrder(tabOrder);
    return control;
}

// A row of a group's editor table: the control and its name, the field it edits,
// its place in the group, its tab order, the most characters that can be typed
// (edits only; 0 for no limit) and the data source it edits.
template <class Control>
struct EditorRow {
    Control*& control;
    const char* name;
    const char* field;
    int left, top, width, height;
    int tabOrder;
    int maxLength;
    const char* source;
};

template <class Control>
void CreateEditors(QWidget* group, std::initializer_list<EditorRow<Control>> rows)
{
    for (const EditorRow<Control>& row : rows) {
        auto* control = NewEditor<Control>(group, row.name, row.left, row.top, row.width, row.height, row.tabOrder);
        control->SetDataField(QString::fromLatin1(row.field));
        if constexpr (std::is_same_v<Control, TDBEdit>)
            control->SetMaxLength(row.maxLength);
        BindData(control, row.source);
        row.control = control;
    }
}

// A row of a group's table of lookup choices (each 21 high): the control and its
// name, the field that stores the chosen key, its place, its tab order, the data
// source it edits; then its list: the key field, the field shown, the list's data
// source and the rows of the drop-down (0 for the default).
struct LookupRow {
    TDBLookupComboBox*& control;
    const char* name;
    const char* field;
    int left, top, width;
    int tabOrder;
    const char* source;
    const char* keyField;
    const char* listField;
    const char* listSource;
    int dropDownRows;
};

void CreateLookups(QWidget* group, std::initializer_list<LookupRow> rows)
{
    for (const LookupRow& row : rows) {
        auto* combo = NewEditor<TDBLookupComboBox>(group, row.name, row.left, row.top, row.width, 21, row.tabOrder);
        combo->SetDataField(QString::fromLatin1(row.field));
        combo->SetKeyField(QString::fromLatin1(row.keyField));
        combo->SetListField(QString::fromLatin1(row.listField));
        if (row.dropDownRows > 0)
            combo->SetDropDownRows(row.dropDownRows);
        BindData(combo, row.source);
        BindList(combo, row.listSource);
        row.control = combo;
    }
}

// Editors enabled and disabled together, in the order given: white while enabled,
// the button face while disabled.
template <class... Editors>
void EnableEditors(bool enabled, Editors*... editors)
{
    const QColor color = enabled ? clWhite : clBtnFace();
    ((editors->SetEnabled(enabled), editors->SetColor(color)), ...);
}

TDBNavigator* NewNavigator(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* navigator = new TDBNavigator(parent);
    navigator->SetName(QString::fromLatin1(name));
    navigator->SetBounds(left, top, width, height);
    navigator->SetVisibleButtons(nbsFirst | nbsPrior | nbsNext | nbsLast);
    navigator->SetFlat(true);
    navigator->SetCursor(Qt::PointingHandCursor);
    return navigator;
}

// The grids of the groundbait and catch groups look alike.
TDBGrid* NewGrid(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* grid = new TDBGrid(parent);
    grid->SetName(QString::fromLatin1(name));
    grid->SetBounds(left, top, width, height);
    grid->SetColor(clListGreen);
    grid->SetFont(EditorFont());
    grid->SetFontColor(clBlack);
    grid->SetTitleFont(CaptionFont(), clMaroon);
    grid->SetOptions(dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);
    grid->SetTabOrder(0);
    return grid;
}

// Title and width of a grid column, by position.
void SetColumnTitle(TDBGridColumns& columns, int index, const QString& title, int width)
{
    TColumn* column = columns.Items(index);
    column->SetTitleCaption(title);
    column->SetWidth(width);
}

TGroupBox* NewGroup(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height, const QColor& color)
{
    auto* group = new TGroupBox(parent);
    group->SetName(QString::fromLatin1(name));
    group->SetBounds(left, top, width, height);
    group->SetCaption(caption);
    group->SetFont(CaptionFont());
    group->SetFontColor(color);
    return group;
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

}  // namespace

TFrmUscita::TFrmUscita(QWidget* parent) : TForm(parent)
{
    UseProgramGlyphs();
    Layout();
    OnCreate = Handler([this](QObject* sender) { FormCreate(sender); });
    OnShow = Handler([this](QObject* sender) { FormShow(sender); });
    OnClose = Handler([this](QObject* sender, TCloseAction& action) { FormClose(sender, action); });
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
    Menu1 = NewMenuItem(this, "Menu1", QStringLiteral("&Menu"));
    Statistiche1 = NewMenuItem(this, "Statistiche1", QStringLiteral("&Statistiche"));
    Statistiche1->SetBitmap(ProgramPicture(QStringLiteral("menu_statistiche.png")));
    Statistiche1->OnClick = Handler([this](QObject* sender) { Statistiche1Click(sender); });
    Stampamodulo1 = NewMenuItem(this, "Stampamodulo1", QStringLiteral("S&tampa modulo"));
    Stampamodulo1->SetBitmap(ProgramPicture(QStringLiteral("menu_stampa.png")));
    Stampamodulo1->OnClick = Handler([this](QObject* sender) { Stampamodulo1Click(sender); });
    N1 = NewMenuItem(this, "N1", QStringLiteral("-"));
    Esci1 = NewMenuItem(this, "Esci1", QStringLiteral("&Esci"));
    Esci1->SetBitmap(ProgramPicture(QStringLiteral("menu_esci.png")));
    Esci1->OnClick = Handler([this](QObject* sender) { Esci1Click(sender); });
    Menu1->Add(Statistiche1);
    Menu1->Add(Stampamodulo1);
    Menu1->Add(N1);
    Menu1->Add(Esci1);
    About1 = NewMenuItem(this, "About1", QStringLiteral("&Info"));
    About2 = NewMenuItem(this, "About2", QStringLiteral("&About..."));
    About2->OnClick = Handler([this](QObject* sender) { About2Click(sender); });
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
    GroupBox1 = NewGroup(this, "GroupBox1", QStringLiteral("SESSIONE     "), 0, 0, 776, 231, clNavy);
    GroupBox1->SetTabOrder(0);

    // The session editors, bound to DS_QSessioni.
    CreateLookups(GroupBox1, {
        // control, name, field, left, top, width, tab, source; key, shown, list, drop-down rows
        {DS_tipouscita, "DS_tipouscita", "Nm_TipoUscita", 72, 18, 153, 0, "DS_QSessioni",
         "Id_TipoSessione", "Ds_TipoSessione", "DS_TipoSessione", 12},
        {Nm_lago, "Nm_lago", "Nm_lago", 72, 73, 153, 3, "DS_QSessioni",
         "Id_lago", "Ds_desc", "DS_QLago", 12},
        {DBLookupComboBox8, "DBLookupComboBox8", "Nm_luna", 360, 20, 145, 7, "DS_QSessioni",
         "Id_luna", "Ds_luna", "Ds_luna", 0},
    });
    CreateEditors<TDBEdit>(GroupBox1, {
        // control, name, field, left, top, width, height, tab, max length, source
        {DataDa, "DataDa", "DataDa", 72, 45, 65, 21, 1, 10, "DS_QSessioni"},
        {DataA, "DataA", "DataA", 160, 45, 65, 21, 2, 10, "DS_QSessioni"},
        {Nm_temp, "Nm_temp", "Nm_temp", 184, 102, 41, 21, 4, 4, "DS_QSessioni"},
        {Nm_TempAcqua, "Nm_TempAcqua", "Nm_TempAcqua", 184, 130, 41, 21, 5, 4, "DS_QSessioni"},
        {Nm_ProfRilev, "Nm_ProfRilev", "Nm_ProfRilev", 193, 160, 32, 21, 6, 5, "DS_QSessioni"},
        {Nm_Stagione, "Nm_Stagione", "Nm_Stagione", 230, 45, 26, 21, 10, 0, "DS_QSessioni"},
    });
    CreateEditors<TDBMemo>(GroupBox1, {
        {Note, "Note", "Note", 360, 45, 406, 86, 8, 0, "DS_QSessioni"},
    });
    DS_tipouscita->OnCloseUp = Handler([this](QObject* sender) { DS_tipouscitaCloseUp(sender); });
    Note->SetScrollBars(TScrollStyle::ssVertical);
    // The season number is written by the save button, never typed.
    Nm_Stagione->SetVisible(false);
    Nm_Stagione->SetTabStop(false);

    // The labels of the left column, the units right of their editors, the others before theirs.
    Label1 = NewLabel(GroupBox1, "Label1", QStringLiteral("Durata:"), 16, 22);
    Label2 = NewLabel(GroupBox1, "Label2", QStringLiteral("Data: Da"), 16, 49);
    Label4 = NewLabel(GroupBox1, "Label4", QStringLiteral("Lago:"), 16, 77);
    Label5 = NewLabel(GroupBox1, "Label5", QStringLiteral("Temperatura esterna:"), 16, 106);
    Label6 = NewLabel(GroupBox1, "Label6", QStringLiteral("°C"), 228, 106);
    Label7 = NewLabel(GroupBox1, "Label7", QStringLiteral("Temperatura acqua:"), 16, 134);
    Label8 = NewLabel(GroupBox1, "Label8", QStringLiteral("°C"), 228, 134);
    Label9 = NewLabel(GroupBox1, "Label9", QStringLiteral("Profondità di rilevamento:"), 16, 164);
    Label10 = NewLabel(GroupBox1, "Label10", QStringLiteral("mt."), 228, 164);
    CreateLabelsBefore({
        {Label3, "Label3", "A", DataA},
        {Label11, "Label11", "Fase lunare:", DBLookupComboBox8},
        {Label12, "Label12", "Note:", Note},
    });
    Label12->SetAlignment(TAlignment::taRightJustify);

    SBReportage_sessione = NewButton(GroupBox1, "SBReportage_sessione", 655, 192, 111, 26, false, "reportage",
                                     QStringLiteral("Apre la schermata di immissione e scorrimento del "
                                                    "reportage fotografico dell'uscita"));
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage"));
    SBReportage_sessione->OnClick = Handler([this](QObject* sender) { SBReportage_sessioneClick(sender); });
}

void TFrmUscita::LayoutAnglerGroup()
{
    // Inside the session group, whose font it takes.
    GroupBox4 = new TGroupBox(GroupBox1);
    GroupBox4->SetName(QStringLiteral("GroupBox4"));
    GroupBox4->SetBounds(335, 139, 316, 82);
    GroupBox4->SetCaption(QStringLiteral("Carpisti"));
    GroupBox4->SetTabOrder(9);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Aggiungi1 = NewMenuItem(this, "Aggiungi1", QStringLiteral("Aggiungi"));
    PopupMenu1->Add(Aggiungi1);
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 = NewMenuItem(this, "MenuItem1", QStringLiteral("Togli"));
    PopupMenu2->Add(MenuItem1);

    // The available anglers, and those taking part in the current session.
    DBLookupListBox1 = NewEditor<TDBLookupListBox>(GroupBox4, "DBLookupListBox1", 26, 18, 140, 56, 0);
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
    BindList(DBLookupListBox1, "DS_QELCarpisti");

    DBLookupListBox2 = NewEditor<TDBLookupListBox>(GroupBox4, "DBLookupListBox2", 169, 18, 140, 56, 1);
    DBLookupListBox2->SetColor(clWindow());
    DBLookupListBox2->SetKeyField(QStringLiteral("Id_Pescatore"));
    DBLookupListBox2->SetListField(QStringLiteral("Ds_pescatore"));
    DBLookupListBox2->SetPopupMenu(PopupMenu2);
    DBLookupListBox2->SetHint(
        QStringLiteral("Elenco dei carpisti partecipanti: per escludere il carpista selezionato alla "
                       "sessione corrente premere il tasto destro del mouse e cliccare su ")
        + QStringLiteral("\"Togli\"") + QStringLiteral(",oppure effettuare doppio click sul nome"));
    BindList(DBLookupListBox2, "DS_QSESSCarpisti");

    Aggiungi1->OnClick = Handler([this](QObject* sender) { Aggiungi1Click(sender); });
    MenuItem1->OnClick = Handler([this](QObject* sender) { MenuItem1Click(sender); });
    DBLookupListBox1->OnDblClick = [this](QObject* sender) { DBLookupListBox1DblClick(sender); };
    DBLookupListBox2->OnDblClick = [this](QObject* sender) { DBLookupListBox2DblClick(sender); };
}

void TFrmUscita::LayoutSessionToolbar()
{
    TB_Sessione = NewToolBar(this, "TB_Sessione", 40, 195, 271, 37, 34, 1);
    DBN_Sessioni = NewNavigator(TB_Sessione, "DBN_Sessioni", 2, 2, 124, 34);
    BindData(DBN_Sessioni, "DS_QSessioni");
    CreateToolButtons(this, TB_Sessione, 34, {
        // button, name, left, width, glyph, hint, click
        {SBNew_Sessione, "SBNew_Sessione", 126, 35, "new", "Nuova sessione", &TFrmUscita::SBNew_SessioneClick},
        {SBCancel_Sessione, "SBCancel_Sessione", 161, 35, "cancel", "Elimina le modifiche", &TFrmUscita::SBCancel_SessioneClick},
        {SBSave_Sessione, "SBSave_Sessione", 196, 34, "save", "Salva le modifiche", &TFrmUscita::SBSave_SessioneClick},
        {SBDel_Sessione, "SBDel_Sessione", 230, 35, "delete", "Elimina questa sessione", &TFrmUscita::SBDel_SessioneClick},
    });
    DBN_Sessioni->OnClick = Handler([this](QObject* sender, TNavigateBtn button) { DBN_SessioniClick(sender, button); });
}

void TFrmUscita::LayoutGroundbaitGroup()
{
    GroupBox2 = NewGroup(this, "GroupBox2", QStringLiteral("PASTURAZIONE"), 0, 235, 295, 289, clMaroon);
    GroupBox2->SetTabOrder(2);
    DBGrid1 = NewGrid(GroupBox2, "DBGrid1", 5, 15, 281, 166);
    BindData(DBGrid1, "DS_QSESSPastura");

    // The three groundbait types and quantities of the current row.
    CreateLookups(GroupBox2, {
        // control, name, field, left, top, width, tab, source; key, shown, list, drop-down rows
        {DBLookupComboPastura1, "DBLookupComboPastura1", "Nm_pastura1", 50, 185, 166, 1, "DS_QSESSPastura",
         "Id_tppastura", "Ds_tipopastura", "DS_QELPastura", 0},
        {DBLookupComboPastura2, "DBLookupComboPastura2", "Nm_pastura2", 50, 210, 166, 3, "DS_QSESSPastura",
         "Id_tppastura", "Ds_tipopastura", "DS_QELPastura", 0},
        {DBLookupComboPastura3, "DBLookupComboPastura3", "Nm_pastura3", 50, 235, 166, 5, "DS_QSESSPastura",
         "Id_tppastura", "Ds_tipopastura", "DS_QELPastura", 0},
    });
    CreateEditors<TDBEdit>(GroupBox2, {
        // control, name, field, left, top, width, height, tab, max length, source
        {DBEditQpastura1, "DBEditQpastura1", "q_pastura1", 245, 185, 41, 21, 2, 5, "DS_QSESSPastura"},
        {DBEditQpastura2, "DBEditQpastura2", "q_pastura2", 245, 210, 41, 21, 4, 5, "DS_QSESSPastura"},
        {DBEditQpastura3, "DBEditQpastura3", "q_pastura3", 245, 235, 41, 21, 6, 5, "DS_QSESSPastura"},
    });
    Label15 = NewLabel(GroupBox2, "Label15", QStringLiteral("Past. 1:"), 5, 190);
    Label16 = NewLabel(GroupBox2, "Label16", QStringLiteral("Kg:"), 225, 190);
    Label17 = NewLabel(GroupBox2, "Label17", QStringLiteral("Past. 2:"), 5, 215);
    Label18 = NewLabel(GroupBox2, "Label18", QStringLiteral("Kg:"), 225, 215);
    Label19 = NewLabel(GroupBox2, "Label19", QStringLiteral("Past. 3:"), 5, 240);
    Label20 = NewLabel(GroupBox2, "Label20", QStringLiteral("Kg:"), 225, 240);
}

void TFrmUscita::LayoutCatchGroup()
{
    GroupBox3 = NewGroup(this, "GroupBox3", QStringLiteral("PREDE"), 300, 235, 476, 289, clPurple);
    GroupBox3->SetTabOrder(3);
    DBGrid2 = NewGrid(GroupBox3, "DBGrid2", 5, 15, 191, 151);
    BindData(DBGrid2, "DS_QSESSPrede");

    // The editors of the current catch, bound to DS_QSESSPrede.
    CreateEditors<TDBEdit>(GroupBox3, {
        // control, name, field, left, top, width, height, tab, max length, source
        {DBEdit2, "DBEdit2", "Data", 270, 10, 76, 21, 1, 10, "DS_QSESSPrede"},
        {DBEdit3, "DBEdit3", "Peso", 401, 35, 37, 21, 4, 6, "DS_QSESSPrede"},
        {DBEdit4, "DBEdit4", "Profondita", 295, 161, 56, 21, 9, 4, "DS_QSESSPrede"},
        {DBEditQPredeImg, "DBEditQPredeImg", "Foto", 10, 205, 156, 21, 13, 0, "DS_QSESSPrede"},
    });
    CreateEditors<TDBComboBox>(GroupBox3, {
        {DBComboTipoPreda, "DBComboTipoPreda", "Ds_tipo", 270, 35, 76, 21, 3, 0, "DS_QSESSPrede"},
        {DBComboBox2, "DBComboBox2", "Ds_Vento_intens", 295, 238, 146, 21, 12, 0, "DS_QSESSPrede"},
    });
    CreateLookups(GroupBox3, {
        // control, name, field, left, top, width, tab, source; key, shown, list, drop-down rows
        {DBLookupComboBox7, "DBLookupComboBox7", "Nm_Ora", 401, 10, 71, 2, "DS_QSESSPrede",
         "Id_Orario", "Ds_Orario", "Ds_Orario", 0},
        {DBLookupComboBox2, "DBLookupComboBox2", "Nm_Pescatore", 270, 60, 170, 5, "DS_QSESSPrede",
         "Id_Pescatore", "Ds_pescatore", "DS_QSESSCarpisti", 0},
        {DBLookupComboBox3, "DBLookupComboBox3", "Nm_Esca", 270, 85, 170, 6, "DS_QSESSPrede",
         "Id_Esca", "Ds_Esca", "DS_QEsche", 0},
        {DBLookupComboBox4, "DBLookupComboBox4", "Nm_innesco", 270, 110, 170, 7, "DS_QSESSPrede",
         "Id_innesco", "Ds_innesco", "DS_Innesco", 0},
        {DBLookupComboBox5, "DBLookupComboBox5", "Nm_montatura", 270, 135, 170, 8, "DS_QSESSPrede",
         "Id_Montatura", "DS_Montatura", "DS_Montature", 0},
        {DBLookupComboBox6, "DBLookupComboBox6", "Nm_CondMeteo", 295, 188, 145, 10, "DS_QSESSPrede",
         "Id_Condmeteo", "Ds_Condmeteo", "DS_QTipoCondMeteo", 12},
        {DBLookupComboBox1, "DBLookupComboBox1", "Nm_Vento_direz", 295, 213, 146, 11, "DS_QSESSPrede",
         "Id_tipovento", "ds_tipovento", "DS_QTipovento", 12},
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
        {Label21, "Label21", "Data:", DBEdit2},
        {Label22, "Label22", "Ora:", DBLookupComboBox7},
        {Label23, "Label23", "Tipo:", DBComboTipoPreda},
        {Label24, "Label24", "Kg:", DBEdit3},
        {Label25, "Label25", "Carpista:", DBLookupComboBox2},
        {Label26, "Label26", "Esca:", DBLookupComboBox3},
        {Label27, "Label27", "Innesco:", DBLookupComboBox4},
        {Label28, "Label28", "Montatura:", DBLookupComboBox5},
        {Label29, "Label29", "Profondità:", DBEdit4},
        {Label30, "Label30", "Condizioni meteo:", DBLookupComboBox6},
        {Label31, "Label31", "Tipo vento:", DBLookupComboBox1},
        {Label32, "Label32", "Forza vento:", DBComboBox2},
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
    SpeedButton10 = NewButton(GroupBox3, "SpeedButton10", 6, 239, 20, 20, false, "photo_remove",
                              QStringLiteral("Elimina questa immagine"));
    SB_Prede_ApriImg = NewButton(GroupBox3, "SB_Prede_ApriImg", 6, 259, 21, 20, false, "photo_open",
                                 QStringLiteral("Apre una immagine"));
    SB_Prede_ZoomImg = NewButton(GroupBox3, "SB_Prede_ZoomImg", 149, 259, 21, 20, false, "photo_zoom",
                                 QStringLiteral("Visualizza l'immagine ingrandita"));

    OPD_Prede = new TOpenPictureDialog(this);
    OPD_Prede->setObjectName(QStringLiteral("OPD_Prede"));
    OPD_Prede->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    OPD_Prede->OnCanClose = [this](QObject* sender, bool& canClose) { OPD_PredeCanClose(sender, canClose); };
    SpeedButton10->OnClick = Handler([this](QObject* sender) { SpeedButton10Click(sender); });
    SB_Prede_ApriImg->OnClick = Handler([this](QObject* sender) { SB_Prede_ApriImgClick(sender); });
    SB_Prede_ZoomImg->OnClick = Handler([this](QObject* sender) { SB_Prede_ZoomImgClick(sender); });
}

void TFrmUscita::LayoutListButtons()
{
    // One beside each choice whose list the user can edit; not flat, the same glyph.
    const struct {
        TSpeedButton*& button;
        QWidget* group;
        const char* name;
        int left, top, width, height;
        const char* hint;
        void (TFrmUscita::*click)(QObject*);
    } buttons[] = {
        {SpeedButton1, GroupBox1, "SpeedButton1", 226, 73, 20, 20, "Modifica l'elenco dei laghi",
         &TFrmUscita::SpeedButton1Click},
        {SpeedButton2, GroupBox4, "SpeedButton2", 5, 22, 20, 19, "Modifica l'elenco dei carpisti",
         &TFrmUscita::SpeedButton2Click},
        {SpeedButton3, GroupBox3, "SpeedButton3", 442, 212, 20, 20, "Modifica l'elenco dei venti",
         &TFrmUscita::SpeedButton3Click},
        {SpeedButton4, GroupBox2, "SpeedButton4", 5, 266, 20, 19, "Modifica l'elenco delle pasturazioni",
         &TFrmUscita::SpeedButton4Click},
        {SpeedButton5, GroupBox3, "SpeedButton5", 442, 86, 20, 19, "", &TFrmUscita::SpeedButton5Click},
        {SpeedButton6, GroupBox3, "SpeedButton6", 442, 111, 20, 19, "", &TFrmUscita::SpeedButton6Click},
        {SpeedButton7, GroupBox3, "SpeedButton7", 442, 136, 20, 19, "", &TFrmUscita::SpeedButton7Click},
        {SpeedButton8, GroupBox3, "SpeedButton8", 442, 189, 20, 20, "", &TFrmUscita::SpeedButton8Click},
        {SpeedButton9, GroupBox1, "SpeedButton9", 226, 18, 20, 20, "", &TFrmUscita::SpeedButton9Click},
    };
    for (const auto& b : buttons) {
        b.button = NewButton(b.group, b.name, b.left, b.top, b.width, b.height, false, "list", QString::fromUtf8(b.hint));
        b.button->OnClick = Handler([this, click = b.click](QObject* sender) { (this->*click)(sender); });
    }
}

void TFrmUscita::LayoutGroundbaitToolbar()
{
    TB_Pastura = NewToolBar(this, "TB_Pastura", 35, 495, 236, 31, 24, 4);
    DBN_Pastura = NewNavigator(TB_Pastura, "DBN_Pastura", 2, 2, 104, 24);
    BindData(DBN_Pastura, "DS_QSESSPastura");
    CreateToolButtons(this, TB_Pastura, 24, {
        // button, name, left, width, glyph, hint, click
        {SBNew_Pastura, "SBNew_Pastura", 106, 30, "new", "Nuova pasturazione", &TFrmUscita::SBNew_PasturaClick},
        {SBCancel_Pastura, "SBCancel_Pastura", 136, 30, "cancel", "Elimina le modifiche", &TFrmUscita::SBCancel_PasturaClick},
        {SBSave_Pastura, "SBSave_Pastura", 166, 30, "save", "Salva le modifiche", &TFrmUscita::SBSave_PasturaClick},
        {SBDel_Pastura, "SBDel_Pastura", 196, 30, "delete", "Elimina questa pasturazione", &TFrmUscita::SBDel_PasturaClick},
    });
}

void TFrmUscita::LayoutCatchToolbar()
{
    TB_Prede = NewToolBar(this, "TB_Prede", 480, 497, 236, 31, 24, 5);
    DBN_Prede = NewNavigator(TB_Prede, "DBN_Prede", 2, 2, 104, 24);
    BindData(DBN_Prede, "DS_QSESSPrede");
    CreateToolButtons(this, TB_Prede, 24, {
        // button, name, left, width, glyph, hint, click
        {SBNew_Prede, "SBNew_Prede", 106, 30, "new", "Nuova preda", &TFrmUscita::SBNew_PredeClick},
        {SBCancel_Prede, "SBCancel_Prede", 136, 30, "cancel", "Elimina le modifiche", &TFrmUscita::SBCancel_PredeClick},
        {SBSave_Prede, "SBSave_Prede", 166, 30, "save", "Salva le modifiche", &TFrmUscita::SBSave_PredeClick},
        {SBDel_Prede, "SBDel_Prede", 196, 30, "delete", "Elimina questa preda", &TFrmUscita::SBDel_PredeClick},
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
        GroupBox1->SetCaption(QStringLiteral("SESSIONI (%1 di %2)           ")
                                  .arg(sessions.SessionRecNo())
                                  .arg(sessions.SessionCount()));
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
    QWidget* const editors[] = {DS_tipouscita, DataDa, DataA, Nm_lago, Nm_temp, Nm_TempAcqua, Nm_ProfRilev,
                                DBLookupComboBox8, Note, GroupBox4, SBReportage_sessione};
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
    EnableEditors(enable, DBLookupComboPastura1, DBLookupComboPastura2, DBLookupComboPastura3,
                  DBEditQpastura1, DBEditQpastura2, DBEditQpastura3);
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

const QString RemoveAnglerMessage = QStringLiteral(
    "Per togliere un carpista selezionarlo cliccando col tasto sinistro rendendone il fondo blu, "
    "poi procedere premendo il tasto destro e scegliendo \"Togli\" oppure effettuando un doppio click");

const QString PhotoNotFound = QStringLiteral("Immagine preda non trovata");

TFrmVisFoto& PhotoViewer()
{
    if (!FrmVisFoto)
        throw Exception(QStringLiteral("Il visualizzatore delle fotografie non esiste"));
    return *FrmVisFoto;
}

}  // namespace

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

}  // namespace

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
