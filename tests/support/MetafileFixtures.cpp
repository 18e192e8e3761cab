/*
 * Builds the test metafiles record by record with libUEMF. The Wmf and Emf helpers open the
 * output, make a handle table, and write the header and coordinate set-up. Finish then appends the
 * end-of-file record, writes the file and frees both, so each writer constructs one, appends its
 * drawing and calls Finish last. WmfShapes and EmfShapes draw the same red rectangle, blue ellipse
 * and black line, each in its own format's coordinates. Some writers add text or a bitmap after
 * those shapes, or repeat records on their own. Every libUEMF status passes through Check, and the
 * remaining helpers scope a draw-time limit and read back what a TImage shows.
 */
#include "MetafileFixtures.h"

#include "platform/controls/MetafilePicture.h"
#include "platform/controls/TImage.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>
#include <cstdlib>
#include <stdexcept>
#include <uemf.h>
#include <uwmf.h>

namespace MetafileFixture {

namespace {

// Logical units of the WMF: 1000 a inch, so the frame is 4000 x 3000.
constexpr int kUnits = 1000;

// Any nonzero status is a failure and is thrown with the step's name, so a broken fixture fails
// the test loudly rather than producing a picture that merely looks wrong.
void Check(int status, const char* what)
{
    if (status != 0)
        throw std::runtime_error(std::string("libUEMF: ") + what);
}

void Append(char* record, WMFTRACK* wt)
{
    // The 1 lets libUEMF free the record once it is appended, which is why callers never free what
    // the record-building functions return.
    Check(wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1), "wmf_append");
}
void Append(char* record, EMFTRACK* et)
{
    Check(emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et, 1), "emf_append");
}

// WMF records hold 16-bit coordinates, so the values are narrowed; every value used here lies
// within 0..4000.
U_RECT16 Rect16(int left, int top, int right, int bottom)
{
    return U_RECT16_set(point16_set(int16_t(left), int16_t(top)), point16_set(int16_t(right), int16_t(bottom)));
}

// A WMF being written: its header and coordinates set up, records appended in between.
struct Wmf {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;

    Wmf(const QString& path, bool placeable, int scale)
    {
        const QByteArray name = QFile::encodeName(path);
        // 1 << 20 bytes is the size the record buffer starts at and the step it grows by.
        Check(wmf_start(name.constData(), 1 << 20, 1 << 20, &wt), "wmf_start");
        Check(wmf_htable_create(16, 16, &wht), "wmf_htable_create");
        // The same 4000 x 3000 units in a frame `scale` times as large: fewer units an inch.
        U_PAIRF* size = placeable ? U_PAIRF_set(4.0f * float(scale), 3.0f * float(scale)) : nullptr;
        // The second argument is units per inch. With scale 2 it is 500, so the same 4000 x 3000
        // window spans an 8 x 6 inch placeable frame. A null size writes the plain header.
        Check(
            wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(size, unsigned(kUnits / scale))), wt, 1),
            "header");
        // free of a null pointer does nothing, so the plain case needs no branch.
        std::free(size);
        // Anisotropic mapping with this window origin and extent stretches the 4000 x 3000 logical
        // units over the frame, separately in x and y.
        Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC), wt);
        Append(U_WMRSETWINDOWORG_set(point16_set(0, 0)), wt);
        Append(U_WMRSETWINDOWEXT_set(point16_set(4 * kUnits, 3 * kUnits)), wt);
    }
    void Finish()
    {
        // The end-of-file record has to be the last record before the file is written out.
        Append(U_WMREOF_set(), wt);
        Check(wmf_finish(wt), "wmf_finish");
        wmf_free(&wt);
        wmf_htable_free(&wht);
    }
};

void WmfShapes(WMFTRACK* wt, WMFHANDLES* wht)
{
    uint32_t redBrush = 0, blueBrush = 0, noPen = 0, blackPen = 0;
    // The null pen is selected before the fills, so the rectangle and ellipse get no outline. Each
    // create fills in the handle number that the following select uses.
    Append(wcreatepenindirect_set(&noPen, wht, U_PEN_set(U_PS_NULL, 0, U_RGB(0, 0, 0))), wt);
    Append(wselectobject_set(noPen, wht), wt);
    Append(wcreatebrushindirect_set(&redBrush, wht, U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)), wt);
    Append(wselectobject_set(redBrush, wht), wt);
    // 200 and 1800 of 4000 are 5% and 45% across. 200 and 2800 of 3000 are about 6.7% and 93.3%
    // down.
    Append(U_WMRRECTANGLE_set(Rect16(200, 200, 1800, 2800)), wt);
    Append(wcreatebrushindirect_set(&blueBrush, wht, U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)), wt);
    Append(wselectobject_set(blueBrush, wht), wt);
    Append(U_WMRELLIPSE_set(Rect16(2200, 200, 3800, 2800)), wt);
    // 10 units at 1000 an inch are a hundredth of an inch, 0.96 pixel at 96 pixels per inch.
    Append(wcreatepenindirect_set(&blackPen, wht, U_PEN_set(U_PS_SOLID, 10, U_RGB(0, 0, 0))), wt);
    Append(wselectobject_set(blackPen, wht), wt);
    // 2950 of 3000 is LineY, 98.3%. 100 and 3900 of 4000 are 2.5% and 97.5%.
    Append(U_WMRMOVETO_set(point16_set(100, 2950)), wt);
    Append(U_WMRLINETO_set(point16_set(3900, 2950)), wt);
}

