#pragma once
// A picture carried inside a metafile's SVG as a data: URL, as the converter's
// libraries write a bitmap record that holds a PNG or a JPEG. It is taken only
// when its bytes are what the URL says they are, read from their own structure
// without decoding them: a PNG from its signature through its chunks to the end
// chunk, a JPEG from its start through its segments and scans to its end. Its
// size comes from its header (the PNG's IHDR, the JPEG's frame), so that what
// decoding it would cost is known before anything decodes it.

#include <QSize>
#include <QString>
#include <QStringView>
#include <optional>

// The scans of one JPEG (a progressive one has about ten; each is a pass over
// the whole picture).
constexpr int InlineImageMaxJpegScans = 100;

struct InlineImage {
    QSize size;     // by its header
    QString href;   // the data: URL written anew, as the picture is drawn (MetafileSvg)
};

// The picture that `href` carries; none when it is not a data: URL of a PNG or
// a JPEG (base64) whose bytes are a whole picture of that kind.
std::optional<InlineImage> ReadInlineImage(QStringView href);
