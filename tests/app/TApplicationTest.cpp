// The application object: creation order, global references, name bindings,
// the main window, the message loop and shutdown.

#include "platform/Exceptions.h"
#include "platform/app/TApplication.h"
#include "platform/app/TDataModule.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

// What the test modules did, in order.
QStringList journal;

// Forward declarations let each module's handler and destructor read the other modules' global
// references before those classes are defined.
class TDM_Primo;
class TDM_Secondo;
class TDM_Terzo;
// Global references that CreateForm fills in; the shutdown and release tests expect each one back
// at nullptr once its module is gone, and the handlers read them to record which modules exist.
TDM_Primo* DM_Primo = nullptr;
TDM_Secondo* DM_Secondo = nullptr;
TDM_Terzo* DM_Terzo = nullptr;

// Turns a reference into "set" or "nil" for the journal. For example, Primo's handler runs before
// Secondo is created, so it writes "Secondo=nil".
QString State(const void* reference)
{
    return reference ? QStringLiteral("set") : QStringLiteral("nil");
}

// The first module. Its handler checks that CreateForm already points DM_Primo at this object and
// passes the module itself as sender when OnCreate runs. Its child "DS_Primo" is a direct
// component that the binding test reaches by name.
class TDM_Primo : public TDataModule {
    Q_OBJECT
public:
    TDM_Primo()
    {
        setObjectName(QStringLiteral("DM_Primo"));
        auto* component = new QObject(this);
        component->setObjectName(QStringLiteral("DS_Primo"));
        // Each check writes "ok" or "wrong", so any difference in order or sender shows up as a
        // journal line that does not match.
        OnCreate = [this](QObject* sender) {
            journal << QStringLiteral("Primo create self=%1 sender=%2 Secondo=%3")
                           .arg(DM_Primo == this ? "ok" : "wrong", sender == this ? "ok" : "wrong", State(DM_Secondo));
        };
    }
    // In the shutdown test Secondo goes before Primo, so this line is expected to read
    // "Secondo=nil".
    ~TDM_Primo() override { journal << QStringLiteral("~Primo Secondo=%1").arg(State(DM_Secondo)); }
};

// The second module holds its component two levels down, under "Gruppo", so the name lookup must
// search below direct children. Its creation handler throws.
class TDM_Secondo : public TDataModule {
    Q_OBJECT
public:
    TDM_Secondo()
    {
        setObjectName(QStringLiteral("DM_Secondo"));
        auto* group = new QObject(this);
        group->setObjectName(QStringLiteral("Gruppo"));
        auto* nested = new QObject(group);
        nested->setObjectName(QStringLiteral("DS_Annidata"));
        OnCreate = [](QObject*) {
            journal << QStringLiteral("Secondo create Primo=%1").arg(State(DM_Primo));
            // The creation test expects this exception to become exactly one error box with a
            // trailing period, and creation to go on with Terzo.
            throw Exception(QStringLiteral("Errore nella creazione"));
        };
    }
    // Terzo is destroyed before this module and Primo after it, so the expected line reads
    // "Terzo=nil Primo=set".
    ~TDM_Secondo() override
    {
        journal << QStringLiteral("~Secondo Terzo=%1 Primo=%2").arg(State(DM_Terzo), State(DM_Primo));
    }
};

class TDM_Terzo : public TDataModule {
    Q_OBJECT
public:
    TDM_Terzo()
    {
        setObjectName(QStringLiteral("DM_Terzo"));
        OnCreate = [](QObject*) { journal << QStringLiteral("Terzo create"); };
    }
    ~TDM_Terzo() override { journal << QStringLiteral("~Terzo"); }
};

// A window module: creation handler reached by name, like the program's windows.
class TFrmProva : public QWidget {
    Q_OBJECT
public:
    // Q_INVOKABLE makes DoCreate reachable by name through the meta-object. It logs the window's
    // object name, then runs the shared hook if one is set.
    Q_INVOKABLE void DoCreate()
    {
        journal << QStringLiteral("Frm create ") + objectName();
        if (onCreate)
            onCreate();
    }
    // One hook shared by every TFrmProva. SetUp and TearDown reset it so that a hook from one test
    // never runs in another.
    static inline std::function<void()> onCreate;
};

TFrmProva* FrmPrima = nullptr;
TFrmProva* FrmSeconda = nullptr;

class ApplicationTest : public ::testing::Test {
protected:
    // Each test starts with an empty journal, no hook and a fresh application held in the global
    // Application. The title set here is what the error box tests expect to see.
    void SetUp() override
    {
        journal.clear();
        TFrmProva::onCreate = nullptr;
        Application = new TApplication;
        Application->Title = QStringLiteral("VORLENTA");
    }
    void TearDown() override
    {
        // The shutdown test deletes Application itself and expects the global to be nullptr, so in
        // that case this is a delete of null, which does nothing.
        delete Application;
        TFrmProva::onCreate = nullptr;
    }