// An EMF being written, on the fixture's frame.
struct Emf {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;

    explicit Emf(const QString& path, int scale = 1)
    {
        const QByteArray name = QFile::encodeName(path);
        Check(emf_start(name.constData(), 1 << 20, 1 << 20, &et), "emf_start");
        Check(emf_htable_create(16, 16, &eht), "emf_htable_create");
        // Logical units are the pixels of a 96 pixels per inch screen; the frame is
        // 4 x 3 inches in hundredths of a millimetre (`scale` times that).
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(Width * scale - 1, Height * scale - 1));
        // 10160 = 4 x 2540 and 7620 = 3 x 2540 hundredths of a millimetre, each multiplied by
        // scale.
        const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(10160 * scale, 7620 * scale));
        // A reference device of 1920 pixels over 508 mm gives 1920 / (508 / 25.4) = 96 pixels per
        // inch, which matches bounds.
        Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1920, 1080), sizel_set(508, 286), 0), et);
    }
    void Finish()
    {
        Append(U_EMREOF_set(0, nullptr, et), et);
        Check(emf_finish(et, eht), "emf_finish");
        emf_free(&et);
        emf_htable_free(&eht);
    }
};

void EmfShapes(EMFTRACK* et, EMFHANDLES* eht)
{
    uint32_t red = 0, blue = 0, black = 0;
    // The null pen is a stock object, so it takes no slot in the handle table.
    Append(selectobject_set(U_NULL_PEN, eht), et);
    Append(createbrushindirect_set(&red, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)), et);
    Append(selectobject_set(red, eht), et);
    // These are the WMF shapes in pixels: 19/384 ≈ 5%, 173/384 ≈ 45%, 269/288 ≈ 93.4%.
    Append(U_EMRRECTANGLE_set(rectl_set(pointl_set(19, 19), pointl_set(173, 269))), et);
    Append(createbrushindirect_set(&blue, eht, logbrush_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)), et);
    Append(selectobject_set(blue, eht), et);
    Append(U_EMRELLIPSE_set(rectl_set(pointl_set(211, 19), pointl_set(365, 269))), et);
    Append(createpen_set(&black, eht, logpen_set(U_PS_SOLID, point_set(1, 1), U_RGB(0, 0, 0))), et);
    Append(selectobject_set(black, eht), et);
    // 283/288 ≈ 98.3%, and 10 and 374 of 384 are about 2.6% and 97.4%.
    Append(U_EMRMOVETOEX_set(pointl_set(10, 283)), et);
    Append(U_EMRLINETO_set(pointl_set(374, 283)), et);
}

}   // namespace

void WriteWmf(const QString& path, bool placeable, int scale)
{
    Wmf wmf(path, placeable, scale);
    WmfShapes(wmf.wt, wmf.wht);
    wmf.Finish();
}

void WriteWmfText(const QString& path, const QByteArray& text, const QByteArray& face)
{
    Wmf wmf(path, true, 1);
    WmfShapes(wmf.wt, wmf.wht);
    uint32_t font = 0;
    QByteArray faceName = face;
    // The negative height is a character height: 200 units at 1000 an inch is 0.2 inch, about 19
    // pixels. faceName is a copy because U_FONT_set takes a non-const pointer.
    U_FONT* logFont = U_FONT_set(-200, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0, faceName.data());
    Append(wcreatefontindirect_set(&font, wmf.wht, logFont), wmf.wt);
    std::free(logFont);
    Append(wselectobject_set(font, wmf.wht), wmf.wt);
    Append(U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)), wmf.wt);
    // A transparent background draws only the glyphs, so the shapes under the text stay visible.
    Append(U_WMRSETBKMODE_set(U_TRANSPARENT), wmf.wt);
    // The text starts at (300, 300), 7.5% across and 10% down, with no per-character advances.
    Append(U_WMREXTTEXTOUT_set(point16_set(300, 300), int16_t(text.size()), 0, text.constData(), nullptr,
                               Rect16(0, 0, 0, 0)),
           wmf.wt);
    wmf.Finish();
}

