// The connection data module, created as the main routine creates it.

#include "DataFixture.h"

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "tests/support/ExpectedTexts.h"

namespace {

class ConnessioneTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        connection.reset();   // only the module's connection from here on
        Application = new TApplication;
        Application->Title = QStringLiteral("VORLENTA");
    }
    void TearDown() override
    {
        delete Application;
        DataFixture::TearDown();
    }
};

TEST_F(ConnessioneTest, LayoutHoldsTheStoredSettings)
{
    TDM_Conn module;
    EXPECT_EQ(module.objectName(), QStringLiteral("DM_Conn"));
    ASSERT_EQ(module.Components().size(), 1);
    EXPECT_EQ(module.FindComponent(QStringLiteral("ADOConnection1")), module.ADOConnection1);
    EXPECT_EQ(module.ADOConnection1->ConnectionString,
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=DATA2.MDB;Persist Security Info=False"));
    EXPECT_EQ(module.ADOConnection1->Provider, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    EXPECT_FALSE(module.ADOConnection1->LoginPrompt);
    EXPECT_FALSE(module.ADOConnection1->Connected());   // the layout does not open it
}

TEST_F(ConnessioneTest, OpensTheDatabaseOfTheWorkingFolderWithoutAMessage)
{
    Application->CreateForm(DM_Conn);
    ASSERT_NE(DM_Conn, nullptr);
    EXPECT_TRUE(DM_Conn->ADOConnection1->Connected());
    EXPECT_TRUE(dialogs.messages.empty());

    delete Application;
    Application = nullptr;
    EXPECT_EQ(DM_Conn, nullptr);
}

struct BrokenCase {
    const char* what;
    QByteArray content;   // empty: no file at all
};

class ConnessioneBroken : public ConnessioneTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ConnessioneBroken, ShowsTheConnectionMessageOnceAndGoesOn)
{
    ASSERT_TRUE(QFile::remove(db->FilePath()));
    if (!GetParam().content.isEmpty()) {
        QFile file(db->FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    Application->CreateForm(DM_Conn);
    ASSERT_NE(DM_Conn, nullptr);
    EXPECT_FALSE(DM_Conn->ADOConnection1->Connected());
    ASSERT_EQ(dialogs.messages.size(), 1u) << GetParam().what;
    EXPECT_EQ(dialogs.Last().text, ConnectionMessage);
    EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtError);
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Errore"));
    EXPECT_EQ(dialogs.Last().buttons, int(mbOK));
    EXPECT_FALSE(QFile::exists(db->FilePath()) && GetParam().content.isEmpty());   // never created
}

INSTANTIATE_TEST_SUITE_P(Files, ConnessioneBroken,
                         ::testing::Values(BrokenCase{"missing file", {}},
                                           BrokenCase{"not a database", QByteArray(4096, 'x')}));

}   // namespace
