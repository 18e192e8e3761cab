// Metafile pictures (.wmf, .emf): drawn by the converter's SVG at the size the
// picture area shows them, sharp again when the area grows, with their frame as
// their own size; and every kind of bad file failing like an unreadable picture.

#include "platform/Exceptions.h"
#include "platform/controls/MetafilePicture.h"
#include "platform/controls/TImage.h"
#include "platform/metafile/MetafileSvg.h"
#include "tests/support/MetafileFixtures.h"
#include "tests/support/NamedPipeWatch.h"
#include "tests/support/QtEnvironment.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/ExpectedTexts.h"
#include "tests/controls/PictureError.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <ostream>
#include <vector>

namespace {

namespace Fixture = MetafileFixture;

// The colour at a fraction of the picture as drawn on the widget.
QRgb ColourAt(const QImage& shown, QRect picture, QPointF fraction)
{
    return shown.pixel(picture.x() + int(fraction.x() * picture.width()),
                       picture.y() + int(fraction.y() * picture.height()));
}

using MetafileFixture::IsColour;

class MetafilePictures : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A picture area over a background of its own colour, as the windows show one.
    void ShowArea(TImage& image, int w, int h, bool stretch)
    {
        image.setAutoFillBackground(true);
        QPalette palette = image.palette();
        palette.setColor(QPalette::Window, Qt::white);
        image.setPalette(palette);
        image.resize(w, h);
        image.SetCenter(true);
        image.SetProportional(true);
        image.SetStretch(stretch);
        image.show();
    }

    QTemporaryDir dir;
};

struct FormatCase {
    const char* name;
    const char* file;
    void (*write)(const QString&);
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class EachFormat : public MetafilePictures, public ::testing::WithParamInterface<FormatCase> {};

// The shapes lie where they were drawn, at the catch preview's size and at a
// large size, and the picture's own size is its frame.
TEST_P(EachFormat, ShapesAreDrawnWhereTheyLieAtTwoSizes)
{
    const QString path = Path(QString::fromLatin1(GetParam().file));
    GetParam().write(path);
    for (const QSize area : {QSize(163, 108), QSize(960, 720)}) {
        SCOPED_TRACE(area.width());
        TImage image;
        ShowArea(image, area.width(), area.height(), true);
        image.Picture()->LoadFromFile(path);
        ASSERT_TRUE(Fixture::WaitForDrawing(&image));
        EXPECT_EQ(QSize(image.Picture()->Width(), image.Picture()->Height()), QSize(Fixture::Width, Fixture::Height));
        const QRect rect = image.PictureRect();
        EXPECT_EQ(image.Picture()->Image().size(), rect.size());   // drawn at the size shown, not scaled

        const QImage shown = image.grab().toImage();
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, Fixture::RedCentre), Qt::red));
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, Fixture::BlueCentre), Qt::blue));
        // Between the shapes and in the corners nothing is drawn: the area shows through.
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.5, 0.5}), Qt::white));
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.01, 0.01}), Qt::white));
        // The shapes keep to their place in the frame: the red one starts at 5%.
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.03, 0.5}), Qt::white));
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.07, 0.5}), Qt::red));
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.93, 0.5}), Qt::blue));
        EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.97, 0.5}), Qt::white));
    }
}

