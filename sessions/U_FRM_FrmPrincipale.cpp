#include "sessions/U_FRM_FrmPrincipale.h"

#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/app/TApplication.h"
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
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TShape.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TStatusBar.h"
#include "platform/controls/TTimer.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmStart.h"

#include <QIcon>
#include <QPixmap>
#include <QPointer>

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

QPixmap Picture(const QString& name) { return QPixmap(QStringLiteral(":/pictures/") + name); }
QPixmap Glyph(const char* name) { return Picture(QStringLiteral("glyph_%1.png").arg(QLatin1String(name))); }

QIcon WindowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/vorlenta-%1.png").arg(size), QSize(size, size));
    return icon;
}

// A label at a position, or with its right edge a few pixels before an editor.
TLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new TLabel(parent);
    label->SetName(QString::fromLatin1(name));
    label->SetCaption(caption);
    label->SetPos(left, top);
    return label;
}

TLabel* LabelBefore(QWidget* parent, const char* name, const QString& caption, int editorLeft, int top)
{
    TLabel* label = NewLabel(parent, name, caption, 0, top);
    label->SetPos(editorLeft - 4 - label->Width(), top);
    return label;
}

TSpeedButton* NewButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        bool flat, const char* glyph, const QString& hint)
{
    auto* button = new TSpeedButton(parent);
    button->SetName(QString::fromLatin1(name));
    button->SetBounds(left, top, width, height);
    button->SetFlat(flat);
    button->SetGlyph(Glyph(glyph), 2);
    button->SetHint(hint);
    button->SetCursor(Qt::PointingHandCursor);
    return button;
}

TMenuItem* NewMenuItem(QObject* owner, const char* name, const QString& caption)
{
    auto* item = new TMenuItem(owner);
    item->setObjectName(QString::fromLatin1(name));
    item->SetCaption(caption);
    return item;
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
    if (tabOrder >= 0)
        control->SetTabOrder(tabOrder);
    return control;
}

