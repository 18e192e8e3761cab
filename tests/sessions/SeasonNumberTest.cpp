// The season number that saving a session computes from its typed start date.

#include "tests/sessions/MainWindowFixture.h"

namespace {

struct SeasonCase {
    const char* dataDa;
    const char* season;   // what the hidden editor holds after the save
    bool warning;         // the season warning
    bool stored;          // the row was stored; otherwise the date-format message
};

void PrintTo(const SeasonCase& c, std::ostream* os)
{
    *os << '"' << c.dataDa << '"';
}

class SeasonTest : public MainWindowTest, public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(SeasonTest, SaveComputesTheSeasonFromTheTypedStartDate)
{
    const SeasonCase& c = GetParam();
    Start();
    SaveNewSession(QString::fromUtf8(c.dataDa));

    QStringList expected;
    if (c.warning)
        expected << SeasonWarning;
    if (!c.stored)
        expected << DateFormatMessage;
    EXPECT_EQ(dialogs.Texts(), expected);
    for (const MessageRequest& m : dialogs.messages) {
        EXPECT_EQ(m.type, TMsgDlgType::mtWarning);
        EXPECT_EQ(m.buttons, mbOK);
    }
    EXPECT_EQ(form->Nm_Stagione->Text(), QString::fromUtf8(c.season));
    EXPECT_EQ(Sessions(), c.stored ? 1 : 0);
    if (c.stored) {
        const QVariant stored = db.Scalar(QStringLiteral("SELECT Nm_Stagione FROM TUscita"));
        EXPECT_EQ(stored.isNull() ? QString() : stored.toString(), QString::fromUtf8(c.season));
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, SeasonTest,
                         ::testing::Values(
                             // The first and last day of each season.
                             SeasonCase{"21/03/2024", "1", false, true}, SeasonCase{"20/03/2024", "4", false, true},
                             SeasonCase{"21/06/2024", "2", false, true}, SeasonCase{"20/06/2024", "1", false, true},
                             SeasonCase{"21/09/2024", "3", false, true}, SeasonCase{"20/09/2024", "2", false, true},
                             SeasonCase{"21/12/2024", "4", false, true}, SeasonCase{"20/12/2024", "3", false, true},
                             SeasonCase{"01/01/2024", "4", false, true}, SeasonCase{"15/08/2024", "2", false, true},
                             SeasonCase{"30/04/2024", "1", false, true}, SeasonCase{"30/11/2024", "3", false, true},
                             // Leading blanks and a sign are accepted in a part.
                             SeasonCase{" 5/04/2024", "1", false, true}, SeasonCase{"+5/07/2024", "2", false, false},
                             SeasonCase{"-1/03/2024", "4", false, false},
                             // The day is not checked against the month: 45 counts as 21 or more, 0 as less.
                             SeasonCase{"45/03/2024", "1", false, false}, SeasonCase{"00/06/2024", "1", false, false},
                             // A part that is no whole number: the warning, and the save goes on.
                             SeasonCase{"1/3/2024", "", true, true}, SeasonCase{"21/3/2024", "", true, true},
                             SeasonCase{"", "", true, true}, SeasonCase{"5 /04/2024", "", true, false},
                             SeasonCase{"21", "", true, false},
                             // A month outside 1 to 12 writes nothing and shows nothing; the post then fails.
                             SeasonCase{"15/13/2024", "", false, false}, SeasonCase{"15/00/2024", "", false, false}));

}   // namespace
