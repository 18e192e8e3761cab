// The main window's layout: window settings and main menu, the areas and their
// controls at their pixel positions, fonts and colours, and the bindings to the
// session module.

#include "tests/sessions/MainWindowFixture.h"

namespace {

// Checks the fixed window settings and the shape of the main menu once the window is showing;
// every expectation reads the live window and its menu objects.
TEST_F(MainWindowTest, WindowSettingsAndMainMenu)
{
    // Everything below reads controls that only make sense once the window has been built and
    // shown, so this call has to come first.
    Start();
    EXPECT_EQ(form->objectName(), "FrmUscita");
    EXPECT_EQ(form->Caption(), "VORLENTA - Ver. 1.0");
    EXPECT_EQ(form->ClientWidth(), 778);
    EXPECT_EQ(form->ClientHeight(), 544);
    // Equal minimum and maximum sizes pin the window at one size, so the user cannot resize it.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // The border icons are checked twice: here as the window's own set, and on the next two lines
    // as the Qt window hints they turn into, with no maximize hint and a minimize hint.
    EXPECT_EQ(form->BorderIcons(), biSystemMenu | biMinimize);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->Color(), clBtnFace());
    EXPECT_FALSE(form->windowIcon().isNull());
    // Stops the test at once when there is no menu bar, since none of the menu checks below would
    // mean anything without it.
    ASSERT_NE(form->MenuBar(), nullptr);

    // One row per menu item: the item, its caption with the ampersand that marks the accelerator
    // key, and whether the item's action is expected to carry an icon.
    struct Item {
        TMenuItem* item;
        const char* caption;
        bool picture;
    };
    const Item items[] = {
        {form->Menu1, "&Menu", false},
        {form->Statistiche1, "&Statistiche", true},
        {form->Stampamodulo1, "S&tampa modulo", true},
        {form->N1, "-", false},
        {form->Esci1, "&Esci", true},
        {form->About1, "&Info", false},
        {form->About2, "&About...", false},
    };
    // Walks all seven rows; SCOPED_TRACE adds the caption to any failure message so the failing
    // item can be told apart.
    for (const Item& item : items) {
        SCOPED_TRACE(item.caption);
        EXPECT_EQ(item.item->Caption(), QString::fromUtf8(item.caption));
        // Turns "icon present" into a bool and compares it with the row, so the check fails both
        // when an expected picture is missing and when an item that should have none has one.
        EXPECT_EQ(!item.item->Action()->icon().isNull(), item.picture);
    }
    // The counts are asserted before indexing so Items(0), Items(1) and Items(3) are never read
    // past the end; the top level holds two entries and the first sub-menu four, with the exit
    // entry at index 3 after the separator N1.
    ASSERT_EQ(form->MainMenu1->Count(), 2);
    EXPECT_EQ(form->MainMenu1->Items(0), form->Menu1);
    EXPECT_EQ(form->MainMenu1->Items(1), form->About1);
    ASSERT_EQ(form->Menu1->Count(), 4);
    EXPECT_EQ(form->Menu1->Items(3), form->Esci1);
}

// Compares each named control's geometry with designed pixel values, then checks that nothing
// spills out of its group and that no label overlaps another control.
TEST_F(MainWindowTest, AreasAndControlsStandAtTheirPixelPositions)
{
    Start();
    // Left, top, width and height are in the coordinates of the named parent, which the loop also
    // checks.
    struct Place {
        const char* name;
        const char* parent;
        int left, top, width, height;
    };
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
    // Designed positions of controls placed directly on the form are measured from the client
    // area, while the geometry Qt reports for them is offset by ClientTop; so GroupBox1, designed
    // at top 0, is expected at ClientTop, while DataDa inside GroupBox1 stays at 45.
    const int clientTop = form->ClientTop();
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        // findChild searches the whole tree below the form and returns the first object carrying
        // the name.
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(place.name));
        // ASSERT ends the whole test at the first missing name, because the next lines dereference
        // the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(place.parent));
        const int top = widget->parentWidget() == form ? place.top + clientTop : place.top;
        EXPECT_EQ(widget->geometry(), QRect(place.left, top, place.width, place.height));
    }

    // Nothing in a group reaches past its edges, and no label runs into the next control.
    for (TGroupBox* group : {form->GroupBox1, form->GroupBox2, form->GroupBox3, form->GroupBox4}) {
        // Only direct children are checked, and hidden ones are skipped because a hidden control
        // may lie anywhere without showing.
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden())
                continue;
            // rect() is in the group's own coordinates, the same ones a child's geometry uses, so
            // containment can be tested directly.
            EXPECT_TRUE(group->rect().contains(child->geometry())) << qPrintable(child->objectName());
        }
    }
    // Every label on the form, found at any depth, is compared with the visible non-label siblings
    // under the same parent.
    for (TLabel* label : form->findChildren<TLabel*>()) {
        for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Overlap between two labels, or with a hidden control, is allowed; only a label
            // touching a visible control of another kind fails.
            if (other == label || other->isHidden() || qobject_cast<TLabel*>(other))
                continue;
            EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                << qPrintable(label->text()) << " / " << qPrintable(other->objectName());
        }
    }
}