// Enlarging the area draws the lines again: with crisp edges, not blown up
// from the pixels of a smaller size.
TEST_P(EachFormat, ALargerAreaDrawsTheLinesAgainSharp)
{
    const QString path = Path(QString::fromLatin1(GetParam().file));
    GetParam().write(path);
    TImage image;
    ShowArea(image, Fixture::Width, Fixture::Height, false);
    image.Picture()->LoadFromFile(path);
    image.SetStretch(true);
    image.resize(4 * Fixture::Width, 4 * Fixture::Height);
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    const QRect rect = image.PictureRect();
    ASSERT_EQ(rect.size(), QSize(4 * Fixture::Width, 4 * Fixture::Height));
    ASSERT_EQ(image.Picture()->Image().size(), rect.size());

    // Down a column across the line: the line four times as wide as at its own
    // size, at most a pixel of blend on each edge (scaling up a drawing made at
    // the smaller size would smear each edge over several pixels).
    const QImage shown = image.grab().toImage();
    const int x = rect.width() / 2;
    int dark = 0;
    int blended = 0;
    for (int y = int(rect.height() * 0.95); y < rect.height(); ++y) {
        const int gray = qGray(shown.pixel(x, y));
        dark += gray < 48;
        blended += gray >= 48 && gray <= 208;
    }
    EXPECT_GE(dark, 2);
    EXPECT_LE(dark, 5);
    EXPECT_LE(blended, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EachFormat,
    ::testing::Values(FormatCase{"placeable_wmf", "preda.wmf", [](const QString& p) { Fixture::WriteWmf(p); }},
                      FormatCase{"upper_case_wmf", "PREDA.WMF", [](const QString& p) { Fixture::WriteWmf(p); }},
                      FormatCase{"emf", "reportage.emf", [](const QString& p) { Fixture::WriteEmf(p); }},
                      FormatCase{"upper_case_emf", "Reportage.EMF", [](const QString& p) { Fixture::WriteEmf(p); }}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// A plain WMF names no frame: its drawing's own extent is its size.
TEST_F(MetafilePictures, APlainWmfTakesItsDrawingsExtent)
{
    const QString path = Path(QStringLiteral("semplice.wmf"));
    Fixture::WriteWmf(path, false);
    TImage image;
    ShowArea(image, 163, 108, true);
    image.Picture()->LoadFromFile(path);
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    EXPECT_GT(image.Picture()->Width(), 0);
    EXPECT_GT(image.Picture()->Height(), 0);
    const QImage shown = image.grab().toImage();
    const QRect rect = image.PictureRect();
    EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.2, 0.5}), Qt::red));
    EXPECT_TRUE(IsColour(ColourAt(shown, rect, {0.8, 0.5}), Qt::blue));
}

// The display rules treat a metafile like any other picture of its frame's size.
TEST_F(MetafilePictures, DisplayRulesUseTheFrameAsTheOwnSize)
{
    const QString path = Path(QStringLiteral("vista.emf"));
    Fixture::WriteEmf(path);
    TImage image;
    ShowArea(image, 792, 573, false);   // the viewer: own size, centred
    image.Picture()->LoadFromFile(path);
    EXPECT_EQ(image.PictureRect(), QRect(204, 142, 384, 288));
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    EXPECT_EQ(image.Picture()->Image().size(), QSize(384, 288));
    image.resize(200, 300);   // smaller than the picture: shrunk, proportions kept
    EXPECT_EQ(image.PictureRect(), QRect(0, 75, 200, 150));
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    EXPECT_EQ(image.Picture()->Image().size(), QSize(200, 150));
    image.SetProportional(false);   // neither stretched nor proportional: own size
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    EXPECT_EQ(image.Picture()->Image().size(), QSize(384, 288));
}

