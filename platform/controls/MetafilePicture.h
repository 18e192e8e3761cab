#pragma once
// Metafile pictures (.wmf, .emf): read through the metafile converter, a
// program of its own beside the executable that turns the file into SVG, and
// drawn by Qt SVG at the size shown. The converter runs in a process of its own
// with a time limit and a bound on what it writes, so a damaged or hostile file
// can neither crash nor hang the program: it fails like any unreadable picture.
//
// Everything here may run on any thread (no widgets).

#include "platform/metafile/MetafileHeader.h"
#include "platform/metafile/MetafileSvg.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>

struct MetafilePicture {
    QByteArray svg;   // the vector form (checked: MetafileSvg), drawn again at each new size
    QSize size;       // the natural size (the metafile's frame at 96 pixels per inch)
    QImage image;     // drawn at the size asked for; null when not drawn
};

// Reads a metafile and, when `draw` is set, draws it at the size `shownSize`
// gives for its natural size (its natural size when there is no such function
// or it gives an empty size). Throws EInOutError naming the file when the file
// is not a metafile of that kind, is damaged, announces a frame too large, is
// too complex to draw, or the converter fails, runs past its time limit or
// writes more than the bound; and soon after `stopped` says so (a read no one
// waits for any more).
MetafilePicture ReadMetafile(const QString& fileName, MetafileKind kind, const std::function<QSize(QSize)>& shownSize,
                             bool draw = true, const std::function<bool()>& stopped = {});

// The time a metafile may take to draw, whatever thread draws it: 2,000
// full-frame polygons take 0.5 s at the photo viewer's size, and a drawing's
// time grows with its number of shapes and with the area drawn.
constexpr std::chrono::milliseconds MetafileDrawTimeLimit{2000};
// The time limit of drawing now: MetafileDrawTimeLimit unless replaced (the
// tests use a short one); UseMetafileDrawTimeLimit gives the one before.
std::chrono::milliseconds CurrentMetafileDrawTimeLimit();
std::chrono::milliseconds UseMetafileDrawTimeLimit(std::chrono::milliseconds limit);

// The SVG of a metafile drawn at `size` on a transparent background; a null
// image when it cannot be drawn, or not within the drawing's time limit, or
// `stopped` said so meanwhile.
QImage DrawMetafile(const QByteArray& svg, QSize size, const std::function<bool()>& stopped = {});

// The converter program and its time limit, which counts from the request
// (a conversion waits for the one running). By default the program
// "vorlenta-metafile" beside the executable and 5 seconds.
struct MetafileConverter {
    QString program;
    std::chrono::milliseconds timeLimit;
};
MetafileConverter CurrentMetafileConverter();
// Replaces the converter (the tests run a converter that never ends); returns the one before.
MetafileConverter UseMetafileConverter(const MetafileConverter& converter);

// The most SVG the converter may write.
constexpr qsizetype MetafileMaxSvgBytes = 16 * 1024 * 1024;
