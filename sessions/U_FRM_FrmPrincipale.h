#pragma once
// The main window: the current session with its anglers, groundbait rows and
// catches, the session toolbar and the main menu. Created first and hidden;
// the splash shows it once every window and data module exists, and closing
// it ends the program.

#include "platform/app/TForm.h"

#include <QString>

class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBLookupListBox;
class TDBMemo;
class TDBNavigator;
class TGroupBox;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TOpenPictureDialog;
class TPictureLoader;
class TPopupMenu;
class TShape;
class TSpeedButton;
class TStatusBar;
class TToolBar;
class TppReport;
class TDM_Reportage;
enum class TNavigateBtn;

class TFrmUscita : public TForm {
    Q_OBJECT
public:
    explicit TFrmUscita(QWidget* parent = nullptr);

    // Components, area by area.
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Menu1 = nullptr;
    TMenuItem* Statistiche1 = nullptr;
    TMenuItem* Stampamodulo1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* Esci1 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* About2 = nullptr;

    // Session group.
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;    // "Durata:"
    TLabel* Label2 = nullptr;    // "Data: Da"
    TLabel* Label3 = nullptr;    // "A"
    TLabel* Label4 = nullptr;    // "Lago:"
    TLabel* Label5 = nullptr;    // "Temperatura esterna:"
    TLabel* Label6 = nullptr;    // "°C"
    TLabel* Label7 = nullptr;    // "Temperatura acqua:"
    TLabel* Label8 = nullptr;    // "°C"
    TLabel* Label9 = nullptr;    // "Profondità di rilevamento:"
    TLabel* Label10 = nullptr;   // "mt."
    TLabel* Label11 = nullptr;   // "Fase lunare:"
    TLabel* Label12 = nullptr;   // "Note:"
    TDBLookupComboBox* DS_tipouscita = nullptr;
    TDBEdit* DataDa = nullptr;
    TDBEdit* DataA = nullptr;
    TDBLookupComboBox* Nm_lago = nullptr;
    TDBEdit* Nm_temp = nullptr;
    TDBEdit* Nm_TempAcqua = nullptr;
    TDBEdit* Nm_ProfRilev = nullptr;
    TDBLookupComboBox* DBLookupComboBox8 = nullptr;
    TDBMemo* Note = nullptr;
    TDBEdit* Nm_Stagione = nullptr;
    TSpeedButton* SpeedButton9 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SBReportage_sessione = nullptr;

    // Anglers group, inside the session group.
    TGroupBox* GroupBox4 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TDBLookupListBox* DBLookupListBox1 = nullptr;
    TDBLookupListBox* DBLookupListBox2 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Aggiungi1 = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* MenuItem1 = nullptr;

    // Session toolbar.
    TToolBar* TB_Sessione = nullptr;
    TDBNavigator* DBN_Sessioni = nullptr;
    TSpeedButton* SBNew_Sessione = nullptr;
    TSpeedButton* SBCancel_Sessione = nullptr;
    TSpeedButton* SBSave_Sessione = nullptr;
    TSpeedButton* SBDel_Sessione = nullptr;

    // Groundbait group.
    TGroupBox* GroupBox2 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TLabel* Label15 = nullptr;
    TDBLookupComboBox* DBLookupComboPastura1 = nullptr;
    TLabel* Label16 = nullptr;
    TDBEdit* DBEditQpastura1 = nullptr;
    TLabel* Label17 = nullptr;
    TDBLookupComboBox* DBLookupComboPastura2 = nullptr;
    TLabel* Label18 = nullptr;
    TDBEdit* DBEditQpastura2 = nullptr;
    TLabel* Label19 = nullptr;
    TDBLookupComboBox* DBLookupComboPastura3 = nullptr;
    TLabel* Label20 = nullptr;
    TDBEdit* DBEditQpastura3 = nullptr;
    TSpeedButton* SpeedButton4 = nullptr;

    // Catch group.
    TGroupBox* GroupBox3 = nullptr;
    TDBGrid* DBGrid2 = nullptr;
    TLabel* Label21 = nullptr;   // "Data:"
    TLabel* Label22 = nullptr;   // "Ora:"
    TLabel* Label23 = nullptr;   // "Tipo:"
    TLabel* Label24 = nullptr;   // "Kg:"
    TLabel* Label25 = nullptr;   // "Carpista:"
    TLabel* Label26 = nullptr;   // "Esca:"
    TLabel* Label27 = nullptr;   // "Innesco:"
    TLabel* Label28 = nullptr;   // "Montatura:"
    TLabel* Label29 = nullptr;   // "Profondità:"
    TLabel* Label30 = nullptr;   // "Condizioni meteo:"
    TLabel* Label31 = nullptr;   // "Tipo vento:"
    TLabel* Label32 = nullptr;   // "Forza vento:"
    TDBEdit* DBEdit2 = nullptr;
    TDBLookupComboBox* DBLookupComboBox7 = nullptr;
    TDBComboBox* DBComboTipoPreda = nullptr;
    TDBEdit* DBEdit3 = nullptr;
    TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    TDBLookupComboBox* DBLookupComboBox3 = nullptr;
    TDBLookupComboBox* DBLookupComboBox4 = nullptr;
    TDBLookupComboBox* DBLookupComboBox5 = nullptr;
    TDBEdit* DBEdit4 = nullptr;
    TDBLookupComboBox* DBLookupComboBox6 = nullptr;
    TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    TDBComboBox* DBComboBox2 = nullptr;
    TDBEdit* DBEditQPredeImg = nullptr;
    TShape* Shape1 = nullptr;
    TImage* Image1 = nullptr;
    TSpeedButton* SpeedButton10 = nullptr;
    TSpeedButton* SB_Prede_ApriImg = nullptr;
    TSpeedButton* SB_Prede_ZoomImg = nullptr;
    TSpeedButton* SpeedButton5 = nullptr;
    TSpeedButton* SpeedButton6 = nullptr;
    TSpeedButton* SpeedButton7 = nullptr;
    TSpeedButton* SpeedButton8 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TOpenPictureDialog* OPD_Prede = nullptr;