// A picture that takes long to draw never holds the window's thread: a new
// size is taken at once, the drawing made before stays on screen meanwhile, and
// a drawing past its time ends in the picture loading's error box, once.
TEST_F(MetafilePictures, DrawingTakesPlaceOffTheWindowsThreadWithinItsTime)
{
    RecordingDialogs dialogs;
    TestApplication app;
    const QString heavy = Path(QStringLiteral("pesante.emf"));
    Fixture::WriteEmfPolygons(heavy, 4000);
    TImage image;
    ShowArea(image, 96, 72, true);
    {
        const Fixture::DrawTime ample(std::chrono::seconds(20));   // drawn small, however busy the machine
        image.Picture()->LoadFromFile(heavy);
        ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    }
    ASSERT_TRUE(dialogs.Errors().isEmpty()) << qPrintable(dialogs.Texts().join(" | "));
    const QImage small = image.Picture()->Image();
    ASSERT_EQ(small.size(), QSize(96, 72));
    // Its 4,000 polygons take longer than this at 1600 x 1200.
    const Fixture::DrawTime drawTime(std::chrono::milliseconds(300));

    QElapsedTimer resizing;
    resizing.start();
    image.resize(1600, 1200);
    QApplication::processEvents();
    EXPECT_LT(resizing.elapsed(), 100);
    EXPECT_TRUE(image.Drawing());
    EXPECT_EQ(image.Picture()->Image(), small);
    // The small drawing, scaled to the new size, fills the area meanwhile.
    EXPECT_FALSE(IsColour(image.grab().toImage().pixel(800, 600), Qt::white));

    QElapsedTimer drawing;
    drawing.start();
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    EXPECT_LT(drawing.elapsed(), 300 + 1500);
    ASSERT_EQ(dialogs.Errors().size(), 1) << qPrintable(dialogs.Texts().join(" | "));
    EXPECT_TRUE(dialogs.Errors().front().contains(QStringLiteral("troppo complessa")))
        << qPrintable(dialogs.Errors().front());
    EXPECT_TRUE(dialogs.Errors().front().contains(QStringLiteral("pesante.emf")));
    EXPECT_EQ(image.Picture()->Image(), small);   // what was shown stays
    image.resize(1500, 1100);                     // and it is not drawn again for every size
    EXPECT_FALSE(image.Drawing());
}

struct BadCase {
    const char* name;
    const char* file;
    QByteArray (*content)(const MetafilePictures&, const QString& dir);
    QString messageStart;
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadMetafiles : public MetafilePictures, public ::testing::WithParamInterface<BadCase> {
public:
    QByteArray WmfBytes(const QString& d) const
    {
        Fixture::WriteWmf(d + QStringLiteral("/whole.wmf"));
        return Read(d + QStringLiteral("/whole.wmf"));
    }
    QByteArray EmfBytes(const QString& d, long long frame = 0) const
    {
        Fixture::WriteEmf(d + QStringLiteral("/whole.emf"), frame);
        return Read(d + QStringLiteral("/whole.emf"));
    }
};

TEST_P(BadMetafiles, FailLikeAnUnreadablePictureAndKeepThePreviousOne)
{
    const BadCase& c = GetParam();
    TImage image;
    ShowArea(image, 163, 108, true);
    const QString good = Path(QStringLiteral("buona.emf"));
    Fixture::WriteEmf(good);
    image.Picture()->LoadFromFile(good);
    ASSERT_TRUE(Fixture::WaitForDrawing(&image));
    const QImage before = image.Picture()->Image();

    const QString bad = Write(QString::fromLatin1(c.file), c.content(*this, dir.path()));
    QElapsedTimer timer;
    timer.start();
    const QString message = PictureErrorOf(*image.Picture(), bad);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(message.startsWith(c.messageStart)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.file))) << message.toStdString();
    EXPECT_EQ(image.Picture()->FileName(), good);
    EXPECT_EQ(image.Picture()->Image(), before);
    EXPECT_EQ(image.Picture()->Width(), Fixture::Width);

    // And the next picture loads.
    const QString next = Path(QStringLiteral("dopo.wmf"));
    Fixture::WriteWmf(next);
    image.Picture()->LoadFromFile(next);
    EXPECT_EQ(image.Picture()->FileName(), next);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadMetafiles,
    ::testing::Values(
        BadCase{"truncated_wmf", "tagliato.wmf",
                [](const MetafilePictures& t, const QString& d) {
                    return static_cast<const BadMetafiles&>(t).WmfBytes(d).left(75);
                },
                PictureReadErrorStart},
        BadCase{"random_emf", "caso.emf",
                [](const MetafilePictures&, const QString&) {
                    QByteArray bytes(4096, '\0');
                    QRandomGenerator random(16);
                    for (char& b : bytes)
                        b = char(random.bounded(256));
                    return bytes;
                },
                PictureReadErrorStart},
        // Random bytes behind a valid EMF header: the converter itself must refuse them.
        BadCase{"emf_header_then_random", "rotto.emf",
                [](const MetafilePictures& t, const QString& d) {
                    QByteArray bytes = static_cast<const BadMetafiles&>(t).EmfBytes(d).left(108);
                    QRandomGenerator random(7);
                    for (int i = 0; i < 2000; ++i)
                        bytes += char(random.bounded(256));
                    return bytes;
                },
                PictureReadErrorStart},
        BadCase{"text_named_wmf", "nota.wmf",
                [](const MetafilePictures&, const QString&) { return QByteArray("una nota, non un disegno\n"); },
                PictureReadErrorStart},
        BadCase{"empty_wmf", "vuoto.wmf", [](const MetafilePictures&, const QString&) { return QByteArray(); },
                PictureReadErrorStart},
        BadCase{"emf_frame_of_a_billion_units", "enorme.emf",
                [](const MetafilePictures& t, const QString& d) {
                    return static_cast<const BadMetafiles&>(t).EmfBytes(d, 1000000000LL);
                },
                QStringLiteral("Immagine troppo grande")}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The pictures a metafile's bitmap record may carry, and what poses as one.
QByteArray Encoded(const char* format)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray SvgNaming(const QString& file)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
           "height=\"30\"><image xlink:href=\""
           + QFile::encodeName(file) + "\" width=\"40\" height=\"30\"/></svg>";
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    chunk += type + data;
    QDataStream crc(&chunk, QIODevice::Append);
    crc << Crc32(type + data);
    return chunk;
}