void WriteWmfSaveClip(const QString& path, int pairs)
{
    Wmf wmf(path, true, 1);
    WmfShapes(wmf.wt, wmf.wht);
    // Each save is never restored, so the saved-state stack ends `pairs` deep. The inset cycles
    // through 0..99; for example, i = 150 clips to (50, 50, 3950, 2950).
    for (int i = 0; i < pairs; ++i) {
        Append(U_WMRSAVEDC_set(), wmf.wt);
        Append(U_WMRINTERSECTCLIPRECT_set(Rect16(i % 100, i % 100, 4000 - i % 100, 3000 - i % 100)), wmf.wt);
    }
    wmf.Finish();
}

void WriteEmf(const QString& path, long long frameUnits)
{
    {
        // The inner block lets the writer finish and release the file before it is reopened for
        // patching.
        Emf emf(path);
        EmfShapes(emf.et, emf.eht);
        emf.Finish();
    }

    if (frameUnits != 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            throw std::runtime_error("cannot reopen the EMF");
        // Out-of-range values are pinned to the int32 limits, so 5000000000 is written as
        // 2147483647.
        const qint32 value = qint32(std::clamp<long long>(frameUnits, INT32_MIN, INT32_MAX));
        // The EMF header is little-endian: 10160 = 0x27B0 is written as B0 27 00 00.
        const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                               char((value >> 24) & 0xFF)};
        // After the 4-byte type and size and the 16-byte rclBounds, rclFrame starts at 24, so its
        // right edge is at 32 and its bottom at 36. Both get the same value.
        for (qint64 at : {32, 36}) {   // rclFrame.right, rclFrame.bottom
            file.seek(at);
            file.write(bytes, 4);
        }
    }
}

void WriteEmfText(const QString& path, const QString& text, const QString& face)
{
    Emf emf(path);
    EmfShapes(emf.et, emf.eht);
    // The zero-filled buffer and the copy of at most U_LF_FACESIZE - 1 units always leave a
    // terminating zero. A longer face name is cut there.
    std::u16string faceName(U_LF_FACESIZE, u'\0');
    std::copy_n(face.utf16(), std::min<qsizetype>(face.size(), U_LF_FACESIZE - 1), faceName.begin());
    // Height -20 asks for a 20-pixel character height.
    const U_LOGFONT logFont = logfont_set(-20, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0,
                                          reinterpret_cast<uint16_t*>(faceName.data()));
    uint32_t font = 0;
    Append(extcreatefontindirectw_set(&font, emf.eht, reinterpret_cast<const char*>(&logFont), nullptr), emf.et);
    Append(selectobject_set(font, emf.eht), emf.et);
    Append(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)), emf.et);
    Append(U_EMRSETBKMODE_set(U_TRANSPARENT), emf.et);
    // size() counts UTF-16 code units, so a character outside the basic plane counts twice.
    const std::u16string chars(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    // Each code unit advances 10 pixels.
    std::vector<uint32_t> advances(chars.size(), 10);
    // 2 is the bytes per character that the wide text record expects.
    char* record = emrtext_set(pointl_set(30, 30), U_NUM_STR(chars.size()), 2, const_cast<char16_t*>(chars.data()),
                               U_ETO_NONE, rectl_set(pointl_set(0, 0), pointl_set(-1, -1)), advances.data());
    Append(U_EMREXTTEXTOUTW_set(rectl_set(pointl_set(0, 0), pointl_set(-1, -1)), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                reinterpret_cast<PU_EMRTEXT>(record)),
           emf.et);
    std::free(record);
    emf.Finish();
}

void WriteEmfInlineImage(const QString& path, int compression, const QByteArray& bytes, int width, int height)
{
    Emf emf(path);
    EmfShapes(emf.et, emf.eht);
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(width, height, 1, 0, uint32_t(compression), uint32_t(bytes.size()), 3780, 3780, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    // The record builder takes a non-const pointer, hence the copy.
    QByteArray pixels = bytes;
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(Width / 2, Height - 1));
    // The destination is the left half, 192 x 288 pixels, and the whole declared source of width x
    // height is stretched into it.
    Append(U_EMRSTRETCHDIBITS_set(bounds, pointl_set(0, 0), pointl_set(Width / 2, Height), pointl_set(0, 0),
                                  pointl_set(width, height), U_DIB_RGB_COLORS, U_SRCCOPY, info, uint32_t(pixels.size()),
                                  pixels.data()),
           emf.et);
    std::free(info);
    emf.Finish();
}

