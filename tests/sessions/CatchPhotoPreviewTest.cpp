// The catch photograph's preview read off the window's thread: a move to another
// catch returns before the photograph is read, the preview follows once it is
// read, a read the user moved away from is never shown, a photograph read before
// shows at once, a changed file is read again, and a file that cannot be read
// warns. Photographs are made by the tests, in their own folder.

#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TDBEdit.h"
#include "platform/controls/TDBGrid.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/controls/TShape.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

class CatchPhotoPreviewTest : public ProgramTest {
protected:
    // The catches of every test belong to one session.
    void SetUp() override { session = AddSession({.dataA = QStringLiteral("2024-05-03")}); }

    void Start()
    {
        form = StartMainWindow(app);
        Reader()->WaitForReads();
        picture()->OnChange = [this, repaint = picture()->OnChange] {
            shown.push_back(picture()->FileName());
            repaint();
        };
    }

    // A JPEG of one colour with a darker band, written under the test's folder.
    QString Photo(const QString& name, int width, int height, QColor colour) const
    {
        const QString path = db.Dir() + u'/' + name;
        Write(path, width, height, colour);
        return path;
    }
    static void Write(const QString& path, int width, int height, QColor colour)
    {
        QImage image = Plain(width, height, colour);
        QPainter(&image).fillRect(0, 0, width, height / 10, colour.darker());
        SaveJpeg(image, path, 90);
    }
    // The file's modification time moved on, as a later save would leave it.
    static void Touch(const QString& path, int seconds)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
    }

    void Click(TNavigateBtn button) { QTest::mouseClick(form->DBN_Prede->Button(button), Qt::LeftButton); }
    TPictureLoader* Reader() const { return form->Image1->findChild<TPictureLoader*>(); }
    TPicture* picture() const { return form->Image1->Picture(); }
    // The colour in the middle of the picture shown.
    QColor Middle() const
    {
        const QImage& image = picture()->Image();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // Lets the event loop run until the preview shows `path`.
    bool WaitUntilShown(const QString& path)
    {
        return QTest::qWaitFor([&] { return picture()->FileName() == path && form->Image1->isVisible(); }, 10000);
    }

    TFrmUscita* form = nullptr;
    int session = 0;
    QStringList shown;   // the files put into the preview, in order
};

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12
           && std::abs(a.blue() - b.blue()) < 12;
}

TEST_F(CatchPhotoPreviewTest, MoveReturnsBeforeTheReadAndThePreviewFollowsOnceRead)
{
    const QString small = Photo(QStringLiteral("piccola.jpg"), 320, 240, Qt::darkGreen);
    const QString camera = Photo(QStringLiteral("IMG_0001.JPG"), 4000, 3000, QColor(200, 60, 40));
    const QString portrait = Photo(QStringLiteral("IMG_0002.JPG"), 1800, 2400, QColor(40, 60, 200));
    AddCatch({.session = session, .photo = small});
    AddCatch({.session = session, .photo = camera});
    AddCatch({.session = session});
    AddCatch({.session = session, .photo = portrait});
    Start();
    ASSERT_EQ(picture()->FileName(), small);

    Click(TNavigateBtn::nbNext);
    // Back from the move: the row and its path are there, the picture is the one shown before.
    EXPECT_EQ(form->DBEditQPredeImg->Text(), camera);
    EXPECT_EQ(picture()->FileName(), small);
    EXPECT_TRUE(form->Image1->isVisible());
    ASSERT_TRUE(WaitUntilShown(camera));
    EXPECT_EQ(picture()->Image().size(), QSize(144, 108));   // decoded at the preview's size
    EXPECT_EQ(picture()->Width(), 4000);
    EXPECT_TRUE(Near(Middle(), QColor(200, 60, 40)));

    // Through the grid's keys: a catch without a photograph hides the preview; the
    // next one keeps it hidden (no picture of another catch) until its own is read.
    form->DBGrid2->setFocus();
    QTest::keyClick(form->DBGrid2, Qt::Key_Down);
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_TRUE(form->Shape1->isVisible());
    QTest::keyClick(form->DBGrid2, Qt::Key_Down);
    ASSERT_EQ(form->DBEditQPredeImg->Text(), portrait);
    EXPECT_FALSE(form->Image1->isVisible());
    ASSERT_TRUE(WaitUntilShown(portrait));
    EXPECT_EQ(form->Image1->PictureRect(), QRect(41, 0, 81, 108));
    EXPECT_EQ(shown, (QStringList{camera, portrait}));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
}