// A PNG whose header says 30,000 x 30,000 pixels, in a few hundred bytes.
QByteArray PngOfThirtyThousandSquared()
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << quint32(30000) << quint32(30000) << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header)
           + PngChunk("IDAT", qCompress(QByteArray(4096, '\0')).mid(4)) + PngChunk("IEND", {});
}

struct InlineImageCase {
    const char* name;
    int compression;   // of the bitmap record: 4 JPEG, 5 PNG
    QByteArray (*bytes)(const QString& pipe);
    int width, height;   // as the record says
    bool drawn;
};

void PrintTo(const InlineImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class InlineImages : public MetafilePictures, public ::testing::WithParamInterface<InlineImageCase> {};

// A bitmap record carries a PNG or a JPEG: it is drawn when its bytes are one,
// whole, within the pixel budget. An SVG or a web page under a PNG's name (Qt
// would pick a decoder by the content and draw it, opening what it names), a
// picture cut short, or a header that claims 30,000 x 30,000 pixels makes the
// picture unreadable like any damaged one, and nothing it names is opened.
TEST_P(InlineImages, AreDrawnOnlyWhenTheyAreWhatTheySay)
{
    const InlineImageCase& c = GetParam();
    NamedPipeWatch pipe(Path(QStringLiteral("tubo")));
    const QString path = Path(QStringLiteral("bitmap.emf"));
    Fixture::WriteEmfInlineImage(path, c.compression, c.bytes(pipe.Path()), c.width, c.height);
    TImage image;
    ShowArea(image, Fixture::Width, Fixture::Height, true);
    if (c.drawn) {
        image.Picture()->LoadFromFile(path);
        ASSERT_TRUE(Fixture::WaitForDrawing(&image));
        EXPECT_TRUE(IsColour(Fixture::ColourShownAt(&image, {0.25, 0.5}), QColor(0, 255, 0)));
        EXPECT_TRUE(IsColour(Fixture::ColourShownAt(&image, Fixture::BlueCentre), Qt::blue));
    } else {
        QElapsedTimer timer;
        timer.start();
        const QString message = PictureErrorOf(*image.Picture(), path);
        EXPECT_TRUE(message.startsWith(PictureReadErrorStart)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("bitmap.emf"))) << message.toStdString();
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_TRUE(image.Picture()->Empty());
    }
    EXPECT_FALSE(pipe.Opened());
}

