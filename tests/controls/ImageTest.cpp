// The picture area's display rule and picture loading.

#include "platform/Exceptions.h"
#include "platform/controls/TImage.h"
#include "tests/controls/PictureError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <ostream>
#include <unistd.h>

namespace {

struct RuleCase {
    const char* name;
    int cw, ch, w, h;
    bool center, proportional, stretch;
    QRect expected;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DisplayRule, PlacesThePicture)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(TImage::DisplayRect(c.cw, c.ch, c.w, c.h, c.center, c.proportional, c.stretch), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayRule,
    ::testing::Values(
        // The photo viewer's area (792 x 573), centred and proportional.
        RuleCase{"wide_shrunk", 792, 573, 2000, 1000, true, true, false, QRect(0, 88, 792, 396)},
        RuleCase{"tall_shrunk", 792, 573, 1000, 2000, true, true, false, QRect(253, 0, 286, 573)},
        RuleCase{"fits_own_size", 792, 573, 400, 300, true, true, false, QRect(196, 136, 400, 300)},
        // Wider than tall, but the height limits: 1000 x 900 in 792 x 573.
        RuleCase{"wide_height_limits", 792, 573, 1000, 900, true, true, false, QRect(78, 0, 636, 573)},
        // Taller than wide, but the width limits: 300 x 400 in 200 x 400.
        RuleCase{"tall_width_limits", 200, 400, 300, 400, false, true, false, QRect(0, 0, 200, 266)},
        // Square pictures go by the height.
        RuleCase{"square", 792, 573, 1000, 1000, true, true, false, QRect(109, 0, 573, 573)},
        // Only wider than the area, not taller: still shrunk.
        RuleCase{"only_wider", 711, 471, 800, 300, true, true, false, QRect(0, 102, 711, 266)},
        // The reportage area with "Adatta": stretched over the whole area.
        RuleCase{"stretch_not_proportional", 711, 471, 400, 300, true, false, true, QRect(0, 0, 711, 471)},
        // The catch preview: stretch and proportional grow a small picture.
        RuleCase{"stretch_proportional_grows", 163, 108, 40, 30, true, true, true, QRect(9, 0, 144, 108)},
        // No resizing and no centring: top left at its own size, even when larger.
        RuleCase{"plain_top_left", 100, 100, 300, 200, false, false, false, QRect(0, 0, 300, 200)},
        // Centred without resizing: a larger picture gets negative offsets, halves truncated.
        RuleCase{"centred_larger", 100, 100, 301, 201, true, false, false, QRect(-100, -50, 301, 201)},
        // Without a size to keep, proportional falls back to the whole area.
        RuleCase{"empty_picture_stretched", 100, 80, 0, 0, true, true, true, QRect(0, 0, 100, 80)}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(DisplayRule, InstanceFollowsItsSizeAndSettings)
{
    TImage image;
    image.SetBounds(0, 0, 792, 573);
    image.SetCenter(true);
    image.SetProportional(true);
    image.Picture()->Assign(QImage(2000, 1000, QImage::Format_RGB32));
    EXPECT_EQ(image.PictureRect(), QRect(0, 88, 792, 396));
    image.SetSize(2400, 1300);   // a larger window lets it grow to its own size, no further
    EXPECT_EQ(image.PictureRect(), QRect(200, 150, 2000, 1000));
}

class PictureLoading : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QString Save(const QString& name, int w, int h, const char* format) const
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(Path(name), format));
        return Path(name);
    }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    QTemporaryDir dir;
};

TEST_F(PictureLoading, ReadsEachKnownExtensionWhateverItsCase)
{
    TPicture picture;
    picture.LoadFromFile(Save("a.bmp", 40, 30, "BMP"));
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(40, 30));
    picture.LoadFromFile(Save("b.JPG", 20, 10, "JPEG"));
    EXPECT_EQ(picture.Width(), 20);
    picture.LoadFromFile(Save("c.Jpeg", 21, 11, "JPEG"));
    EXPECT_EQ(picture.Width(), 21);
    picture.LoadFromFile(Save("d.ICO", 16, 16, "ICO"));
    EXPECT_EQ(picture.Width(), 16);
}

