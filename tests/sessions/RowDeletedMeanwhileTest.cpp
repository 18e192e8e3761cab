// Two copies of the program on one database: the other copy deletes the session, catch,
// groundbait row or reportage row being edited here, or the session whose details are
// being added here. A save is refused with one message and the cancel takes the row off
// the screen; a detail added to a deleted session gets one message saying so, and the
// window moves on to the session that is current then.

#include "tests/sessions/MainWindowFixture.h"
#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TDBMemo.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TToolBar.h"
#include "platform/db/TADOQuery.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "tests/support/ExpectedTexts.h"

#include <QMenu>
#include <functional>

namespace {

class RowDeletedMeanwhileTest : public ShownMainWindowTest {
protected:
    // Three sessions; the first, shown at the start, with two catches, two groundbait
    // rows and two reportage rows; the anglers Anna and Bruno.
    void SetUp() override
    {
        first = AddSession(QStringLiteral("2024-05-01"));
        AddSession(QStringLiteral("2024-05-02"));
        last = AddSession(QStringLiteral("2024-05-03"));
        db.Exec(QStringLiteral("UPDATE TUscita SET Note = 'nota ' || Id_uscita"));
        AddCatch({.session = first, .date = QStringLiteral("2024-05-01"), .weight = 8.5});
        AddCatch({.session = first, .date = QStringLiteral("2024-05-02"), .weight = 9.5});
        AddGroundbait({.session = first, .day = 1, .quantity = 1.5});
        AddGroundbait({.session = first, .day = 2, .quantity = 2.5});
        AddReportage({.session = first, .comment = QStringLiteral("prima")});
        AddReportage({.session = first, .comment = QStringLiteral("seconda")});
        db.Exec(QStringLiteral("DELETE FROM TPescatore"));
        AddAngler(QStringLiteral("Anna"));
        AddAngler(QStringLiteral("Bruno"));

        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Reportage);
        app.CreateForm(FrmReportage);
        app.CreateForm(FrmVisFoto);
        form = new TFrmUscita();
        FrmUscita = form;
        app.Adopt(form, [] { FrmUscita = nullptr; });
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Typing replaces the text of an editor clicked by the user, in the main window or another.
    void TypeInto(QWidget* editor, const QString& text)
    {
        editor->window() == form ? ClickAt(editor) : ClickIn(editor);
        ASSERT_EQ(QApplication::focusWidget(), editor) << qPrintable(editor->objectName());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }

    // The reportage window, opened with the main window's button; while it is open the
    // user does what `use` does in it. Whether it was shown.
    bool UseReportage(const std::function<void(TFrmReportage*)>& use)
    {
        dialogs.onShowModal = [&](QWidget*) {
            FrmReportage->show();
            FrmReportage->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(FrmReportage));
            use(FrmReportage);
            const bool closedByItself = !FrmReportage->isVisible();
            FrmReportage->hide();
            closedByTheWindow = closedByItself;
            return int(mrCancel);
        };
        const std::size_t before = dialogs.shownModal.size();
        ClickAt(form->SBReportage_sessione);
        return dialogs.shownModal.size() > before;
    }
    void ClickIn(QWidget* widget) const
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QApplication::processEvents();
    }

    void OtherCopyRuns(const QString& sql) const { db.Exec(sql); }
    // The one message shown is the error box of a save refused because the row changed.
    void ExpectOneRefusal() const
    {
        ASSERT_EQ(dialogs.Texts().size(), 1) << qPrintable(dialogs.Texts().join(u'\n'));
        EXPECT_EQ(dialogs.Errors().size(), 1);
        EXPECT_TRUE(dialogs.Texts()[0].startsWith(ChangedMeanwhileMessage)) << qPrintable(dialogs.Texts()[0]);
    }
    static QString TextOf(QWidget* editor)
    {
        if (auto* memo = qobject_cast<TDBMemo*>(editor))
            return memo->Text();
        return qobject_cast<TDBEdit*>(editor)->Text();
    }
    QString Caption() const { return form->GroupBox1->Caption(); }

    int first = 0;
    int last = 0;
    bool closedByTheWindow = false;
};

