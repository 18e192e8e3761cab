/*
 * Runs a statistics window where the user picks a chart type, one lake or all lakes, and an
 * attribute in a collapsible selection panel. The OK button checks that every choice is made, then
 * DrawChart has DM_Statistiche build and run its counting query and binds a freshly created series
 * to that query's columns. The window owns one series at a time in ChartSeries and replaces it on
 * each draw. The print and save buttons stay disabled until the first draw. DM_Statistiche must
 * exist when OK is pressed, and the lake list comes from the DM_Sessioni.DS_QLago data source.
 */
#include "statistics/U_FRM_FrmStat.h"

#include "platform/app/ComponentBinding.h"
#include "platform/app/Dialogs.h"
#include "platform/app/Events.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TDBChart.h"
#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/ProgramPictures.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImageList.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TSavePictureDialog.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "statistics/UDM_Statistiche.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

TFrmStat* FrmStat = nullptr;

namespace {

// BitBtn1Click shows this message when any of the three choices is missing; each \r\n starts a new
// line in the message box.
const QString IncompleteMessage = QStringLiteral("Per visualizzare la statistica occorre immettere tutti i dati: \r\n"
                                                 "tipologia del grafico, uno specchio d'acqua (o tutti \r\n"
                                                 "selezionando la casella), un carpista d'acqua (o tutti \r\n"
                                                 "selezionando la casella), ed un dato da analizzare");

// Heights of the selection panel, open and collapsed to its caption strip.
constexpr int PanelOpenHeight = 161;
// The speed buttons sit at top 15 with a height of 16, ending at 31, so the collapsed panel keeps
// them visible and clips every control below.
constexpr int PanelClosedHeight = 36;

QFont PanelFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 11, fsBold);
}
// 12 points, bold.
QFont TitleFont()
{
    return MakeFont(QStringLiteral("Arial"), 16, fsBold);
}

// The 16 x 16 pictures of the three chart types: a pie, bars and a line.
QPixmap ChartTypeImage(int type)
{
    // The size matches ImageList1's 16 x 16 cells. The transparent fill keeps everything except
    // the drawn shapes see-through.
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (type) {
    case 0:
        p.setBrush(clRed);
        // Qt pie angles are in sixteenths of a degree. The three slices of 120, 100 and 140
        // degrees start at 90 degrees and close a full circle.
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, 120 * 16);
        p.setBrush(clGreen);
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 210 * 16, 100 * 16);
        p.setBrush(QColor(0, 0, 255));
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 310 * 16, 140 * 16);
        break;
    case 1:
        p.setBrush(clRed);
        p.drawRect(QRectF(1.5, 8.5, 3, 6));
        p.setBrush(clGreen);
        p.drawRect(QRectF(6.5, 3.5, 3, 11));
        p.setBrush(QColor(0, 0, 255));
        p.drawRect(QRectF(11.5, 6.5, 3, 8));
        break;
    // Type 2, and any other value, draws the line chart: a black base line with a red polyline
    // above it.
    default:
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
        p.setPen(QPen(clRed, 2));
        p.drawPolyline(QPolygonF({QPointF(1, 12), QPointF(5, 6), QPointF(9, 9), QPointF(15, 2)}));
        break;
    }
    return image;
}

// The panel buttons' glyph: a small triangle pointing up (collapse) or down (open).
QPixmap ArrowGlyph(bool up)
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(clGreen);
    QPainterPath arrow;
    if (up) {
        // Up: the base is at y = 11 and the tip at y = 5. The down arrow swaps these.
        arrow.moveTo(3, 11);
        arrow.lineTo(13, 11);
        arrow.lineTo(8, 5);
    } else {
        arrow.moveTo(3, 5);
        arrow.lineTo(13, 5);
        arrow.lineTo(8, 11);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
    return glyph;
}

}   // namespace