    // Groundbait and catch toolbars, and the status bar.
    TToolBar* TB_Pastura = nullptr;
    TDBNavigator* DBN_Pastura = nullptr;
    TSpeedButton* SBNew_Pastura = nullptr;
    TSpeedButton* SBCancel_Pastura = nullptr;
    TSpeedButton* SBSave_Pastura = nullptr;
    TSpeedButton* SBDel_Pastura = nullptr;
    TToolBar* TB_Prede = nullptr;
    TDBNavigator* DBN_Prede = nullptr;
    TSpeedButton* SBNew_Prede = nullptr;
    TSpeedButton* SBCancel_Prede = nullptr;
    TSpeedButton* SBSave_Prede = nullptr;
    TSpeedButton* SBDel_Prede = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    // The blank outing form, printed from the menu.
    TppReport* ppReport1 = nullptr;

    // Handlers of the window and its menu.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender, TCloseAction& action);
    void Esci1Click(QObject* sender);
    void Statistiche1Click(QObject* sender);
    void Stampamodulo1Click(QObject* sender);
    void About2Click(QObject* sender);
    void DS_tipouscitaCloseUp(QObject* sender);

    // Handlers of the session toolbar.
    void SBNew_SessioneClick(QObject* sender);
    void SBSave_SessioneClick(QObject* sender);
    void SBCancel_SessioneClick(QObject* sender);
    void SBDel_SessioneClick(QObject* sender);
    void DBN_SessioniClick(QObject* sender, TNavigateBtn button);

    // Handlers of the anglers, groundbait, catch and catch photograph areas.
    void Aggiungi1Click(QObject* sender);
    void DBLookupListBox1DblClick(QObject* sender);
    void MenuItem1Click(QObject* sender);
    void DBLookupListBox2DblClick(QObject* sender);
    void SBNew_PasturaClick(QObject* sender);
    void SBCancel_PasturaClick(QObject* sender);
    void SBSave_PasturaClick(QObject* sender);
    void SBDel_PasturaClick(QObject* sender);
    void SBNew_PredeClick(QObject* sender);
    void SBCancel_PredeClick(QObject* sender);
    void SBSave_PredeClick(QObject* sender);
    void SBDel_PredeClick(QObject* sender);
    void SB_Prede_ApriImgClick(QObject* sender);
    void OPD_PredeCanClose(QObject* sender, bool& canClose);
    void DBEditQPredeImgChange(QObject* sender);
    void SB_Prede_ZoomImgClick(QObject* sender);
    void SpeedButton10Click(QObject* sender);
    // Handler of the reportage button.
    void SBReportage_sessioneClick(QObject* sender);
    // Handlers of the list buttons: the list editor on the button's list, then
    // the main window's own query of that list closed and opened again.
    void SpeedButton1Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void SpeedButton7Click(QObject* sender);
    void SpeedButton8Click(QObject* sender);
    void SpeedButton9Click(QObject* sender);

private:
    // Anglers, groundbait, catches and the catch photograph.
    void AddAngler();
    void RemoveAngler();
    void EnableGroundbaitNavigation(bool enable);
    void EnableCatchNavigation(bool enabled);
    // False, after telling the user, when no stored session is shown.
    bool SessionSavedForDetails();
    // Whether the current session is still stored; one that another program deleted has
    // been reported, and the display shows the session that is current now.
    bool CurrentSessionStored();
    // Stores the pending groundbait row or catch of the named query; a row refused because
    // another program deleted the session is reported as that.
    int PostSessionDetail(const QString& dataSetName);
    void LoadReportageQuietly(TDM_Reportage& reportage);
    void ShowCatchPhoto();
    void HideCatchPhoto();
    void CatchPhotoRead();
    void CatchPhotoNotRead();

    // The window's components with their positions, settings and bindings, one
    // part per area, in creation order.
    void Layout();
    void LayoutWindow();
    void LayoutMainMenu();
    void LayoutSessionGroup();
    void LayoutAnglerGroup();
    void LayoutSessionToolbar();
    void LayoutGroundbaitGroup();
    void LayoutCatchGroup();
    void LayoutCatchPhoto();
    void LayoutListButtons();
    void LayoutGroundbaitToolbar();
    void LayoutCatchToolbar();
    void LayoutStatusBar();

    void RememberDataSetNames();
    void RefreshSession();
    void ShowOperationResult(int result);
    void SetSessionBrowsing(bool browsing);
    void EnableSessionEditors(bool enabled);
    void ComputeSeason();

    void SetupGroundbaitGrid(bool show);
    void EnableGroundbaitEditors(bool enable);
    void EnableCatchEditors(bool enabled);
    void SetupCatchGrid(bool visible);

    // Component names of the datasets behind DBN_Sessioni, DBN_Pastura and DBN_Prede.
    QString SessionDataSetName;
    QString GroundbaitDataSetName;
    QString CatchDataSetName;

    // Reads the catch photographs for Image1 off the window's thread.
    TPictureLoader* CatchPhotoReader = nullptr;
};

extern TFrmUscita* FrmUscita;
