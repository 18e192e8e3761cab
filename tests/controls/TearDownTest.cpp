// Destroying a window or a data module runs no handler of the program: not the
// editors' change handlers when their data module goes, not the window's own.

#include "ControlsFixture.h"
#include "platform/app/TDataModule.h"
#include "platform/app/TForm.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBMemo.h"

#include <QPointer>

namespace {

// A module with a query and a data source, as the program's data modules are built.
class CountingModule : public TDataModule {
public:
    CountingModule(TADOConnection* connection, const QString& sql)
    {
        query = new TADOQuery(this);
        query->setObjectName(QStringLiteral("ADOQ_Uscite"));
        query->SetConnection(connection);
        query->SetSQL(sql);
        source = new TDataSource(this);
        source->SetDataSet(query);
        query->AfterScroll = [this](TDataSet*) { ++afterScroll; };
        query->Open();
    }
    TADOQuery* query;
    TDataSource* source;
    int afterScroll = 0;
};

class TearDownTest : public ControlsTest {
protected:
    // A window with two editors bound to the module; every handler counts.
    void BuildWindow(TForm& form, TDataSource* source)
    {
        auto* tipo = new TDBEdit(&form);
        tipo->SetDataSource(source);
        tipo->SetDataField(QStringLiteral("Ds_tipo"));
        tipo->OnChange = [this](QObject*) { ++calls; };
        auto* note = new TDBMemo(&form);
        note->SetDataSource(source);
        note->SetDataField(QStringLiteral("Note"));
        note->OnChange = [this](QObject*) { ++calls; };
        form.OnHide = [this](QObject*) { ++calls; };
        form.OnClose = [this](QObject*, TCloseAction&) { ++calls; };
    }

    const QString sql = QStringLiteral("SELECT Id_uscita, Note, Ds_tipo FROM TUscita ORDER BY Id_uscita");
    int calls = 0;
};

TEST_F(TearDownTest, DestroyingTheDataModuleRunsNoEditorHandler)
{
    auto* module = new CountingModule(connection.get(), sql);
    TForm form;
    BuildWindow(form, module->source);
    form.show();
    module->query->Next();
    ASSERT_GT(calls, 0);   // the handlers do run while nothing is being destroyed
    calls = 0;

    delete module;
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(TearDownTest, DestroyingAWindowThatOwnsItsQueryRunsNoHandler)
{
    // The query and its source are the window's first components: destroyed before the editors.
    auto* form = new TForm;
    auto* query = new TADOQuery(form);
    query->SetConnection(connection.get());
    query->SetSQL(sql);
    auto* source = new TDataSource(form);
    source->SetDataSet(query);
    BuildWindow(*form, source);
    query->Open();
    form->show();
    ASSERT_GT(calls, 0);
    calls = 0;

    delete form;
    EXPECT_EQ(calls, 0);
    // Handlers run again once nothing is being destroyed.
    CountingModule module(connection.get(), sql);
    module.query->Next();
    EXPECT_EQ(module.afterScroll, 2);
}

TEST_F(TearDownTest, ApplicationShutdownRunsNoHandlerInEitherOrder)
{
    // The application destroys the last created first: here the window, then the module.
    auto* owner = new TApplication;
    Application = owner;
    auto* module = new CountingModule(connection.get(), sql);
    owner->Adopt(module, nullptr);
    auto* form = new TForm;
    BuildWindow(*form, module->source);
    owner->Adopt(form, nullptr);
    form->show();
    calls = 0;

    QPointer<TForm> watch(form);
    delete owner;
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(calls, 0);
    Application = &app;
}

}   // namespace
