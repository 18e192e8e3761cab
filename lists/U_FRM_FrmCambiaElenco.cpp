#include "lists/U_FRM_FrmCambiaElenco.h"

#include "data/U_DBUtils.h"
#include "lists/UDM_Elenco.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/ProgramPictures.h"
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

const QString ConversionMessage =
    QStringLiteral("Si è verificato un errore di conversione: controllare i valori numerici ed i formati delle date");

// The list numbers: the query of DM_Elenco that each one shows and its
// description field, the one column the grid shows and the field the edit field edits.
struct ListRow {
    const char* query;
    const char* field;
};
const ListRow Lists[] = {
    {.query = "ADOQ_Lago", .field = "Ds_desc"},                   // 1 lakes
    {.query = "ADOQ_Carpisti", .field = "Ds_Pescatore"},          // 2 anglers
    {.query = "ADOQ_tipovento", .field = "ds_tipovento"},         // 3 wind directions
    {.query = "ADOQ_Tipopastura", .field = "Ds_tipopastura"},     // 4 groundbait types
    {.query = "ADOQ_Esca", .field = "Ds_esca"},                   // 5 baits
    {.query = "ADOQ_Innesco", .field = "Ds_innesco"},             // 6 hook-bait presentations
    {.query = "ADOQ_Montature", .field = "Ds_montatura"},         // 7 rigs
    {.query = "ADOQ_TipoCondMeteo", .field = "Ds_Condmeteo"},     // 8 weather conditions
    {.query = "ADOQ_TipoSessione", .field = "Ds_TipoSessione"},   // 9 session types
};

const ListRow& ListOf(int list)
{
    if (list < 1 || list > int(std::size(Lists)))
        throw Exception(QStringLiteral("L'elenco %1 non esiste").arg(list));
    return Lists[list - 1];
}

TDM_Elenco& ListModule()
{
    return ExistingModule(DM_Elenco, "degli elenchi");
}

}   // namespace

TFrmCambiaElenco::TFrmCambiaElenco(QWidget* parent) : TForm(parent)
{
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
    SetFont(WindowFont());
    SetIcon(QIcon(ProgramPicture(QStringLiteral("icon_list.png"))));

    const QFont editorFont = MakeFont(QStringLiteral("MS Sans Serif"), 12);

    // clang-format off
    GroupBox1 = NewGroup(this, {.name = "GroupBox1", .bounds = {8, 2, 185, 231},
                                .font = MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold), .tabOrder = 0});
    // clang-format on

    // No title row, no indicator, no column lines, no editing in the grid; the grid
    // and the edit field show DS_Elenco of DM_Elenco.
    // clang-format off
    DBGrid1 = NewGrid(GroupBox1, {.name = "DBGrid1", .bounds = {8, 11, 169, 164},
        .options = dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit,
        .font = editorFont, .tabOrder = 0, .source = "DM_Elenco.DS_Elenco"});
    // clang-format on

    TB_Sessione =
        NewToolBar(GroupBox1, {.name = "TB_Sessione", .bounds = {36, 176, 105, 26}, .buttonHeight = 22, .tabOrder = 2});
    // clang-format off
    CreateToolButtons(this, TB_Sessione, {
        {.button = SBNew_Sessione, .name = "SBNew_Sessione", .left = 2, .width = 23, .glyph = ProgramGlyph("new"),
         .hint = "Nuovo elemento", .click = &TFrmCambiaElenco::SBNew_SessioneClick},
        {.button = SBCancel_Sessione, .name = "SBCancel_Sessione", .left = 25, .width = 23, .glyph = ProgramGlyph("cancel"),
         .hint = "Elimina le modifiche", .click = &TFrmCambiaElenco::SBCancel_SessioneClick},
        {.button = SBSave_Sessione, .name = "SBSave_Sessione", .left = 48, .width = 23, .glyph = ProgramGlyph("save"),
         .hint = "Salva le modifiche", .click = &TFrmCambiaElenco::SBSave_SessioneClick},
        {.button = SBDel_Sessione, .name = "SBDel_Sessione", .left = 71, .width = 23, .glyph = ProgramGlyph("delete"),
         .hint = "Elimina l'elemento corrente", .click = &TFrmCambiaElenco::SBDel_SessioneClick},
    });
    // clang-format on

    // clang-format off
    CreateEditors<TDBEdit>(GroupBox1, {.font = editorFont}, "DM_Elenco.DS_Elenco", {
        {.control = DBEdit1, .name = "DBEdit1", .bounds = {8, 203, 169, 21}, .tabOrder = 1},
    });
    // clang-format on
    DBEdit1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        DBEdit1KeyDown(sender, key, shift);
    };

    SpeedButton1 = NewButton(this, {.name = "SpeedButton1", .bounds = {64, 236, 65, 25}, .glyph = ProgramGlyph("ok")});
    SpeedButton1->SetCaption(QStringLiteral("OK"));
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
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
