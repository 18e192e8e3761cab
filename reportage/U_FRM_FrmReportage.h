#pragma once
// The reportage window: the photographs of a session, each with a comment. A
// large picture area shows the photograph of the current row; the grid lists
// the rows by their comments; the toolbar adds, drops, saves and deletes rows.
// Created hidden at start-up; the main window hands it the session id, has it
// load the reportage and shows it modally.

#include "platform/app/TForm.h"

class TCheckBox;
class TDBEdit;
class TDBGrid;
class TImage;
class TOpenPictureDialog;
class TPanel;
class TPictureLoader;
class TSpeedButton;
class TStaticText;
class TToolBar;

class TFrmReportage : public TForm {
    Q_OBJECT
public:
    explicit TFrmReportage(QWidget* parent = nullptr);

    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TToolBar* TB_Sessione = nullptr;
    TSpeedButton* SBNew_Sessione = nullptr;
    TSpeedButton* SBCancel_Sessione = nullptr;
    TSpeedButton* SBSave_Sessione = nullptr;
    TSpeedButton* SBDel_Sessione = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TDBEdit* Ds_percorso = nullptr;
    TDBEdit* Ds_commento = nullptr;
    TOpenPictureDialog* OpenPictureDialog1 = nullptr;

    // The session whose reportage is open; written by the main window before each opening.
    int SessionId = 0;

    // Loads the reportage of the current session and leaves only the comment column visible.
    void PrepareReportage();

    void SBNew_SessioneClick(QObject* sender);
    void SBCancel_SessioneClick(QObject* sender);
    void SBSave_SessioneClick(QObject* sender);
    void SBDel_SessioneClick(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void OpenPictureDialog1CanClose(QObject* sender, bool& canClose);
    void Ds_percorsoChange(QObject* sender);
    void CheckBox1Click(QObject* sender);

    // While one lives, pictures are asked for quietly: the main window's refresh
    // loads the reportage into this window while it is hidden, a picture is read
    // without waiting for it, and a failure is never reported, however late it
    // comes; it is reported when the user opens the window. Given no window, it
    // does nothing.
    class QuietPictureErrors {
    public:
        explicit QuietPictureErrors(TFrmReportage* window);
        ~QuietPictureErrors();
        QuietPictureErrors(const QuietPictureErrors&) = delete;
        QuietPictureErrors& operator=(const QuietPictureErrors&) = delete;

    private:
        TFrmReportage* window_;
        bool before_ = false;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void LayoutWindow();
    void LayoutPictureArea();
    void LayoutGrid();
    void LayoutToolbar();
    void LayoutEditors();

    // A new row of this session: inserted, with SessionId in Nm_uscita.
    void StartNewRow();
    // A reportage without any row gets its first one as the new-row button starts it,
    // so that a typed comment or a chosen picture never makes a row of no session.
    void StartRowWhenEmpty();

    // Reads the pictures off the window's thread.
    TPictureLoader* pictureReader_ = nullptr;
    bool ignorePictureErrors_ = false;
};

extern TFrmReportage* FrmReportage;