// A lookup choice storing the key of the list row whose list field it shows.
TDBLookupComboBox* NewLookup(QWidget* parent, const char* name, int left, int top, int width, int tabOrder,
                             const char* field, const char* key, const char* list)
{
    auto* combo = NewEditor<TDBLookupComboBox>(parent, name, left, top, width, 21, tabOrder);
    combo->SetDataField(QString::fromLatin1(field));
    combo->SetKeyField(QString::fromLatin1(key));
    combo->SetListField(QString::fromLatin1(list));
    return combo;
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

TToolBar* NewToolBar(QWidget* parent, const char* name, int left, int top, int width, int height,
                     int buttonHeight, int tabOrder)
{
    auto* bar = new TToolBar(parent);
    bar->SetName(QString::fromLatin1(name));
    bar->SetBounds(left, top, width, height);
    bar->SetEdgeBorders(ebLeft | ebRight);
    bar->SetIndent(2);
    bar->SetButtonHeight(buttonHeight);
    bar->SetTabOrder(tabOrder);
    return bar;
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
    Layout();
    OnCreate = Handler([this](QObject* sender) { FormCreate(sender); });
    OnShow = Handler([this](QObject* sender) { FormShow(sender); });
    OnClose = Handler([this](QObject* sender, TCloseAction& action) { FormClose(sender, action); });
}

TFrmUscita::~TFrmUscita()
{
    if (FrmUscita == this)
        FrmUscita = nullptr;
}

void TFrmUscita::BindDataSource(const QString& sourceName, std::function<void(TDataSource*)> apply)
{
    QPointer<TFrmUscita> self(this);
    auto setter = [self, apply = std::move(apply)](QObject* target) {
        if (self)
            apply(qobject_cast<TDataSource*>(target));
    };
    if (Application) {
        Application->BindReference(QStringLiteral("DM_Sessioni.") + sourceName, setter);
    } else if (DM_Sessioni) {
        if (QObject* target = DM_Sessioni->FindComponent(sourceName))
            setter(target);
    }
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TFrmUscita::Layout()
{
    auto data = [this](auto* control, const char* source) {
        BindDataSource(QString::fromLatin1(source), [control](TDataSource* s) { control->SetDataSource(s); });
    };
    auto list = [this](auto* control, const char* source) {
        BindDataSource(QString::fromLatin1(source), [control](TDataSource* s) { control->SetListSource(s); });
    };

    // The window.
    SetName(QStringLiteral("FrmUscita"));
    SetCaption(QStringLiteral("VORLENTA - Ver. 1.0"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetColor(clBtnFace());
    SetFont(WindowFont());
    SetIcon(WindowIcon());

    // Main menu.
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Menu1 = NewMenuItem(this, "Menu1", QStringLiteral("&Menu"));
    Statistiche1 = NewMenuItem(this, "Statistiche1", QStringLiteral("&Statistiche"));
    Statistiche1->SetBitmap(Picture(QStringLiteral("menu_statistiche.png")));
    Statistiche1->OnClick = Handler([this](QObject* sender) { Statistiche1Click(sender); });
    Stampamodulo1 = NewMenuItem(this, "Stampamodulo1", QStringLiteral("S&tampa modulo"));
    Stampamodulo1->SetBitmap(Picture(QStringLiteral("menu_stampa.png")));
    Stampamodulo1->OnClick = Handler([this](QObject* sender) { Stampamodulo1Click(sender); });
    N1 = NewMenuItem(this, "N1", QStringLiteral("-"));
    Esci1 = NewMenuItem(this, "Esci1", QStringLiteral("&Esci"));
    Esci1->SetBitmap(Picture(QStringLiteral("menu_esci.png")));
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

    // Session group.
    GroupBox1 = NewGroup(this, "GroupBox1", QStringLiteral("SESSIONE     "), 0, 0, 776, 231, clNavy);
    GroupBox1->SetTabOrder(0);
    Label1 = NewLabel(GroupBox1, "Label1", QStringLiteral("Durata:"), 16, 22);
    Label2 = NewLabel(GroupBox1, "Label2", QStringLiteral("Data: Da"), 16, 49);
    Label3 = LabelBefore(GroupBox1, "Label3", QStringLiteral("A"), 160, 49);
    Label4 = NewLabel(GroupBox1, "Label4", QStringLiteral("Lago:"), 16, 77);
    Label5 = NewLabel(GroupBox1, "Label5", QStringLiteral("Temperatura esterna:"), 16, 106);
    Label6 = NewLabel(GroupBox1, "Label6", QStringLiteral("°C"), 228, 106);
    Label7 = NewLabel(GroupBox1, "Label7", QStringLiteral("Temperatura acqua:"), 16, 134);
    Label8 = NewLabel(GroupBox1, "Label8", QStringLiteral("°C"), 228, 134);
    Label9 = NewLabel(GroupBox1, "Label9", QStringLiteral("Profondità di rilevamento:"), 16, 164);
    Label10 = NewLabel(GroupBox1, "Label10", QStringLiteral("mt."), 228, 164);
    Label11 = LabelBefore(GroupBox1, "Label11", QStringLiteral("Fase lunare:"), 360, 24);
    Label12 = LabelBefore(GroupBox1, "Label12", QStringLiteral("Note:"), 360, 49);
    Label12->SetAlignment(TAlignment::taRightJustify);

    DS_tipouscita = NewLookup(GroupBox1, "DS_tipouscita", 72, 18, 153, 0,
                              "Nm_TipoUscita", "Id_TipoSessione", "Ds_TipoSessione");
    DS_tipouscita->SetDropDownRows(12);
    DS_tipouscita->OnCloseUp = Handler([this](QObject* sender) { DS_tipouscitaCloseUp(sender); });
    data(DS_tipouscita, "DS_QSessioni");
    list(DS_tipouscita, "DS_TipoSessione");

    DataDa = NewEditor<TDBEdit>(GroupBox1, "DataDa", 72, 45, 65, 21, 1);
    DataDa->SetDataField(QStringLiteral("DataDa"));
    DataDa->SetMaxLength(10);
    data(DataDa, "DS_QSessioni");

    DataA = NewEditor<TDBEdit>(GroupBox1, "DataA", 160, 45, 65, 21, 2);
    DataA->SetDataField(QStringLiteral("DataA"));
    DataA->SetMaxLength(10);
    data(DataA, "DS_QSessioni");

    Nm_lago = NewLookup(GroupBox1, "Nm_lago", 72, 73, 153, 3, "Nm_lago", "Id_lago", "Ds_desc");
    Nm_lago->SetDropDownRows(12);
    data(Nm_lago, "DS_QSessioni");
    list(Nm_lago, "DS_QLago");

    Nm_temp = NewEditor<TDBEdit>(GroupBox1, "Nm_temp", 184, 102, 41, 21, 4);
    Nm_temp->SetDataField(QStringLiteral("Nm_temp"));
    Nm_temp->SetMaxLength(4);
    data(Nm_temp, "DS_QSessioni");

    Nm_TempAcqua = NewEditor<TDBEdit>(GroupBox1, "Nm_TempAcqua", 184, 130, 41, 21, 5);
    Nm_TempAcqua->SetDataField(QStringLiteral("Nm_TempAcqua"));
    Nm_TempAcqua->SetMaxLength(4);
    data(Nm_TempAcqua, "DS_QSessioni");

    Nm_ProfRilev = NewEditor<TDBEdit>(GroupBox1, "Nm_ProfRilev", 193, 160, 32, 21, 6);
    Nm_ProfRilev->SetDataField(QStringLiteral("Nm_ProfRilev"));
    Nm_ProfRilev->SetMaxLength(5);
    data(Nm_ProfRilev, "DS_QSessioni");

    DBLookupComboBox8 = NewLookup(GroupBox1, "DBLookupComboBox8", 360, 20, 145, 7, "Nm_luna", "Id_luna", "Ds_luna");
    data(DBLookupComboBox8, "DS_QSessioni");
    list(DBLookupComboBox8, "Ds_luna");

    Note = NewEditor<TDBMemo>(GroupBox1, "Note", 360, 45, 406, 86, 8);
    Note->SetDataField(QStringLiteral("Note"));
    Note->SetScrollBars(TScrollStyle::ssVertical);
    data(Note, "DS_QSessioni");

    Nm_Stagione = NewEditor<TDBEdit>(GroupBox1, "Nm_Stagione", 230, 45, 26, 21, 10);
    Nm_Stagione->SetDataField(QStringLiteral("Nm_Stagione"));
    Nm_Stagione->SetVisible(false);
    Nm_Stagione->SetTabStop(false);
    data(Nm_Stagione, "DS_QSessioni");

    SpeedButton9 = NewButton(GroupBox1, "SpeedButton9", 226, 18, 20, 20, false, "list", QString());
    SpeedButton1 = NewButton(GroupBox1, "SpeedButton1", 226, 73, 20, 20, false, "list",
                             QStringLiteral("Modifica l'elenco dei laghi"));

    SBReportage_sessione = NewButton(GroupBox1, "SBReportage_sessione", 655, 192, 111, 26, false, "reportage",
                                     QStringLiteral("Apre la schermata di immissione e scorrimento del "
                                                    "reportage fotografico dell'uscita"));
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage"));

    // Anglers group, inside the session group; it takes the session group's font.
    GroupBox4 = new TGroupBox(GroupBox1);
    GroupBox4->SetName(QStringLiteral("GroupBox4"));
    GroupBox4->SetBounds(335, 139, 316, 82);
    GroupBox4->SetCaption(QStringLiteral("Carpisti"));
    GroupBox4->SetTabOrder(9);
    SpeedButton2 = NewButton(GroupBox4, "SpeedButton2", 5, 22, 20, 19, false, "list",
                             QStringLiteral("Modifica l'elenco dei carpisti"));

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Aggiungi1 = NewMenuItem(this, "Aggiungi1", QStringLiteral("Aggiungi"));
    PopupMenu1->Add(Aggiungi1);
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 = NewMenuItem(this, "MenuItem1", QStringLiteral("Togli"));
    PopupMenu2->Add(MenuItem1);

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
    list(DBLookupListBox1, "DS_QELCarpisti");

    DBLookupListBox2 = NewEditor<TDBLookupListBox>(GroupBox4, "DBLookupListBox2", 169, 18, 140, 56, 1);
    DBLookupListBox2->SetColor(clWindow());
    DBLookupListBox2->SetKeyField(QStringLiteral("Id_Pescatore"));
    DBLookupListBox2->SetListField(QStringLiteral("Ds_pescatore"));
    DBLookupListBox2->SetPopupMenu(PopupMenu2);
    DBLookupListBox2->SetHint(
        QStringLiteral("Elenco dei carpisti partecipanti: per escludere il carpista selezionato alla "
                       "sessione corrente premere il tasto destro del mouse e cliccare su ")
        + QStringLiteral("\"Togli\"") + QStringLiteral(",oppure effettuare doppio click sul nome"));
    list(DBLookupListBox2, "DS_QSESSCarpisti");

    // Session toolbar.
    TB_Sessione = NewToolBar(this, "TB_Sessione", 40, 195, 271, 37, 34, 1);
    DBN_Sessioni = NewNavigator(TB_Sessione, "DBN_Sessioni", 2, 2, 124, 34);
    DBN_Sessioni->OnClick = Handler([this](QObject* sender, TNavigateBtn button) { DBN_SessioniClick(sender, button); });
    data(DBN_Sessioni, "DS_QSessioni");
    SBNew_Sessione = NewButton(TB_Sessione, "SBNew_Sessione", 126, 2, 35, 34, true, "new",
                               QStringLiteral("Nuova sessione"));
    SBNew_Sessione->OnClick = Handler([this](QObject* sender) { SBNew_SessioneClick(sender); });
    SBCancel_Sessione = NewButton(TB_Sessione, "SBCancel_Sessione", 161, 2, 35, 34, true, "cancel",
                                  QStringLiteral("Elimina le modifiche"));
    SBCancel_Sessione->OnClick = Handler([this](QObject* sender) { SBCancel_SessioneClick(sender); });
    SBSave_Sessione = NewButton(TB_Sessione, "SBSave_Sessione", 196, 2, 34, 34, true, "save",
                                QStringLiteral("Salva le modifiche"));
    SBSave_Sessione->OnClick = Handler([this](QObject* sender) { SBSave_SessioneClick(sender); });
    SBDel_Sessione = NewButton(TB_Sessione, "SBDel_Sessione", 230, 2, 35, 34, true, "delete",
                               QStringLiteral("Elimina questa sessione"));
    SBDel_Sessione->OnClick = Handler([this](QObject* sender) { SBDel_SessioneClick(sender); });

    // Groundbait group.
    GroupBox2 = NewGroup(this, "GroupBox2", QStringLiteral("PASTURAZIONE"), 0, 235, 295, 289, clMaroon);
    GroupBox2->SetTabOrder(2);
    DBGrid1 = NewGrid(GroupBox2, "DBGrid1", 5, 15, 281, 166);
    data(DBGrid1, "DS_QSESSPastura");
    Label15 = NewLabel(GroupBox2, "Label15", QStringLiteral("Past. 1:"), 5, 190);
    DBLookupComboPastura1 = NewLookup(GroupBox2, "DBLookupComboPastura1", 50, 185, 166, 1,
                                      "Nm_pastura1", "Id_tppastura", "Ds_tipopastura");
    Label16 = NewLabel(GroupBox2, "Label16", QStringLiteral("Kg:"), 225, 190);
    DBEditQpastura1 = NewEditor<TDBEdit>(GroupBox2, "DBEditQpastura1", 245, 185, 41, 21, 2);
    DBEditQpastura1->SetDataField(QStringLiteral("q_pastura1"));
    Label17 = NewLabel(GroupBox2, "Label17", QStringLiteral("Past. 2:"), 5, 215);
    DBLookupComboPastura2 = NewLookup(GroupBox2, "DBLookupComboPastura2", 50, 210, 166, 3,
                                      "Nm_pastura2", "Id_tppastura", "Ds_tipopastura");
    Label18 = NewLabel(GroupBox2, "Label18", QStringLiteral("Kg:"), 225, 215);
    DBEditQpastura2 = NewEditor<TDBEdit>(GroupBox2, "DBEditQpastura2", 245, 210, 41, 21, 4);
    DBEditQpastura2->SetDataField(QStringLiteral("q_pastura2"));
    Label19 = NewLabel(GroupBox2, "Label19", QStringLiteral("Past. 3:"), 5, 240);
    DBLookupComboPastura3 = NewLookup(GroupBox2, "DBLookupComboPastura3", 50, 235, 166, 5,
                                      "Nm_pastura3", "Id_tppastura", "Ds_tipopastura");
    Label20 = NewLabel(GroupBox2, "Label20", QStringLiteral("Kg:"), 225, 240);
    DBEditQpastura3 = NewEditor<TDBEdit>(GroupBox2, "DBEditQpastura3", 245, 235, 41, 21, 6);
    DBEditQpastura3->SetDataField(QStringLiteral("q_pastura3"));
    for (TDBLookupComboBox* combo : {DBLookupComboPastura1, DBLookupComboPastura2, DBLookupComboPastura3}) {
        data(combo, "DS_QSESSPastura");
        list(combo, "DS_QELPastura");
    }
    for (TDBEdit* quantity : {DBEditQpastura1, DBEditQpastura2, DBEditQpastura3}) {
        quantity->SetMaxLength(5);
        data(quantity, "DS_QSESSPastura");
    }
    SpeedButton4 = NewButton(GroupBox2, "SpeedButton4", 5, 266, 20, 19, false, "list",
                             QStringLiteral("Modifica l'elenco delle pasturazioni"));

    // Catch group.
    GroupBox3 = NewGroup(this, "GroupBox3", QStringLiteral("PREDE"), 300, 235, 476, 289, clPurple);
    GroupBox3->SetTabOrder(3);
    DBGrid2 = NewGrid(GroupBox3, "DBGrid2", 5, 15, 191, 151);
    data(DBGrid2, "DS_QSESSPrede");

    DBEdit2 = NewEditor<TDBEdit>(GroupBox3, "DBEdit2", 270, 10, 76, 21, 1);
    DBEdit2->SetDataField(QStringLiteral("Data"));
    DBEdit2->SetMaxLength(10);
    Label21 = LabelBefore(GroupBox3, "Label21", QStringLiteral("Data:"), 270, 14);

    DBLookupComboBox7 = NewLookup(GroupBox3, "DBLookupComboBox7", 401, 10, 71, 2, "Nm_Ora", "Id_Orario", "Ds_Orario");
    DBLookupComboBox7->SetHint(QStringLiteral("Fascia oraria in h"));
    list(DBLookupComboBox7, "Ds_Orario");
    Label22 = LabelBefore(GroupBox3, "Label22", QStringLiteral("Ora:"), 401, 14);

    DBComboTipoPreda = NewEditor<TDBComboBox>(GroupBox3, "DBComboTipoPreda", 270, 35, 76, 21, 3);
    DBComboTipoPreda->SetDataField(QStringLiteral("Ds_tipo"));
    DBComboTipoPreda->SetItems({QStringLiteral("Regina"), QStringLiteral("Specchi"), QStringLiteral("Cuoio"),
                                QStringLiteral("Lineare"), QStringLiteral("Amur"), QStringLiteral("Koi")});
    Label23 = LabelBefore(GroupBox3, "Label23", QStringLiteral("Tipo:"), 270, 39);

    DBEdit3 = NewEditor<TDBEdit>(GroupBox3, "DBEdit3", 401, 35, 37, 21, 4);
    DBEdit3->SetDataField(QStringLiteral("Peso"));
    DBEdit3->SetMaxLength(6);
    Label24 = LabelBefore(GroupBox3, "Label24", QStringLiteral("Kg:"), 401, 39);

    DBLookupComboBox2 = NewLookup(GroupBox3, "DBLookupComboBox2", 270, 60, 170, 5,
                                  "Nm_Pescatore", "Id_Pescatore", "Ds_pescatore");
    list(DBLookupComboBox2, "DS_QSESSCarpisti");
    Label25 = LabelBefore(GroupBox3, "Label25", QStringLiteral("Carpista:"), 270, 64);

    DBLookupComboBox3 = NewLookup(GroupBox3, "DBLookupComboBox3", 270, 85, 170, 6, "Nm_Esca", "Id_Esca", "Ds_Esca");
    list(DBLookupComboBox3, "DS_QEsche");
    Label26 = LabelBefore(GroupBox3, "Label26", QStringLiteral("Esca:"), 270, 89);

    DBLookupComboBox4 = NewLookup(GroupBox3, "DBLookupComboBox4", 270, 110, 170, 7,
                                  "Nm_innesco", "Id_innesco", "Ds_innesco");
    list(DBLookupComboBox4, "DS_Innesco");
    Label27 = LabelBefore(GroupBox3, "Label27", QStringLiteral("Innesco:"), 270, 114);

    DBLookupComboBox5 = NewLookup(GroupBox3, "DBLookupComboBox5", 270, 135, 170, 8,
                                  "Nm_montatura", "Id_Montatura", "DS_Montatura");
    list(DBLookupComboBox5, "DS_Montature");
    Label28 = LabelBefore(GroupBox3, "Label28", QStringLiteral("Montatura:"), 270, 139);

    DBEdit4 = NewEditor<TDBEdit>(GroupBox3, "DBEdit4", 295, 161, 56, 21, 9);
    DBEdit4->SetDataField(QStringLiteral("Profondita"));
    DBEdit4->SetMaxLength(4);
    Label29 = LabelBefore(GroupBox3, "Label29", QStringLiteral("Profondità:"), 295, 165);

    DBLookupComboBox6 = NewLookup(GroupBox3, "DBLookupComboBox6", 295, 188, 145, 10,
                                  "Nm_CondMeteo", "Id_Condmeteo", "Ds_Condmeteo");
    DBLookupComboBox6->SetDropDownRows(12);
    list(DBLookupComboBox6, "DS_QTipoCondMeteo");
    Label30 = LabelBefore(GroupBox3, "Label30", QStringLiteral("Condizioni meteo:"), 295, 192);

    DBLookupComboBox1 = NewLookup(GroupBox3, "DBLookupComboBox1", 295, 213, 146, 11,
                                  "Nm_Vento_direz", "Id_tipovento", "ds_tipovento");
    DBLookupComboBox1->SetDropDownRows(12);
    list(DBLookupComboBox1, "DS_QTipovento");
    Label31 = LabelBefore(GroupBox3, "Label31", QStringLiteral("Tipo vento:"), 295, 217);

    DBComboBox2 = NewEditor<TDBComboBox>(GroupBox3, "DBComboBox2", 295, 238, 146, 21, 12);
    DBComboBox2->SetDataField(QStringLiteral("Ds_Vento_intens"));
    DBComboBox2->SetItems({QStringLiteral("Assente"), QStringLiteral("Molto debole"), QStringLiteral("Debole"),
                           QStringLiteral("Moderato"), QStringLiteral("Forte"), QStringLiteral("Molto Forte"),
                           QStringLiteral("Tempesta")});
    DBComboBox2->SetDropDownCount(12);
    Label32 = LabelBefore(GroupBox3, "Label32", QStringLiteral("Forza vento:"), 295, 242);

    DBEditQPredeImg = NewEditor<TDBEdit>(GroupBox3, "DBEditQPredeImg", 10, 205, 156, 21, 13);
    DBEditQPredeImg->SetDataField(QStringLiteral("Foto"));
    DBEditQPredeImg->SetVisible(false);
    DBEditQPredeImg->SetTabStop(false);

    data(DBEdit2, "DS_QSESSPrede");
    data(DBLookupComboBox7, "DS_QSESSPrede");
    data(DBComboTipoPreda, "DS_QSESSPrede");
    data(DBEdit3, "DS_QSESSPrede");
    data(DBLookupComboBox2, "DS_QSESSPrede");
    data(DBLookupComboBox3, "DS_QSESSPrede");
    data(DBLookupComboBox4, "DS_QSESSPrede");
    data(DBLookupComboBox5, "DS_QSESSPrede");
    data(DBEdit4, "DS_QSESSPrede");
    data(DBLookupComboBox6, "DS_QSESSPrede");
    data(DBLookupComboBox1, "DS_QSESSPrede");
    data(DBComboBox2, "DS_QSESSPrede");
    data(DBEditQPredeImg, "DS_QSESSPrede");

    // Catch photograph: frame, preview and the buttons over it.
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
    SpeedButton10 = NewButton(GroupBox3, "SpeedButton10", 6, 239, 20, 20, false, "photo_remove",
                              QStringLiteral("Elimina questa immagine"));
    SB_Prede_ApriImg = NewButton(GroupBox3, "SB_Prede_ApriImg", 6, 259, 21, 20, false, "photo_open",
                                 QStringLiteral("Apre una immagine"));
    SB_Prede_ZoomImg = NewButton(GroupBox3, "SB_Prede_ZoomImg", 149, 259, 21, 20, false, "photo_zoom",
                                 QStringLiteral("Visualizza l'immagine ingrandita"));

    // Catch list buttons.
    SpeedButton5 = NewButton(GroupBox3, "SpeedButton5", 442, 86, 20, 19, false, "list", QString());
    SpeedButton6 = NewButton(GroupBox3, "SpeedButton6", 442, 111, 20, 19, false, "list", QString());
    SpeedButton7 = NewButton(GroupBox3, "SpeedButton7", 442, 136, 20, 19, false, "list", QString());
    SpeedButton8 = NewButton(GroupBox3, "SpeedButton8", 442, 189, 20, 20, false, "list", QString());
    SpeedButton3 = NewButton(GroupBox3, "SpeedButton3", 442, 212, 20, 20, false, "list",
                             QStringLiteral("Modifica l'elenco dei venti"));

    OPD_Prede = new TOpenPictureDialog(this);
    OPD_Prede->setObjectName(QStringLiteral("OPD_Prede"));
    OPD_Prede->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");

    // Groundbait toolbar.
    TB_Pastura = NewToolBar(this, "TB_Pastura", 35, 495, 236, 31, 24, 4);
    DBN_Pastura = NewNavigator(TB_Pastura, "DBN_Pastura", 2, 2, 104, 24);
    data(DBN_Pastura, "DS_QSESSPastura");
    SBNew_Pastura = NewButton(TB_Pastura, "SBNew_Pastura", 106, 2, 30, 24, true, "new",
                              QStringLiteral("Nuova pasturazione"));
    SBCancel_Pastura = NewButton(TB_Pastura, "SBCancel_Pastura", 136, 2, 30, 24, true, "cancel",
                                 QStringLiteral("Elimina le modifiche"));
    SBSave_Pastura = NewButton(TB_Pastura, "SBSave_Pastura", 166, 2, 30, 24, true, "save",
                               QStringLiteral("Salva le modifiche"));
    SBDel_Pastura = NewButton(TB_Pastura, "SBDel_Pastura", 196, 2, 30, 24, true, "delete",
                              QStringLiteral("Elimina questa pasturazione"));

    // Catch toolbar.
    TB_Prede = NewToolBar(this, "TB_Prede", 480, 497, 236, 31, 24, 5);
    DBN_Prede = NewNavigator(TB_Prede, "DBN_Prede", 2, 2, 104, 24);
    data(DBN_Prede, "DS_QSESSPrede");
    SBNew_Prede = NewButton(TB_Prede, "SBNew_Prede", 106, 2, 30, 24, true, "new", QStringLiteral("Nuova preda"));
    SBCancel_Prede = NewButton(TB_Prede, "SBCancel_Prede", 136, 2, 30, 24, true, "cancel",
                               QStringLiteral("Elimina le modifiche"));
    SBSave_Prede = NewButton(TB_Prede, "SBSave_Prede", 166, 2, 30, 24, true, "save",
                             QStringLiteral("Salva le modifiche"));
    SBDel_Prede = NewButton(TB_Prede, "SBDel_Prede", 196, 2, 30, 24, true, "delete",
                            QStringLiteral("Elimina questa preda"));

    // Status bar: no panels, never written.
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
        if (Application)
            Application->Release(splash);
        FrmStart = nullptr;
        splash->deleteLater();
    }
}

void TFrmUscita::FormClose(QObject* /*sender*/, TCloseAction& /*action*/)
{
    if (Application)
        Application->Terminate();
}

void TFrmUscita::Esci1Click(QObject* /*sender*/)
{
    if (Application)
        Application->Terminate();
}

// The statistics window, the printed form and the about box are not part of the
// program yet: their menu entries do nothing.
void TFrmUscita::Statistiche1Click(QObject* /*sender*/) {}

void TFrmUscita::Stampamodulo1Click(QObject* /*sender*/) {}

void TFrmUscita::About2Click(QObject* /*sender*/) {}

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
    reportage.LoadReportage();
    SBReportage_sessione->SetCaption(QStringLiteral("Reportage (%1)").arg(reportage.ReportageCount()));
}

void TFrmUscita::ShowOperationResult(int result)
{
    if (result == 3)
        MessageDlg(DateFormatMessage, TMsgDlgType::mtWarning, mbOK);
    RefreshSession();
}

void TFrmUscita::SetSessionBrowsing(bool browsing)
{
    GroupBox2->SetVisible(browsing);
    GroupBox3->SetVisible(browsing);
    GroupBox4->SetVisible(browsing);
    TB_Pastura->SetVisible(browsing);
    DBN_Sessioni->SetEnabled(browsing);
    SBNew_Sessione->SetEnabled(browsing);
    SBDel_Sessione->SetEnabled(browsing);
    SBReportage_sessione->SetEnabled(browsing);
}

void TFrmUscita::EnableSessionEditors(bool enabled)
{
    DS_tipouscita->SetEnabled(enabled);
    DataDa->SetEnabled(enabled);
    DataA->SetEnabled(enabled);
    Nm_lago->SetEnabled(enabled);
    Nm_temp->SetEnabled(enabled);
    Nm_TempAcqua->SetEnabled(enabled);
    Nm_ProfRilev->SetEnabled(enabled);
    DBLookupComboBox8->SetEnabled(enabled);
    Note->SetEnabled(enabled);
    GroupBox4->SetEnabled(enabled);
    SBReportage_sessione->SetEnabled(enabled);
}

void TFrmUscita::SBNew_SessioneClick(QObject* /*sender*/)
{
    SetSessionBrowsing(false);
    const int result = Sessions().Operazione(1, 0, SessionDataSetName);
    ShowOperationResult(result);
    EnableSessionEditors(true);
}

void TFrmUscita::SBSave_SessioneClick(QObject* /*sender*/)
{
    ComputeSeason();
    SetSessionBrowsing(true);
    const int result = Sessions().Operazione(2, 0, SessionDataSetName);
    ShowOperationResult(result);
}

void TFrmUscita::SBCancel_SessioneClick(QObject* /*sender*/)
{
    SetSessionBrowsing(true);
    const int result = Sessions().Operazione(3, 0, SessionDataSetName);
    ShowOperationResult(result);
}

void TFrmUscita::SBDel_SessioneClick(QObject* /*sender*/)
{
    const int result = Sessions().Operazione(4, 0, SessionDataSetName);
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
    TControl<QComboBox>* combos[] = {DBLookupComboPastura1, DBLookupComboPastura2, DBLookupComboPastura3};
    TControl<QLineEdit>* quantities[] = {DBEditQpastura1, DBEditQpastura2, DBEditQpastura3};
    for (auto* combo : combos)
        combo->SetEnabled(enable);
    for (auto* quantity : quantities)
        quantity->SetEnabled(enable);
    const QColor color = enable ? clWhite : clBtnFace();
    for (auto* combo : combos)
        combo->SetColor(color);
    for (auto* quantity : quantities)
        quantity->SetColor(color);
}

void TFrmUscita::EnableCatchEditors(bool enabled)
{
    SB_Prede_ZoomImg->SetEnabled(enabled);
    SB_Prede_ApriImg->SetEnabled(enabled);
    SpeedButton10->SetEnabled(enabled);
    DBLookupComboBox7->SetEnabled(enabled);
    DBEdit2->SetEnabled(enabled);
    DBEdit3->SetEnabled(enabled);
    DBEdit4->SetEnabled(enabled);
    DBComboTipoPreda->SetEnabled(enabled);
    DBLookupComboBox2->SetEnabled(enabled);
    DBLookupComboBox3->SetEnabled(enabled);
    DBLookupComboBox4->SetEnabled(enabled);
    DBLookupComboBox5->SetEnabled(enabled);
    DBLookupComboBox6->SetEnabled(enabled);
    DBLookupComboBox1->SetEnabled(enabled);
    DBComboBox2->SetEnabled(enabled);

    const QColor color = enabled ? clWhite : clBtnFace();
    DBComboTipoPreda->SetColor(color);
    DBLookupComboBox7->SetColor(color);
    DBEdit2->SetColor(color);
    DBEdit3->SetColor(color);
    DBEdit4->SetColor(color);
    DBLookupComboBox2->SetColor(color);
    DBLookupComboBox3->SetColor(color);
    DBLookupComboBox4->SetColor(color);
    DBLookupComboBox5->SetColor(color);
    DBLookupComboBox6->SetColor(color);
    DBLookupComboBox1->SetColor(color);
    DBComboBox2->SetColor(color);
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
