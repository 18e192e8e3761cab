// The main window on a database of its own with the shipped qry.ini: its
// layout, the first showing, the three display states of the session group and
// their transitions, the session toolbar, the season number and closing.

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
#include "tests/support/PreviewDriver.h"
#include "tests/support/PrintedPdf.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <ostream>

namespace {

// Text of the warning for a start date the save cannot accept; it is compared character for
// character, including the \r\n line breaks.
const QString DateFormatMessage = QStringLiteral(
    "Correggere il formato in cui sono state inserite le date.\r\n"
    "Il formato corretto è: 'gg/mm/aaaa'");

// Text of the warning shown when a part of the start date cannot be read while the season is
// computed.
const QString SeasonWarning = QStringLiteral(
    "Si sono verificati degli errori durante la verifica della data \r\n"
    ": le statistiche potrebbero non funzionare correttamente per quanto riguarda le "
    "interrogazioni sulla \r\nSTAGIONE");

// Text of the warning shown when a new session is asked for while the current row is in edit or
// insert mode.
const QString StateWarning = QStringLiteral(
    "Lo stato attuale è di modifica o di inserimento: salvare i dati o \r\n"
    "annullare le modifiche per consentire questa operazione.");

// Counter caption for no sessions; the trailing blanks are part of the caption and must match
// exactly.
const QString EmptyCounter = QStringLiteral("SESSIONI (0 di 0)           ");

// Builds the counter caption with the same trailing blanks; Counter(1, 2) gives "SESSIONI (1 di
// 2)" followed by the blanks, and tests pass -1 as the position while a new row is being inserted.
QString Counter(int position, int count)
{
    return QStringLiteral("SESSIONI (%1 di %2)           ").arg(position).arg(count);
}

// Gives each test its own database, recorded dialogs and application, plus helpers that build the
// window, seed sessions and check the three display states of the session group.
class MainWindowTest : public ::testing::Test {
protected:
    // Resets the program directory, which UseQryIniWith may have pointed at the test database, so
    // the next test reads the shipped qry.ini.
    void TearDown() override
    {
        SetProgramDirForTests(QString());
    }

    // The data modules as the start-up creates them, then the window (without
    // its splash), shown as the splash shows it at the end of its fade.
    void Start()
    {
        // The modules come first so the window finds the session module when it is built; the
        // binding test below shows that the other order also ends with the controls bound.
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
        // Built with new rather than app.CreateForm, so no splash is created.
        FrmUscita = new TFrmUscita();
        form = FrmUscita;
        // The application takes ownership, and the callback clears the global when the window is
        // freed, so FrmUscita never points at a freed window.
        app.Adopt(form, [] { FrmUscita = nullptr; });
    }