TEST_F(CatchPhotoPreviewTest, APhotoMovedAwayFromBeforeItIsReadIsNeverShown)
{
    const QString first = Photo(QStringLiteral("prima.jpg"), 320, 240, Qt::darkGreen);
    const QString second = Photo(QStringLiteral("seconda.jpg"), 2400, 1800, Qt::red);
    const QString third = Photo(QStringLiteral("terza.jpg"), 2400, 1800, Qt::blue);
    const QString fourth = Photo(QStringLiteral("quarta.jpg"), 2400, 1800, Qt::yellow);
    AddCatch({.session = session, .photo = first});
    AddCatch({.session = session, .photo = second});
    AddCatch({.session = session, .photo = third});
    AddCatch({.session = session, .photo = fourth});
    AddCatch({.session = session});
    Start();

    // Two moves before the first read ends: only the photograph of the catch shown.
    Click(TNavigateBtn::nbNext);
    Click(TNavigateBtn::nbNext);
    ASSERT_TRUE(WaitUntilShown(third));
    Reader()->WaitForReads();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{third});
    EXPECT_TRUE(Near(Middle(), Qt::blue));

    // Moving on to a catch without a photograph before the read ends: nothing is shown.
    shown.clear();
    Click(TNavigateBtn::nbNext);
    Click(TNavigateBtn::nbNext);
    Reader()->WaitForReads();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join(" | "));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
}

TEST_F(CatchPhotoPreviewTest, APhotoReadBeforeShowsAtOnceAndAChangedFileIsReadAgain)
{
    const QString photo = Photo(QStringLiteral("foto.jpg"), 1200, 900, Qt::darkGreen);
    const QString other = Photo(QStringLiteral("altra.jpg"), 1200, 900, Qt::darkYellow);
    AddCatch({.session = session, .photo = photo});
    AddCatch({.session = session, .photo = other});
    Start();
    Click(TNavigateBtn::nbNext);
    ASSERT_TRUE(WaitUntilShown(other));

    // Both read: each move shows its photograph before returning.
    Click(TNavigateBtn::nbPrior);
    EXPECT_EQ(picture()->FileName(), photo);
    EXPECT_TRUE(Near(Middle(), Qt::darkGreen));
    Click(TNavigateBtn::nbNext);
    EXPECT_EQ(picture()->FileName(), other);

    // The first file written again, as an editor saves it: never the old picture.
    const struct {
        const char* name;
        QSize size;
        QColor colour;
    } edits[] = {
        {"another picture, same size", {1200, 900}, Qt::magenta},
        {"cropped to a portrait", {600, 800}, Qt::cyan},
    };
    int seconds = 10;
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        Write(photo, edit.size.width(), edit.size.height(), edit.colour);
        Touch(photo, seconds += 10);
        shown.clear();
        Click(TNavigateBtn::nbPrior);
        EXPECT_EQ(picture()->FileName(), other);   // read again, not taken from before
        ASSERT_TRUE(WaitUntilShown(photo));
        EXPECT_TRUE(Near(Middle(), edit.colour));
        EXPECT_EQ(picture()->Width(), edit.size.width());
        EXPECT_EQ(shown, QStringList{photo});
        Click(TNavigateBtn::nbNext);
        ASSERT_EQ(picture()->FileName(), other);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
}

