#pragma once
// The SVG of a metafile picture as the program draws it: only the elements and
// attributes that the converter's libraries write, references only to parts of
// itself (#id) or to pictures carried inside it (PNG or JPEG data: URLs), text as
// text. Anything else in what the libraries wrote, the result of a text record
// that broke out of its element, of a damaged file or of a converter gone wrong,
// makes the picture unreadable: drawing it could open another file (Qt SVG opens
// the paths an <image> names, and a named pipe there never answers).
//
// Also bounds what drawing it may cost: a picture of more elements or path
// points than the limits below is refused as too complex.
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
    QSize size;               // the root's width and height when given as whole pixels
};

// What a picture may hold. Measured: 19,990 full-frame polygons convert in
// 0.6 s, Qt SVG reads them in 0.3 s and draws them at the catch preview's size
// in 1.1 s (larger, the drawing stops at its time limit); 30,000 of them took
// 42 s to draw at the photo viewer's size before there was a limit.
constexpr qsizetype MetafileSvgMaxElements = 20000;
constexpr qsizetype MetafileSvgMaxPoints = 400000;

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