    // Records messages instead of showing them; the tests read dialogs.messages and
    // dialogs.Last().
    RecordingDialogs dialogs;
};

TEST_F(ApplicationTest, CreatesInOrderAndGoesOnAfterAFailingCreationHandler)
{
    Application->CreateForm(DM_Primo);
    Application->CreateForm(DM_Secondo);
    Application->CreateForm(DM_Terzo);

    EXPECT_EQ(journal,
              QStringList({"Primo create self=ok sender=ok Secondo=nil", "Secondo create Primo=set", "Terzo create"}));
    // Only Secondo's throwing handler produces a message. The box takes the application's title
    // and the exception text with a period added.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("VORLENTA"));
    EXPECT_EQ(dialogs.Last().text, QStringLiteral("Errore nella creazione."));
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);

    ASSERT_NE(DM_Secondo, nullptr);   // the failing module exists all the same
    // Modules keeps creation order, and FindModule matches "dm_secondo" whatever the case.
    EXPECT_EQ(Application->Modules(), (std::vector<QObject*>{DM_Primo, DM_Secondo, DM_Terzo}));
    EXPECT_EQ(Application->FindModule(QStringLiteral("dm_secondo")), DM_Secondo);
    EXPECT_EQ(Application->MainForm(), nullptr);   // data modules are no windows
}

TEST_F(ApplicationTest, ShutdownDestroysTheLastCreatedFirstAndClearsReferences)
{
    Application->CreateForm(DM_Primo);
    Application->CreateForm(DM_Secondo);
    Application->CreateForm(DM_Terzo);
    // Cleared so that only the destructors' lines are compared.
    journal.clear();

    delete Application;
    // Destruction runs in reverse creation order, and each reference is cleared before the next
    // destructor runs. That is why Secondo already sees Terzo as nil while Primo is still set.
    EXPECT_EQ(journal, QStringList({"~Terzo", "~Secondo Terzo=nil Primo=set", "~Primo Secondo=nil"}));
    EXPECT_EQ(DM_Primo, nullptr);
    EXPECT_EQ(DM_Secondo, nullptr);
    EXPECT_EQ(DM_Terzo, nullptr);
    EXPECT_EQ(Application, nullptr);
}

TEST_F(ApplicationTest, ModuleDeletedOrReleasedEarlyLeavesTheList)
{
    Application->CreateForm(DM_Primo);
    Application->CreateForm(DM_Terzo);

    // Deleting a module directly must both clear its reference and drop it from the list.
    delete DM_Primo;
    EXPECT_EQ(DM_Primo, nullptr);
    EXPECT_EQ(Application->Modules(), (std::vector<QObject*>{DM_Terzo}));

    // The QPointer tracks Terzo so the test can check that Release left it alive, and then delete
    // it itself.
    QPointer<TDM_Terzo> terzo = DM_Terzo;
    Application->Release(DM_Terzo);
    EXPECT_EQ(DM_Terzo, nullptr);
    EXPECT_TRUE(Application->Modules().empty());
    ASSERT_FALSE(terzo.isNull());   // released, not destroyed
    // After Release the application no longer owns the module, so the test frees it.
    delete terzo.data();
}

TEST_F(ApplicationTest, BindsANameReferenceWhenTheSecondModuleAppears)
{
    Application->CreateForm(DM_Primo);
    QObject* nested = nullptr;
    QObject* own = nullptr;
    QObject* module = nullptr;
    int calls = 0;
    // The module named in this path does not exist yet, so the callback is held pending. `calls`
    // counts how many times it fires.
    Application->BindReference(QStringLiteral("DM_Secondo.DS_Annidata"), [&](QObject* c) {
        nested = c;
        ++calls;
    });
    Application->BindReference(QStringLiteral("DM_Secondo"), [&](QObject* c) { module = c; });
    EXPECT_EQ(nested, nullptr);
    EXPECT_EQ(module, nullptr);

    // Both already there: bound at once, whatever the case of the names.
    Application->BindReference(QStringLiteral("dm_primo.ds_primo"), [&](QObject* c) { own = c; });
    // Bound immediately, because DM_Primo already exists, even though the path is written in lower
    // case.
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->objectName(), QStringLiteral("DS_Primo"));
    EXPECT_EQ(own->parent(), DM_Primo);

    // The second module appears: a component nested below another is found too.
    Application->CreateForm(DM_Secondo);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->objectName(), QStringLiteral("DS_Annidata"));
    EXPECT_EQ(module, DM_Secondo);

    // Bound once only.
    Application->CreateForm(DM_Terzo);
    // Creating another module does not call an already resolved binding again.
    EXPECT_EQ(calls, 1);
}

