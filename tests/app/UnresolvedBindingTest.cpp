// A name binding that start-up never resolves: each one is reported once when the
// main routine marks creation complete, as a start-up error in the error box in a
// development build and as a line on standard error in a release build; a binding
// that resolves in time is not reported, and a late module still gets bound.

#include "platform/app/ComponentBinding.h"
#include "platform/app/TApplication.h"
#include "platform/app/TDataModule.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const QString Unresolved = QStringLiteral("DM_Sessioni.DS_QLago");
const QString Report = QStringLiteral("Collegamento non risolto al termine dell'avvio: DM_Sessioni.DS_QLago");

class UnresolvedBindingTest : public ::testing::Test {
protected:
    // A module named name holding a component named component, adopted by the application.
    QObject* CreateModule(const char* name, const char* component)
    {
        auto* module = new TDataModule();
        module->setObjectName(QString::fromLatin1(name));
        auto* child = new QObject(module);
        child->setObjectName(QString::fromLatin1(component));
        app.Adopt(module, {});
        return child;
    }

    // Calls CreationDone and returns what it wrote on standard error.
    std::string FinishStartUp()
    {
        ::testing::internal::CaptureStderr();
        app.CreationDone();
        return ::testing::internal::GetCapturedStderr();
    }

    RecordingDialogs dialogs;
    TestApplication app;
};

TEST_F(UnresolvedBindingTest, EachOpenBindingIsReportedOnceWhenStartUpIsDone)
{
    QObject lakes;
    QObject otherLakes;
    QObject connectionUser;
    QObject* bound = nullptr;
    // Two controls on the same missing path, one binding that resolves before the end.
    BindComponent(&lakes, Unresolved, [](QObject*) { FAIL() << "nothing has that name"; });
    BindComponent(&otherLakes, Unresolved, [](QObject*) { FAIL() << "nothing has that name"; });
    BindComponent(&connectionUser, QStringLiteral("DM_Conn.ADOConnection1"),
                  [&bound](QObject* target) { bound = target; });
    QObject* connection = CreateModule("DM_Conn", "ADOConnection1");
    ASSERT_EQ(bound, connection);

    // Nothing is said while start-up is still creating modules.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(app.UnresolvedBindings(), QStringList{Unresolved});

    const std::string errors = FinishStartUp();
#ifdef NDEBUG
    EXPECT_EQ(errors, Report.toStdString() + "\n");
    EXPECT_TRUE(dialogs.messages.empty());
#else
    EXPECT_EQ(errors, "");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, Report + u'.');
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("VORLENTA"));
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
#endif
}

TEST_F(UnresolvedBindingTest, AStartUpThatResolvesEverythingSaysNothing)
{
    QObject user;
    BindComponent(&user, QStringLiteral("DM_Conn.ADOConnection1"), [](QObject*) {});
    CreateModule("DM_Conn", "ADOConnection1");

    EXPECT_EQ(FinishStartUp(), "");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(app.UnresolvedBindings().isEmpty());
}

TEST_F(UnresolvedBindingTest, AReportedBindingStillBindsAModuleCreatedLater)
{
    QObject user;
    QObject* bound = nullptr;
    BindComponent(&user, Unresolved, [&bound](QObject* target) { bound = target; });
    FinishStartUp();

    QObject* lakes = CreateModule("DM_Sessioni", "DS_QLago");
    EXPECT_EQ(bound, lakes);
    EXPECT_TRUE(app.UnresolvedBindings().isEmpty());
}

}   // namespace
