// The list data module on a database of its own: its components and their
// order, the loading at creation, and the exact name lookups of SelectList and
// Operazione.

#include "tests/lists/ListsFixture.h"

#include "platform/Exceptions.h"
#include "tests/support/ExpectedTexts.h"

namespace {

using ListModuleTest = ListsTest;

TEST_F(ListModuleTest, ComponentsInTheirOrderEachListOpenWithItsDescriptionField)
{
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Elenco);
    QStringList names;
    for (QObject* component : DM_Elenco->Components())
        names << component->objectName();
    EXPECT_EQ(names,
              (QStringList{"ADOQ_Lago", "DS_Elenco", "ADOQ_Carpisti", "ADOQ_tipovento", "ADOQ_Tipopastura", "ADOQ_Esca",
                           "ADOQ_Innesco", "ADOQ_Montature", "ADOQ_TipoCondMeteo", "ADOQ_TipoSessione"}));
    EXPECT_EQ(QString::fromLatin1(DM_Elenco->DS_Elenco->metaObject()->className()), "TDataSource");
    EXPECT_EQ(DM_Elenco->DS_Elenco->DataSet(), DM_Elenco->ADOQ_Lago);
    EXPECT_TRUE(dialogs.messages.empty());

    for (const ListCase& list : AllLists) {
        SCOPED_TRACE(list.query);
        auto* query = qobject_cast<TADOQuery*>(DM_Elenco->FindComponent(QString::fromLatin1(list.query)));
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(QString::fromLatin1(query->metaObject()->className()), "TADOQuery");
        ASSERT_TRUE(query->Active());
        EXPECT_EQ(query->Parameters().Count(), 0);
        // The field is delivered under its exact name, and the list is the whole table.
        ASSERT_NE(query->FindField(QString::fromLatin1(list.field)), nullptr);
        EXPECT_EQ(query->FindField(QString::fromLatin1(list.field))->FieldName(), QString::fromLatin1(list.field));
        EXPECT_EQ(query->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(list.table)));
    }
    EXPECT_EQ(DM_Elenco->Nrec(), Count(QStringLiteral("SELECT COUNT(*) FROM TLago")));
}

TEST_F(ListModuleTest, WithoutItsSectionStartUpShowsNineMessagesAndGoesOnWithTheListsClosed)
{
    UseQryIni(db, ShippedQryIni().replace(QStringLiteral("[DM_Elenco]"), QStringLiteral("[Altro]")));
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Elenco);
    ASSERT_NE(DM_Elenco, nullptr);
    EXPECT_EQ(dialogs.Texts(), QStringList(9, MissingQueryText));
    for (const ListCase& list : AllLists)
        EXPECT_FALSE(qobject_cast<TADOQuery*>(DM_Elenco->FindComponent(QString::fromLatin1(list.query)))->Active());
    EXPECT_EQ(DM_Elenco->DS_Elenco->DataSet(), DM_Elenco->ADOQ_Lago);
    EXPECT_THROW(DM_Elenco->Nrec(), EDataSetClosed);
}

TEST_F(ListModuleTest, SelectListTakesOnlyTheExactName)
{
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Elenco);
    const struct {
        const char* name;
        TADOQuery* shown;   // the dataset of DS_Elenco afterwards
    } cases[] = {
        {"ADOQ_Carpisti", DM_Elenco->ADOQ_Carpisti},
        {"ADOQ_Carpisti", DM_Elenco->ADOQ_Carpisti},     // the list already shown
        {"adoq_tipovento", DM_Elenco->ADOQ_Carpisti},    // letter case differs
        {"ADOQ_Tipovento", DM_Elenco->ADOQ_Carpisti},    // the main window's spelling
        {"ADOQ_tipovento ", DM_Elenco->ADOQ_Carpisti},   // nothing trimmed
        {"", DM_Elenco->ADOQ_Carpisti},
        {"ADOQ_Nessuna", DM_Elenco->ADOQ_Carpisti},
        {"ADOQ_tipovento", DM_Elenco->ADOQ_tipovento},
        {"ADOQ_TipoSessione", DM_Elenco->ADOQ_TipoSessione},
        {"ADOQ_Lago", DM_Elenco->ADOQ_Lago},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DM_Elenco->SelectList(QString::fromLatin1(c.name));
        EXPECT_EQ(DM_Elenco->DS_Elenco->DataSet(), c.shown);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // The data source itself is no dataset.
    EXPECT_THROW(DM_Elenco->SelectList(QStringLiteral("DS_Elenco")), EInvalidCast);
    EXPECT_EQ(DM_Elenco->DS_Elenco->DataSet(), DM_Elenco->ADOQ_Lago);
}

