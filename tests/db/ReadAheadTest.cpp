// Rows read ahead on another thread: the query that opens the same text takes them only
// when they are the rows it would read itself.

#include "DbFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TReadAhead.h"

#include <QDate>

namespace {

const QString kSessions = QStringLiteral("SELECT Id_uscita, DataDa, Nm_lago, Nm_temp, Note FROM TUscita ORDER BY Id_uscita");

// Every value of every row, as the query's fields give them.
std::vector<std::vector<QVariant>> Rows(TADOQuery& query)
{
    std::vector<std::vector<QVariant>> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        std::vector<QVariant> row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row.push_back(query.Fields(i)->Value());
        rows.push_back(row);
    }
    return rows;
}

class ReadAheadTest : public DbTest {
protected:
    std::unique_ptr<TADOQuery> OpenWith(TReadAhead& ahead, const QString& sql)
    {
        connection->SetReadAhead(&ahead);
        auto query = Query(sql);
        connection->SetReadAhead(nullptr);
        return query;
    }
};

TEST_F(ReadAheadTest, TheSameTextOnAnUnchangedFileTakesRowsAndTypesEqualToItsOwnReading)
{
    db.Exec(QStringLiteral("INSERT INTO TUscita (DataDa, Nm_lago, Nm_temp, Note) VALUES (NULL, NULL, 7, '');"));
    const auto plain = Query(kSessions);
    TReadAhead ahead(db.FilePath(), kSessions);
    const auto taken = OpenWith(ahead, kSessions);

    EXPECT_TRUE(ahead.Taken());
    ASSERT_EQ(taken->FieldCount(), plain->FieldCount());
    for (int i = 0; i < plain->FieldCount(); ++i)
        EXPECT_EQ(taken->Fields(i)->DataType(), plain->Fields(i)->DataType()) << i;
    EXPECT_EQ(Rows(*taken), Rows(*plain));
    EXPECT_EQ(taken->RecordCount(), 4);
    taken->First();
    EXPECT_EQ(taken->FieldByName(QStringLiteral("DataDa"))->Value(), QVariant(QDate(2024, 3, 5)));

    // The rows are the query's own: written and read back as any others.
    taken->Edit();
    taken->FieldByName(QStringLiteral("Note"))->SetValue(QStringLiteral("riletta"));
    taken->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Note FROM TUscita WHERE Id_uscita = 1")).toString(), QStringLiteral("riletta"));
}

TEST_F(ReadAheadTest, AFileWrittenSinceTheReadingIsReadAgain)
{
    TReadAhead ahead(db.FilePath(), kSessions);
    ahead.Wait();
    db.Exec(QStringLiteral("UPDATE TUscita SET Note = 'cambiata' WHERE Id_uscita = 2;"
                           "INSERT INTO TUscita (DataDa) VALUES ('2024-05-01');"));
    const auto query = OpenWith(ahead, kSessions);

    EXPECT_FALSE(ahead.Taken());
    const auto rows = Rows(*query);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][4].toString(), QStringLiteral("cambiata"));
}

TEST_F(ReadAheadTest, OnlyTheSameTextOnTheSameFileTakesTheRows)
{
    TReadAhead ahead(db.FilePath(), kSessions);
    // Another text reads its own rows and leaves the read-ahead to the right one.
    const auto lakes = OpenWith(ahead, QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago ORDER BY Id_lago"));
    EXPECT_FALSE(ahead.Taken());
    EXPECT_EQ(lakes->RecordCount(), 3);
    EXPECT_EQ(lakes->FieldByName(QStringLiteral("Ds_desc"))->AsString(), QStringLiteral("Lago Maggiore"));

    // A read-ahead of another file is never taken.
    TestDatabase other(QString::fromUtf8(kDbSchema));
    TReadAhead elsewhere(other.FilePath(), kSessions);
    const auto sessions = OpenWith(elsewhere, kSessions);
    EXPECT_FALSE(elsewhere.Taken());
    EXPECT_EQ(sessions->RecordCount(), 3);

    const auto again = OpenWith(ahead, kSessions);
    EXPECT_TRUE(ahead.Taken());
    EXPECT_EQ(again->RecordCount(), 3);
}

// What cannot be read ahead is read by the query as usual: a text with parameters, a text
// SQLite refuses, a missing file (never created by the read-ahead).
TEST_F(ReadAheadTest, WhatCannotBeReadAheadIsReadByTheQuery)
{
    const QString withParameter = QStringLiteral("SELECT Id_preda, Peso FROM TPreda WHERE Nm_uscita = :Id_uscita");
    TReadAhead parameters(db.FilePath(), withParameter);
    connection->SetReadAhead(&parameters);
    auto catches = Query(withParameter, false);
    catches->Parameters().Items(0).Value = 1;
    catches->Open();
    connection->SetReadAhead(nullptr);
    EXPECT_FALSE(parameters.Taken());
    EXPECT_EQ(catches->RecordCount(), 2);

    const QString missingFile = db.Dir() + QStringLiteral("/NESSUNO.MDB");
    TReadAhead nothing(missingFile, kSessions);
    nothing.Wait();
    EXPECT_FALSE(QFile::exists(missingFile));

    TReadAhead refused(db.FilePath(), QStringLiteral("SELECT * FROM TNessuna"));
    refused.Wait();
    EXPECT_THROW(OpenWith(refused, QStringLiteral("SELECT * FROM TNessuna")), EDatabaseError);
    EXPECT_FALSE(refused.Taken());
}

}  // namespace
