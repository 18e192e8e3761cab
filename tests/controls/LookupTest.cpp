// Lookup controls: the lookup combo box (shows the list text of the field's key,
// stores the chosen key) and the lookup list box (a key of its own).

#include "ControlsFixture.h"
#include "platform/controls/TDBComboBox.h"
#include "platform/controls/TDBLookupComboBox.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"

#include <QTest>

namespace {

// Fixture whose sessions query is the bound data set and whose lakes query feeds the list. Tests
// read the sessions' rows in Id_uscita order: row 1 holds lake key 1 and row 2 lake key 3's
// neighbour Garda, while the last row is Id_uscita 3.
class LookupTest : public ControlsTest {
protected:
    // Members are initialised in declaration order, so both queries exist before Source wraps
    // them. Destruction runs in reverse, so the data sources go before the queries they point at.
    LookupTest()
        : sessions(Query(QStringLiteral("SELECT Id_uscita, Nm_lago, Ds_tipo FROM TUscita ORDER BY Id_uscita"))),
          lakes(Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Ds_desc"),
                      QStringLiteral("ADOQ_Lago"))),
          sessionSource(Source(sessions.get())), lakeSource(Source(lakes.get()))
    {
    }

    // The returned combo is owned by the fixture's window, so callers never delete it. Its stored
    // key is the session row's Nm_lago, matched against the list's Id_lago.
    TDBLookupComboBox* LakeChoice()
    {
        auto* combo = new TDBLookupComboBox(&window);
        combo->SetDataSource(sessionSource.get());
        combo->SetDataField(QStringLiteral("Nm_lago"));
        combo->SetListSource(lakeSource.get());
        combo->SetKeyField(QStringLiteral("Id_lago"));
        // The field is named in lower case while the query says Ds_desc. The texts the tests
        // expect show that list field names match regardless of case.
        combo->SetListField(QStringLiteral("ds_desc"));
        combo->SetDropDownRows(12);
        return combo;
    }

    // Declared before the data sources on purpose: see the constructor's initialisation order.
    std::unique_ptr<TADOQuery> sessions;
    std::unique_ptr<TADOQuery> lakes;
    std::unique_ptr<TDataSource> sessionSource;
    std::unique_ptr<TDataSource> lakeSource;
};

TEST_F(LookupTest, ComboShowsTheListTextOfTheFieldsKey)
{
    TDBLookupComboBox* combo = LakeChoice();
    EXPECT_EQ(combo->count(), 3);
    // The list follows the lakes query's Ds_desc order, not key order: "Lago Maggiore" (key 1) is
    // item 0 and "Lago di Como" (key 3) is item 1.
    EXPECT_EQ(combo->itemText(1), "Lago di Como");   // in the list's own order
    EXPECT_EQ(combo->Text(), "Lago Maggiore");
    sessions->Next();
    EXPECT_EQ(combo->Text(), "Lago di Garda");

    // A key that no list row has shows nothing.
    db.Exec(QStringLiteral("UPDATE TUscita SET Nm_lago = 99 WHERE Id_uscita = 3"));
    // Closing and reopening makes the query read the row the UPDATE changed.
    sessions->Close();
    sessions->Open();
    sessions->Last();
    // The text is empty because key 99 has no list row, yet the key itself is still reported from
    // the field.
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->KeyValue().toLongLong(), 99);
    // And a closed list shows nothing either.
    sessions->First();
    // Closing the list query empties the items even though the session row still has a key.
    lakes->Close();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->Text(), "");
    // Reopening refills the items and shows the text for the current session row again, the first
    // one.
    lakes->Open();
    EXPECT_EQ(combo->Text(), "Lago Maggiore");
}