    // A qry.ini of the test's own: the shipped one with one line replaced.
    void UseQryIniWith(const QString& key, const QString& value)
    {
        // The shipped file is read from the program directory before that directory is redirected
        // below.
        QFile shipped(GetProgramDir() + QStringLiteral("qry.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QString ini = QString::fromUtf8(shipped.readAll());
        // MultilineOption makes ^ and $ match at each line, so only a whole line beginning with
        // "key=" is matched.
        const QRegularExpression line(QStringLiteral("^%1=.*$").arg(key), QRegularExpression::MultilineOption);
        // Fails the test when the key is missing, since replace would otherwise leave the file
        // unchanged without notice.
        ASSERT_TRUE(line.match(ini).hasMatch());
        // Each matching line becomes key=value; all other lines stay as shipped.
        ini.replace(line, key + u'=' + value);
        QFile own(db.Dir() + QStringLiteral("/qry.ini"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write(ini.toUtf8());
        own.close();
        // From here on the program directory is the test database's directory, so modules created
        // afterwards read this copy; this has to run before CreateModules.
        SetProgramDirForTests(db.Dir());
    }

    // Inserts a session whose end date equals its start date, with a NULL season unless one is
    // given, and returns the highest Id_uscita, which is the new row as long as ids only grow.
    int AddSession(const QString& dataDa, const QVariant& season = QVariant())
    {
        db.Exec(QStringLiteral("INSERT INTO TUscita (DataDa, DataA, Nm_Stagione) VALUES ('%1', '%1', %2)")
                    .arg(dataDa, season.isValid() ? season.toString() : QStringLiteral("NULL")));
        return db.Scalar(QStringLiteral("SELECT MAX(Id_uscita) FROM TUscita")).toInt();
    }
    // Reads the first value of a query as an int.
    int Count(const QString& sql) const { return db.Scalar(sql).toInt(); }
    int Sessions() const { return Count(QStringLiteral("SELECT COUNT(*) FROM TUscita")); }

    // The session query behind the session group; its State() tells browse, edit and insert apart.
    TADOQuery* SessionQuery() const { return DM_Sessioni->ADOQ_Sessioni; }

    // The errors recorded by dialogs so far.
    QStringList Errors() const { return dialogs.Errors(); }

    // The session editors that follow the session display, and whether each is enabled.
    std::vector<QWidget*> SessionEditors() const
    {
        // The editors in group 1 that the display state switches together, including GroupBox4 and
        // the reportage button.
        return {form->DS_tipouscita, form->DataDa,    form->DataA,  form->Nm_lago,
                form->Nm_temp,       form->Nm_TempAcqua, form->Nm_ProfRilev, form->DBLookupComboBox8,
                form->Note,          form->GroupBox4, form->SBReportage_sessione};
    }
    // isEnabledTo(parent) checks each editor's own flag, so a disabled ancestor does not mask the
    // result.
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
    // Empty: the counter shows no sessions, the detail groups are hidden while both toolbars stay,
    // navigation stays active and the session editors are disabled.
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
    // New session: the detail groups and the groundbait toolbar are hidden while the catch toolbar
    // stays, navigation and the new and delete buttons are disabled so the row must be saved or
    // cancelled, and the session editors are enabled for typing.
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

    // Records the message boxes, modal forms and print dialogs the tests check, and holds the
    // answers the tests preload for them.
    RecordingDialogs dialogs;
    // A database of the test's own.
    TestDatabase db;
    // Frees the window and the modules, last created first.
    TestApplication app;
    // Set by CreateWindow or by tests that create the window through app; the fixture does not
    // free it itself.
    TFrmUscita* form = nullptr;
};

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, WindowSettingsAndMainMenu)
{
    // Builds the modules and the window and shows it, as the start-up would.
    Start();
    EXPECT_EQ(form->objectName(), "FrmUscita");
    EXPECT_EQ(form->Caption(), "VORLENTA - Ver. 1.0");
    EXPECT_EQ(form->ClientWidth(), 778);
    EXPECT_EQ(form->ClientHeight(), 544);
    // A window whose minimum and maximum sizes match cannot be resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->BorderIcons(), biSystemMenu | biMinimize);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The Qt hints must agree with BorderIcons: minimize offered, maximize not.
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->Color(), clBtnFace());
    EXPECT_FALSE(form->windowIcon().isNull());
    ASSERT_NE(form->MenuBar(), nullptr);

    // Caption with the accelerator ampersand, and whether an icon is expected.
    struct Item { TMenuItem* item; const char* caption; bool picture; };
    const Item items[] = {
        {form->Menu1, "&Menu", false},
        {form->Statistiche1, "&Statistiche", true},
        {form->Stampamodulo1, "S&tampa modulo", true},
        {form->N1, "-", false},
        {form->Esci1, "&Esci", true},
        {form->About1, "&Info", false},
        {form->About2, "&About...", false},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.caption);
        EXPECT_EQ(item.item->Caption(), QString::fromUtf8(item.caption));
        // Fails both when an expected icon is missing and when an unexpected one is present.
        EXPECT_EQ(!item.item->Action()->icon().isNull(), item.picture);
    }
    // Counts are asserted first so the indexes below stay in range.
    ASSERT_EQ(form->MainMenu1->Count(), 2);
    EXPECT_EQ(form->MainMenu1->Items(0), form->Menu1);
    EXPECT_EQ(form->MainMenu1->Items(1), form->About1);
    ASSERT_EQ(form->Menu1->Count(), 4);
    // Index 3 is the exit entry, after the two print entries and the separator.
    EXPECT_EQ(form->Menu1->Items(3), form->Esci1);
}

TEST_F(MainWindowTest, AreasAndControlsStandAtTheirPixelPositions)
{
    Start();
    // Expected geometry, relative to the named parent.
    struct Place { const char* name; const char* parent; int left, top, width, height; };
    const Place places[] = {
        {"GroupBox1", "FrmUscita", 0, 0, 776, 231},
        {"GroupBox4", "GroupBox1", 335, 139, 316, 82},
        {"TB_Sessione", "FrmUscita", 40, 195, 271, 37},
        {"GroupBox2", "FrmUscita", 0, 235, 295, 289},
        {"GroupBox3", "FrmUscita", 300, 235, 476, 289},
        {"TB_Pastura", "FrmUscita", 35, 495, 236, 31},
        {"TB_Prede", "FrmUscita", 480, 497, 236, 31},
        {"StatusBar1", "FrmUscita", 0, 525, 778, 19},
        {"DS_tipouscita", "GroupBox1", 72, 18, 153, 21},
        {"DataDa", "GroupBox1", 72, 45, 65, 21},
        {"Note", "GroupBox1", 360, 45, 406, 86},
        {"SBReportage_sessione", "GroupBox1", 655, 192, 111, 26},
        {"SpeedButton9", "GroupBox1", 226, 18, 20, 20},
        {"DBLookupListBox1", "GroupBox4", 26, 18, 140, 56},
        {"DBLookupListBox2", "GroupBox4", 169, 18, 140, 56},
        {"SpeedButton2", "GroupBox4", 5, 22, 20, 19},
        {"DBN_Sessioni", "TB_Sessione", 2, 2, 124, 34},
        {"SBDel_Sessione", "TB_Sessione", 230, 2, 35, 34},
        {"DBGrid1", "GroupBox2", 5, 15, 281, 166},
        {"DBEditQpastura3", "GroupBox2", 245, 235, 41, 21},
        {"SpeedButton4", "GroupBox2", 5, 266, 20, 19},
        {"DBGrid2", "GroupBox3", 5, 15, 191, 151},
        {"DBLookupComboBox1", "GroupBox3", 295, 213, 146, 21},
        {"Shape1", "GroupBox3", 5, 170, 165, 110},
        {"Image1", "GroupBox3", 6, 171, 163, 108},
        {"SB_Prede_ZoomImg", "GroupBox3", 149, 259, 21, 20},
        {"SpeedButton3", "GroupBox3", 442, 212, 20, 20},
        {"DBN_Prede", "TB_Prede", 2, 2, 104, 24},
        {"SBDel_Pastura", "TB_Pastura", 196, 2, 30, 24},
    };
    const int clientTop = form->ClientTop();
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(place.parent));
        // Only direct children of the form get ClientTop added: StatusBar1, designed at 525, is
        // expected at 525 plus ClientTop, while DBGrid1 stays at 15 inside GroupBox2.
        const int top = widget->parentWidget() == form ? place.top + clientTop : place.top;
        EXPECT_EQ(widget->geometry(), QRect(place.left, top, place.width, place.height));
    }