TEST_F(PictureLoading, FailuresNameTheFileAndKeepThePicture)
{
    TPicture picture;
    const QString good = Save("good.bmp", 40, 30, "BMP");
    picture.LoadFromFile(good);

    const QString text = Write("note.txt", "not a picture");
    const QString missing = Path("missing.bmp");
    const QString damaged = Write("damaged.bmp", QByteArray("BM this is not a bitmap at all", 30));
    // The decoder follows the extension: a JPEG named .bmp does not decode.
    const QString misnamed = Path("photo.bmp");
    Save("photo.jpg", 30, 20, "JPEG");
    QFile::copy(Path("photo.jpg"), misnamed);

    for (const QString& path : {text, missing, damaged, misnamed}) {
        SCOPED_TRACE(path.toStdString());
        const QString message = PictureErrorOf(picture, path);
        EXPECT_TRUE(message.contains(QFileInfo(path).fileName())) << message.toStdString();
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(40, 30));
    }
    EXPECT_TRUE(PictureErrorOf(picture, text).contains(QStringLiteral("txt")));
}

// A picture the user may not read is named so, not called damaged. Root reads every
// file, so this runs for other users only.
TEST_F(PictureLoading, APictureThatMayNotBeReadSaysSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may read every file";
    TPicture picture;
    for (const QString& path : {Save("chiusa.jpg", 30, 20, "JPEG"), Write("chiusa.wmf", "chiusa")}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
        EXPECT_EQ(PictureErrorOf(picture, path),
                  QStringLiteral("Impossibile aprire il file immagine: %1 (mancano i permessi per leggere il file)")
                      .arg(path));
    }
}

TEST_F(PictureLoading, APhotoIsDecodedAtTheSizeItIsShownAndAgainWhenShownLarger)
{
    const QString photo = Save("camera.jpg", 2400, 1800, "JPEG");
    TImage image;
    image.resize(160, 120);
    image.show();
    image.SetCenter(true);
    image.SetProportional(true);
    image.Picture()->LoadFromFile(photo);
    // The display rule works on the picture's own size; only what is decoded is small.
    EXPECT_EQ(QSize(image.Picture()->Width(), image.Picture()->Height()), QSize(2400, 1800));
    EXPECT_EQ(image.PictureRect(), QRect(0, 0, 160, 120));
    EXPECT_EQ(image.Picture()->Image().size(), QSize(160, 120));

    image.resize(800, 600);   // shown larger: decoded again for the new size
    EXPECT_EQ(image.Picture()->Image().size(), QSize(800, 600));
    image.resize(400, 300);   // smaller: what is decoded serves
    EXPECT_EQ(image.Picture()->Image().size(), QSize(800, 600));
    image.SetProportional(false);   // at its own size now
    EXPECT_EQ(image.Picture()->Image().size(), QSize(2400, 1800));

    // A picture without an area to fit keeps its own size.
    TPicture alone;
    alone.LoadFromFile(photo);
    EXPECT_EQ(alone.Image().size(), QSize(2400, 1800));
}

TEST_F(PictureLoading, APictureTooLargeToHoldIsRefusedAndThePreviousOneStays)
{
    TPicture picture;
    picture.LoadFromFile(Save("small.bmp", 40, 30, "BMP"));
    // A bitmap header announcing 20,000 x 20,000 pixels of 32 bits.
    QByteArray header(54, '\0');
    auto put = [&header](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xff);
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, 54, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 20000, 4);
    put(22, 20000, 4);
    put(26, 1, 2);
    put(28, 32, 2);
    const QString huge = Write("huge.bmp", header);
    const QString message = PictureErrorOf(picture, huge);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Immagine troppo grande"))) << message.toUtf8().constData();
    EXPECT_TRUE(message.contains(QStringLiteral("huge.bmp")));
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(40, 30));
}

TEST_F(PictureLoading, TheImageRepaintsOnChangeAndClears)
{
    TImage image;
    int changes = 0;
    image.Picture()->OnChange = [&] { ++changes; };
    image.Picture()->LoadFromFile(Save("a.bmp", 10, 10, "BMP"));
    EXPECT_THROW(image.Picture()->LoadFromFile(Path("none.jpg")), EInOutError);
    EXPECT_EQ(changes, 1);
    image.Picture()->Clear();
    EXPECT_TRUE(image.Picture()->Empty());
    EXPECT_EQ(changes, 2);
}

}   // namespace