void WriteEmfPolygons(const QString& path, int count, int scale)
{
    Emf emf(path, scale);
    uint32_t red = 0, blue = 0;
    // No EmfShapes here: every polygon covers the full frame, so only the last brush shows.
    Append(selectobject_set(U_NULL_PEN, emf.eht), emf.et);
    Append(createbrushindirect_set(&red, emf.eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)), emf.et);
    Append(createbrushindirect_set(&blue, emf.eht, logbrush_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)), emf.et);
    const int right = Width * scale - 1, bottom = Height * scale - 1;
    const U_POINTL corners[4] = {pointl_set(0, 0), pointl_set(right, 0), pointl_set(right, bottom),
                                 pointl_set(0, bottom)};
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(right, bottom));
    for (int i = 0; i < count; ++i) {
        // Even i selects red and odd i selects blue, so with 30000 polygons the last one, i =
        // 29999, leaves the frame blue.
        Append(selectobject_set(i % 2 == 0 ? red : blue, emf.eht), emf.et);
        Append(U_EMRPOLYGON_set(bounds, 4, corners), emf.et);
    }
    emf.Finish();
}

std::vector<HostileMetafile> WriteHostileMetafiles(const QString& dir, const QString& target)
{
    const QString image = QStringLiteral("<image xlink:href=\"%1\" width=\"300\" height=\"300\"/>").arg(target);
    const std::vector<HostileMetafile> files{
        {"wmf_text_markup", dir + QStringLiteral("/testo.wmf"), true},
        {"emf_text_ending_cdata", dir + QStringLiteral("/cdata.emf"), true},
        {"emf_font_name_markup", dir + QStringLiteral("/carattere.emf"), false},
        {"emf_png_holding_svg", dir + QStringLiteral("/bitmap.emf"), false},
        {"emf_jpeg_holding_svg", dir + QStringLiteral("/foto.emf"), false},
        {"emf_30000_polygons", dir + QStringLiteral("/poligoni.emf"), false},
        {"wmf_60000_saves_and_clips", dir + QStringLiteral("/ritagli.wmf"), false},
    };
    // The writers use the files by index, so their order must stay in step with the list above.
    WriteWmfText(files[0].path, image.toUtf8());
    // The text closes a CDATA section before the image element and opens a new one after it.
    WriteEmfText(files[1].path, QStringLiteral("]]>") + image + QStringLiteral("<![CDATA["));
    // The face name carries a quote and an element, for a converter that copies the name into an
    // attribute.
    WriteEmfText(files[2].path, QStringLiteral("Carpa"), QStringLiteral("a\"/><image xlink:href=\"/p\"/>"));
    // A bitmap record that says PNG, or JPEG, and holds an SVG drawing the target.
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"300\" height=\"300\">"
                           + image.toUtf8() + "</svg>";
    WriteEmfInlineImage(files[3].path, U_BI_PNG, svg, 300, 300);
    WriteEmfInlineImage(files[4].path, U_BI_JPEG, svg, 300, 300);
    WriteEmfPolygons(files[5].path, 30000);
    WriteWmfSaveClip(files[6].path, 60000);
    return files;
}

// The previous limit returned by UseMetafileDrawTimeLimit is kept and put back by the destructor,
// so nested scopes restore in turn.
DrawTime::DrawTime(std::chrono::milliseconds limit) : before_(UseMetafileDrawTimeLimit(limit)) {}

DrawTime::~DrawTime()
{
    UseMetafileDrawTimeLimit(before_);
}

bool IsColour(QRgb pixel, QColor expected)
{
    // Each of red, green and blue must lie within 29 of the expected value; alpha is ignored, so
    // (240, 10, 10) counts as red.
    return qAbs(qRed(pixel) - expected.red()) < 30 && qAbs(qGreen(pixel) - expected.green()) < 30
           && qAbs(qBlue(pixel) - expected.blue()) < 30;
}

bool WaitForDrawing(TImage* image)
{
    // qWaitFor keeps processing events while it polls, so the drawing thread's result can arrive;
    // it gives up after 10000 ms.
    return QTest::qWaitFor([image] { return !image->Drawing(); }, 10000);
}

QRgb ColourShownAt(TImage* image, QPointF fraction)
{
    // The wait's result is not checked: a picture still drawing is grabbed as it stands.
    WaitForDrawing(image);
    const QImage shown = image->grab().toImage();
    const QRect rect = image->PictureRect();
    // For a fraction of (0.25, 0.5) on a 384 x 288 picture rect, the pixel read is 96 and 144 past
    // the rect's corner.
    return shown.pixel(rect.x() + int(fraction.x() * rect.width()), rect.y() + int(fraction.y() * rect.height()));
}

}   // namespace MetafileFixture
