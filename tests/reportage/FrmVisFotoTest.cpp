// The photo viewer: its window, loading a picture, and where and how large the
// picture is drawn for wide, tall and small pictures as the window changes size.

#include "platform/Exceptions.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TImage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

namespace {

// The application creates the viewer into the global FrmVisFoto, and the viewer is shown so that
// resizing and geometry take effect.
class FrmVisFotoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.CreateForm(FrmVisFoto);
        viewer = FrmVisFoto;
        viewer->show();
    }

    // A JPEG of stripes, so that a picture shrunk without smoothing would differ.
    QString StripedJpeg(const QString& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, (x / 2 + y / 2) % 2 ? qRgb(250, 250, 250) : qRgb(10, 10, 10));
        return SaveJpeg(image, dir.path() + u'/' + name, 95);
    }

    RecordingDialogs dialogs;
    QTemporaryDir dir;
    TestApplication app;
    TFrmVisFoto* viewer = nullptr;
};

TEST_F(FrmVisFotoTest, WindowIsASizeable800By600ViewerFilledByItsPicture)
{
    EXPECT_EQ(viewer->objectName(), "FrmVisFoto");
    EXPECT_EQ(viewer->Caption(), "VISUALIZZAZIONE FOTOGRAFIA");
    EXPECT_EQ(viewer->BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_EQ(viewer->ClientWidth(), 792);
    EXPECT_EQ(viewer->ClientHeight(), 573);
    EXPECT_EQ(viewer->Image1->geometry(), QRect(0, 0, 792, 573));
    EXPECT_TRUE(viewer->Image1->Center());
    EXPECT_TRUE(viewer->Image1->Proportional());
    EXPECT_FALSE(viewer->Image1->Stretch());
    viewer->resize(1000, 700);
    EXPECT_EQ(viewer->Image1->geometry(), QRect(0, 0, 1000, 700));
}

// One picture size, with its expected drawn rectangle in the stored window and in a larger one.
struct SizeCase {
    const char* name;
    int width, height;
    QRect shown;         // at the stored size, 792 x 573
    QRect shownLarger;   // in a client area of 1600 x 1200
};

// Lets the test framework print a case by its name.
std::ostream& operator<<(std::ostream& out, const SizeCase& c)
{
    return out << c.name;
}

class ViewerSizeTest : public FrmVisFotoTest, public ::testing::WithParamInterface<SizeCase> {};

// PictureRect is where the picture is drawn. The decoded image must match its size, and returning
// to the stored size must give the first rectangle again.
TEST_P(ViewerSizeTest, PictureFitsTheWindowAndIsDecodedAtTheSizeShown)
{
    const SizeCase& c = GetParam();
    viewer->LoadPhoto(StripedJpeg(QStringLiteral("foto.jpg"), c.width, c.height));
    TImage* image = viewer->Image1;
    EXPECT_EQ(image->PictureRect(), c.shown);
    // Never decoded larger than shown, never smaller: full quality for the window.
    EXPECT_EQ(image->Picture()->Image().size(), c.shown.size());

    viewer->resize(1600, 1200);
    EXPECT_EQ(image->PictureRect(), c.shownLarger);
    EXPECT_EQ(image->Picture()->Image().size(), c.shownLarger.size());
    viewer->resize(792, 573);
    EXPECT_EQ(image->PictureRect(), c.shown);
}

// Wide 2000 x 1000 fits 792 wide, giving 396 high and top (573 - 396) / 2 = 88. Tall 1000 x 2000
// fits 573 high, giving 286 wide and left (792 - 286) / 2 = 253. Small 400 x 300 is never enlarged
// and is only centred: 196, 136 here, and 600, 450 in 1600 x 1200.
INSTANTIATE_TEST_SUITE_P(
    WideTallSmall, ViewerSizeTest,
    ::testing::Values(SizeCase{"Wide", 2000, 1000, QRect(0, 88, 792, 396), QRect(0, 200, 1600, 800)},
                      SizeCase{"Tall", 1000, 2000, QRect(253, 0, 286, 573), QRect(500, 0, 600, 1200)},
                      SizeCase{"Small", 400, 300, QRect(196, 136, 400, 300), QRect(600, 450, 400, 300)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmVisFotoTest, ShrunkPictureIsSmoothed)
{
    // Fine stripes averaged: mid grey, not black or white dots.
    viewer->LoadPhoto(StripedJpeg(QStringLiteral("righe.jpg"), 3200, 2400));
    const QImage& shown = viewer->Image1->Picture()->Image();
    const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
    EXPECT_GT(qGray(centre), 60);
    EXPECT_LT(qGray(centre), 200);
}

TEST_F(FrmVisFotoTest, EmptyOrUnreadablePathsKeepThePreviousPicture)
{
    const QString photo = StripedJpeg(QStringLiteral("prima.jpg"), 400, 300);
    viewer->LoadPhoto(photo);
    // An empty path does not throw and leaves the previous file loaded.
    viewer->LoadPhoto(QString());
    EXPECT_EQ(viewer->Image1->Picture()->FileName(), photo);

    QFile text(dir.path() + QStringLiteral("/nota.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("una nota");
    text.close();
    // A text file and a missing file each throw EInOutError and leave the file name and the Small
    // case's rectangle unchanged.
    for (const QString& bad : {text.fileName(), dir.path() + QStringLiteral("/sparita.jpg")}) {
        SCOPED_TRACE(qPrintable(bad));
        EXPECT_THROW(viewer->LoadPhoto(bad), EInOutError);
        EXPECT_EQ(viewer->Image1->Picture()->FileName(), photo);
        EXPECT_EQ(viewer->Image1->PictureRect(), QRect(196, 136, 400, 300));
    }
}

}   // namespace