TEST_F(ListModuleTest, OperazioneRunsOnlyOnTheExactNameAndPassesTheResultOn)
{
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Elenco);
    TADOQuery* lakes = DM_Elenco->ADOQ_Lago;

    // Another letter case names no query: nothing is inserted.
    EXPECT_EQ(DM_Elenco->Operazione(1, 0, QStringLiteral("ADOQ_LAGO")), 0);
    EXPECT_EQ(lakes->State(), TDataSetState::dsBrowse);
    // Post with nothing pending: 2, nothing stored.
    EXPECT_EQ(DM_Elenco->Operazione(2, 0, QStringLiteral("ADOQ_Lago")), 2);

    EXPECT_EQ(DM_Elenco->Operazione(1, 0, QStringLiteral("ADOQ_Lago")), 0);
    ASSERT_EQ(lakes->State(), TDataSetState::dsInsert);
    lakes->FieldByName(QStringLiteral("Ds_desc"))->SetAsString(QStringLiteral("Lago di Viverone"));
    // Another list shown meanwhile: the pending insert stays as it is.
    DM_Elenco->SelectList(QStringLiteral("ADOQ_Esca"));
    EXPECT_EQ(lakes->State(), TDataSetState::dsInsert);
    EXPECT_EQ(DM_Elenco->Operazione(2, 0, QStringLiteral("ADOQ_Lago")), 0);
    EXPECT_EQ(lakes->State(), TDataSetState::dsBrowse);
    // Stored with the key the database gave it.
    const QVariant key = lakes->FieldByName(QStringLiteral("Id_lago"))->Value();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Ds_desc FROM TLago WHERE Id_lago = %1").arg(key.toInt())).toString(),
              "Lago di Viverone");
    EXPECT_TRUE(dialogs.messages.empty());

    // Nrec counts the list shown, the angler list now.
    DM_Elenco->SelectList(QStringLiteral("ADOQ_Carpisti"));
    EXPECT_EQ(DM_Elenco->Nrec(), 3);
}

TEST_F(ListModuleTest, NrecOfAnOpenEmptyListIsZero)
{
    db.Exec(QStringLiteral("DELETE FROM TEsca"));
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Elenco);
    DM_Elenco->SelectList(QStringLiteral("ADOQ_Esca"));
    EXPECT_EQ(DM_Elenco->Nrec(), 0);
    // Delete on the empty list asks nothing.
    EXPECT_EQ(DM_Elenco->Operazione(4, 0, QStringLiteral("ADOQ_Esca")), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ListModuleTest, DeletingAnItemInUseRaisesTheDatabasesReasonAndKeepsTheItem)
{
    AddSession({.lake = 1});
    app.CreateForm(DM_Conn);
    app.CreateForm(DM_Elenco);
    TADOQuery* lakes = DM_Elenco->ADOQ_Lago;
    ASSERT_TRUE(MoveToKey(lakes, QStringLiteral("Id_lago"), 1));
    const int rows = lakes->RecordCount();
    dialogs.Answer(mrYes);
    try {
        DM_Elenco->Operazione(4, 0, QStringLiteral("ADOQ_Lago"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(LakeInUse)) << qPrintable(error.Message());
    }
    EXPECT_EQ(dialogs.Texts(), QStringList{DeleteQuestion});
    EXPECT_EQ(lakes->RecordCount(), rows);
    EXPECT_EQ(lakes->FieldByName(QStringLiteral("Id_lago"))->Value().toInt(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLago WHERE Id_lago = 1")), 1);
}

// Deleting an item looks for the rows that still name it (triggers, foreign keys):
// every one of those searches goes through an index, none reads a whole table.
TEST_F(ListModuleTest, DeletingAnItemOfAnyListSearchesItsUsesByIndex)
{
    for (const ListCase& list : AllLists) {
        SCOPED_TRACE(list.table);
        const QString plan = Plan(QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(list.table, list.key));
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH"))) << qPrintable(plan);
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << qPrintable(plan);
    }
}

}   // namespace
