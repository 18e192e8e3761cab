// Binding a component to a component of another module by name: bound as soon as
// both exist, in either order, and never once the component is gone.

#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/app/TApplication.h"
#include "platform/app/TDataModule.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Tests BindComponent, which ties a component to another module's component named by a
// "module.component" path. Each fixture test builds a data module named DM_Prova holding a
// connection named ADOConnection1, and the test application adopts it. The binding callback runs
// once both exist, whichever comes first. It never runs for a component deleted before the module
// appears. A member setter receives the target cast to the asked type, or null if the target is
// another class. Without an application the call raises an Exception naming both the component and
// the path.
const QString ConnectionPath = QStringLiteral("DM_Prova.ADOConnection1");

class ComponentBindingTest : public ::testing::Test {
protected:
    // A module holding the connection that the queries are bound to, adopted by the application.
    TADOConnection* CreateModule()
    {
        // The module's and the connection's object names together make ConnectionPath. Adopt is
        // what makes the module visible to waiting bindings, so a binding can fire inside this
        // call.
        auto* module = new TDataModule();
        module->setObjectName(QStringLiteral("DM_Prova"));
        auto* connection = new TADOConnection(module);
        connection->setObjectName(QStringLiteral("ADOConnection1"));
        app.Adopt(module, {});
        return connection;
    }

    TestApplication app;
};

struct OrderCase {
    const char* name;
    bool moduleFirst;
};

class BindingOrderTest : public ComponentBindingTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BindingOrderTest, BindsOnceWhenBothExist)
{
    // With ComponentFirst the connection stays null here, so the binding waits until CreateModule
    // below. With ModuleFirst it binds at once, inside BindComponent.
    TADOConnection* connection = GetParam().moduleFirst ? CreateModule() : nullptr;
    auto query = std::make_unique<TADOQuery>();
    int calls = 0;
    BindComponent<TADOConnection>(query.get(), ConnectionPath, [&calls](TADOQuery* component, TADOConnection* target) {
        ++calls;
        component->SetConnection(target);
    });
    if (!connection) {
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(query->Connection(), nullptr);
        connection = CreateModule();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(query->Connection(), connection);

    // A later module of the same name does not bind it again.
    CreateModule();
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Order, BindingOrderTest,
                         ::testing::Values(OrderCase{"ComponentFirst", false}, OrderCase{"ModuleFirst", true}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(ComponentBindingTest, MemberSetterGetsTheTypedTargetOrNullForAnotherClass)
{
    TADOConnection* connection = CreateModule();
    TADOQuery query;
    BindComponent<TADOConnection>(&query, ConnectionPath, &TADOQuery::SetConnection);
    EXPECT_EQ(query.Connection(), connection);

    // The data source's setter asks for a data source: a connection is none.
    TDataSource source;
    auto* dataSet = new TADOQuery(&source);
    source.SetDataSet(dataSet);
    // The target at the path is a connection, not a TDataSet, so the setter is called with null.
    // That clears the data set assigned just above. dataSet has source as its parent, so it is not
    // leaked.
    BindComponent<TDataSet>(&source, ConnectionPath, &TDataSource::SetDataSet);
    EXPECT_EQ(source.DataSet(), nullptr);
}

TEST_F(ComponentBindingTest, ComponentDestroyedBeforeBindingIsNotTouched)
{
    auto* query = new TADOQuery();
    std::vector<QObject*> touched;
    BindComponent<TADOConnection>(query, ConnectionPath,
                                  [&touched](TADOQuery* component, TADOConnection*) { touched.push_back(component); });
    // The query goes before the module appears, so the waiting binding must forget it. Otherwise
    // the callback would get a deleted object.
    delete query;
    CreateModule();
    EXPECT_TRUE(touched.empty());
}

TEST(ComponentBinding, WithoutAnApplicationRaisesInsteadOfBindingNothing)
{
    // No TestApplication here, so no module could ever be found. BindComponent throws rather than
    // wait for ever.
    ASSERT_EQ(Application, nullptr);
    TADOQuery query;
    query.setObjectName(QStringLiteral("ADOQ_Prova"));
    try {
        BindComponent<TADOConnection>(&query, ConnectionPath, &TADOQuery::SetConnection);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("ADOQ_Prova"))) << qPrintable(error.Message());
        EXPECT_TRUE(error.Message().contains(ConnectionPath)) << qPrintable(error.Message());
    }
}

}   // namespace
