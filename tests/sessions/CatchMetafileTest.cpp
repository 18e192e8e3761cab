// Metafile pictures as catch photographs: a WMF chosen in the dialog shows in the
// preview and, enlarged, in the viewer; bad metafiles give the preview's warning
// and leave the picture shown before.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MetafileFixtures.h"
#include "tests/support/NamedPipeWatch.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>

namespace {

namespace Fixture = MetafileFixture;

using MetafileFixture::IsColour;

QRgb Shown(TImage* image, QPointF fraction)
{
    return MetafileFixture::ColourShownAt(image, fraction);
}

class CatchMetafileTest : public ProgramTest {
protected:
    void Start() { form = StartMainWindow(app); }

    // The catch preview is read off the window's thread: waits until it is shown.
    void WaitForPreview() const { form->Image1->findChild<TPictureLoader*>()->WaitForReads(); }

    QString File(const QString& name, const QByteArray& bytes) const
    {
        QFile file(db.Dir() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    TFrmUscita* form = nullptr;
};

TEST_F(CatchMetafileTest, AChosenWmfShowsInThePreviewAndEnlargedInTheViewer)
{
    const QString wmf = db.Dir() + QStringLiteral("/CARPA.WMF");
    Fixture::WriteWmf(wmf, true, 4);   // 1536 x 1152 pixels
    AddCatch({.session = AddSession(), .date = QStringLiteral("2024-05-01"), .photo = QString()});   // an empty path
    Start();

    dialogs.fileAnswers.push_back(wmf);
    form->SB_Prede_ApriImg->Click();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
    ASSERT_TRUE(form->Image1->isVisible());
    EXPECT_EQ(form->Image1->Picture()->FileName(), wmf);
    // Fitted into the 163 x 108 preview and drawn at that size.
    EXPECT_EQ(form->Image1->PictureRect(), QRect(9, 0, 144, 108));
    EXPECT_EQ(form->Image1->Picture()->Image().size(), QSize(144, 108));
    EXPECT_TRUE(IsColour(Shown(form->Image1, Fixture::RedCentre), Qt::red));
    EXPECT_TRUE(IsColour(Shown(form->Image1, Fixture::BlueCentre), Qt::blue));

    dialogs.onShowModal = [&](QWidget* viewer) {
        viewer->show();
        TImage* image = FrmVisFoto->Image1;
        EXPECT_TRUE(Fixture::WaitForDrawing(image));
        EXPECT_EQ(image->PictureRect(), QRect(14, 0, 764, 573));
        EXPECT_EQ(image->Picture()->Image().size(), QSize(764, 573));
        EXPECT_TRUE(IsColour(Shown(image, Fixture::RedCentre), Qt::red));
        // The viewer enlarged: the drawing grows with it, drawn again at the new size.
        FrmVisFoto->resize(1288, 1000);
        EXPECT_GT(image->PictureRect().width(), 764);
        EXPECT_TRUE(Fixture::WaitForDrawing(image));
        EXPECT_EQ(image->Picture()->Image().size(), image->PictureRect().size());
        EXPECT_TRUE(IsColour(Shown(image, Fixture::BlueCentre), Qt::blue));
        viewer->hide();
        return 2;
    };
    form->SB_Prede_ZoomImg->Click();
    ASSERT_EQ(dialogs.shownModal.size(), 1u);
    EXPECT_TRUE(dialogs.Errors().isEmpty());
}

TEST_F(CatchMetafileTest, BadMetafilesWarnAndKeepThePreviousPicture)
{
    const QString good = db.Dir() + QStringLiteral("/buona.emf");
    Fixture::WriteEmf(good);
    const QString whole = db.Dir() + QStringLiteral("/intera.wmf");
    Fixture::WriteWmf(whole);
    const QString huge = db.Dir() + QStringLiteral("/enorme.emf");
    Fixture::WriteEmf(huge, 1000000000LL);
    const QString bad[] = {
        File(QStringLiteral("tagliata.wmf"), Read(whole).left(75)),
        File(QStringLiteral("caso.emf"), QByteArray::fromHex("8f3a01c2d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f6")),
        File(QStringLiteral("nota.wmf"), "una nota, non un disegno"),
        huge,
    };
    const int session = AddSession();
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = good});
    for (const QString& path : bad)
        AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = path});
    Start();
    WaitForPreview();
    ASSERT_EQ(form->Image1->Picture()->FileName(), good);
    ASSERT_TRUE(dialogs.messages.empty());
    const QImage before = form->Image1->Picture()->Image();

    for (const QString& path : bad) {
        SCOPED_TRACE(path.toStdString());
        dialogs.messages.clear();
        form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
        WaitForPreview();
        ASSERT_EQ(form->DBEditQPredeImg->Text(), path);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.Last().text, PhotoNotFound);
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(form->Image1->isVisible());
        EXPECT_EQ(form->Image1->Picture()->FileName(), good);
        EXPECT_EQ(form->Image1->Picture()->Image(), before);
    }
}

