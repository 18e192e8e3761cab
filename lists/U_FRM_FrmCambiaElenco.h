#pragma once
// The list editor: one window for the nine lookup lists that the user edits
// (lakes, anglers, wind directions, groundbait types, baits, hook-bait
// presentations, rigs, weather conditions, session types). Created hidden; the
// main window's list buttons open it modally on one list through EditList.

#include "platform/app/TForm.h"

#include <QString>

class TDBEdit;
class TDBGrid;
class TGroupBox;
class TSpeedButton;
class TToolBar;

class TFrmCambiaElenco : public TForm {
    Q_OBJECT
public:
    explicit TFrmCambiaElenco(QWidget* parent = nullptr);

    // Components, in creation order.
    TGroupBox* GroupBox1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TToolBar* TB_Sessione = nullptr;
    TSpeedButton* SBNew_Sessione = nullptr;
    TSpeedButton* SBCancel_Sessione = nullptr;
    TSpeedButton* SBSave_Sessione = nullptr;
    TSpeedButton* SBDel_Sessione = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

    // Shows the window modally on list 1 to 9 (lakes, anglers, wind directions,
    // groundbait types, baits, hook-bait presentations, rigs, weather
    // conditions, session types) with the given caption; returns once it is closed.
    void EditList(const QString& caption, int list);

    // Handlers.
    void SBNew_SessioneClick(QObject* sender);
    void SBCancel_SessioneClick(QObject* sender);
    void SBSave_SessioneClick(QObject* sender);
    void SBDel_SessioneClick(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void DBEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

    // Component name of the list query being edited; empty until the first opening.
    const QString& DataSetName() const { return ListDataSetName; }

private:
    void Layout();
    void RememberDataSetName();
    void ShowListColumn(const QString& field);
    void SaveListItem();

    QString ListDataSetName;
};

extern TFrmCambiaElenco* FrmCambiaElenco;