    // Nothing in a group reaches past its edges, and no label runs into the next control.
    for (TGroupBox* group : {form->GroupBox1, form->GroupBox2, form->GroupBox3, form->GroupBox4}) {
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden())
                continue;
            // Both rectangles are in the group's coordinates.
            EXPECT_TRUE(group->rect().contains(child->geometry())) << qPrintable(child->objectName());
        }
    }
    for (TLabel* label : form->findChildren<TLabel*>()) {
        for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Label-to-label overlap and hidden controls are ignored.
            if (other == label || other->isHidden() || qobject_cast<TLabel*>(other))
                continue;
            EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                << qPrintable(label->text()) << " / " << qPrintable(other->objectName());
        }
    }
}

TEST_F(MainWindowTest, FontsColoursHintsAndFixedItems)
{
    Start();
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
    struct Group { TGroupBox* group; QColor colour; };
    // Same bold 12-pixel caption font, one colour per group.
    for (const Group& g : {Group{form->GroupBox1, clNavy}, Group{form->GroupBox2, clMaroon}, Group{form->GroupBox3, clPurple}}) {
        EXPECT_TRUE(g.group->font().bold());
        EXPECT_EQ(g.group->font().pixelSize(), 12);
        EXPECT_EQ(g.group->FontColor(), g.colour);
    }
    EXPECT_EQ(form->GroupBox4->Caption(), "Carpisti");
    EXPECT_EQ(form->GroupBox4->FontColor(), clNavy);
    EXPECT_TRUE(form->GroupBox4->font().bold());
    EXPECT_FALSE(form->DataDa->font().bold());
    EXPECT_EQ(form->DataDa->font().pixelSize(), 12);
    EXPECT_EQ(form->DataDa->palette().color(QPalette::Text), clBlack);
    EXPECT_EQ(form->DBLookupListBox1->Color(), clListGreen);
    EXPECT_EQ(form->DBLookupListBox1->FontColor(), clNavy);
    EXPECT_EQ(form->DBGrid1->Color(), clListGreen);
    EXPECT_EQ(form->DBGrid2->Color(), clListGreen);
    EXPECT_EQ(form->DBGrid2->Options(),
              dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete | dgCancelOnExit);

    // Hints of the two angler lists, joined with their pop-up captions.
    EXPECT_EQ(form->DBLookupListBox1->Hint().size(), 255);
    // Only the size and the ending are compared; the ending refers to the pop-up menu caption.
    EXPECT_TRUE(form->DBLookupListBox1->Hint().endsWith("cliccare su \"Aggiungi\",oppure effettuare"));
    EXPECT_EQ(form->DBLookupListBox2->Hint().size(), 190);
    EXPECT_TRUE(form->DBLookupListBox2->Hint().endsWith("\"Togli\",oppure effettuare doppio click sul nome"));
    EXPECT_EQ(form->DBLookupListBox1->PopupMenu(), form->PopupMenu1);
    EXPECT_EQ(form->PopupMenu1->Items(0)->Caption(), "Aggiungi");
    EXPECT_EQ(form->DBLookupListBox2->PopupMenu(), form->PopupMenu2);
    EXPECT_EQ(form->PopupMenu2->Items(0)->Caption(), "Togli");

    struct Hint { TSpeedButton* button; const char* hint; bool flat; };
    const Hint hints[] = {
        {form->SBNew_Sessione, "Nuova sessione", true},
        {form->SBCancel_Sessione, "Elimina le modifiche", true},
        {form->SBSave_Sessione, "Salva le modifiche", true},
        {form->SBDel_Sessione, "Elimina questa sessione", true},
        {form->SBNew_Pastura, "Nuova pasturazione", true},
        {form->SBDel_Pastura, "Elimina questa pasturazione", true},
        {form->SBNew_Prede, "Nuova preda", true},
        {form->SBDel_Prede, "Elimina questa preda", true},
        {form->SpeedButton1, "Modifica l'elenco dei laghi", false},
        {form->SpeedButton2, "Modifica l'elenco dei carpisti", false},
        {form->SpeedButton3, "Modifica l'elenco dei venti", false},
        {form->SpeedButton4, "Modifica l'elenco delle pasturazioni", false},
        {form->SpeedButton5, "", false},
        {form->SpeedButton10, "Elimina questa immagine", false},
        {form->SB_Prede_ApriImg, "Apre una immagine", false},
        {form->SB_Prede_ZoomImg, "Visualizza l'immagine ingrandita", false},
    };
    for (const Hint& h : hints) {
        SCOPED_TRACE(qPrintable(h.button->objectName()));
        EXPECT_EQ(h.button->Hint(), QString::fromUtf8(h.hint));
        EXPECT_EQ(h.button->Flat(), h.flat);
        // Each glyph holds two images.
        EXPECT_EQ(h.button->NumGlyphs(), 2);
        EXPECT_FALSE(h.button->Glyph().isNull());
        EXPECT_EQ(h.button->cursor().shape(), Qt::PointingHandCursor);
    }

    EXPECT_EQ(form->DBComboTipoPreda->Items(),
              QStringList({"Regina", "Specchi", "Cuoio", "Lineare", "Amur", "Koi"}));
    EXPECT_EQ(form->DBComboBox2->Items(),
              QStringList({"Assente", "Molto debole", "Debole", "Moderato", "Forte", "Molto Forte", "Tempesta"}));
    // Description and pattern are separated by the pipe.
    EXPECT_EQ(form->OPD_Prede->Filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_FALSE(form->Nm_Stagione->Visible());
    EXPECT_FALSE(form->DBEditQPredeImg->Visible());
    EXPECT_TRUE(form->StatusBar1->SimpleText().isEmpty());
    EXPECT_FALSE(form->StatusBar1->isSizeGripEnabled());
}

TEST_F(MainWindowTest, DataAwareControlsAreBoundToTheSessionModule)
{
    Start();
    // actual is captured after Start has bound the controls.
    struct Binding { QObject* control; TDataSource* expected; TDataSource* actual; };
    const Binding bindings[] = {
        {form->DBN_Sessioni, DM_Sessioni->DS_QSessioni, form->DBN_Sessioni->DataSource()},
        {form->DataDa, DM_Sessioni->DS_QSessioni, form->DataDa->DataSource()},
        {form->Note, DM_Sessioni->DS_QSessioni, form->Note->DataSource()},
        {form->Nm_Stagione, DM_Sessioni->DS_QSessioni, form->Nm_Stagione->DataSource()},
        {form->Nm_lago, DM_Sessioni->DS_QLago, form->Nm_lago->ListSource()},
        {form->DS_tipouscita, DM_Sessioni->DS_TipoSessione, form->DS_tipouscita->ListSource()},
        {form->DBLookupComboBox8, DM_Sessioni->Ds_luna, form->DBLookupComboBox8->ListSource()},
        {form->DBLookupListBox1, DM_Sessioni->DS_QELCarpisti, form->DBLookupListBox1->ListSource()},
        {form->DBLookupListBox2, DM_Sessioni->DS_QSESSCarpisti, form->DBLookupListBox2->ListSource()},
        {form->DBGrid1, DM_Sessioni->DS_QSESSPastura, form->DBGrid1->DataSource()},
        {form->DBN_Pastura, DM_Sessioni->DS_QSESSPastura, form->DBN_Pastura->DataSource()},
        {form->DBLookupComboPastura2, DM_Sessioni->DS_QELPastura, form->DBLookupComboPastura2->ListSource()},
        {form->DBEditQpastura3, DM_Sessioni->DS_QSESSPastura, form->DBEditQpastura3->DataSource()},
        {form->DBGrid2, DM_Sessioni->DS_QSESSPrede, form->DBGrid2->DataSource()},
        {form->DBN_Prede, DM_Sessioni->DS_QSESSPrede, form->DBN_Prede->DataSource()},
        {form->DBLookupComboBox2, DM_Sessioni->DS_QSESSCarpisti, form->DBLookupComboBox2->ListSource()},
        {form->DBLookupComboBox4, DM_Sessioni->DS_Innesco, form->DBLookupComboBox4->ListSource()},
        {form->DBLookupComboBox7, DM_Sessioni->Ds_Orario, form->DBLookupComboBox7->ListSource()},
        {form->DBComboBox2, DM_Sessioni->DS_QSESSPrede, form->DBComboBox2->DataSource()},
        {form->DBEditQPredeImg, DM_Sessioni->DS_QSESSPrede, form->DBEditQPredeImg->DataSource()},
    };
    // The object name identifies which binding failed.
    for (const Binding& b : bindings)
        EXPECT_EQ(b.actual, b.expected) << qPrintable(b.control->objectName());
}

TEST_F(MainWindowTest, BindingsTakeEffectWhenTheSessionModuleIsCreatedAfterTheWindow)
{
    CreateWindow();
    // The designed caption stays until the counter is set at the first showing.
    EXPECT_EQ(form->GroupBox1->Caption(), "SESSIONE     ");
    EXPECT_EQ(form->DataDa->DataSource(), nullptr);
    // Modules created after the window must still bind its controls.
    CreateModules();
    EXPECT_EQ(form->DataDa->DataSource(), DM_Sessioni->DS_QSessioni);
    EXPECT_EQ(form->DBN_Prede->DataSource(), DM_Sessioni->DS_QSESSPrede);
    EXPECT_EQ(form->Nm_lago->ListSource(), DM_Sessioni->DS_QLago);
}

// ---------------------------------------------------------------------------
// Creation, first showing and closing
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, CreationShowsTheSplashAndTheFirstShowingReleasesIt)
{
    // Creating through the application brings up the splash along with the window.
    app.CreateForm(FrmUscita);
    form = FrmUscita;
    ASSERT_NE(FrmStart, nullptr);
    // Tracks the splash's deletion after the global has been cleared.
    QPointer<TFrmStart> splash(FrmStart);
    EXPECT_TRUE(FrmStart->Timer1->Enabled());
    EXPECT_TRUE(FrmStart->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(app.FindModule(QStringLiteral("FrmStart")), nullptr);

    CreateModules();
    form->show();
    // The first showing has released the splash.
    EXPECT_EQ(FrmStart, nullptr);
    EXPECT_EQ(app.FindModule(QStringLiteral("FrmStart")), nullptr);
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
    // Delivers the deferred delete so the splash is actually freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(MainWindowTest, FirstShowingThatFailsReportsTheErrorAndKeepsTheSplash)
{
    // Replaces the catch query line in a private qry.ini; it must precede CreateModules so the
    // module loads the changed query.
    UseQryIniWith(QStringLiteral("ADOQ_SESSPrede"),
                  QStringLiteral("SELECT Id_preda FROM TNessuna WHERE Nm_uscita = :Id_uscita"));
    app.CreateForm(FrmUscita);
    form = FrmUscita;
    CreateModules();
    form->show();

    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].contains("TNessuna")) << qPrintable(Errors()[0]);
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);   // the steps before the failing one ran
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage");   // the later ones did not
    // The splash remains because the step that releases it never ran.
    EXPECT_NE(FrmStart, nullptr);
}