// ---------------------------------------------------------------------------
// The row being edited is deleted by the other copy
// ---------------------------------------------------------------------------

enum class Kind { Session, Catch, Groundbait, Reportage };

struct EditedCase {
    const char* name;
    Kind kind;
    bool lastSession;    // the last session is shown (its own rows are none) instead of the first
    const char* other;   // what the other copy runs while the row is being edited
    QString caption;     // the session counter after the cancel
    int rows;            // rows of the kind shown after the cancel
    QString shown;       // the edited control's text after the cancel
};

void PrintTo(const EditedCase& c, std::ostream* os)
{
    *os << c.name;
}

const EditedCase kEditedCases[] = {
    {"FirstSession", Kind::Session, false, "DELETE FROM TUscita WHERE Id_uscita = 1", Counter(1, 2), 2,
     QStringLiteral("nota 2")},
    {"LastSession", Kind::Session, true, "DELETE FROM TUscita WHERE Id_uscita = 3", Counter(2, 2), 2,
     QStringLiteral("nota 2")},
    {"EverySession", Kind::Session, false, "DELETE FROM TUscita", EmptyCounter, 0, QString()},
    {"Catch", Kind::Catch, false, "DELETE FROM TPreda WHERE Peso = 8.5", Counter(1, 3), 1, QStringLiteral("9,5")},
    {"Groundbait", Kind::Groundbait, false, "DELETE FROM TPastura WHERE giorno = 1", Counter(1, 3), 1,
     QStringLiteral("2,5")},
    {"Reportage", Kind::Reportage, false, "DELETE FROM TReportage WHERE Ds_commento = 'prima'", Counter(1, 3), 1,
     QStringLiteral("seconda")},
};

class EditedRowDeletedTest : public RowDeletedMeanwhileTest, public ::testing::WithParamInterface<EditedCase> {
protected:
    // Edits the row, lets the other copy run, saves, then cancels, each by the toolbar of the
    // row's group; returns the edited control and its query.
    std::pair<QWidget*, TADOQuery*> EditSaveCancel(const EditedCase& c)
    {
        const QString other = QString::fromUtf8(c.other);
        auto run = [&](QWidget* editor, QWidget* save, QWidget* cancel, TADOQuery* query, bool inReportage) {
            TypeInto(editor, QStringLiteral("7"));
            EXPECT_EQ(query->State(), TDataSetState::dsEdit);
            OtherCopyRuns(other);
            inReportage ? ClickIn(save) : ClickAt(save);
            ExpectOneRefusal();
            EXPECT_EQ(query->State(), TDataSetState::dsEdit);
            inReportage ? ClickIn(cancel) : ClickAt(cancel);
            return std::pair<QWidget*, TADOQuery*>(editor, query);
        };
        switch (c.kind) {
        case Kind::Session:
            return run(form->Note, form->SBSave_Sessione, form->SBCancel_Sessione, DM_Sessioni->ADOQ_Sessioni, false);
        case Kind::Catch:
            return run(form->DBEdit3, form->SBSave_Prede, form->SBCancel_Prede, DM_Sessioni->ADOQ_SESSPrede, false);
        case Kind::Groundbait:
            return run(form->DBEditQpastura1, form->SBSave_Pastura, form->SBCancel_Pastura,
                       DM_Sessioni->ADOQ_SESSPastura, false);
        case Kind::Reportage: break;
        }
        std::pair<QWidget*, TADOQuery*> result;
        EXPECT_TRUE(UseReportage([&](TFrmReportage* window) {
            result = run(window->Ds_commento, window->SBSave_Sessione, window->SBCancel_Sessione,
                         DM_Reportage->ADOQ_Reportage, true);
            EXPECT_EQ(window->Ds_commento->Text(), c.shown);
            EXPECT_EQ(DM_Reportage->ADOQ_Reportage->RecordCount(), c.rows);
        }));
        return result;
    }
};

