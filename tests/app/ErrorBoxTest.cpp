// The application's default error box and the handler binding that feeds it.

#include "platform/Exceptions.h"
#include "platform/app/Events.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TMenuItem.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <stdexcept>

namespace {

// Tests the error box that TApplication shows for an exception. ErrorBoxText adds a full stop only
// when the last character's code is above the full stop's own. HandleException shows the text in
// an error box titled by Application->Title with one OK button, and shows nothing for EAbort.
// InvokeHandler runs a handler and passes any Exception or std::exception to that box. The
// ErrorBox fixture creates and deletes the global Application for each test.
struct TextCase {
    QString message;
    QString shown;
};

class ErrorBoxText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxText, AddsAFullStopOnlyAfterCharactersAboveIt)
{
    EXPECT_EQ(TApplication::ErrorBoxText(GetParam().message), GetParam().shown);
}

// Traced: 'a', '2', '/', '?' and 'é' are above '.', so a full stop is added, even after a question
// mark. '.', '!', ',', ')' and a space are not, so those texts stay as they are; empty text stays
// empty.
INSTANTIATE_TEST_SUITE_P(Rule, ErrorBoxText,
                         ::testing::Values(TextCase{"", ""}, TextCase{"Valore non valido", "Valore non valido."},
                                           TextCase{"Fine.", "Fine."}, TextCase{"Attenzione!", "Attenzione!"},
                                           TextCase{"Riga 12", "Riga 12."}, TextCase{"Percorso c:/", "Percorso c:/."},
                                           TextCase{"elenco,", "elenco,"}, TextCase{"(nota)", "(nota)"},
                                           TextCase{"spazio ", "spazio "}, TextCase{"domanda?", "domanda?."},
                                           TextCase{QStringLiteral("perché"), QStringLiteral("perché.")}));

// Each test has its own application object titled like the program.
class ErrorBox : public ::testing::Test {
protected:
    // Application is a global that HandleException and the box title depend on. It is deleted in
    // TearDown so that ErrorBoxWithoutApplication finds it null.
    void SetUp() override
    {
        Application = new TApplication;
        Application->Title = QStringLiteral("VORLENTA");
    }
    void TearDown() override { delete Application; }

    RecordingDialogs dialogs;
};

TEST_F(ErrorBox, ShowsTheMessageTitledByTheApplication)
{
    // The text gains its full stop by the rule above and is shown as an error with a single OK,
    // which is also the default.
    Application->HandleException(EDatabaseError(QStringLiteral("Campo obbligatorio")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageRequest& box = dialogs.Last();
    EXPECT_EQ(box.title, QStringLiteral("VORLENTA"));
    EXPECT_EQ(box.text, QStringLiteral("Campo obbligatorio."));
    EXPECT_EQ(box.type, TMsgDlgType::mtError);
    EXPECT_EQ(box.buttons, int(mbOK));
    EXPECT_EQ(box.defaultButton, int(mbOK));
}

TEST_F(ErrorBox, AbortShowsNothing)
{
    // EAbort is silent both when handled directly and when thrown inside InvokeHandler.
    Application->HandleException(EAbort());
    InvokeHandler([] { throw EAbort(); });
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ErrorBox, InvokeHandlerHandsEveryErrorToTheBox)
{
    bool ranOn = false;
    // Both Exception subclasses and plain std::exception reach the box with their message. A
    // handler that throws nothing simply runs.
    InvokeHandler([] { throw EConvertError(QStringLiteral("'31/02/2024' non è una data valida")); });
    InvokeHandler([] { throw std::runtime_error("errore di libreria"); });
    InvokeHandler([&] { ranOn = true; });
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(dialogs.Texts(), QStringList({QStringLiteral("'31/02/2024' non è una data valida."),
                                            QStringLiteral("errore di libreria.")}));
    for (const MessageRequest& box : dialogs.messages)
        EXPECT_EQ(box.title, QStringLiteral("VORLENTA"));
}

TEST_F(ErrorBox, HandlerConnectedToASignalNeverThrowsIntoQt)
{
    TMenuItem item;
    int calls = 0;
    // Each trigger runs OnClick, whose exception becomes an error box instead of leaving the
    // signal. So the second trigger still reaches the handler.
    item.OnClick = [&](QObject*) {
        ++calls;
        throw Exception(QStringLiteral("Voce rifiutata ") + QString::number(calls));
    };
    item.Action()->trigger();
    item.Action()->trigger();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dialogs.Texts(), QStringList({QStringLiteral("Voce rifiutata 1."), QStringLiteral("Voce rifiutata 2.")}));
}

TEST(ErrorBoxWithoutApplication, InvokeHandlerStillCatches)
{
    // Without an Application, InvokeHandler still catches the exception but no box is shown.
    ASSERT_EQ(Application, nullptr);
    RecordingDialogs dialogs;
    EXPECT_NO_THROW(InvokeHandler([] { throw Exception(QStringLiteral("senza applicazione")); }));
    EXPECT_TRUE(dialogs.messages.empty());
}

}   // namespace
