// The statistics data module on a database of its own: the statements it builds,
// the counts they give on a small fixture, a statement that fails, and the
// indexes that the statements need, on a new database and on an older one.

#include "data/UDM_Connessione.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"
#include "statistics/UDM_Statistiche.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>
#include <map>

namespace {

class StatisticheTest : public ProgramTest {
protected:
    void Create()
    {
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Statistiche);
    }

    // Sessions of lakes 1 and 2 and one without a lake, six catches, and a second
    // bait labelled "Boilie" like bait 1.
    void Fill()
    {
        const int first = AddSession({.season = 1, .lake = 1, .temperature = 10});
        const int second = AddSession({.season = 2, .lake = 1});
        const int third = AddSession({.season = 1, .lake = 2, .temperature = 10});
        const int fourth = AddSession({.season = 3, .temperature = 20});
        db.Exec(
            QStringLiteral("INSERT INTO TEsca (Id_Esca, Ds_Esca) VALUES (8, 'Boilie');"
                           "INSERT INTO TPreda (Nm_uscita, Peso, Nm_Esca) VALUES"
                           " (%1, 2.5, 1), (%1, 2.5, 2), (%1, NULL, NULL), (%2, 3.0, 1), (%3, 3.0, 2), (%4, 4.0, 8);")
                .arg(first)
                .arg(second)
                .arg(third)
                .arg(fourth));
    }

    // The result as "group value|label" -> count, in the module's own column names.
    std::map<QString, int> Counts(int lake, int index)
    {
        DM_Statistiche->BuildStatisticsSql(lake, index);
        DM_Statistiche->RunStatistics();
        TADOQuery* query = DM_Statistiche->ADOQ_Statistiche;
        EXPECT_TRUE(query->Active()) << qPrintable(DM_Statistiche->StatisticsSql);
        std::map<QString, int> counts;
        if (!query->Active())
            return counts;
        TField* x = query->FieldByName(DM_Statistiche->XValueField);
        TField* label = query->FieldByName(DM_Statistiche->LabelFields[std::size_t(index)]);
        TField* y = query->FieldByName(DM_Statistiche->YValueField);
        for (query->First(); !query->Eof(); query->Next()) {
            const QString key =
                (x->Value().isNull() ? QStringLiteral("null") : x->AsString()) + u'|' + label->AsString();
            EXPECT_EQ(counts.count(key), 0u) << qPrintable(key);
            counts[key] = y->Value().toInt();
        }
        return counts;
    }
};

TEST_F(StatisticheTest, BuildsTheStatementsCharacterForCharacter)
{
    Create();
    EXPECT_TRUE(DM_Statistiche->StatisticsSql.isEmpty());
    EXPECT_FALSE(DM_Statistiche->ADOQ_Statistiche->Active());
    EXPECT_EQ(DM_Statistiche->ADOQ_Statistiche->CursorType, TCursorType::ctDynamic);

    DM_Statistiche->BuildStatisticsSql(999, 1);
    EXPECT_EQ(DM_Statistiche->StatisticsSql,
              "SELECT COUNT(Nm_Stagione) AS RESULT,Nm_Stagione,Ds_stagione FROM TStagioni INNER JOIN "
              "(TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita) ON TStagioni.Id_stagione = "
              "TUscita.Nm_stagione WHERE 1=1 GROUP BY Nm_Stagione,Ds_stagione");
    EXPECT_EQ(DM_Statistiche->XValueField, "Nm_Stagione");
    EXPECT_EQ(DM_Statistiche->YValueField, "RESULT");
    EXPECT_EQ(DM_Statistiche->LabelFields[1], "Ds_stagione");

    // A second build replaces the first.
    DM_Statistiche->BuildStatisticsSql(3, 6);
    EXPECT_EQ(DM_Statistiche->StatisticsSql,
              "SELECT COUNT(Peso) AS RESULT,Peso FROM TUscita INNER JOIN TPreda ON TUscita.Id_uscita = "
              "TPreda.Nm_uscita WHERE 1=1 AND Nm_Lago=3 GROUP BY Peso");
    EXPECT_EQ(DM_Statistiche->XValueField, "Peso");
    EXPECT_EQ(DM_Statistiche->LabelFields[6], "Peso");

    DM_Statistiche->BuildStatisticsSql(-2, 13);
    EXPECT_TRUE(DM_Statistiche->StatisticsSql.endsWith(" WHERE 1=1 AND Nm_Lago=-2 GROUP BY Ds_Vento_intens"));
}

