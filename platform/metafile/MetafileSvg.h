#pragma once
// The SVG of a metafile picture as the program draws it: only the elements and
// attributes that the converter's libraries write, references only to parts of
// itself (#id), text as text, and an <image> only as a picture carried inside it
// that is what it says it is: a whole PNG or JPEG by its own structure. Anything
// else in what the libraries wrote, the result of a text record that broke out of
// its element, of a damaged file or of a converter gone wrong, makes the picture
// unreadable: drawing it could open another file (Qt SVG opens the paths an
// <image> names, and a named pipe there never answers) or draw a picture of
// another kind (Qt SVG decodes an inline picture by what its bytes look like,
// and an SVG or HTML there would be drawn unchecked).
//
// Qt SVG picks the decoder of an inline picture from its first bytes. Those of a
// PNG are fixed by its signature and its header chunk; a JPEG is written with a
// comment of the program's own right after its start, so that its first bytes
// are fixed too and no other decoder takes it (a comment of the file's own
// there could spell "<svg").
//
// Also bounds what drawing it may cost: a picture of more elements or path
// points than the limits below is refused as too complex, and so is one whose
// inline pictures say, in their headers, that they hold more pixels together
// than MetafileSvgMaxImagePixels.
//
// Shared by the converter, which writes only SVG that passes, and the program,
// which checks again what the converter sent.

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

enum class MetafileSvgStatus { Ok, Damaged, TooComplex };

struct MetafileSvg {
    MetafileSvgStatus status = MetafileSvgStatus::Damaged;
    QByteArray svg;           // written anew; empty unless Ok
    qsizetype elements = 0;   // the elements read
    qsizetype points = 0;     // the coordinate pairs of the paths, lines and shapes read
    qint64 imagePixels = 0;   // the pixels of the inline pictures, by their headers
    QSize size;               // the root's width and height when given as whole pixels
};

// What a picture may hold. Measured: 19,990 full-frame polygons convert in
// 0.6 s, Qt SVG reads them in 0.3 s and draws them at the catch preview's size
// in 1.1 s (larger, the drawing stops at its time limit); 30,000 of them took
// 42 s to draw at the photo viewer's size before there was a limit.
constexpr qsizetype MetafileSvgMaxElements = 20000;
constexpr qsizetype MetafileSvgMaxPoints = 400000;
// The inline pictures of one picture together: no more than a 16-megapixel photograph.
constexpr qint64 MetafileSvgMaxImagePixels = 16LL * 1024 * 1024;

// Checks `svg` and writes it anew. When `prefix` is not empty, the drawing's
// elements are expected as prefix:name (emf2svg's namespace option), and only
// an <image> may come without it.
MetafileSvg CheckMetafileSvg(QByteArrayView svg, QByteArrayView prefix = {});

// emf2svg writes an EMF's text into its <text> elements as CDATA without
// looking at it, so a text holding "]]>" ends the CDATA and writes markup. With
// the elements written under a prefix that the text cannot know, each element's
// real end is known: writes the text between as escaped text. Empty when a
// <text> element does not have the form emf2svg gives it.
QByteArray RepairEmfText(QByteArrayView svg, QByteArrayView prefix);

// `text` as XML character data: markup characters escaped, characters that XML
// cannot carry replaced by spaces.
QByteArray EscapeSvgText(const QString& text);