TEST_F(CatchPhotoPreviewTest, APhotoThatCannotBeReadWarnsOnceReadAndKeepsThePictureShown)
{
    const QString good = Photo(QStringLiteral("buona.jpg"), 400, 300, Qt::darkGreen);
    const QString damaged = db.Dir() + QStringLiteral("/rotta.jpg");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF\xE0 non è una foto");
    }
    const QString cases[] = {db.Dir() + QStringLiteral("/sparita.jpg"), damaged,
                             db.Dir() + QStringLiteral("/nota.txt")};
    AddCatch({.session = session, .photo = good});
    for (const QString& path : cases)
        AddCatch({.session = session, .photo = path});
    Start();

    for (const QString& path : cases) {
        SCOPED_TRACE(qPrintable(path));
        dialogs.messages.clear();
        Click(TNavigateBtn::nbNext);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, 10000));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.Last().text, PhotoNotFound);
        EXPECT_EQ(dialogs.Last().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(form->Image1->isVisible());
        EXPECT_EQ(picture()->FileName(), good);
    }
    // Each time the path becomes current again.
    dialogs.messages.clear();
    Click(TNavigateBtn::nbPrior);
    Reader()->WaitForReads();
    EXPECT_EQ(dialogs.Texts(), QStringList{PhotoNotFound});
}

TEST_F(CatchPhotoPreviewTest, APhotoReplacedOrDeletedWhileReadGivesTheRightPictureOrTheWarning)
{
    const QString first = Photo(QStringLiteral("prima.jpg"), 320, 240, Qt::darkGreen);
    const QString replaced = Photo(QStringLiteral("sostituita.jpg"), 2400, 1800, Qt::red);
    const QString replacement = Photo(QStringLiteral("nuova.jpg"), 1800, 2400, Qt::blue);
    const QString deleted = Photo(QStringLiteral("cancellata.jpg"), 2400, 1800, Qt::red);
    AddCatch({.session = session, .photo = first});
    AddCatch({.session = session, .photo = replaced});
    AddCatch({.session = session, .photo = deleted});
    Start();

    Click(TNavigateBtn::nbNext);
    // Replaced the way programs save: a new file renamed over the old one, at once.
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(replaced).constData()), 0);
    Reader()->WaitForReads();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
    ASSERT_EQ(picture()->FileName(), replaced);
    const bool oldPicture = picture()->Width() == 2400 && Near(Middle(), Qt::red);
    const bool newPicture = picture()->Width() == 1800 && Near(Middle(), Qt::blue);
    EXPECT_TRUE(oldPicture || newPicture);
    // Coming back after the change shows the new picture.
    Click(TNavigateBtn::nbPrior);
    ASSERT_EQ(picture()->FileName(), first);
    Click(TNavigateBtn::nbNext);
    ASSERT_TRUE(WaitUntilShown(replaced));
    EXPECT_EQ(picture()->Width(), 1800);
    EXPECT_TRUE(Near(Middle(), Qt::blue));

    Click(TNavigateBtn::nbNext);
    ASSERT_TRUE(QFile::remove(deleted));
    Reader()->WaitForReads();
    const bool warned = dialogs.Texts() == QStringList{PhotoNotFound};
    const bool read = picture()->FileName() == deleted && Near(Middle(), Qt::red);
    EXPECT_TRUE(warned != read) << "warned " << warned << ", read " << read;
    if (warned) {
        EXPECT_EQ(picture()->FileName(), replaced);
    }
}

TEST_F(CatchPhotoPreviewTest, ClosingTheWindowWhileAPhotoIsReadReportsNothing)
{
    const QString first = Photo(QStringLiteral("prima.jpg"), 320, 240, Qt::darkGreen);
    const QString camera = Photo(QStringLiteral("IMG_0003.JPG"), 2400, 1800, Qt::red);
    const QString missing = db.Dir() + QStringLiteral("/sparita.jpg");
    AddCatch({.session = session, .photo = first});
    AddCatch({.session = session, .photo = camera});
    AddCatch({.session = session, .photo = missing});
    Start();
    Click(TNavigateBtn::nbNext);
    Click(TNavigateBtn::nbNext);   // a read that fails, still to be reported
    delete form;
    form = nullptr;
    EXPECT_EQ(FrmUscita, nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.Texts().join(" | "));
}

}   // namespace