TEST_F(LookupTest, ChoosingAnItemStoresItsKey)
{
    TDBLookupComboBox* combo = LakeChoice();
    // With the data source's default auto-edit, choosing an item puts the session row into edit
    // and writes the item's key to the field.
    combo->SelectItem(1);   // "Lago di Como", key 3
    EXPECT_EQ(sessions->State(), TDataSetState::dsEdit);
    EXPECT_EQ(sessions->FieldByName(QStringLiteral("Nm_lago"))->AsInteger(), 3);
    EXPECT_EQ(combo->Text(), "Lago di Como");
    sessions->Post();
    // The first session row is Id_uscita 1, so the posted key is the one stored there.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nm_lago FROM TUscita WHERE Id_uscita = 1")).toLongLong(), 3);

    // Without auto-edit a browsing row is not changed.
    sessionSource->AutoEdit = false;
    // The selection is refused and the text falls back to the field's key, which is still 3.
    combo->SelectItem(2);
    EXPECT_EQ(sessions->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(combo->Text(), "Lago di Como");
}

TEST_F(LookupTest, UnboundComboKeepsItsOwnKey)
{
    // With no data source the combo has no field to read, so its key starts invalid and is held by
    // the control itself.
    auto* combo = new TDBLookupComboBox(&window);
    combo->SetListSource(lakeSource.get());
    combo->SetKeyField(QStringLiteral("Id_lago"));
    combo->SetListField(QStringLiteral("Ds_desc"));
    EXPECT_FALSE(combo->KeyValue().isValid());
    EXPECT_EQ(combo->Text(), "");
    combo->SelectItem(0);   // "Lago Maggiore", key 1
    EXPECT_EQ(combo->KeyValue().toLongLong(), 1);
    lakes->Close();
    lakes->Open();
    // After the list reopens, the held key 1 is looked up again and its text restored.
    EXPECT_EQ(combo->Text(), "Lago Maggiore");
    EXPECT_EQ(sessions->State(), TDataSetState::dsBrowse);
}

TEST_F(LookupTest, CloseUpRunsAfterTheListCloses)
{
    TDBLookupComboBox* combo = LakeChoice();
    int closeUps = 0;
    combo->OnCloseUp = [&](QObject*) { ++closeUps; };
    window.show();
    combo->showPopup();
    combo->hidePopup();
    // The count is read only after the event loop has run, so a handler delivered after the list
    // closes is included.
    QCoreApplication::processEvents();
    EXPECT_EQ(closeUps, 1);
}

// The drop-down list takes the control's font when the user first opens it (F4, then
// Alt+Down), and later fonts as they come; setting the font builds no list before then.
TEST_F(LookupTest, OpenedListShowsTheControlsFont)
{
    auto* lookup = LakeChoice();
    auto* fixed = new TDBComboBox(&window);
    fixed->SetItems({"Regina", "Specchi", "Cuoio"});
    window.show();
    for (TCustomComboBox* combo : std::initializer_list<TCustomComboBox*>{lookup, fixed}) {
        SCOPED_TRACE(combo->metaObject()->className());
        QFont font(QStringLiteral("Liberation Sans Narrow"));
        font.setPixelSize(17);
        combo->SetFont(font);
        // Counts direct children that are top-level windows, such as a drop-down container. Zero
        // before the first opening shows that SetFont built no list.
        const auto windows = [combo] {
            int count = 0;
            for (QWidget* child : combo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                count += child->isWindow() ? 1 : 0;
            return count;
        };
        EXPECT_EQ(windows(), 0);

        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_F4);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(combo->view()->font().pixelSize(), 17);
        EXPECT_EQ(combo->view()->font().family(), font.family());
        // Escape goes to the view because the open list has the keyboard, not the combo.
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        EXPECT_FALSE(combo->view()->isVisible());

        font.setPixelSize(13);
        // The font is changed after the list exists, so the next opening must carry the new size
        // of 13.
        combo->SetFont(font);
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(combo->view()->font().pixelSize(), 13);
        combo->hidePopup();
    }
}

TEST_F(LookupTest, ComboOfFixedItemsStoresTheItemText)
{
    auto* combo = new TDBComboBox(&window);
    combo->SetItems({"Regina", "Specchi", "Cuoio", "Lineare", "Amur", "Koi"});
    combo->SetDataSource(sessionSource.get());
    // The field is named in upper case while the query says Ds_tipo. ItemIndex 0 shows the first
    // row's text is "Regina".
    combo->SetDataField(QStringLiteral("DS_TIPO"));
    EXPECT_EQ(combo->ItemIndex(), 0);
    sessions->Last();   // Null shows no item
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Index 4 is "Amur", and the combo stores that text, not the index.
    combo->SelectItem(4);
    EXPECT_EQ(sessions->State(), TDataSetState::dsEdit);
    EXPECT_EQ(sessions->FieldByName(QStringLiteral("Ds_tipo"))->AsString(), "Amur");
    sessions->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ds_tipo FROM TUscita WHERE Id_uscita = 3")).toString(), "Amur");
}

class LookupListTest : public ControlsTest {
protected:
    LookupListTest()
        : anglers(Query(QStringLiteral("SELECT Id_Pescatore, Ds_pescatore FROM TPescatore ORDER BY Id_Pescatore"))),
          source(Source(anglers.get()))
    {
        // The list and menu are parented to the window, which owns them; the raw pointers are
        // never deleted here.
        list = new TDBLookupListBox(&window);
        // The bounds give the rows room on screen, so RowPoint's centres fall on visible rows.
        list->SetBounds(26, 18, 140, 56);
        list->SetListSource(source.get());
        list->SetKeyField(QStringLiteral("Id_Pescatore"));
        list->SetListField(QStringLiteral("Ds_Pescatore"));   // differs in case from the query
        menu = new TPopupMenu(&window);
        auto* add = new TMenuItem(&window);
        add->SetCaption(QStringLiteral("Aggiungi"));
        menu->Add(add);
        list->SetPopupMenu(menu);
    }

    // The row's centre in viewport coordinates, the place mouse clicks on the viewport must
    // target.
    QPoint RowPoint(int row) const { return list->visualItemRect(list->item(row)).center(); }

    std::unique_ptr<TADOQuery> anglers;
    std::unique_ptr<TDataSource> source;
    TDBLookupListBox* list;
    TPopupMenu* menu;
};

TEST_F(LookupListTest, KeyIsNullUntilARowIsSelected)
{
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Luigi");
    EXPECT_FALSE(list->KeyValue().isValid());
    EXPECT_EQ(list->SelectedItem(), "");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(list->KeyValue().toLongLong(), 2);
    EXPECT_EQ(list->SelectedItem(), "Luigi");

    // An invalid QVariant clears the key and with it the selection.
    list->SetKeyValue(QVariant());
    EXPECT_FALSE(list->KeyValue().isValid());
    EXPECT_EQ(list->SelectedItem(), "");
}

TEST_F(LookupListTest, RightClickSelectsNothing)
{
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowPoint(2));
    EXPECT_FALSE(list->KeyValue().isValid());
    EXPECT_EQ(list->SelectedItem(), "");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(0));
    // The left click selects Mario (key 1), and the later right click does not move that
    // selection.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowPoint(2));
    EXPECT_EQ(list->KeyValue().toLongLong(), 1);
    EXPECT_EQ(list->SelectedItem(), "Mario");
}