// A module whose creation handler looks at a binding made before it existed.
QObject* boundTarget = nullptr;

// This module's handler records whether boundTarget is already set. That shows that pending
// bindings are resolved before OnCreate runs.
class TDM_Quarto : public TDataModule {
    Q_OBJECT
public:
    TDM_Quarto()
    {
        setObjectName(QStringLiteral("DM_Quarto"));
        auto* query = new QObject(this);
        query->setObjectName(QStringLiteral("ADOQ_Uno"));
        OnCreate = [](QObject*) { journal << QStringLiteral("Quarto create bound=%1").arg(State(boundTarget)); };
    }
};
TDM_Quarto* DM_Quarto = nullptr;

TEST_F(ApplicationTest, PendingBindingIsResolvedBeforeTheCreationHandler)
{
    // boundTarget is a global that outlives each test, so it is reset before and after this one.
    boundTarget = nullptr;
    bool unknownBound = false;
    Application->BindReference(QStringLiteral("DM_Quarto.ADOQ_Uno"), [](QObject* c) { boundTarget = c; });
    // No component carries this name, so this callback must never run.
    Application->BindReference(QStringLiteral("DM_Quarto.ADOQ_Nessuna"), [&](QObject*) { unknownBound = true; });
    Application->CreateForm(DM_Quarto);
    EXPECT_EQ(journal, QStringList({"Quarto create bound=set"}));
    EXPECT_FALSE(unknownBound);   // no such component: never called
    boundTarget = nullptr;
}

TEST_F(ApplicationTest, FirstWindowWhoseCreationCompletesIsTheMainForm)
{
    // The first window's handler creates a second window (the splash pattern):
    // the inner one completes first and becomes the main window.
    TFrmProva::onCreate = [] {
        // The hook clears itself before creating the second window, so that window's DoCreate does
        // not create a third.
        if (!FrmSeconda) {
            TFrmProva::onCreate = nullptr;
            // The inner CreateForm completes before the outer one, so FrmSeconda becomes the main
            // form.
            Application->CreateForm(FrmSeconda);
            FrmSeconda->setObjectName(QStringLiteral("seconda"));
        }
    };
    Application->CreateForm(DM_Primo);
    Application->CreateForm(FrmPrima);
    ASSERT_NE(FrmSeconda, nullptr);
    EXPECT_EQ(Application->MainForm(), FrmSeconda);
    // FrmPrima is listed before FrmSeconda although it finishes last, so a window enters the list
    // before its creation handler runs.
    EXPECT_EQ(Application->Modules(), (std::vector<QObject*>{DM_Primo, FrmPrima, FrmSeconda}));

    // Releasing the main window leaves the application without one.
    auto* seconda = FrmSeconda;
    // Release and then delete: afterwards both MainForm and FrmSeconda are expected to be null.
    Application->Release(seconda);
    delete seconda;
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(FrmSeconda, nullptr);
}

TEST_F(ApplicationTest, RunWithoutMainFormReturnsAtOnce)
{
    Application->CreateForm(DM_Primo);
    // With no main form, Run returns without entering the loop and without setting Terminated.
    Application->Run();
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsAfterTerminate)
{
    Application->CreateForm(FrmPrima);
    bool visibleInLoop = false;
    bool afterTerminate = false;
    // A zero-delay timer fires only once Run's loop is running, so it sees the main form already
    // shown. Terminate does not cut the rest of this handler short.
    QTimer::singleShot(0, [&] {
        visibleInLoop = FrmPrima->isVisible();
        Application->Terminate();
        afterTerminate = true;   // the handler goes on to its end
    });
    Application->Run();
    EXPECT_TRUE(visibleInLoop);
    EXPECT_TRUE(afterTerminate);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationTest, TerminateInsideAModalLoopEndsTheProgramLoop)
{
    Application->CreateForm(FrmPrima);
    QWidget modal;
    int modalResult = -1;
    QTimer::singleShot(0, [&] {
        // The inner timer is queued while the outer one runs, so it fires inside ShowModal's own
        // loop. Terminate there closes the modal with mrCancel and then ends Run.
        QTimer::singleShot(0, [] { Application->Terminate(); });
        modalResult = TDialogService().ShowModal(&modal);   // the real modal loop
    });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(modalResult, int(mrCancel));
    EXPECT_FALSE(modal.isVisible());
}

TEST_F(ApplicationTest, TerminateBeforeRunSkipsTheLoop)
{
    Application->CreateForm(FrmPrima);
    Application->Terminate();
    // Terminate sets Terminated before Run, and Run then returns at once.
    Application->Run();   // would hang if it entered the loop without a pending quit
    EXPECT_TRUE(Application->Terminated());
}

}   // namespace

#include "TApplicationTest.moc"