TFrmStat::TFrmStat(QWidget* parent) : TForm(parent)
{
    Layout();
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void TFrmStat::Layout()
{
    // The chart is created before the selection panel, so the panel, a later sibling, is stacked
    // above the chart where the two overlap.
    LayoutWindow();
    LayoutChart();
    LayoutSelectionPanel();
    LayoutButtons();
}

void TFrmStat::LayoutWindow()
{
    SetName(QStringLiteral("FrmStat"));
    SetCaption(QStringLiteral("STATISTICHE"));
    // 640 x 480 with the frame: the client area that the components fill.
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetClientSize(632, 446);
    SetColor(clBtnFace());
    SetFont(WindowFont());
    SetIcon(ProgramIcon());
}

void TFrmStat::LayoutChart()
{
    // The chart ends at 5 + 621 = 626 across and 50 + 396 = 446 down, within the 632 x 446 client
    // area.
    DBChart1 = NewControl<TDBChart>(this, {}, {.name = "DBChart1", .bounds = {5, 50, 621, 396}});
    DBChart1->Title().SetText({QStringLiteral("TDBChart")});
}

void TFrmStat::LayoutSelectionPanel()
{
    // Over the chart's upper left corner while open.
    // clang-format off
    GroupBox1 = NewGroup(this, {.name = "GroupBox1", .caption = QStringLiteral("SELEZIONE TIPOLOGIA E CAMPI"),
                                .bounds = {5, 5, 221, PanelOpenHeight}, .font = PanelFont(), .fontColor = clGreen});
    // clang-format on

    // The same place on the caption strip: the one that closes the panel, the one that opens it.
    // clang-format off
    SpeedButton1 = NewButton(GroupBox1,
        {.name = "SpeedButton1", .bounds = {5, 15, 211, 16}, .flat = true, .glyph = ArrowGlyph(true),
         .glyphImages = 1, .hint = QStringLiteral("Chiude il pannello di selezione parametri")});
    // clang-format on
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    // clang-format off
    SpeedButton2 = NewButton(GroupBox1,
        {.name = "SpeedButton2", .bounds = {5, 15, 211, 16}, .flat = true, .glyph = ArrowGlyph(false),
         .glyphImages = 1, .hint = QStringLiteral("Apre il pannello di selezione parametri")});
    // clang-format on
    SpeedButton2->SetVisible(false);
    // The panel starts open, so only the closing button shows; ShowSelectionPanel swaps the two
    // buttons.
    SpeedButton2->OnClick = [this](QObject* sender) { SpeedButton2Click(sender); };

    ImageList1 = new TImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    ImageList1->SetSize(16, 16);
    // The image indexes 0 to 2 match the ComboBoxEx1 items below and the cases of DrawChart's
    // switch.
    for (int type = 0; type < 3; ++type)
        ImageList1->Add(ChartTypeImage(type));

    // The labels keep the panel's bold green font; the choices are black and regular.
    Label1 =
        NewLabel(GroupBox1, {.name = "Label1", .caption = QStringLiteral("Tipologia grafico:"), .bounds = {5, 45}});
    ComboBoxEx1 = NewControl<TComboBoxEx>(GroupBox1, {}, {.name = "ComboBoxEx1", .bounds = {110, 40, 101, 22}});
    ComboBoxEx1->SetStyle(TComboBoxExStyle::csExDropDownList);
    ComboBoxEx1->SetImages(ImageList1);
    ComboBoxEx1->AddItem(QStringLiteral("Torta"), 0);
    ComboBoxEx1->AddItem(QStringLiteral("Barre"), 1);
    ComboBoxEx1->AddItem(QStringLiteral("Linee"), 2);
    // No chart type is chosen at first, so BitBtn1Click reports the choices as incomplete until
    // the user picks one.
    ComboBoxEx1->SetItemIndex(-1);

    Label2 = NewLabel(GroupBox1,
                      {.name = "Label2", .caption = QStringLiteral("Specchio d'acqua:"), .bounds = {4, 75, 61, 31}});
    CheckBox1 = NewControl<TCheckBox>(GroupBox1, {}, {.name = "CheckBox1", .bounds = {66, 67, 41, 17}});
    CheckBox1->SetCaption(QStringLiteral("Tutti"));
    CheckBox1->OnClick = [this](QObject* sender) { CheckBox1Click(sender); };
    DBLookupComboBox1 =
        NewControl<TDBLookupComboBox>(GroupBox1, {}, {.name = "DBLookupComboBox1", .bounds = {65, 85, 146, 21}});
    DBLookupComboBox1->SetColor(clWhite);
    // The key field supplies the KeyValue that DrawChart turns into the lake key.
    DBLookupComboBox1->SetKeyField(QStringLiteral("Id_lago"));
    DBLookupComboBox1->SetListField(QStringLiteral("Ds_desc"));
    BindComponent<TDataSource>(DBLookupComboBox1, QStringLiteral("DM_Sessioni.DS_QLago"),
                               &TDBLookupComboBox::SetListSource);

    Label4 = NewLabel(GroupBox1,
                      {.name = "Label4", .caption = QStringLiteral("Dato analizzato:"), .bounds = {4, 105, 61, 26}});
    ComboBox1 = NewControl<TComboBox>(GroupBox1, {}, {.name = "ComboBox1", .bounds = {65, 110, 146, 21}});
    // In a drop-down list the text can only come from the items, so an empty Text means that no
    // attribute is chosen.
    ComboBox1->SetStyle(TComboBoxStyle::csDropDownList);
    // The item index is the attribute index of the statistics data module.
    ComboBox1->SetItems({QStringLiteral("Durata sessione"), QStringLiteral("Stagione"), QStringLiteral("Fase lunare"),
                         QStringLiteral("Temp. esterna"), QStringLiteral("Temp. acqua"),
                         QStringLiteral("Orario di cattura"), QStringLiteral("Peso"), QStringLiteral("Esca"),
                         QStringLiteral("Innesco"), QStringLiteral("Montatura"), QStringLiteral("Profondità"),
                         QStringLiteral("Cond. meteo"), QStringLiteral("Tipo vento")});

    // clang-format off
    BitBtn1 = NewBitBtn(GroupBox1, {.name = "BitBtn1", .caption = QStringLiteral("OK"), .bounds = {65, 134, 75, 24},
        .glyph = ProgramPicture(QStringLiteral("menu_statistiche.png")), .isDefault = true});
    // clang-format on
    BitBtn1->OnClick = [this](QObject* sender) { BitBtn1Click(sender); };

    // These are set after creation, overriding the panel's bold green font and colour on the input
    // controls only; the labels keep it.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ComboBoxEx1, CheckBox1, DBLookupComboBox1, ComboBox1, BitBtn1}) {
        control->setFont(WindowFont());
        QPalette palette = control->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, clBlack);
        control->setPalette(palette);
    }
    ComboBoxEx1->SetTabOrder(0);
    CheckBox1->SetTabOrder(1);
    DBLookupComboBox1->SetTabOrder(2);
    ComboBox1->SetTabOrder(3);
    BitBtn1->SetTabOrder(4);
}

