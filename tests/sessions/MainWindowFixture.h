#pragma once
// What the main window's tests share: a database of their own with the shipped
// qry.ini, the data modules as the start-up creates them, the window shown as
// the splash shows it, the messages it shows and the display states of its
// session group.

#include "data/UDM_Connessione.h"
#include "data/U_QFile.h"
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
#include "platform/controls/TSpeedButton.h"
#include "platform/controls/TStatusBar.h"
#include "platform/controls/TTimer.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/report/TppPrintPreview.h"
#include "platform/report/TppReport.h"
#include "reportage/UDM_Reportage.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmAbout.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "sessions/U_FRM_FrmStart.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/PreviewDriver.h"
#include "tests/support/PrintedPdf.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/QryIni.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <functional>
#include <ostream>

inline const QString EmptyCounter = QStringLiteral("SESSIONI (0 di 0)           ");

inline QString Counter(int position, int count)
{
    return QStringLiteral("SESSIONI (%1 di %2)           ").arg(position).arg(count);
}

class MainWindowTest : public ProgramTest {
protected:
    void TearDown() override { SetProgramDirForTests(QString()); }

    // The data modules as the start-up creates them, then the window (without
    // its splash), shown as the splash shows it at the end of its fade.
    void Start()
    {
        CreateModules();
        CreateWindow();
        form->show();
    }

    void CreateModules()
    {
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Reportage);
    }

    void CreateWindow()
    {
        FrmUscita = new TFrmUscita();
        form = FrmUscita;
        app.Adopt(form, [] { FrmUscita = nullptr; });
    }

    int Sessions() const { return Count(QStringLiteral("SELECT COUNT(*) FROM TUscita")); }

    TADOQuery* SessionQuery() const { return DM_Sessioni->ADOQ_Sessioni; }

    QStringList Errors() const { return dialogs.Errors(); }

    // The session editors that follow the session display, and whether each is enabled.
    std::vector<QWidget*> SessionEditors() const
    {
        return {form->DS_tipouscita,
                form->DataDa,
                form->DataA,
                form->Nm_lago,
                form->Nm_temp,
                form->Nm_TempAcqua,
                form->Nm_ProfRilev,
                form->DBLookupComboBox8,
                form->Note,
                form->GroupBox4,
                form->SBReportage_sessione};
    }
    void ExpectSessionEditorsEnabled(bool enabled) const
    {
        for (QWidget* editor : SessionEditors())
            EXPECT_EQ(editor->isEnabledTo(editor->parentWidget()), enabled) << qPrintable(editor->objectName());
    }

    // The display states of the session group.
    void ExpectBrowsing() const
    {
        EXPECT_TRUE(form->GroupBox2->Visible());
        EXPECT_TRUE(form->GroupBox3->Visible());
        EXPECT_TRUE(form->GroupBox4->Visible());
        EXPECT_TRUE(form->TB_Pastura->Visible());
        EXPECT_TRUE(form->TB_Prede->Visible());
        EXPECT_TRUE(form->DBN_Sessioni->Enabled());
        EXPECT_TRUE(form->SBNew_Sessione->Enabled());
        EXPECT_TRUE(form->SBDel_Sessione->Enabled());
        ExpectSessionEditorsEnabled(true);
    }
    void ExpectEmpty() const
    {
        EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
        EXPECT_FALSE(form->GroupBox2->Visible());
        EXPECT_FALSE(form->GroupBox3->Visible());
        EXPECT_FALSE(form->GroupBox4->Visible());
        EXPECT_TRUE(form->TB_Pastura->Visible());
        EXPECT_TRUE(form->TB_Prede->Visible());
        EXPECT_TRUE(form->DBN_Sessioni->Enabled());
        EXPECT_TRUE(form->SBNew_Sessione->Enabled());
        EXPECT_TRUE(form->SBDel_Sessione->Enabled());
        ExpectSessionEditorsEnabled(false);
    }
    void ExpectNewSession() const
    {
        EXPECT_FALSE(form->GroupBox2->Visible());
        EXPECT_FALSE(form->GroupBox3->Visible());
        EXPECT_FALSE(form->GroupBox4->Visible());
        EXPECT_FALSE(form->TB_Pastura->Visible());
        EXPECT_TRUE(form->TB_Prede->Visible());
        EXPECT_FALSE(form->DBN_Sessioni->Enabled());
        EXPECT_FALSE(form->SBNew_Sessione->Enabled());
        EXPECT_FALSE(form->SBDel_Sessione->Enabled());
        ExpectSessionEditorsEnabled(true);
    }

    // Starts a new session, types its start date and saves it.
    void SaveNewSession(const QString& dataDa)
    {
        form->SBNew_Sessione->Click();
        form->DataDa->SetText(dataDa);
        form->SBSave_Sessione->Click();
    }

    TFrmUscita* form = nullptr;
};
