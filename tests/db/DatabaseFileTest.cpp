// The database file changed under the open connection by another program: deleted, put
// back, replaced, write-protected, its structure changed. Each save that fails says why in
// Italian and leaves the row pending; once the file is back, the same row is stored.

#include "DbFixture.h"
#include "tests/support/FileChanges.h"
#include "tests/support/ExpectedTexts.h"

#include <QFile>
#include <sqlite3.h>

namespace {

const QString kSessions = QStringLiteral("SELECT Id_uscita, DataDa, Nm_temp, Note FROM TUscita ORDER BY Id_uscita");

class DatabaseFileTest : public DbTest {
protected:
    // The first session put into editing with a new temperature.
    std::unique_ptr<TADOQuery> EditFirstSession(double temperature)
    {
        auto q = Query(kSessions);
        q->Edit();
        q->FieldByName(QStringLiteral("Nm_temp"))->SetValue(temperature);
        return q;
    }
    QVariant StoredTemperature() const
    {
        return db.Scalar(QStringLiteral("SELECT Nm_temp FROM TUscita WHERE Id_uscita = 1"));
    }
    QString Quoted(const QString& path) const { return QLatin1Char('\'') + path + QLatin1Char('\''); }
};

class DeletedFileTest : public DatabaseFileTest, public ::testing::WithParamInterface<const char*> {};

// With a write-ahead log SQLite itself would take the write of a deleted file, into a log
// that no database reads: the write must fail all the same.
TEST_P(DeletedFileTest, ASaveSaysTheFileIsGoneAndTheFilePutBackStoresThePendingRow)
{
    db.Exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(GetParam())));
    const QString copy = db.Dir() + QStringLiteral("/copia.mdb");
    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {db.FilePath(), copy}));
    auto q = EditFirstSession(21.5);
    ASSERT_TRUE(QFile::remove(db.FilePath()));

    const QString gone = FileGoneMessage.arg(Quoted(db.FilePath()));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), gone) << attempt;
        EXPECT_EQ(q->State(), TDataSetState::dsEdit) << attempt;
        EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_temp"))->Value(), QVariant(21.5)) << attempt;
    }
    // Reading says the same: the rows of a file that is gone are not shown as the database.
    EXPECT_EQ(DatabaseErrorOf([&] { Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago")); }), gone);

    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {copy, db.FilePath()}));
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    // Reopened, the query lets go of the last statement of the old handle, which closes.
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nm_temp"))->Value(), QVariant(21.5));
    EXPECT_EQ(StoredTemperature(), QVariant(21.5));
    EXPECT_EQ(Count(QStringLiteral("TUscita")), 3);

    // Later writes go to the file put back too, once each.
    q->Append();
    q->FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("dopo"));
    q->Post();
    EXPECT_EQ(Count(QStringLiteral("TUscita WHERE Note = 'dopo'")), 1);
}

INSTANTIATE_TEST_SUITE_P(Journals, DeletedFileTest, ::testing::Values("DELETE", "WAL"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "WAL" ? std::string("WriteAheadLog")
                                                                     : std::string("Rollback");
                         });

TEST_F(DatabaseFileTest, AFileReplacedByAnotherProgramIsTheOneReadAndWrittenFromTheNextStatementOn)
{
    auto q = EditFirstSession(7.0);
    const QString other = db.Dir() + QStringLiteral("/nuovo.mdb");
    ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {db.FilePath(), other}));
    ASSERT_TRUE(RunProgram(QStringLiteral("sqlite3"),
                           {other, QStringLiteral("INSERT INTO TLago (Ds_desc) VALUES ('Lago d''Iseo')")}));
    ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {other, db.FilePath()}));

    q->Post();
    EXPECT_EQ(StoredTemperature(), QVariant(7.0));
    EXPECT_EQ(Query(QStringLiteral("SELECT Id_lago, Ds_desc FROM TLago"))->RecordCount(), 4);
    // The settings of the connection hold on the new handle: a lake in use cannot go.
    auto lakes = Query(QStringLiteral("SELECT Id_lago FROM TLago ORDER BY Id_lago"));
    EXPECT_EQ(
        DatabaseErrorOf([&] { lakes->Delete(); }),
        QStringLiteral("Operazione rifiutata dal database: il valore scelto non esiste o l'elemento è ancora in uso"));
}

struct Protection {
    const char* name;
    bool folder;
    const char* message;   // %1: the file's full path
};

class WriteProtectedTest : public DatabaseFileTest, public ::testing::WithParamInterface<Protection> {};

TEST_P(WriteProtectedTest, ASaveSaysWhatIsProtectedAndTheSameRowIsStoredOnceItIsNoLonger)
{
    auto q = EditFirstSession(18.0);
    WriteProtection protection(GetParam().folder ? db.Dir() : db.FilePath());
    if (!protection.Active())
        GTEST_SKIP() << "chattr +i is not available here: neither chmod nor a read-only folder stops root";

    const QString message = QString::fromUtf8(GetParam().message).arg(Quoted(db.FilePath()));
    EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), message);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    // A protected file: SQLite left the journal of the refused write (it could not write the
    // file back either), and reading waits for the protection to go. A protected folder: no
    // journal was made, reading goes on. The file is as it was.
    if (GetParam().folder)
        EXPECT_EQ(Query(kSessions)->RecordCount(), 3);
    else
        EXPECT_EQ(DatabaseErrorOf([&] { Query(kSessions); }), message);
    protection.Remove();
    EXPECT_EQ(Query(kSessions)->FieldByName(QStringLiteral("Nm_temp"))->Value(), QVariant(12.5));
    EXPECT_EQ(StoredTemperature(), QVariant(12.5));
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(StoredTemperature(), QVariant(18.0));
}

INSTANTIATE_TEST_SUITE_P(
    FileOrFolder, WriteProtectedTest,
    ::testing::Values(
        Protection{"File", false, "Il file del database %1 è protetto da scrittura: impossibile salvare le modifiche."},
        Protection{"Folder", true,
                   "La cartella del file del database %1 è protetta da scrittura: impossibile salvare le modifiche."}),
    [](const ::testing::TestParamInfo<Protection>& info) { return std::string(info.param.name); });

TEST_F(DatabaseFileTest, AStructureChangedByAnotherProgramIsNamedNotShownInEnglish)
{
    auto q = EditFirstSession(3.0);
    db.Exec(QStringLiteral("ALTER TABLE TUscita RENAME COLUMN Nm_temp TO Temperatura"));
    const QString missing = QStringLiteral("La struttura del database non corrisponde a quella che il programma si "
                                           "aspetta: manca la colonna 'Nm_temp'.");
    EXPECT_EQ(DatabaseErrorOf([&] { q->Post(); }), missing);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    q->Cancel();
    q->Close();
    EXPECT_EQ(DatabaseErrorOf([&] { q->Open(); }), missing);
    EXPECT_FALSE(q->Active());
}

}   // namespace