// Metafiles made to attack the program, as catch photographs reached by moving
// between catches: the preview never opens the pipe their markup names, shows
// their texts as text, gives its one warning for the others and keeps the
// picture before; moving never waits, and closing the window while the slowest
// is still being read does not wait for it either.
TEST_F(CatchMetafileTest, HostileMetafilesNeverOpenWhatTheyNameNorHoldTheWindow)
{
    NamedPipeWatch pipe(db.Dir() + QStringLiteral("/tubo"));
    const std::vector<Fixture::HostileMetafile> files = Fixture::WriteHostileMetafiles(db.Dir(), pipe.Path());
    const QString good = db.Dir() + QStringLiteral("/buona.emf");
    Fixture::WriteEmf(good);
    const int session = AddSession();
    AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = good});
    for (const Fixture::HostileMetafile& file : files)
        AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = file.path});
    Start();
    WaitForPreview();
    ASSERT_EQ(form->Image1->Picture()->FileName(), good);
    QString shown = good;

    for (const Fixture::HostileMetafile& file : files) {
        SCOPED_TRACE(file.name);
        dialogs.messages.clear();
        QElapsedTimer moving;
        moving.start();
        form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
        EXPECT_LT(moving.elapsed(), 250);
        ASSERT_EQ(form->DBEditQPredeImg->Text(), file.path);
        WaitForPreview();
        if (file.readable) {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
            shown = file.path;
            // The text is text: the markup it holds is shown, not obeyed.
            EXPECT_TRUE(form->Image1->Picture()->Vector().contains("&lt;image xlink:href="));
            EXPECT_FALSE(form->Image1->Picture()->Vector().contains("<image"));
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u) << qPrintable(dialogs.Texts().join(" | "));
            EXPECT_EQ(dialogs.Last().text, PhotoNotFound);
        }
        EXPECT_EQ(form->Image1->Picture()->FileName(), shown);
        EXPECT_TRUE(Fixture::WaitForDrawing(form->Image1));
        EXPECT_FALSE(pipe.Opened());
    }

    // The slowest file asked for again, and the window closed while it is read.
    form->DBN_Prede->BtnClick(TNavigateBtn::nbPrior);
    form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
    ASSERT_TRUE(form->Image1->findChild<TPictureLoader*>()->Pending());
    QElapsedTimer closing;
    closing.start();
    delete form;
    form = nullptr;
    EXPECT_LT(closing.elapsed(), 500);
    EXPECT_FALSE(pipe.Opened());
}

// The same metafiles enlarged in the photo viewer: the readable ones are shown
// and drawn, the others give the error box and the viewer is not shown; the
// pipe is never opened.
TEST_F(CatchMetafileTest, HostileMetafilesInTheViewer)
{
    NamedPipeWatch pipe(db.Dir() + QStringLiteral("/tubo"));
    const std::vector<Fixture::HostileMetafile> files = Fixture::WriteHostileMetafiles(db.Dir(), pipe.Path());
    const int session = AddSession();
    for (const Fixture::HostileMetafile& file : files)
        AddCatch({.session = session, .date = QStringLiteral("2024-05-01"), .photo = file.path});
    Start();
    WaitForPreview();
    dialogs.onShowModal = [&](QWidget* viewer) {
        viewer->show();
        EXPECT_TRUE(Fixture::WaitForDrawing(FrmVisFoto->Image1));
        EXPECT_FALSE(FrmVisFoto->Image1->Picture()->Image().isNull());
        viewer->hide();
        return 2;
    };

    for (const Fixture::HostileMetafile& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_EQ(form->DBEditQPredeImg->Text(), file.path);
        WaitForPreview();
        dialogs.messages.clear();
        dialogs.shownModal.clear();
        form->SB_Prede_ZoomImg->Click();
        if (file.readable) {
            EXPECT_EQ(dialogs.shownModal.size(), 1u);
            EXPECT_TRUE(dialogs.Errors().isEmpty()) << qPrintable(dialogs.Texts().join(" | "));
            EXPECT_EQ(FrmVisFoto->Image1->Picture()->FileName(), file.path);
        } else {
            EXPECT_TRUE(dialogs.shownModal.empty());
            ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(" | "));
            EXPECT_TRUE(dialogs.Errors().front().startsWith(PictureReadErrorStart))
                << qPrintable(dialogs.Errors().front());
        }
        EXPECT_FALSE(pipe.Opened());
        form->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
    }
}

}   // namespace
