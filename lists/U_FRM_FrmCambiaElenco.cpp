#include "lists/U_FRM_FrmCambiaElenco.h"

#include "data/ProgramPictures.h"
#include "data/U_DBUtils.h"
#include "lists/UDM_Elenco.h"
#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"

#include <QIcon>
#include <QPixmap>

TFrmCambiaElenco* FrmCambiaElenco = nullptr;

namespace {

const QString ConversionMessage = QStringLiteral(
    "Si è verificato un errore di conversione: controllare i valori numerici ed i formati delle date");

// The list numbers: the query of DM_Elenco that each one shows and its
// description field, the one column the grid shows and the field the edit field edits.
struct ListRow {
    const char* query;
    const char* field;
};
const ListRow Lists[] = {
    {"ADOQ_Lago", "Ds_desc"},                   // 1 lakes
    {"ADOQ_Carpisti", "Ds_Pescatore"},          // 2 anglers
    {"ADOQ_tipovento", "ds_tipovento"},         // 3 wind directions
    {"ADOQ_Tipopastura", "Ds_tipopastura"},     // 4 groundbait types
    {"ADOQ_Esca", "Ds_esca"},                   // 5 baits
    {"ADOQ_Innesco", "Ds_innesco"},             // 6 hook-bait presentations
    {"ADOQ_Montature", "Ds_montatura"},         // 7 rigs
    {"ADOQ_TipoCondMeteo", "Ds_Condmeteo"},     // 8 weather conditions
    {"ADOQ_TipoSessione", "Ds_TipoSessione"},   // 9 session types
};

const ListRow& ListOf(int list)
{
    if (list < 1 || list > int(std::size(Lists)))
        throw Exception(QStringLiteral("L'elenco %1 non esiste").arg(list));
    return Lists[list - 1];
}

TDM_Elenco& ListModule()
{
    if (!DM_Elenco)
        throw Exception(QStringLiteral("Il modulo dati degli elenchi non esiste"));
    return *DM_Elenco;
}

// The grid and the edit field show DS_Elenco of DM_Elenco, bound by name as
// soon as both exist.
template <class Control>
void BindToList(Control* control)
{
    BindComponent<TDataSource>(control, QStringLiteral("DM_Elenco.DS_Elenco"), &Control::SetDataSource);
}

}  // namespace

TFrmCambiaElenco::TFrmCambiaElenco(QWidget* parent) : TForm(parent)
{
    UseProgramGlyphs();
    Layout();
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TFrmCambiaElenco::Layout()
{
    // No caption of its own (EditList gives it); fixed at its size, close box only.
    SetName(QStringLiteral("FrmCambiaElenco"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu);
    SetClientSize(202, 266);
    SetColor(clBtnFace());
    SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 11));
    SetIcon(QIcon(ProgramPicture(QStringLiteral("icon_list.png"))));

    const QFont editorFont = MakeFont(QStringLiteral("MS Sans Serif"), 12);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetName(QStringLiteral("GroupBox1"));
    GroupBox1->SetBounds(8, 2, 185, 231);
    GroupBox1->SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold));
    GroupBox1->SetTabOrder(0);

    // No title row, no indicator, no column lines, no editing in the grid.
    DBGrid1 = new TDBGrid(GroupBox1);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 11, 169, 164);
    DBGrid1->SetOptions(dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);
    DBGrid1->SetFont(editorFont);
    DBGrid1->SetTabOrder(0);
    BindToList(DBGrid1);

    TB_Sessione = NewToolBar(GroupBox1, "TB_Sessione", 36, 176, 105, 26, 22, 2);
    CreateToolButtons(this, TB_Sessione, 22, {
        // button, name, left, width, glyph, hint, click
        {SBNew_Sessione, "SBNew_Sessione", 2, 23, "new", "Nuovo elemento", &TFrmCambiaElenco::SBNew_SessioneClick},
        {SBCancel_Sessione, "SBCancel_Sessione", 25, 23, "cancel", "Elimina le modifiche",
         &TFrmCambiaElenco::SBCancel_SessioneClick},
        {SBSave_Sessione, "SBSave_Sessione", 48, 23, "save", "Salva le modifiche",
         &TFrmCambiaElenco::SBSave_SessioneClick},
        {SBDel_Sessione, "SBDel_Sessione", 71, 23, "delete", "Elimina l'elemento corrente",
         &TFrmCambiaElenco::SBDel_SessioneClick},
    });

    DBEdit1 = new TDBEdit(GroupBox1);
    DBEdit1->SetName(QStringLiteral("DBEdit1"));
    DBEdit1->SetBounds(8, 203, 169, 21);
    DBEdit1->SetFont(editorFont);
    DBEdit1->SetTabOrder(1);
    BindToList(DBEdit1);
    DBEdit1->OnKeyDown = Handler([this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        DBEdit1KeyDown(sender, key, shift);
    });

    SpeedButton1 = NewButton(this, "SpeedButton1", 64, 236, 65, 25, false, "ok");
    SpeedButton1->SetCaption(QStringLiteral("OK"));
    SpeedButton1->OnClick = Handler([this](QObject* sender) { SpeedButton1Click(sender); });
}

