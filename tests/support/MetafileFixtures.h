#pragma once
// Small metafiles written for the picture tests with libUEMF, all on the same
// 4 x 3 inch frame (384 x 288 pixels at 96 pixels per inch):
//   a red rectangle over the left part   (5%..45% wide, 6.7%..93.3% high),
//   a blue ellipse over the right part   (55%..95% wide, same height),
//   a black line near the bottom         (at 98.3% of the height, 2.5%..97.5% wide,
//                                         about one pixel wide at the frame's size).
// Everything else is left transparent.

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QString>
#include <chrono>
#include <vector>

class TImage;

namespace MetafileFixture {

constexpr int Width = 384;
constexpr int Height = 288;

// The centres of the shapes and the line's height, as fractions of the frame.
constexpr QPointF RedCentre{0.25, 0.5};
constexpr QPointF BlueCentre{0.75, 0.5};
constexpr double LineY = 0.9833;

// Writes the WMF (with the placeable header, or plain without it) to `path`;
// `scale` (a divisor of 1000) makes the placeable frame that many times as wide and high.
void WriteWmf(const QString& path, bool placeable = true, int scale = 1);
// Writes the EMF to `path`; `frameUnits`, if given, replaces the frame's width
// and height (in hundredths of a millimetre) in its header.
void WriteEmf(const QString& path, long long frameUnits = 0);

// Hostile metafiles. The text pictures are the fixture above with `text` written
// in black near the top left corner in the font named `face`.
void WriteWmfText(const QString& path, const QByteArray& text, const QByteArray& face = "Arial");
void WriteEmfText(const QString& path, const QString& text, const QString& face = QStringLiteral("Arial"));
// An EMF of `count` polygons each over the whole frame, in turn red and blue;
// `scale` makes the frame that many times as wide and high.
void WriteEmfPolygons(const QString& path, int count, int scale = 1);
// The EMF with a bitmap record over its left half that carries `bytes` as a
// compressed picture: `compression` 4 says JPEG, 5 says PNG, of `width` x `height`
// pixels (what the record says, whatever the bytes hold).
void WriteEmfInlineImage(const QString& path, int compression, const QByteArray& bytes, int width = 4, int height = 4);
// A placeable WMF of `pairs` saves of the drawing state each followed by a clip rectangle.
void WriteWmfSaveClip(const QString& path, int pairs);

// Metafiles made to attack the program that reads them, written into `dir`: texts
// that write markup into the converter's SVG (an <image> naming `target`), a
// font name that does, bitmap records whose PNG or JPEG is an SVG naming
// `target`, and drawings that take too long to convert or to draw.
// Those marked readable are drawn, their texts shown as text; the others fail
// like an unreadable picture.
struct HostileMetafile {
    const char* name;
    QString path;
    bool readable;
};
std::vector<HostileMetafile> WriteHostileMetafiles(const QString& dir, const QString& target);

// While one lives, a metafile may take only `limit` to draw.
class DrawTime {
public:
    explicit DrawTime(std::chrono::milliseconds limit);
    ~DrawTime();
    DrawTime(const DrawTime&) = delete;
    DrawTime& operator=(const DrawTime&) = delete;

private:
    std::chrono::milliseconds before_;
};

// Whether a pixel has (about) the expected colour.
bool IsColour(QRgb pixel, QColor expected);
// Waits until the image has drawn its metafile for the size it shows it at
// (drawing runs off the window's thread); false when it has not in 10 s.
bool WaitForDrawing(TImage* image);
// The colour the image control shows at a fraction of its picture.
QRgb ColourShownAt(TImage* image, QPointF fraction);

}   // namespace MetafileFixture