void TFrmStat::LayoutButtons()
{
    // clang-format off
    BitBtn2 = NewBitBtn(this, {.name = "BitBtn2", .caption = QStringLiteral("Stampa"), .bounds = {235, 14, 75, 24},
        .glyph = ProgramPicture(QStringLiteral("menu_stampa.png")), .hint = QStringLiteral("Stampa del grafico"),
        .isDefault = true});
    // clang-format on
    BitBtn2->SetEnabled(false);
    // The print button stays disabled until BitBtn1Click draws a chart.
    BitBtn2->OnClick = [this](QObject* sender) { BitBtn2Click(sender); };
    // clang-format off
    BitBtn3 = NewBitBtn(this, {.name = "BitBtn3", .caption = QStringLiteral("Salva"), .bounds = {315, 14, 75, 24},
        .glyph = ProgramPicture(QStringLiteral("glyph_save.png")),
        .hint = QStringLiteral("Salva il grafico in formato BMP"), .isDefault = true});
    // clang-format on
    BitBtn3->SetEnabled(false);
    BitBtn3->OnClick = [this](QObject* sender) { BitBtn3Click(sender); };

    SavePictureDialog1 = new TSavePictureDialog(this);
    SavePictureDialog1->setObjectName(QStringLiteral("SavePictureDialog1"));
    // The filter takes the form "description|pattern".
    SavePictureDialog1->DefaultExt = QStringLiteral("bmp");
    SavePictureDialog1->Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    // This handler writes the file when the user confirms a name.
    SavePictureDialog1->OnCanClose = [this](QObject* sender, bool& canClose) {
        SavePictureDialog1CanClose(sender, canClose);
    };
}

// ---------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------

void TFrmStat::SpeedButton1Click(QObject* /*sender*/)
{
    // Mode 0 collapses the panel and mode 1 opens it.
    ShowSelectionPanel(0);
}

void TFrmStat::SpeedButton2Click(QObject* /*sender*/)
{
    ShowSelectionPanel(1);
}

void TFrmStat::CheckBox1Click(QObject* /*sender*/)
{
    const bool all = CheckBox1->Checked();
    DBLookupComboBox1->SetEnabled(!all);
    // Ticking "Tutti" disables the lake list and greys it, because the lake choice is ignored
    // while the box is checked.
    DBLookupComboBox1->SetColor(all ? clBtnFace() : clWhite);
}

void TFrmStat::BitBtn1Click(QObject* /*sender*/)
{
    // Complete means a chart type is chosen, either "Tutti" is ticked or a lake's text is shown,
    // and an attribute is chosen.
    const bool complete = ComboBoxEx1->ItemIndex() >= 0
                          && (CheckBox1->Checked() || !DBLookupComboBox1->Text().isEmpty())
                          && !ComboBox1->Text().isEmpty();
    if (!complete) {
        MessageDlg(IncompleteMessage, TMsgDlgType::mtError, mbOK);
        return;
    }
    DrawChart();
    // Both buttons are enabled after any draw, including one whose query failed and left the chart
    // without points.
    BitBtn2->SetEnabled(true);
    BitBtn3->SetEnabled(true);
}

void TFrmStat::BitBtn2Click(QObject* /*sender*/)
{
    // The chart is always printed in landscape.
    DBChart1->PrintLandscape();
}