INSTANTIATE_TEST_SUITE_P(
    Records, InlineImages,
    ::testing::Values(
        InlineImageCase{"png", 5, [](const QString&) { return Encoded("PNG"); }, 4, 4, true},
        InlineImageCase{"jpeg", 4, [](const QString&) { return Encoded("JPEG"); }, 4, 4, true},
        // A JPEG whose own first comment spells "<svg" where decoders are chosen.
        InlineImageCase{"jpeg_commented_svg", 4,
                        [](const QString&) {
                            const QByteArray jpeg = Encoded("JPEG");
                            const QByteArray text = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
                            return jpeg.left(2) + "\xFF\xFE" + char(0) + char(text.size() + 2) + text + jpeg.mid(2);
                        },
                        4, 4, true},
        InlineImageCase{"png_holding_svg", 5, [](const QString& pipe) { return SvgNaming(pipe); }, 40, 30, false},
        InlineImageCase{"jpeg_holding_svg", 4, [](const QString& pipe) { return SvgNaming(pipe); }, 40, 30, false},
        InlineImageCase{"png_holding_html", 5,
                        [](const QString& pipe) {
                            return "<!-- pagina --><html><body><img src=\"" + QFile::encodeName(pipe)
                                   + "\"></body></html>";
                        },
                        40, 30, false},
        InlineImageCase{"png_cut_short", 5,
                        [](const QString&) {
                            const QByteArray png = Encoded("PNG");
                            return png.left(png.size() - 16);
                        },
                        4, 4, false},
        InlineImageCase{"jpeg_cut_short", 4,
                        [](const QString&) {
                            const QByteArray jpeg = Encoded("JPEG");
                            return jpeg.left(jpeg.size() - 8);
                        },
                        4, 4, false},
        InlineImageCase{"png_of_30000_by_30000", 5, [](const QString&) { return PngOfThirtyThousandSquared(); }, 30000,
                        30000, false}),
    [](const ::testing::TestParamInfo<InlineImageCase>& info) { return std::string(info.param.name); });

// Stands in for the converter: a script that does what a hostile metafile could
// make the real one do.
class FakeConverter : public MetafilePictures {
protected:
    void Use(const QByteArray& script, std::chrono::milliseconds limit)
    {
        // A new name each time: the program starts the converter anew for another program.
        const QString program =
            Write(QStringLiteral("convertitore%1.sh").arg(++scripts), "#!/bin/sh\n" + script + '\n');
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const MetafileConverter replaced = UseMetafileConverter({program, limit});
        if (!replacing) {
            before = replaced;
            replacing = true;
        }
    }
    void TearDown() override { UseMetafileConverter(before); }

    // A converter that answers every request with `svg`.
    void Answer(const QByteArray& svg)
    {
        const QString file = Write(QStringLiteral("risposta.svg"), svg);
        Use("while read request && head -c ${request#* } >/dev/null; do printf '0 %d\\n' "
                + QByteArray::number(svg.size()) + "; cat '" + QFile::encodeName(file) + "'; done",
            std::chrono::milliseconds(5000));
    }

    const QByteArray root = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            "width=\"40\" height=\"30\">";

    MetafileConverter before = CurrentMetafileConverter();
    bool replacing = false;
    int scripts = 0;
};

TEST_F(FakeConverter, AConverterPastItsTimeLimitIsStoppedAndThePictureFails)
{
    const QString good = Path(QStringLiteral("buona.wmf"));
    Fixture::WriteWmf(good);
    TPicture picture;
    picture.LoadFromFile(good);

    const QString slow = Path(QStringLiteral("lento.wmf"));
    Fixture::WriteWmf(slow);
    Use("exec sleep 30", std::chrono::milliseconds(300));
    QElapsedTimer timer;
    timer.start();
    const QString message = PictureErrorOf(picture, slow);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(message.startsWith(PictureReadErrorStart)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("lento.wmf")));
    EXPECT_TRUE(message.contains(QStringLiteral("interrotta"))) << message.toStdString();
    EXPECT_EQ(picture.FileName(), good);

    // Half an answer and then nothing: stopped at the limit as well.
    Use("read request; printf '0 5000\\n<svg '; exec sleep 30", std::chrono::milliseconds(300));
    timer.restart();
    EXPECT_TRUE(PictureErrorOf(picture, slow).contains(QStringLiteral("interrotta")));
    EXPECT_LT(timer.elapsed(), 3000);

    // The real converter again: the next picture loads.
    UseMetafileConverter(before);
    picture.LoadFromFile(slow);
    EXPECT_EQ(picture.FileName(), slow);
}