// Every statement runs on the schema, over all lakes and over one, and names its columns.
TEST_F(StatisticheTest, EveryAttributeRunsOnTheSchema)
{
    Create();
    Fill();
    for (int lake : {999, 1, 7}) {
        for (int index = 0; index < StatisticsAttributeCount; ++index) {
            SCOPED_TRACE(testing::Message() << "lake " << lake << " index " << index);
            DM_Statistiche->BuildStatisticsSql(lake, index);
            DM_Statistiche->RunStatistics();
            TADOQuery* query = DM_Statistiche->ADOQ_Statistiche;
            ASSERT_TRUE(query->Active()) << qPrintable(DM_Statistiche->StatisticsSql);
            EXPECT_NE(query->FindField(QStringLiteral("RESULT")), nullptr);
            EXPECT_NE(query->FindField(DM_Statistiche->XValueField), nullptr);
            EXPECT_NE(query->FindField(DM_Statistiche->LabelFields[std::size_t(index)]), nullptr);
            if (lake == 7) {
                EXPECT_EQ(query->RecordCount(), 0);   // a lake without sessions
            }
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StatisticheTest, CountsByAttributeWithNullsLookupsAndLakeFilter)
{
    Create();
    Fill();
    // Without a lookup table the nulls form one group counted 0.
    EXPECT_EQ(Counts(999, 6), (std::map<QString, int>{{"null|", 0}, {"2,5|2,5", 2}, {"3|3", 2}, {"4|4", 1}}));
    // With a lake, sessions of other lakes and sessions without a lake are left out.
    EXPECT_EQ(Counts(1, 6), (std::map<QString, int>{{"null|", 0}, {"2,5|2,5", 2}, {"3|3", 1}}));
    EXPECT_EQ(Counts(999, 3), (std::map<QString, int>{{"null|", 0}, {"10|10", 4}, {"20|20", 1}}));
    // With a lookup table nulls are not counted; equal labels of two keys stay two groups.
    EXPECT_EQ(Counts(999, 7), (std::map<QString, int>{{"1|Boilie", 2}, {"2|Pop-up", 2}, {"8|Boilie", 1}}));
    EXPECT_EQ(Counts(1, 7), (std::map<QString, int>{{"1|Boilie", 2}, {"2|Pop-up", 1}}));
    EXPECT_EQ(Counts(999, 1), (std::map<QString, int>{{"1|Primavera", 4}, {"2|Estate", 1}, {"3|Autunno", 1}}));
    EXPECT_EQ(Counts(2, 1), (std::map<QString, int>{{"1|Primavera", 1}}));
}

TEST_F(StatisticheTest, AStatementThatFailsLeavesTheQueryClosedWithoutMessage)
{
    Create();
    Fill();
    DM_Statistiche->BuildStatisticsSql(999, 6);
    DM_Statistiche->RunStatistics();
    ASSERT_TRUE(DM_Statistiche->ADOQ_Statistiche->Active());
    // A database without the seasons' table.
    db.Exec(QStringLiteral("PRAGMA foreign_keys = OFF; DROP TRIGGER TStagioni_in_uso; DROP TABLE TStagioni;"));
    DM_Statistiche->BuildStatisticsSql(999, 1);
    EXPECT_NO_THROW(DM_Statistiche->RunStatistics());
    EXPECT_FALSE(DM_Statistiche->ADOQ_Statistiche->Active());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The statement's plan on the database: every lake filter uses the lake index, no
// statement reads the catch rows themselves, and counting by a field of the session
// over all lakes reads the catches in session order (an index that starts with the
// session), so that the sessions are read one after the other.
TEST_F(StatisticheTest, StatementsUseTheIndexesOfTheSchema)
{
    Create();
    for (int lake : {999, 3}) {
        for (int index = 0; index < StatisticsAttributeCount; ++index) {
            DM_Statistiche->BuildStatisticsSql(lake, index);
            TADOQuery plan;
            plan.SetConnection(DM_Conn->ADOConnection1);
            plan.SetSQL(QStringLiteral("EXPLAIN QUERY PLAN ") + DM_Statistiche->StatisticsSql);
            plan.Open();
            QStringList steps;
            for (plan.First(); !plan.Eof(); plan.Next())
                steps << plan.FieldByName(QStringLiteral("detail"))->AsString();
            const QString text = steps.join(QStringLiteral(" / "));
            SCOPED_TRACE(qPrintable(DM_Statistiche->StatisticsSql + "\n" + text));
            for (const QString& step : steps) {
                if (step.contains(QStringLiteral("TPreda"))) {
                    EXPECT_TRUE(step.contains(QStringLiteral("COVERING INDEX")));
                }
                if (lake == 999 && index <= 4 && step.startsWith(QStringLiteral("SCAN TPreda"))) {
                    EXPECT_TRUE(step.contains(QStringLiteral("IX_TPreda_Sessione"))
                                || step.contains(QStringLiteral("IX_TPreda_Nm_uscita"))
                                || step.contains(QStringLiteral("IX_TPreda_Statistiche")));
                }
                if (lake != 999 && step.contains(QStringLiteral(" TUscita"))) {
                    EXPECT_TRUE(step.contains(QStringLiteral("IX_TUscita_Nm_lago"))
                                || step.contains(QStringLiteral("PRIMARY KEY")));
                }
            }
        }
    }
}

QStringList StatisticsIndexes(const TestDatabase& db)
{
    QStringList names;
    for (const char* name : {"IX_TUscita_Nm_lago", "IX_TPreda_Statistiche", "IX_TPreda_Sessione"})
        if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                          .arg(QLatin1String(name)))
                .toInt()
            == 1)
            names << QLatin1String(name);
    return names;
}

TEST_F(StatisticheTest, AnOlderDatabaseGetsTheIndexesWhenItConnects)
{
    const QString sql =
        db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'IX_TPreda_Statistiche'")).toString();
    db.Exec(QStringLiteral(
        "DROP INDEX IX_TUscita_Nm_lago; DROP INDEX IX_TPreda_Statistiche; DROP INDEX IX_TPreda_Sessione;"));
    ASSERT_TRUE(StatisticsIndexes(db).isEmpty());
    app.CreateForm(DM_Conn);
    EXPECT_EQ(StatisticsIndexes(db),
              (QStringList{"IX_TUscita_Nm_lago", "IX_TPreda_Statistiche", "IX_TPreda_Sessione"}));
    // The same columns as the schema gives a new database.
    QString added =
        db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'IX_TPreda_Statistiche'")).toString();
    const auto columns = [](QString text) {
        text = text.mid(text.indexOf(u'(')).simplified();
        return text.remove(u' ');
    };
    EXPECT_EQ(columns(added), columns(sql));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Another program writing to an older database: the indexes cannot be added now, and
// start-up goes on without them and without a message.
TEST_F(StatisticheTest, ALockedOlderDatabaseStartsWithoutIndexesOrMessage)
{
    db.Exec(QStringLiteral(
        "DROP INDEX IX_TUscita_Nm_lago; DROP INDEX IX_TPreda_Statistiche; DROP INDEX IX_TPreda_Sessione;"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.FilePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO TLago (Ds_desc) VALUES ('x');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    Create();
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(DM_Conn->ADOConnection1->Connected());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(StatisticsIndexes(db).isEmpty());
    DM_Statistiche->BuildStatisticsSql(999, 6);
    DM_Statistiche->RunStatistics();
    EXPECT_TRUE(DM_Statistiche->ADOQ_Statistiche->Active());
}

}   // namespace