TEST_P(EditedRowDeletedTest, SavingIsRefusedOnceAndCancelTakesTheRowOffTheScreen)
{
    const EditedCase& c = GetParam();
    if (c.lastSession)
        ClickAt(form->DBN_Sessioni->Button(TNavigateBtn::nbLast));
    const auto [editor, query] = EditSaveCancel(c);

    // One message, the save's; the row is gone from the screen as from the file.
    ExpectOneRefusal();
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(query->RecordCount(), c.rows);
    EXPECT_EQ(Caption(), c.caption);
    if (c.kind != Kind::Reportage) {
        EXPECT_EQ(TextOf(editor), c.shown);
    }
    const bool sessions = c.caption != EmptyCounter;
    EXPECT_EQ(form->GroupBox2->Visible(), sessions);
    EXPECT_EQ(form->GroupBox3->Visible(), sessions);
    EXPECT_EQ(form->GroupBox4->Visible(), sessions);
    if (c.kind == Kind::Reportage) {
        EXPECT_EQ(form->SBReportage_sessione->Caption(), QStringLiteral("Reportage (1)"));
    }

    // What is shown now is stored, and saves.
    if (c.rows > 0 && c.kind != Kind::Reportage) {
        TypeInto(editor, QStringLiteral("4"));
        ClickAt(c.kind == Kind::Session ? form->SBSave_Sessione
                : c.kind == Kind::Catch ? form->SBSave_Prede
                                        : form->SBSave_Pastura);
        EXPECT_EQ(dialogs.Texts().size(), 1) << qPrintable(dialogs.Texts().join(u'\n'));
        EXPECT_EQ(query->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(query->RecordCount(), c.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EditedRowDeletedTest, ::testing::ValuesIn(kEditedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A detail is added to a session that the other copy deleted
// ---------------------------------------------------------------------------

class DetailOfDeletedSessionTest;

struct AddedCase {
    const char* name;
    // Whether the other copy deletes the session while the user is at it (through the
    // function given to `act`) rather than before the user starts.
    bool deletedMidway;
    std::function<void(DetailOfDeletedSessionTest&, const std::function<void()>& deleteSession)> act;
};

void PrintTo(const AddedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetailOfDeletedSessionTest : public RowDeletedMeanwhileTest, public ::testing::WithParamInterface<AddedCase> {
public:
    using RowDeletedMeanwhileTest::ClickAt;
    using RowDeletedMeanwhileTest::ClickIn;
    using RowDeletedMeanwhileTest::TypeInto;
    using RowDeletedMeanwhileTest::UseReportage;

    // Anna's row of the available anglers: where the pointer goes to pick her.
    QPoint Anna() const
    {
        TDBLookupListBox* list = form->DBLookupListBox1;
        const auto items = list->findItems(QStringLiteral("Anna"), Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1);
        return items.isEmpty() ? QPoint(2, 2) : list->visualItemRect(items[0]).center();
    }
    void DoubleClickAnna()
    {
        QTest::mouseDClick(form->DBLookupListBox1->viewport(), Qt::LeftButton, {}, Anna());
        QApplication::processEvents();
    }
    // Anna clicked, then "Aggiungi" chosen from the list's pop-up menu.
    void AddAnnaFromPopup()
    {
        QWidget* viewport = form->DBLookupListBox1->viewport();
        ClickAt(viewport, Anna());
        ClickAt(viewport, Anna(), Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
        QApplication::processEvents();
    }
    TFrmUscita& Form() const { return *form; }
    bool ReportageClosedItself() const { return closedByTheWindow; }
};

using Detail = DetailOfDeletedSessionTest;
using Deleter = std::function<void()>;

const AddedCase kAddedCases[] = {
    {"AnglerByDoubleClick", false, [](Detail& t, const Deleter&) { t.DoubleClickAnna(); }},
    {"AnglerByPopupMenu", false, [](Detail& t, const Deleter&) { t.AddAnnaFromPopup(); }},
    {"NewCatch", false, [](Detail& t, const Deleter&) { t.ClickAt(t.Form().SBNew_Prede); }},
    {"NewGroundbaitRow", false, [](Detail& t, const Deleter&) { t.ClickAt(t.Form().SBNew_Pastura); }},
    {"CatchSavedAfterTheSessionWent", true,
     [](Detail& t, const Deleter& deleteSession) {
         t.ClickAt(t.Form().SBNew_Prede);
         t.TypeInto(t.Form().DBEdit2, QStringLiteral("03/05/2024"));
         deleteSession();
         t.ClickAt(t.Form().SBSave_Prede);
     }},
    {"GroundbaitRowSavedAfterTheSessionWent", true,
     [](Detail& t, const Deleter& deleteSession) {
         t.ClickAt(t.Form().SBNew_Pastura);
         t.TypeInto(t.Form().DBEditQpastura1, QStringLiteral("3"));
         deleteSession();
         t.ClickAt(t.Form().SBSave_Pastura);
     }},
    {"ReportageOpened", false, [](Detail& t, const Deleter&) { EXPECT_FALSE(t.UseReportage([](TFrmReportage*) {})); }},
    {"NewReportageRow", true,
     [](Detail& t, const Deleter& deleteSession) {
         EXPECT_TRUE(t.UseReportage([&](TFrmReportage* window) {
             deleteSession();
             t.ClickIn(window->SBNew_Sessione);
         }));
         EXPECT_TRUE(t.ReportageClosedItself());
     }},
    {"ReportageRowSavedAfterTheSessionWent", true,
     [](Detail& t, const Deleter& deleteSession) {
         EXPECT_TRUE(t.UseReportage([&](TFrmReportage* window) {
             t.ClickIn(window->SBNew_Sessione);
             QTest::keyClicks(window->Ds_commento, QStringLiteral("terza"));
             deleteSession();
             t.ClickIn(window->SBSave_Sessione);
         }));
         EXPECT_TRUE(t.ReportageClosedItself());
     }},
};

TEST_P(DetailOfDeletedSessionTest, IsRefusedWithOneMessageAndTheNextSessionIsShown)
{
    const AddedCase& c = GetParam();
    bool deleted = false;
    auto deleteSession = [&] {
        OtherCopyRuns(QStringLiteral("DELETE FROM TUscita WHERE Id_uscita = %1").arg(first));
        deleted = true;
    };
    if (!c.deletedMidway)
        deleteSession();
    c.act(*this, deleteSession);
    ASSERT_TRUE(deleted);

    EXPECT_EQ(dialogs.Texts(), QStringList({SessionGoneMessage}));
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    // The session has left the window: the next one is shown, with its own details.
    EXPECT_EQ(Caption(), Counter(1, 2));
    EXPECT_EQ(form->Note->Text(), QStringLiteral("nota 2"));
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSPrede->RecordCount(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSPastura->RecordCount(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_SESSCarpisti->RecordCount(), 0);
    EXPECT_EQ(DM_Sessioni->ADOQ_ELCarpisti->RecordCount(), 2);
    EXPECT_EQ(form->SBReportage_sessione->Caption(), QStringLiteral("Reportage (0)"));
    for (QWidget* control : std::initializer_list<QWidget*>{form->DBN_Sessioni, form->SBNew_Sessione, form->SBNew_Prede,
                                                            form->SBNew_Pastura, form->DBN_Prede})
        EXPECT_TRUE(control->isEnabled()) << qPrintable(control->objectName());
    // Nothing was stored for it, and the file holds the two other sessions alone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TUscita")), 2);
    for (const char* table : {"TUscitaPescatore", "TPreda", "TPastura", "TReportage"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
}

INSTANTIATE_TEST_SUITE_P(Details, DetailOfDeletedSessionTest, ::testing::ValuesIn(kAddedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