void TFrmStat::BitBtn3Click(QObject* /*sender*/)
{
    // The file is written when the user confirms a name (SavePictureDialog1CanClose).
    SavePictureDialog1->Execute();
}

void TFrmStat::SavePictureDialog1CanClose(QObject* /*sender*/, bool& /*canClose*/)
{
    // An empty name saves nothing; canClose is never changed here.
    const QString name = SavePictureDialog1->FileName;
    if (name.isEmpty())
        return;
    // ".bmp" anywhere in the full name, letter case included, keeps the name as it is.
    DBChart1->SaveToBitmapFile(name.contains(QStringLiteral(".bmp")) ? name : name + QStringLiteral(".bmp"));
}

// ---------------------------------------------------------------------------
// Own operations
// ---------------------------------------------------------------------------

void TFrmStat::ShowSelectionPanel(int mode)
{
    // Any mode other than 0 or 1 leaves the panel as it is.
    if (mode == 0) {
        SpeedButton2->SetVisible(true);
        SpeedButton1->SetVisible(false);
        GroupBox1->SetHeight(PanelClosedHeight);
    } else if (mode == 1) {
        SpeedButton2->SetVisible(false);
        SpeedButton1->SetVisible(true);
        GroupBox1->SetHeight(PanelOpenHeight);
    }
}

void TFrmStat::DrawChart()
{
    const QVariant key = DBLookupComboBox1->KeyValue();
    // A null key, meaning no lake chosen, or a ticked "Tutti" gives AllLakes and no lake filter.
    // Key 3 with the box unticked gives the filter " AND Nm_Lago=3".
    const int lake = (key.isNull() || CheckBox1->Checked()) ? AllLakes : key.toInt();
    const int index = ComboBox1->ItemIndex();
    // The query is built and run before the series is created, so the new series binds to the
    // fresh result set.
    DM_Statistiche->BuildStatisticsSql(lake, index);
    DM_Statistiche->RunStatistics();

    // The series of the last drawing leaves the chart and goes.
    DBChart1->SetAxisVisible(true);
    DBChart1->ClearSeriesList();
    // The old series is taken off the chart before it is deleted. Setting the pointer to nullptr
    // means the default case below leaves nothing dangling.
    delete ChartSeries;
    ChartSeries = nullptr;

    switch (ComboBoxEx1->ItemIndex()) {
    case 0: ChartSeries = new TPieSeries(this); break;
    case 1: ChartSeries = new TBarSeries(this); break;
    case 2: {
        auto* line = new TFastLineSeries(this);
        line->LinePen().SetWidth(2);
        ChartSeries = line;
        break;
    }
    // With no chart type chosen, the chart is left without a series; BitBtn1Click prevents this
    // case.
    default: return;
    }
    ChartSeries->SetMarksVisible(false);
    ChartSeries->SetSeriesColor(clRed);
    // Colouring each point separately gives each group its own colour; red is the series' base
    // colour.
    ChartSeries->SetColorEachPoint(true);
    ChartSeries->SetParentChart(DBChart1);
    ChartSeries->SetHorizAxis(THorizAxis::aBottomAxis);
    // With text labels, the bottom axis shows the group labels rather than numbers.
    DBChart1->BottomAxis().SetLabelStyle(TAxisLabelStyle::talText);

    ChartSeries->SetDataSource(DM_Statistiche->ADOQ_Statistiche);
    // For attributes with a lookup table, the labels come from the description column; for the
    // others, the group field labels itself.
    ChartSeries->SetXLabelsSource(DM_Statistiche->LabelFields[std::size_t(index)]);
    // X takes the group value and Y the count column named by the data module.
    ChartSeries->XValues().SetValueSource(DM_Statistiche->XValueField);
    ChartSeries->YValues().SetValueSource(DM_Statistiche->YValueField);

    // The value axis always starts at zero, whatever the smallest count is.
    DBChart1->LeftAxis().SetMinimum(0);
    DBChart1->Legend().SetTextStyle(TLegendTextStyle::ltsRightPercent);
    DBChart1->Title().SetFont(TitleFont());
    DBChart1->Title().SetFontColor(clNavy);

    // The title is rebuilt on each draw. The lake line is added only when a single lake is
    // analysed, and the lake's text is appended directly after the colon.
    DBChart1->Title().Clear();
    DBChart1->Title().Add(QStringLiteral("GRAFICO RISULTATO USCITE"));
    if (!CheckBox1->Checked())
        DBChart1->Title().Add(QStringLiteral("Specchio d'acqua analizzato:") + DBLookupComboBox1->Text());
    DBChart1->Title().Add(QStringLiteral("Dato analizzato:") + ComboBox1->Text());
}