TEST_F(MainWindowTest, FirstShowingOnAnEmptyDatabase)
{
    Start();
    ExpectEmpty();
    // After a full first showing the reportage button carries a count, here zero; the failing test
    // above keeps the bare caption.
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (0)");
    EXPECT_TRUE(dialogs.messages.empty());
    // No groundbait and no catch: their editors disabled with the button-face colour.
    EXPECT_FALSE(form->DBEditQpastura1->Enabled());
    EXPECT_EQ(form->DBLookupComboPastura3->Color(), clBtnFace());
    EXPECT_FALSE(form->DBEdit2->Enabled());
    EXPECT_FALSE(form->SB_Prede_ApriImg->Enabled());
    EXPECT_EQ(form->DBComboBox2->Color(), clBtnFace());
    EXPECT_TRUE(form->DBN_Prede->Enabled());
    EXPECT_TRUE(form->SBNew_Prede->Enabled());
}

TEST_F(MainWindowTest, FirstShowingWithSessionsBrowsesTheFirstOne)
{
    // The first session is seeded with details, the second with none.
    const int first = AddSession(QStringLiteral("2024-03-05"));
    AddSession(QStringLiteral("2024-04-10"));
    db.Exec(QStringLiteral("INSERT INTO TPastura (Nm_uscita, giorno, q_pastura1) VALUES (%1, 1, 2.5)").arg(first));
    db.Exec(QStringLiteral("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso) VALUES (%1, '2024-03-05', 'Koi', 3)")
                .arg(first));
    db.Exec(QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, 'a', ''), (%1, 'b', '')")
                .arg(first));
    Start();

    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 2));
    ExpectBrowsing();
    // The stored date is shown day first.
    EXPECT_EQ(form->DataDa->Text(), "05/03/2024");
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (2)");

    // Groundbait and catch grids by position; their editors enabled and white.
    auto shown = [](TDBGrid* grid) {
        // Collects "caption:width" of the visible columns only.
        QStringList columns;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TColumn* column = grid->Columns().Items(i);
            if (column->Visible())
                columns << QStringLiteral("%1:%2").arg(column->TitleCaption()).arg(column->Width());
        }
        return columns;
    };
    EXPECT_EQ(shown(form->DBGrid1), QStringList({"N°giorno:60", "Q.1:50", "Q.2:50", "Q.3:50"}));
    EXPECT_EQ(shown(form->DBGrid2), QStringList({"Data:70", "Tipo:50", "Peso:40"}));
    // Column 3 is hidden, so it is read by index instead.
    EXPECT_EQ(form->DBGrid2->Columns().Items(3)->TitleCaption(), "Ora");
    EXPECT_EQ(form->DBGrid2->Columns().Items(3)->Width(), 40);
    for (QWidget* editor : std::initializer_list<QWidget*>{form->DBLookupComboPastura1, form->DBEditQpastura3,
                                                          form->DBEdit2, form->DBComboTipoPreda, form->DBComboBox2,
                                                          form->SpeedButton10, form->SB_Prede_ZoomImg})
        EXPECT_TRUE(editor->isEnabledTo(editor->parentWidget())) << qPrintable(editor->objectName());
    EXPECT_EQ(form->DBEditQpastura1->Color(), clWhite);
    EXPECT_EQ(form->DBLookupComboBox6->Color(), clWhite);

    // The second session has none of them.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    // After moving, the counter reads 2 of 2 and the detail editors follow the empty second
    // session.
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(2, 2));
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (0)");
    EXPECT_FALSE(form->DBEditQpastura2->Enabled());
    EXPECT_EQ(form->DBEditQpastura2->Color(), clBtnFace());
    EXPECT_FALSE(form->DBLookupComboBox5->Enabled());
    EXPECT_EQ(form->DBLookupComboBox5->Color(), clBtnFace());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The bool parameter picks the way of closing.
class ClosingTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingTest, EndsTheApplicationWithoutQuestionAndWithoutPosting)
{
    Start();
    form->SBNew_Sessione->Click();
    form->DataDa->SetText(QStringLiteral("01/05/2024"));

    // true uses the exit menu entry, false the close box.
    if (GetParam())
        form->Esci1->Click();
    else
        form->close();
    // Closing ends the application with no message and leaves the unsaved insert pending, with no
    // row stored.
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Sessions(), 0);
}

INSTANTIATE_TEST_SUITE_P(CloseBoxOrEsci, ClosingTest, ::testing::Values(false, true));

// ---------------------------------------------------------------------------
// Session toolbar and display states
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, NewSessionOnAnEmptyDatabaseThenSave)
{
    // Starts on an empty database, so the new row is the only one.
    Start();
    form->SBNew_Sessione->Click();
    ExpectNewSession();
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
    // The query is inserting while the counter still reads zero of zero.
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);

    // The start date is typed day first.
    form->DataDa->SetText(QStringLiteral("21/03/2024"));
    form->SBSave_Sessione->Click();
    EXPECT_TRUE(dialogs.messages.empty());
    // After saving, the new row is counted and shown as 1 of 1 in the browsing state.
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 1));
    ExpectBrowsing();
    EXPECT_EQ(Sessions(), 1);
    // The typed day-first date is stored year first.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita")).toString(), "2024-03-21");
    // The season is computed from the typed start date at the save; this day and month give 1, as
    // the season table below also shows.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita")).toInt(), 1);
}