// ---------------------------------------------------------------------------
// Opening on a list
// ---------------------------------------------------------------------------

void TFrmCambiaElenco::EditList(const QString& caption, int list)
{
    SetCaption(caption);
    // Unbound before the data source shows another list, which may lack the old field.
    DBEdit1->SetDataField(QString());
    const ListRow& row = ListOf(list);
    ListModule().SelectList(QString::fromLatin1(row.query));
    ShowListColumn(QString::fromLatin1(row.field));
    RememberDataSetName();
    ShowModal();
}

// Hides every grid column but the one of the field (compared exactly, letter
// case included) and binds the edit field to it.
void TFrmCambiaElenco::ShowListColumn(const QString& field)
{
    TDBGridColumns& columns = DBGrid1->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns.Items(i)->DisplayName() != field)
            columns.Items(i)->SetVisible(false);
    }
    DBEdit1->SetDataField(field);
}

void TFrmCambiaElenco::RememberDataSetName()
{
    TDataSource* source = DBEdit1->DataSource();
    if (!source || !source->DataSet())
        throw Exception(QStringLiteral("DBEdit1 non è collegato a un dataset"));
    ListDataSetName = source->DataSet()->objectName();
}

// ---------------------------------------------------------------------------
// Toolbar, edit field and OK
// ---------------------------------------------------------------------------

void TFrmCambiaElenco::SBNew_SessioneClick(QObject* /*sender*/)
{
    DBEdit1->setFocus();
    ListModule().Operazione(opInsert, 0, ListDataSetName);
}

void TFrmCambiaElenco::SBCancel_SessioneClick(QObject* /*sender*/)
{
    ListModule().Operazione(opCancel, 0, ListDataSetName);
}

void TFrmCambiaElenco::SBSave_SessioneClick(QObject* /*sender*/)
{
    SaveListItem();
}

void TFrmCambiaElenco::SBDel_SessioneClick(QObject* /*sender*/)
{
    ListModule().Operazione(opDelete, 0, ListDataSetName);
}

void TFrmCambiaElenco::SaveListItem()
{
    const int result = ListModule().Operazione(opPost, 0, ListDataSetName);
    if (result == orConversionError)
        MessageDlg(ConversionMessage, TMsgDlgType::mtError, mbOK);
    else
        DBGrid1->setFocus();
}

// Enter saves, whatever Shift, Ctrl and Alt; the key still reaches the edit field.
void TFrmCambiaElenco::DBEdit1KeyDown(QObject* /*sender*/, int& key, Qt::KeyboardModifiers /*shift*/)
{
    if (key == 13)
        SaveListItem();
}

void TFrmCambiaElenco::SpeedButton1Click(QObject* /*sender*/)
{
    Close();
}