TEST_F(FakeConverter, AConverterWritingWithoutEndIsStoppedAtTheBound)
{
    const QString path = Path(QStringLiteral("fiume.emf"));
    Fixture::WriteEmf(path);
    Use("read request; printf '0 999999999\\n'; exec yes '<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>'",
        std::chrono::milliseconds(20000));
    TPicture picture;
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(picture.LoadFromFile(path), EInOutError);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(picture.Empty());
}

TEST_F(FakeConverter, AMissingConverterOrOneThatFailsGivesTheSameError)
{
    const QString path = Path(QStringLiteral("preda.wmf"));
    Fixture::WriteWmf(path);
    for (const QByteArray& script :
         {QByteArray("exit 3"), QByteArray("kill -SEGV $$"), QByteArray("read request; echo 'no answer here'"),
          QByteArray("read request; printf '0 8\\nnot svg!'; exec sleep 30")}) {
        SCOPED_TRACE(script.constData());
        Use(script, std::chrono::milliseconds(5000));
        TPicture picture;
        EXPECT_TRUE(PictureErrorOf(picture, path).startsWith(PictureReadErrorStart));
    }
    UseMetafileConverter({Path(QStringLiteral("non-esiste")), std::chrono::milliseconds(5000)});
    TPicture picture;
    EXPECT_TRUE(PictureErrorOf(picture, path).startsWith(PictureReadErrorStart));
}

// A converter that a file took over could send anything: the program checks
// what it receives as the converter does, and refuses what names another file
// (a pipe here, which would never answer) or is not what the libraries write.
TEST_F(FakeConverter, AnAnswerThatNamesAnotherFileOrIsNotTheLibrariesSvgIsRefused)
{
    NamedPipeWatch pipe(Path(QStringLiteral("tubo")));
    const QByteArray name = QFile::encodeName(pipe.Path());
    const QByteArray answers[] = {
        root + "<image xlink:href=\"" + name + "\" width=\"40\" height=\"30\"/></svg>",
        root + "<image xlink:href=\"file://" + name + "\" width=\"40\" height=\"30\"/></svg>",
        root + "<rect width=\"40\" height=\"30\" style=\"fill:url(" + name + ")\"/></svg>",
        root + "<rect width=\"40\" height=\"30\" fill=\"url(&#39;" + name + "&#39;)\"/></svg>",
        root + "<use xlink:href=\"" + name + "#a\"/></svg>",
        "<!DOCTYPE svg [<!ENTITY e SYSTEM \"" + name + "\">]>" + root + "<text>&e;</text></svg>",
        "<?xml-stylesheet href=\"" + name + "\"?>" + root + "</svg>",
        root + "<style>@import url(" + name + ");</style></svg>",
        root + "<foreignObject width=\"40\" height=\"30\"/></svg>",
        root + "stray text</svg>",
        // An <image> names only a picture carried inside: "#a" would be opened as ./#a.
        root + "<image xlink:href=\"#a\" width=\"40\" height=\"30\"/></svg>",
        root + "<image xlink:href=\"data:image/png;base64," + SvgNaming(pipe.Path()).toBase64()
            + "\" width=\"40\" height=\"30\"/></svg>",
    };
    const QString path = Path(QStringLiteral("preso.wmf"));
    Fixture::WriteWmf(path);
    TImage image;
    ShowArea(image, 163, 108, true);
    // What the libraries write is taken.
    Answer(root + "<rect x=\"0\" y=\"0\" width=\"40\" height=\"30\" fill=\"#FF0000\"/></svg>");
    image.Picture()->LoadFromFile(path);
    EXPECT_TRUE(Fixture::WaitForDrawing(&image));
    EXPECT_TRUE(IsColour(Fixture::ColourShownAt(&image, {0.5, 0.5}), Qt::red));

    for (const QByteArray& hostile : answers) {
        SCOPED_TRACE(hostile.constData());
        Answer(hostile);
        const QString message = PictureErrorOf(*image.Picture(), path);
        EXPECT_TRUE(message.startsWith(PictureReadErrorStart)) << message.toStdString();
        EXPECT_TRUE(Fixture::WaitForDrawing(&image));
        EXPECT_FALSE(pipe.Opened());
    }
}