TEST_F(MainWindowTest, NewSessionWithSessionsShowsPositionMinusOne)
{
    AddSession(QStringLiteral("2024-03-05"));
    AddSession(QStringLiteral("2024-04-10"));
    Start();
    form->SBNew_Sessione->Click();
    ExpectNewSession();
    // While inserting, the position reads -1 and the count keeps the two stored rows.
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(-1, 2));
    // The new row starts with an empty date.
    EXPECT_TRUE(form->DataDa->Text().isEmpty());
}

// The parameter is the number of sessions stored before the new one is started.
class CancelNewTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelNewTest, CancelANewSessionGoesBackToWhereItCameFrom)
{
    const int stored = GetParam();
    for (int i = 0; i < stored; ++i)
        AddSession(QStringLiteral("2024-05-01"));
    Start();
    form->SBNew_Sessione->Click();
    form->DataDa->SetText(QStringLiteral("02/05/2024"));
    form->SBCancel_Sessione->Click();

    EXPECT_TRUE(dialogs.messages.empty());
    // Cancel drops the pending row and returns to browsing without any message, storing nothing.
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sessions(), stored);
    // With no stored session the window goes back to the empty state; with one it shows it as 1 of
    // 1.
    if (stored == 0) {
        ExpectEmpty();
    } else {
        EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 1));
        ExpectBrowsing();
    }
}

// Runs once with an empty database and once with one session.
INSTANTIATE_TEST_SUITE_P(EmptyOrBrowsing, CancelNewTest, ::testing::Values(0, 1));

TEST_F(MainWindowTest, NewSessionWhileTheCurrentOneIsEditedWarnsAndAddsNothing)
{
    AddSession(QStringLiteral("2024-03-05"));
    Start();
    // Selecting the whole text first makes the typed keys replace the date instead of adding to
    // it.
    form->DataDa->selectAll();
    // Typing through key events puts the query into edit mode, which the ASSERT confirms before
    // going on.
    QTest::keyClicks(form->DataDa, QStringLiteral("06/03/2024"));
    ASSERT_EQ(SessionQuery()->State(), TDataSetState::dsEdit);

    form->SBNew_Sessione->Click();
    // One warning is shown and the query stays in edit mode.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, StateWarning);
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsEdit);
    // No second row was added to the query's buffer.
    EXPECT_EQ(SessionQuery()->BufferRowCount(), 1);
    // The display still switches to the new-session state, with the counter left at 1 of 1.
    ExpectNewSession();
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, 1));

    // Saving posts the edit and returns to browsing; the typed date is stored.
    form->SBSave_Sessione->Click();
    ExpectBrowsing();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita")).toString(), "2024-03-06");
}

TEST_F(MainWindowTest, SaveOrCancelWithNothingEditedShowsNothingAndRefreshes)
{
    // One session, so the reportage count of the current row starts at zero.
    const int first = AddSession(QStringLiteral("2024-08-15"));
    Start();
    // A row added behind the window's back shows up at the refresh (the reportage count).
    db.Exec(QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, 'x', '')").arg(first));
    // Cancel with nothing edited refreshes the queries, so the count now includes the row added
    // directly to the database.
    form->SBCancel_Sessione->Click();
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (1)");
    db.Exec(QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (%1, 'y', '')").arg(first));
    // Save with nothing edited refreshes as well: the count rises to 2 and no message appears.
    form->SBSave_Sessione->Click();
    EXPECT_EQ(form->SBReportage_sessione->Caption(), "Reportage (2)");
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectBrowsing();

    // The season digit went into the hidden editor, but the refused post stored nothing.
    EXPECT_EQ(form->Nm_Stagione->Text(), "2");
    // Still NULL, as AddSession seeded it without a season.
    EXPECT_TRUE(db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita")).isNull());
}

// One delete case: a name for test output, the sessions seeded, the answer given to the
// confirmation, the sessions expected afterwards and whether a question was asked.
struct DeleteCase {
    const char* name;
    int sessions;
    int answer;
    int remaining;
    bool asked;
};

// Lets gtest print the case by its name.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteTest : public MainWindowTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, DeleteAsksAndRefreshes)
{
    const DeleteCase& c = GetParam();
    for (int i = 0; i < c.sessions; ++i)
        AddSession(QStringLiteral("2024-05-0%1").arg(i + 1));
    Start();
    // The answer is preloaded before the click that asks the question.
    dialogs.Answer(c.answer);
    form->SBDel_Sessione->Click();

    // Asserted first so Last() is read only when a message exists.
    ASSERT_EQ(dialogs.messages.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtConfirmation);
    }
    EXPECT_EQ(Sessions(), c.remaining);
    // Deleting the last session leads to the empty state; otherwise the first remaining one is
    // shown.
    if (c.remaining == 0) {
        ExpectEmpty();
    } else {
        EXPECT_EQ(form->GroupBox1->Caption(), Counter(1, c.remaining));
        ExpectBrowsing();
    }
}

// Declining keeps the session; accepting the only session empties the database; accepting one of
// two leaves one, shown as 1 of 1; with no session nothing is asked.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteTest,
    ::testing::Values(DeleteCase{"declined", 1, mrNo, 1, true}, DeleteCase{"accepted_last", 1, mrYes, 0, true},
                      DeleteCase{"accepted_one_of_two", 2, mrYes, 1, true},
                      DeleteCase{"empty_database", 0, mrYes, 0, false}));

