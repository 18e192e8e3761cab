#pragma once
// The statistics window: a chart type, a lake or all lakes and one attribute of
// the catches are chosen in a panel that collapses over the chart; "OK" draws
// the number of catches per value of the attribute as a pie, bar or line chart,
// which can be printed in landscape or saved as a BMP file.

#include "platform/app/TForm.h"

class TBitBtn;
class TChartSeries;
class TCheckBox;
class TComboBox;
class TComboBoxEx;
class TDBChart;
class TDBLookupComboBox;
class TGroupBox;
class TImageList;
class TLabel;
class TSavePictureDialog;
class TSpeedButton;

class TFrmStat : public TForm {
    Q_OBJECT
public:
    explicit TFrmStat(QWidget* parent = nullptr);

    // Components, in creation order.
    TDBChart* DBChart1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;   // collapses the panel
    TSpeedButton* SpeedButton2 = nullptr;   // opens it
    TLabel* Label1 = nullptr;
    TComboBoxEx* ComboBoxEx1 = nullptr;   // chart type
    TLabel* Label2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;                   // "Tutti": every lake
    TDBLookupComboBox* DBLookupComboBox1 = nullptr;   // the lake
    TLabel* Label4 = nullptr;
    TComboBox* ComboBox1 = nullptr;   // the attribute
    TBitBtn* BitBtn1 = nullptr;       // "OK"
    TBitBtn* BitBtn2 = nullptr;       // "Stampa"
    TBitBtn* BitBtn3 = nullptr;       // "Salva"
    TImageList* ImageList1 = nullptr;
    TSavePictureDialog* SavePictureDialog1 = nullptr;

    // The series of the latest drawing; none before the first.
    TChartSeries* ChartSeries = nullptr;

    // Handlers.
    void SpeedButton1Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);
    void CheckBox1Click(QObject* sender);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void BitBtn3Click(QObject* sender);
    void SavePictureDialog1CanClose(QObject* sender, bool& canClose);

    // 1 opens the selection panel, 0 collapses it; another value changes nothing.
    void ShowSelectionPanel(int mode);
    // Builds, runs and draws the statistics for the current choices.
    void DrawChart();

private:
    // The window's components with their positions, settings and bindings.
    void Layout();
    void LayoutWindow();
    void LayoutChart();
    void LayoutSelectionPanel();
    void LayoutButtons();
};

extern TFrmStat* FrmStat;