// The points of a path are counted as an SVG reader reads its numbers, however
// they are separated: a sign or a second point starts the next number.
TEST_F(FakeConverter, PathPointsAreCountedHoweverTheNumbersAreSeparated)
{
    const QString path = Path(QStringLiteral("sentiero.wmf"));
    Fixture::WriteWmf(path);
    for (const QByteArray& pair : {QByteArray("-1-1"), QByteArray(".5.5"), QByteArray("1e0-1E+0")}) {
        SCOPED_TRACE(pair.constData());
        Answer(root + "<path d=\"M0 0L" + pair.repeated(MetafileSvgMaxPoints) + "\"/></svg>");
        TPicture picture;
        const QString message = PictureErrorOf(picture, path);
        EXPECT_TRUE(message.startsWith(PictureReadErrorStart)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("troppo complessa"))) << message.toStdString();
    }
    // Within the limit the same path is drawn.
    Answer(root + "<path d=\"M0 0L" + QByteArray("-1-1").repeated(1000) + "\"/></svg>");
    TPicture picture;
    picture.LoadFromFile(path);
    EXPECT_EQ(picture.FileName(), path);
}

// The process of the test below: reads the metafile it is given, which keeps the
// converter busy for half a minute.
[[maybe_unused]] const bool slowReader = RegisterChild("read-slow-metafile", [](const QStringList& arguments) {
    UseMetafileConverter({CurrentMetafileConverter().program, std::chrono::minutes(5)});
    TPicture picture;
    picture.LoadFromFile(arguments.value(0));
    return 0;
});

// The process ids whose parent is `parent`, and the state of one ('\0': gone).
std::vector<int> ChildrenOf(qint64 parent)
{
    std::vector<int> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (entry.toInt() > 0 && stat.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> fields = stat.readAll().split(')').value(1).split(' ');
            if (fields.value(2).toLongLong() == parent)
                children.push_back(entry.toInt());
        }
    }
    return children;
}
char StateOf(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '\0';
    const QByteArray after = stat.readAll().split(')').value(1);
    return after.size() > 1 ? after[1] : '?';
}

// A program killed while its converter works on a file takes the converter with it.
TEST(ConverterLifetime, AConverterEndsWhenTheProgramIsKilled)
{
    QTemporaryDir dir;
    const QString slow = dir.filePath(QStringLiteral("ritagli.wmf"));
    Fixture::WriteWmfSaveClip(slow, 60000);
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), ChildArguments("read-slow-metafile", {slow}));
    ASSERT_TRUE(program.waitForStarted());
    std::vector<int> converters;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(converters = ChildrenOf(program.processId())).empty(); }, 10000));
    QTest::qWait(300);   // converting by now

    kill(pid_t(program.processId()), SIGKILL);
    program.waitForFinished();
    for (const int converter : converters) {
        EXPECT_TRUE(QTest::qWaitFor(
            [converter] {
                const char s = StateOf(converter);
                return s == '\0' || s == 'Z';
            },
            2000))
            << "converter " << converter << " still " << StateOf(converter);
    }
}

}   // namespace