TEST_F(MainWindowTest, DateThatNamesNoDayGivesTheDateFormatMessage)
{
    AddSession(QStringLiteral("2024-03-05"));
    Start();
    form->SBNew_Sessione->Click();
    // Day 31 does not exist in month 2, so the save refuses the date.
    form->DataDa->SetText(QStringLiteral("31/02/2024"));
    form->SBSave_Sessione->Click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, DateFormatMessage);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
    EXPECT_EQ(dialogs.Last().buttons, mbOK);
    // The row is still being inserted; the browsing controls are back already.
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Sessions(), 1);
    ExpectBrowsing();
    // The counter keeps the -1 position of a row still being inserted.
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(-1, 1));

    // Corrected and saved again.
    form->DataDa->SetText(QStringLiteral("28/02/2024"));
    // Saving the corrected date adds no message, so the count stays at 1, and stores the row as
    // the second session.
    form->SBSave_Sessione->Click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Sessions(), 2);
}

TEST_F(MainWindowTest, NumberTextThatIsNoNumberReachesTheErrorBoxAndTheRowStaysPending)
{
    Start();
    form->SBNew_Sessione->Click();
    form->DataDa->SetText(QStringLiteral("21/03/2024"));
    // "1,,2" cannot be read as a number for this field.
    form->Nm_temp->SetText(QStringLiteral("1,,2"));
    form->SBSave_Sessione->Click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    // An error box whose text names the field that failed.
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
    EXPECT_EQ(dialogs.Last().title, "VORLENTA");
    EXPECT_TRUE(dialogs.Last().text.contains("Nm_temp")) << qPrintable(dialogs.Last().text);
    // The row stays pending and nothing is stored.
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Sessions(), 0);
    // The browsing controls were restored before the post; no refresh followed it.
    EXPECT_TRUE(form->GroupBox2->Visible());
    EXPECT_TRUE(form->SBNew_Sessione->Enabled());

    // Cancelling the pending row leads back to the empty state.
    form->SBCancel_Sessione->Click();
    ExpectEmpty();
}

TEST_F(MainWindowTest, MovingWithTheNavigatorStoresChangesWithoutRecomputingTheSeason)
{
    // Both sessions are seeded with season 4.
    const int first = AddSession(QStringLiteral("2024-01-10"), 4);
    AddSession(QStringLiteral("2024-02-10"), 4);
    Start();
    form->DataDa->selectAll();
    // A date that a save would turn into season 2, per the season table below.
    QTest::keyClicks(form->DataDa, QStringLiteral("15/08/2024"));
    ASSERT_EQ(SessionQuery()->State(), TDataSetState::dsEdit);

    // Moving to the next session posts the edit without any message.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DataDa FROM TUscita WHERE Id_uscita = %1").arg(first)).toString(),
              "2024-08-15");
    // The season stays 4, so moving through the navigator stores the date without computing the
    // season again.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita WHERE Id_uscita = %1").arg(first)).toInt(), 4);
    EXPECT_EQ(form->GroupBox1->Caption(), Counter(2, 2));
    // The next session's date is shown.
    EXPECT_EQ(form->DataDa->Text(), "10/02/2024");
}

// ---------------------------------------------------------------------------
// Season number
// ---------------------------------------------------------------------------

struct SeasonCase {
    // The start date typed before the save.
    const char* dataDa;
    const char* season;   // what the hidden editor holds after the save
    bool warning;         // the season warning
    bool stored;          // the row was stored; otherwise the date-format message
};

// The date is printed in quotes so leading and inner blanks stay visible.
void PrintTo(const SeasonCase& c, std::ostream* os) { *os << '"' << c.dataDa << '"'; }

class SeasonTest : public MainWindowTest, public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(SeasonTest, SaveComputesTheSeasonFromTheTypedStartDate)
{
    const SeasonCase& c = GetParam();
    Start();
    SaveNewSession(QString::fromUtf8(c.dataDa));

    // The season warning comes first; the date-format message follows only when the row could not
    // be stored.
    QStringList expected;
    if (c.warning)
        expected << SeasonWarning;
    if (!c.stored)
        expected << DateFormatMessage;
    EXPECT_EQ(dialogs.Texts(), expected);
    // Every recorded message is a warning with only an OK button.
    for (const MessageRequest& m : dialogs.messages) {
        EXPECT_EQ(m.type, TMsgDlgType::mtWarning);
        EXPECT_EQ(m.buttons, mbOK);
    }
    EXPECT_EQ(form->Nm_Stagione->Text(), QString::fromUtf8(c.season));
    EXPECT_EQ(Sessions(), c.stored ? 1 : 0);
    // A NULL season compares as an empty string, so a case with "" expects NULL in the table.
    if (c.stored) {
        const QVariant stored = db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita"));
        EXPECT_EQ(stored.isNull() ? QString() : stored.toString(), QString::fromUtf8(c.season));
    }
}