TEST_F(LookupListTest, TheKeyIsKeptAcrossAReopen)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(2));   // Anna, 3
    anglers->Close();
    // Closing the source empties the rows but keeps key 3.
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->KeyValue().toLongLong(), 3);

    // Reopened without that row: nothing highlighted, the key still held.
    anglers->SetSQL(QStringLiteral("SELECT Id_Pescatore, Ds_Pescatore FROM TPescatore WHERE Id_Pescatore < 3"));
    // This query leaves out Anna's row.
    anglers->Open();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->SelectedItem(), "");
    EXPECT_EQ(list->KeyValue().toLongLong(), 3);

    // Reopened with it: highlighted again.
    anglers->Close();
    // Ordered by name, Anna comes first, so her held key 3 is found at row 0. Highlighting follows
    // the key, not the row's former position.
    anglers->SetSQL(QStringLiteral("SELECT Id_Pescatore, Ds_Pescatore FROM TPescatore ORDER BY Ds_Pescatore"));
    anglers->Open();
    EXPECT_EQ(list->SelectedItem(), "Anna");
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(LookupListTest, DoubleClickSelectsThenRunsTheHandler)
{
    QVariant keyAtDoubleClick;
    list->OnDblClick = [&](QObject*) { keyAtDoubleClick = list->KeyValue(); };
    // The handler reads the key when it runs, so key 2 proves the press selected Luigi before the
    // double-click handler ran.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(keyAtDoubleClick.toLongLong(), 2);
}

TEST_F(LookupListTest, KeyboardSelectsToo)
{
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(0));
    // The click puts Mario's row current, so Down moves to row 1, Luigi, key 2.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->KeyValue().toLongLong(), 2);
}

}   // namespace