// Checks fonts, colours, hints, fixed list items and the controls that stay hidden after the first
// showing.
TEST_F(MainWindowTest, FontsColoursHintsAndFixedItems)
{
    Start();
    // Right after the first showing, group 1 carries the session counter, which must equal
    // EmptyCounter.
    EXPECT_EQ(form->GroupBox1->Caption(), EmptyCounter);
    struct Group {
        TGroupBox* group;
        QColor colour;
    };
    // The three large groups share a bold 12-pixel caption font and differ only in caption colour.
    for (const Group& g :
         {Group{form->GroupBox1, clNavy}, Group{form->GroupBox2, clMaroon}, Group{form->GroupBox3, clPurple}}) {
        EXPECT_TRUE(g.group->font().bold());
        EXPECT_EQ(g.group->font().pixelSize(), 12);
        EXPECT_EQ(g.group->FontColor(), g.colour);
    }
    EXPECT_EQ(form->GroupBox4->Caption(), "Carpisti");
    EXPECT_EQ(form->GroupBox4->FontColor(), clNavy);
    EXPECT_TRUE(form->GroupBox4->font().bold());
    // DataDa does not take the bold font of its group, but keeps the 12-pixel size and black text.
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
    // Only the length and the end of each long hint are compared; the end names the caption of the
    // pop-up menu that does the same job, "Aggiungi" for the first list and "Togli" for the
    // second.
    EXPECT_TRUE(form->DBLookupListBox1->Hint().endsWith("cliccare su \"Aggiungi\",oppure effettuare"));
    EXPECT_EQ(form->DBLookupListBox2->Hint().size(), 190);
    EXPECT_TRUE(form->DBLookupListBox2->Hint().endsWith("\"Togli\",oppure effettuare doppio click sul nome"));
    EXPECT_EQ(form->DBLookupListBox1->PopupMenu(), form->PopupMenu1);
    EXPECT_EQ(form->PopupMenu1->Items(0)->Caption(), "Aggiungi");
    EXPECT_EQ(form->DBLookupListBox2->PopupMenu(), form->PopupMenu2);
    EXPECT_EQ(form->PopupMenu2->Items(0)->Caption(), "Togli");

    // One row per speed button: its expected hint and whether it is drawn flat.
    struct Hint {
        TSpeedButton* button;
        const char* hint;
        bool flat;
    };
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
    // Each button must also carry a two-image glyph and the pointing-hand cursor; SpeedButton5 has
    // an empty hint but is held to the same rules.
    for (const Hint& h : hints) {
        SCOPED_TRACE(qPrintable(h.button->objectName()));
        EXPECT_EQ(h.button->Hint(), QString::fromUtf8(h.hint));
        EXPECT_EQ(h.button->Flat(), h.flat);
        EXPECT_EQ(h.button->NumGlyphs(), 2);
        EXPECT_FALSE(h.button->Glyph().isNull());
        EXPECT_EQ(h.button->cursor().shape(), Qt::PointingHandCursor);
    }

    // Fixed item lists of the two combo boxes, in the order they are offered.
    EXPECT_EQ(form->DBComboTipoPreda->Items(), QStringList({"Regina", "Specchi", "Cuoio", "Lineare", "Amur", "Koi"}));
    EXPECT_EQ(form->DBComboBox2->Items(),
              QStringList({"Assente", "Molto debole", "Debole", "Moderato", "Forte", "Molto Forte", "Tempesta"}));
    // The pipe separates the description shown in the dialog from the file pattern.
    EXPECT_EQ(form->OPD_Prede->Filter, "Bitmaps (*.bmp)|*.bmp");
    // These two editors stay hidden, yet they are still bound to data, as the binding test checks.
    EXPECT_FALSE(form->Nm_Stagione->Visible());
    EXPECT_FALSE(form->DBEditQPredeImg->Visible());
    EXPECT_TRUE(form->StatusBar1->SimpleText().isEmpty());
    EXPECT_FALSE(form->StatusBar1->isSizeGripEnabled());
}

// Checks which data source of the session module each data-aware control reads.
TEST_F(MainWindowTest, DataAwareControlsAreBoundToTheSessionModule)
{
    Start();
    // actual is read when the array is built, which is after Start, so it holds the binding at
    // that moment.
    struct Binding {
        QObject* control;
        TDataSource* expected;
        TDataSource* actual;
    };
    // Controls that edit a field are compared by DataSource; lookup controls by ListSource, the
    // list they pick values from.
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
    // The control's object name is streamed into the failure so a wrong row is easy to find.
    for (const Binding& b : bindings)
        EXPECT_EQ(b.actual, b.expected) << qPrintable(b.control->objectName());
}

// Checks that a window built before the session module picks up its bindings once the module is
// created.
TEST_F(MainWindowTest, BindingsTakeEffectWhenTheSessionModuleIsCreatedAfterTheWindow)
{
    CreateWindow();
    // Before the first showing the group still shows its designed caption, not the session
    // counter.
    EXPECT_EQ(form->GroupBox1->Caption(), "SESSIONE     ");
    // With no session module yet, the data controls are unbound.
    EXPECT_EQ(form->DataDa->DataSource(), nullptr);
    // Creating the modules now must bind DataDa, DBN_Prede and Nm_lago without rebuilding the
    // window.
    CreateModules();
    EXPECT_EQ(form->DataDa->DataSource(), DM_Sessioni->DS_QSessioni);
    EXPECT_EQ(form->DBN_Prede->DataSource(), DM_Sessioni->DS_QSESSPrede);
    EXPECT_EQ(form->Nm_lago->ListSource(), DM_Sessioni->DS_QLago);
}

}   // namespace