// Months 3, 6, 9 and 12 change season at day 21: day 21 of month 6 gives 2, day 20 gives 1. Other
// months take one season whole, so month 8 gives 2 and month 1 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Dates, SeasonTest,
    ::testing::Values(
        // The first and last day of each season.
        SeasonCase{"21/03/2024", "1", false, true}, SeasonCase{"20/03/2024", "4", false, true},
        SeasonCase{"21/06/2024", "2", false, true}, SeasonCase{"20/06/2024", "1", false, true},
        SeasonCase{"21/09/2024", "3", false, true}, SeasonCase{"20/09/2024", "2", false, true},
        SeasonCase{"21/12/2024", "4", false, true}, SeasonCase{"20/12/2024", "3", false, true},
        SeasonCase{"01/01/2024", "4", false, true}, SeasonCase{"15/08/2024", "2", false, true},
        SeasonCase{"30/04/2024", "1", false, true}, SeasonCase{"30/11/2024", "3", false, true},
        // Leading blanks and a sign are accepted in a part.
        SeasonCase{" 5/04/2024", "1", false, true}, SeasonCase{"+5/07/2024", "2", false, false},
        SeasonCase{"-1/03/2024", "4", false, false},
        // The day is not checked against the month: 45 counts as 21 or more, 0 as less.
        SeasonCase{"45/03/2024", "1", false, false}, SeasonCase{"00/06/2024", "1", false, false},
        // A part that is no whole number: the warning, and the save goes on.
        SeasonCase{"1/3/2024", "", true, true}, SeasonCase{"21/3/2024", "", true, true},
        SeasonCase{"", "", true, true}, SeasonCase{"5 /04/2024", "", true, false},
        SeasonCase{"21", "", true, false},
        // A month outside 1 to 12 writes nothing and shows nothing; the post then fails.
        SeasonCase{"15/13/2024", "", false, false}, SeasonCase{"15/00/2024", "", false, false}));

// ---------------------------------------------------------------------------
// About box and blank outing form
// ---------------------------------------------------------------------------

TEST_F(MainWindowTest, AboutEntryShowsTheAboutBoxModally)
{
    Start();
    // The about box must exist before the entry is clicked; its modal run gets mrOk from the
    // preloaded answers.
    app.CreateForm(FrmAbout);
    dialogs.modalAnswers.push_back(mrOk);
    form->About2->Click();
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    // The form shown modally is the about box, and the main window stays visible.
    EXPECT_EQ(dialogs.shownModal[0], FrmAbout);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The form's preview from the menu entry, with the window as it stood before.
class BlankFormMenuTest : public MainWindowTest {
protected:
    // Chooses "S&tampa modulo"; act gets the preview on screen. Returns whether
    // the preview was still shown after act.
    bool PrintForm(const std::function<void(TppPrintPreview&)>& act)
    {
        // The driver runs act once the preview is on screen, so act decides how the preview ends.
        PreviewDriver driver(dialogs, act);
        // The menu entry opens the preview modally; exactly one modal window and a one-page report
        // are expected.
        form->Stampamodulo1->Click();
        EXPECT_EQ(dialogs.shownModal.size(), 1u);
        EXPECT_EQ(driver.PageCount(), 1);
        return driver.StillShown();
    }

    // The PDF goes into the test database's directory.
    QString Pdf() const { return db.Dir() + QStringLiteral("/modulo.pdf"); }
};

TEST_F(BlankFormMenuTest, ClosingThePreviewPrintsNothingAndLeavesTheWindowAsItWas)
{
    AddSession(QStringLiteral("2024-05-01"));
    AddSession(QStringLiteral("2024-06-01"));
    Start();
    // Moves to the second session so the test can tell whether the position is kept.
    form->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
    const QString caption = form->GroupBox1->Caption();
    // The current record's id, compared again after the preview.
    const QVariant current = SessionQuery()->FieldByName(QStringLiteral("Id_uscita"))->Value();

    EXPECT_FALSE(PrintForm([&](TppPrintPreview& preview) {
        preview.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview.Printer().setOutputFileName(Pdf());
        // The printer is set to write a PDF, but the preview is closed instead of printed, so no
        // file should appear.
        preview.CloseAction()->trigger();
    }));
    EXPECT_TRUE(dialogs.printDialogs.empty());
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->GroupBox1->Caption(), caption);
    // The same record is still current and the query is browsing.
    EXPECT_EQ(SessionQuery()->FieldByName(QStringLiteral("Id_uscita"))->Value(), current);
    EXPECT_EQ(SessionQuery()->State(), TDataSetState::dsBrowse);
    ExpectBrowsing();
    EXPECT_EQ(Sessions(), 2);
}

TEST_F(BlankFormMenuTest, FormPrintsWithoutSessionsAndWithTheDatabaseClosed)
{
    Start();
    // With the connection closed the form still prints, since it carries no session data.
    DM_Conn->ADOConnection1->Close();
    // The file name the print dialog answers with.
    dialogs.printAnswers.push_back(Pdf());
    // Printing ends the preview, so it is no longer shown after act.
    EXPECT_FALSE(PrintForm([](TppPrintPreview& preview) { preview.PrintAction()->trigger(); }));
    EXPECT_TRUE(Errors().isEmpty());
    ASSERT_EQ(dialogs.printDialogs.size(), 1u);
    // The print job carries the document name "Report".
    EXPECT_EQ(dialogs.printDialogs[0].docName, "Report");
    EXPECT_EQ(PdfPageCount(Pdf()), 1);
    // The single printed page carries the report title.
    EXPECT_TRUE(PdfPageText(Pdf(), 1).contains(QStringLiteral("Report uscita -- Vorlenta")));
    // Printing leaves the window in the empty state.
    ExpectEmpty();
}

}  // namespace
