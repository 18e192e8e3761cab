// Metafile pictures in the reportage window: an EMF at its frame's size with
// "Adatta" unchecked and over the whole area with it checked, drawn at the size
// shown each time; a bad metafile gives the error box and the picture stays.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TImage.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "sessions/UDM_Sessioni.h"
#include "tests/support/MetafileFixtures.h"
#include "tests/support/NamedPipeWatch.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTest>

namespace {

namespace Fixture = MetafileFixture;

using MetafileFixture::IsColour;

// The colour at a fractional point of the drawn picture, where 0.5, 0.5 is its middle.
QRgb Shown(TImage* image, QPointF fraction)
{
    return MetafileFixture::ColourShownAt(image, fraction);
}

class MetafileReportageTest : public ProgramTest {
protected:
    // The data modules are created before the form that uses them, and PrepareReportage runs after
    // SessionId is set to the session under test.
    void Start(int session)
    {
        app.CreateForm(DM_Conn);
        app.CreateForm(DM_Sessioni);
        app.CreateForm(DM_Reportage);
        app.CreateForm(FrmReportage);
        form = FrmReportage;
        form->show();
        form->SessionId = session;
        form->PrepareReportage();
    }
    // The user clicks "Adatta".
    void ClickAdatta() { QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 7)); }

    TFrmReportage* form = nullptr;
};

TEST_F(MetafileReportageTest, AnEmfAtItsOwnSizeThenOverTheWholeAreaWithAdatta)
{
    const QString emf = db.Dir() + QStringLiteral("/lago.EMF");
    Fixture::WriteEmf(emf);
    const int session = AddSession();
    AddReportage({.session = session, .comment = QStringLiteral("il lago"), .path = emf});
    Start(session);
    TImage* image = form->Image1;
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
    ASSERT_EQ(image->Picture()->FileName(), emf);

    // Smaller than the 711 x 471 area: its own size, centred.
    ASSERT_TRUE(Fixture::WaitForDrawing(image));
    // The 384 x 288 picture is centred in 711 x 471: (711 - 384) / 2 = 163 and (471 - 288) / 2 =
    // 91.
    EXPECT_EQ(image->PictureRect(), QRect(163, 91, 384, 288));
    EXPECT_EQ(image->Picture()->Image().size(), QSize(384, 288));
    EXPECT_TRUE(IsColour(Shown(image, Fixture::RedCentre), Qt::red));
    EXPECT_TRUE(IsColour(Shown(image, Fixture::BlueCentre), Qt::blue));

    ClickAdatta();
    ASSERT_TRUE(form->CheckBox1->Checked());
    // With Adatta checked, the picture covers the whole 711 x 471 area, although that does not
    // keep its 4 : 3 shape.
    EXPECT_EQ(image->PictureRect(), QRect(0, 0, 711, 471));
    ASSERT_TRUE(Fixture::WaitForDrawing(image));
    EXPECT_EQ(image->Picture()->Image().size(), QSize(711, 471));   // drawn again, not blown up
    EXPECT_TRUE(IsColour(Shown(image, Fixture::RedCentre), Qt::red));
    EXPECT_TRUE(IsColour(Shown(image, Fixture::BlueCentre), Qt::blue));
    // The test expects the picture's middle to show the image's background colour.
    EXPECT_TRUE(IsColour(Shown(image, {0.5, 0.5}), form->Image1->palette().color(QPalette::Window)));

    ClickAdatta();
    EXPECT_EQ(image->PictureRect(), QRect(163, 91, 384, 288));
    ASSERT_TRUE(Fixture::WaitForDrawing(image));
    EXPECT_EQ(image->Picture()->Image().size(), QSize(384, 288));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MetafileReportageTest, ABadMetafileGivesTheErrorBoxAndThePictureStays)
{
    const QString good = db.Dir() + QStringLiteral("/buona.wmf");
    Fixture::WriteWmf(good);
    const QString bad = db.Dir() + QStringLiteral("/rotta.emf");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 600 copies of a single byte, which the test expects to fail as a metafile.
    file.write(QByteArray(600, '\x5a'));
    file.close();
    const int session = AddSession();
    AddReportage({.session = session, .comment = QStringLiteral("buona"), .path = good});
    AddReportage({.session = session, .comment = QStringLiteral("rotta"), .path = bad});
    Start(session);
    ASSERT_EQ(form->Image1->Picture()->FileName(), good);

    // Row 1 is the bad file. Choosing it gives one error box, while the good picture stays visible
    // with its colours.
    form->DBGrid1->SelectRow(1);
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors().front().contains(QStringLiteral("rotta.emf"))) << qPrintable(dialogs.Errors().front());
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_EQ(form->Image1->Picture()->FileName(), good);
    EXPECT_TRUE(IsColour(Shown(form->Image1, Fixture::RedCentre), Qt::red));
}

// Metafiles made to attack the program, as reportage photographs chosen in the
// grid: the readable ones are drawn with their texts as text, each of the others
// gives one error box and the picture before stays; the pipe their markup names
// is never opened.
TEST_F(MetafileReportageTest, HostileMetafilesNeverOpenWhatTheyName)
{
    // The watch records whether anything opens the pipe at this path.
    NamedPipeWatch pipe(db.Dir() + QStringLiteral("/tubo"));
    const std::vector<Fixture::HostileMetafile> files = Fixture::WriteHostileMetafiles(db.Dir(), pipe.Path());
    const QString good = db.Dir() + QStringLiteral("/buona.wmf");
    Fixture::WriteWmf(good);
    const int session = AddSession();
    AddReportage({.session = session, .comment = QStringLiteral("buona"), .path = good});
    for (const Fixture::HostileMetafile& file : files)
        AddReportage({.session = session, .comment = QString::fromLatin1(file.name), .path = file.path});
    Start(session);
    ASSERT_EQ(form->Image1->Picture()->FileName(), good);
    QString shown = good;

    // Row 0 holds the good picture, so the files start at row 1. Messages are cleared for each
    // file, so the counts belong to that file only.
    int row = 0;
    for (const Fixture::HostileMetafile& file : files) {
        SCOPED_TRACE(file.name);
        dialogs.messages.clear();
        form->DBGrid1->SelectRow(++row);
        ASSERT_EQ(form->Ds_percorso->Text(), file.path);
        if (file.readable) {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
            shown = file.path;
            // The markup appears escaped in the vector picture, so it was kept as text and not
            // drawn as an image element.
            EXPECT_TRUE(form->Image1->Picture()->Vector().contains("&lt;image xlink:href="));
        } else {
            ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(" | "));
            EXPECT_TRUE(dialogs.Errors().front().contains(file.path)) << qPrintable(dialogs.Errors().front());
        }
        // After a failure, the last readable picture is still the one loaded.
        EXPECT_EQ(form->Image1->Picture()->FileName(), shown);
        EXPECT_TRUE(Fixture::WaitForDrawing(form->Image1));
        // Each file gives at most one message, and the pipe is never opened at any step.
        EXPECT_TRUE(dialogs.messages.size() <= 1);
        EXPECT_FALSE(pipe.Opened());
    }
}

}   // namespace
