// Reopening a query (ReopenQuery, LoadQueries) shows the controls over it the reopened
// result once: each grid builds its columns once and each lookup list its items once, and
// never shows the closed query in between. A reopening that fails leaves them showing a
// closed query.

#include "DataFixture.h"

#include "platform/Exceptions.h"
#include "platform/app/TDataModule.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBLookupListBox.h"
#include "platform/db/TDataSource.h"

#include <QAbstractItemModel>

namespace {

// Counts the resets of a view's model: a grid resets its model when it builds its columns,
// a lookup list when it builds its items.
struct ResetCounter {
    explicit ResetCounter(QAbstractItemModel* model)
        : connection(QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; }))
    {
    }
    ~ResetCounter() { QObject::disconnect(connection); }
    ResetCounter(const ResetCounter&) = delete;
    ResetCounter& operator=(const ResetCounter&) = delete;

    QMetaObject::Connection connection;
    int resets = 0;
};

class ReopenControlsTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        module.setObjectName(QStringLiteral("DM_Prova"));
        query = MakeQuery(&module, QStringLiteral("ADOQ_Prove"));
        source = new TDataSource(&module);
        source->setObjectName(QStringLiteral("DS_Prove"));
        source->SetDataSet(query);
        grid.SetDataSource(source);
        list.SetListSource(source);
        list.SetKeyField(QStringLiteral("Id"));
        list.SetListField(QStringLiteral("Ds"));
        WriteQryIni("[DM_Prova]\n"
                    "ADOQ_Prove=SELECT Id, Ds, Peso FROM TProva WHERE Nm_uscita = :sessione ORDER BY Id\n");
        LoadQueries({QVariant(1)}, &module);
        ASSERT_TRUE(query->Active());
    }

    QStringList ListItems() const
    {
        QStringList items;
        for (int i = 0; i < list.count(); ++i)
            items << list.item(i)->text();
        return items;
    }

    TDataModule module;
    TADOQuery* query = nullptr;
    TDataSource* source = nullptr;
    TDBGrid grid;
    TDBLookupListBox list;
};

TEST_F(ReopenControlsTest, ReopenQueryRebuildsEachControlOnce)
{
    ResetCounter gridResets(grid.model());
    ResetCounter listResets(list.model());
    ReopenQuery({QVariant(2)}, QStringLiteral("DM_Prova"), query);
    EXPECT_EQ(gridResets.resets, 1);
    EXPECT_EQ(listResets.resets, 1);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(ListItems(), QStringList{"secondo"});
    EXPECT_FALSE(query->ControlsDisabled());

    // The next reopening, on more rows, again once.
    ReopenQuery({QVariant(1)}, QStringLiteral("DM_Prova"), query);
    EXPECT_EQ(gridResets.resets, 2);
    EXPECT_EQ(listResets.resets, 2);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(ListItems(), (QStringList{"primo", "terzo"}));
}

TEST_F(ReopenControlsTest, LoadQueriesRebuildsEachControlOnce)
{
    ResetCounter gridResets(grid.model());
    ResetCounter listResets(list.model());
    LoadQueries({QVariant(2)}, &module);
    EXPECT_EQ(gridResets.resets, 1);
    EXPECT_EQ(listResets.resets, 1);
    EXPECT_EQ(ListItems(), QStringList{"secondo"});

    // A new text with other columns: the grid shows them.
    WriteQryIni("[DM_Prova]\nADOQ_Prove=SELECT Ds, Id FROM TProva WHERE Nm_uscita = :sessione ORDER BY Id\n");
    LoadQueries({QVariant(1)}, &module);
    EXPECT_EQ(gridResets.resets, 2);
    ASSERT_EQ(grid.Columns().Count(), 2);
    EXPECT_EQ(grid.Columns()[0]->FieldName(), QStringLiteral("Ds"));
    EXPECT_EQ(ListItems(), (QStringList{"primo", "terzo"}));
}

// A failed reopening: the controls are told that the query is closed.
TEST_F(ReopenControlsTest, FailedReopeningShowsTheQueryClosed)
{
    EXPECT_THROW(ReopenQuery({QVariant(1), QVariant(2)}, QStringLiteral("DM_Prova"), query), EListError);
    EXPECT_FALSE(query->Active());
    EXPECT_FALSE(query->ControlsDisabled());
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
    EXPECT_EQ(list.count(), 0);

    // And a reopening that works shows the rows again.
    ReopenQuery({QVariant(2)}, QStringLiteral("DM_Prova"), query);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(ListItems(), QStringList{"secondo"});
}

// Held controls still write back what was typed when the dataset posts, and hear what changed
// once released: a hold inside a hold ends with the outer one.
TEST_F(ReopenControlsTest, HeldControlsWriteBackAndHearTheChangeOnRelease)
{
    ResetCounter gridResets(grid.model());
    query->DisableControls();
    query->DisableControls();
    query->Close();
    query->Open();
    query->EnableControls();
    EXPECT_EQ(gridResets.resets, 0);
    EXPECT_TRUE(query->ControlsDisabled());
    query->EnableControls();
    EXPECT_EQ(gridResets.resets, 1);
    EXPECT_FALSE(query->ControlsDisabled());
    query->EnableControls();   // one too many changes nothing
    EXPECT_EQ(gridResets.resets, 1);

    TFieldDataLink link;
    link.SetDataSource(source);
    link.SetFieldName(QStringLiteral("Ds"));
    int shown = 0;
    link.OnDataChange = [&] { ++shown; };
    link.OnUpdateData = [&] { link.Field()->SetValue(QStringLiteral("scritto")); };
    query->Edit();
    link.SetModified();
    query->DisableControls();
    query->Post();
    EXPECT_EQ(shown, 0);
    query->EnableControls();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count(QStringLiteral("Ds = 'scritto'")), 1);
}

}   // namespace
