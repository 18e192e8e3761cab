// A session edit typed into the main window and saved with the session toolbar's button
// while another program changes the database file: the error box says why in Italian, the
// edit stays pending, and once the file is back the same button stores it.

#include "tests/sessions/ShownMainWindow.h"

#include "platform/controls/TDBEdit.h"
#include "platform/db/TADOQuery.h"
#include "tests/support/FileChanges.h"
#include "tests/support/ExpectedTexts.h"

#include <QFile>
#include <functional>
#include <unistd.h>

namespace {

class DatabaseFileSaveTest : public ShownMainWindowTest {
protected:
    void SetUp() override
    {
        session_ = AddSession(QStringLiteral("2024-05-01"));
        copy_ = db.Dir() + QStringLiteral("/copia.mdb");
        ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {db.FilePath(), copy_}));
        Start();
    }

    // The air temperature typed into its edit, as the user types it.
    void TypeTemperature(const QString& text)
    {
        ClickAt(form->Nm_temp);
        ASSERT_EQ(QApplication::focusWidget(), form->Nm_temp);
        QTest::keyClick(form->Nm_temp, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->Nm_temp, text);
        ASSERT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsEdit);
    }
    // The session toolbar's save button pressed; the error boxes it brought.
    QStringList Save()
    {
        dialogs.messages.clear();
        ClickAt(form->SBSave_Sessione);
        return dialogs.Errors();
    }
    QVariant StoredTemperature() const
    {
        return db.Scalar(QStringLiteral("SELECT Nm_temp FROM TUscita WHERE Id_uscita = %1").arg(session_));
    }
    QString File() const { return QLatin1Char('\'') + db.FilePath() + QLatin1Char('\''); }

    // Saving fails with message while the change holds, the edit pending and shown; after
    // undo the same button stores the typed value.
    void ExpectSaveRefusedThenStored(const QString& message, const std::function<void()>& undo)
    {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            EXPECT_EQ(Save(), QStringList{message}) << attempt;
            EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsEdit) << attempt;
            EXPECT_EQ(form->Nm_temp->Text(), QStringLiteral("21,5")) << attempt;
        }
        undo();
        EXPECT_EQ(Save(), QStringList());
        EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(StoredTemperature(), QVariant(21.5));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TUscita")), QVariant(1LL));
    }

    int session_ = 0;
    QString copy_;
};

TEST_F(DatabaseFileSaveTest, AFileDeletedIsNamedGoneAndTheFilePutBackTakesTheSave)
{
    TypeTemperature(QStringLiteral("21,5"));
    ASSERT_TRUE(QFile::remove(db.FilePath()));
    ExpectSaveRefusedThenStored(FileGoneMessage.arg(File()), [&] {
        ASSERT_TRUE(RunProgram(QStringLiteral("cp"), {copy_, db.FilePath()}));
    });
}

// The user's database is a symbolic link: pointed at no file, the save names the path the
// user knows, not the link's target; pointed at another file, that file takes the save.
TEST_F(DatabaseFileSaveTest, ALinkPointedElsewhereIsFollowedAndNamedByTheUsersPath)
{
    const QString target = db.Dir() + QStringLiteral("/archivio.mdb");
    ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {db.FilePath(), target}));
    ASSERT_EQ(symlink("archivio.mdb", QFile::encodeName(db.FilePath()).constData()), 0);
    TypeTemperature(QStringLiteral("21,5"));
    ASSERT_TRUE(
        RunProgram(QStringLiteral("ln"), {QStringLiteral("-sfn"), QStringLiteral("nessuno.mdb"), db.FilePath()}));
    ExpectSaveRefusedThenStored(FileGoneMessage.arg(File()), [&] {
        ASSERT_TRUE(
            RunProgram(QStringLiteral("ln"), {QStringLiteral("-sfn"), QStringLiteral("copia.mdb"), db.FilePath()}));
    });
    EXPECT_EQ(TestDatabase::ScalarOf(target, QStringLiteral("SELECT Nm_temp FROM TUscita")), QVariant());
}

// A copy of 300 sessions moved onto the file while the session saved before waits in the old
// file's write-ahead log: the next new session goes into the copy, which keeps its rows and
// reads whole; the old file, kept under another name, has its own save.
TEST_F(DatabaseFileSaveTest, ACopyMovedInTakesTheNextSaveAndNoLogOfTheOldFile)
{
    db.Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    ASSERT_TRUE(RunProgram(
        QStringLiteral("sqlite3"),
        {copy_, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO TUscita (DataDa, Note) SELECT '2023-01-01', 'copia ' || i FROM n")}));
    TypeTemperature(QStringLiteral("21,5"));
    EXPECT_EQ(Save(), QStringList());
    const QString old = db.Dir() + QStringLiteral("/vecchio.mdb");
    ASSERT_EQ(link(QFile::encodeName(db.FilePath()).constData(), QFile::encodeName(old).constData()), 0);
    ASSERT_TRUE(RunProgram(QStringLiteral("mv"), {copy_, db.FilePath()}));

    // A new session, typed and saved as the user does.
    ClickAt(form->SBNew_Sessione);
    ASSERT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsInsert);
    ClickAt(form->Nm_temp);
    QTest::keyClicks(form->Nm_temp, QStringLiteral("18"));
    EXPECT_EQ(Save(), QStringList());
    EXPECT_EQ(DM_Sessioni->ADOQ_Sessioni->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")), QVariant(QStringLiteral("ok")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TUscita")), QVariant(302LL));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM TUscita WHERE Nm_temp = 18")), QVariant(1LL));
    EXPECT_EQ(TestDatabase::ScalarOf(old, QStringLiteral("PRAGMA integrity_check")), QVariant(QStringLiteral("ok")));
    EXPECT_EQ(TestDatabase::ScalarOf(old, QStringLiteral("SELECT group_concat(Nm_temp) FROM TUscita")),
              QVariant(QStringLiteral("21.5")));
}

TEST_F(DatabaseFileSaveTest, AWriteProtectedFileIsNamedSoAndTheSaveWorksOnceItIsNoLonger)
{
    TypeTemperature(QStringLiteral("21,5"));
    // chmod does not stop root, under whom the tests may run; an immutable file stops anyone.
    WriteProtection protection(db.FilePath());
    if (!protection.Active())
        GTEST_SKIP() << "chattr +i is not available here";
    ExpectSaveRefusedThenStored(FileWriteProtectedMessage.arg(File()), [&] { protection.Remove(); });
}

TEST_F(DatabaseFileSaveTest, AStructureChangedByAnotherProgramIsNamedInItalian)
{
    TypeTemperature(QStringLiteral("21,5"));
    db.Exec(QStringLiteral("ALTER TABLE TUscita RENAME COLUMN Nm_temp TO Temperatura"));
    ExpectSaveRefusedThenStored(
        QStringLiteral("La struttura del database non corrisponde a quella che il programma si "
                       "aspetta: manca la colonna 'Nm_temp'."),
        [&] { db.Exec(QStringLiteral("ALTER TABLE TUscita RENAME COLUMN Temperatura TO Nm_temp")); });
}

}   // namespace
