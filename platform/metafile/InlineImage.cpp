/*
 * Checks a base64 data: URL that claims to hold a PNG or a JPEG by walking the bytes' own
 * structure, and gives back the size from the picture's header along with a newly written URL.
 * ReadInlineImage drops whitespace, decodes the base64 strictly, then hands the bytes to PngSize
 * or JpegSize, each of which gives nothing at the first byte that breaks its format. JpegSize also
 * rebuilds the JPEG as it reads it: it copies segments and scan data into a new buffer that begins
 * with the program's own comment and leaves out any comment before the first scan. The written URL
 * carries that buffer, not the input.
 */
#include "InlineImage.h"

#include <QByteArray>
#include <QLatin1StringView>

namespace {

constexpr QLatin1StringView kPngUrl("data:image/png;base64,");
constexpr QLatin1StringView kJpegUrl("data:image/jpeg;base64,");
constexpr QLatin1StringView kJpgUrl("data:image/jpg;base64,");

// The comment the program writes right after a JPEG's start: 20 bytes that fix
// the first 16 by which a decoder is chosen.
const QByteArray& JpegLead()
{
    static const QByteArray lead("\xFF\xD8\xFF\xFE\x00\x10vorlenta jpeg", 20);
    return lead;
}

// Reads four bytes at `at` as a big-endian number, the byte order PNG uses; the caller must
// already know that four bytes are there.
quint32 Big32(const QByteArray& bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 | quint32(quint8(bytes[at + 2])) << 8
           | quint32(quint8(bytes[at + 3]));
}

int Big16(const QByteArray& bytes, qsizetype at)
{
    return int(quint8(bytes[at])) << 8 | int(quint8(bytes[at + 1]));
}

// A PNG colour type allows only some bit depths: colour 3 with depth 16 is refused and colour 6
// with depth 8 is taken. An unknown colour type is always refused.
bool ValidPngDepth(int depth, int colour)
{
    switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// A PNG: its signature, the header chunk first, then chunks whole up to the end
// chunk, with image data before it.
std::optional<QSize> PngSize(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    // The 33 bytes are the 8-byte signature plus the 25-byte header chunk (length, type, 13 data
    // bytes and CRC), so every fixed read below stays inside the buffer.
    if (!bytes.startsWith(signature) || bytes.size() < 33)
        return std::nullopt;
    if (Big32(bytes, 8) != 13 || bytes.mid(12, 4) != "IHDR")
        return std::nullopt;
    const quint32 width = Big32(bytes, 16);
    const quint32 height = Big32(bytes, 20);
    // Sizes above 0x7FFFFFFF are refused so that the later casts to int cannot turn them negative.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    // Byte 24 is the depth and byte 25 the colour type. The compression and filter methods must be
    // 0 and the interlace method 0 or 1.
    if (!ValidPngDepth(quint8(bytes[24]), quint8(bytes[25])) || bytes[26] != 0 || bytes[27] != 0
        || quint8(bytes[28]) > 1)
        return std::nullopt;
    bool data = false;
    // Each chunk takes 12 bytes besides its data (length, type and CRC). When fewer than 12 bytes
    // remain and no end chunk has been seen, the picture is refused.
    for (qsizetype at = 33; bytes.size() - at >= 12;) {
        const quint32 length = Big32(bytes, at);
        // The loop condition keeps bytes.size() - at - 12 at zero or above, so this comparison
        // cannot wrap.
        if (length > quint32(bytes.size() - at - 12))
            return std::nullopt;
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "IHDR")
            return std::nullopt;
        if (type == "IDAT")
            data = true;
        // Bytes after the end chunk are not read. An end chunk with no image data before it
        // refuses the picture.
        if (type == "IEND")
            return data ? std::optional<QSize>(QSize(int(width), int(height))) : std::nullopt;
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

bool IsFrameMarker(int marker)
{
    // These are the frame (SOF) codes: 0xC0 to 0xCF without 0xC4, 0xC8 and 0xCC, which mark other
    // kinds of segment.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A JPEG: its start, segments whole, a frame before the first scan, a bounded
// number of scans, and its end. Gives the size and, in `rewritten`, the JPEG
// with the program's comment in place of any comment before the first scan.
std::optional<QSize> JpegSize(const QByteArray& bytes, QByteArray& rewritten)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return std::nullopt;
    // The output starts with the lead, and the input's own two start bytes are never copied;
    // reading resumes at offset 2.
    rewritten = JpegLead();
    QSize size;
    int scans = 0;
    qsizetype at = 2;
    while (true) {
        // A marker: 0xFF (fill bytes may repeat it) and its code.
        if (at >= bytes.size() || quint8(bytes[at]) != 0xFF)
            return std::nullopt;
        while (at < bytes.size() && quint8(bytes[at]) == 0xFF)
            ++at;
        if (at >= bytes.size())
            return std::nullopt;
        const int marker = quint8(bytes[at]);
        // start points at the last 0xFF before the code, so fill bytes drop out of the copy while
        // the marker itself is kept.
        const qsizetype start = at - 1;
        ++at;
        if (marker == 0xD9) {
            rewritten.append("\xFF\xD9", 2);
            return scans > 0 ? std::optional<QSize>(size) : std::nullopt;
        }
        // These codes have no length field and are not valid between segments, so reaching one
        // ends the reading.
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            return std::nullopt;
        if (bytes.size() - at < 2)
            return std::nullopt;
        const int length = Big16(bytes, at);
        // The length counts its own two bytes but not the marker, so at + length is the end of the
        // segment and a length of 2 means an empty one.
        if (length < 2 || length > bytes.size() - at)
            return std::nullopt;
        if (IsFrameMarker(marker)) {
            // Only one frame is allowed. Eight bytes cover the length, precision, height, width
            // and component count read here.
            if (size.isValid() || length < 8)
                return std::nullopt;
            const int height = Big16(bytes, at + 3);
            const int width = Big16(bytes, at + 5);
            if (width == 0 || height == 0)   // a height given later (DNL) is not taken
                return std::nullopt;
            size = QSize(width, height);
        }
        // Comment segments before the first scan are left out. Every other segment, and any
        // comment after a scan, is copied from its marker through its data.
        if (marker != 0xFE || scans > 0)
            rewritten.append(bytes.constData() + start, at + length - start);
        at += length;
        if (marker != 0xDA)
            continue;
        if (!size.isValid() || ++scans > InlineImageMaxJpegScans)
            return std::nullopt;
        // The scan's coded data, up to the next marker that is not a restart.
        const qsizetype data = at;
        // Scans forward for 0xFF followed by a real marker code. Pairs 0xFF 0x00 and 0xFF 0xD0 to
        // 0xD7 belong to the coded data, and on a run of 0xFF the loop stops at the last one.
        while (at + 1 < bytes.size()) {
            const int next = quint8(bytes[at + 1]);
            if (quint8(bytes[at]) == 0xFF && next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                break;
            ++at;
        }
        if (at + 1 >= bytes.size())
            return std::nullopt;
        // at now rests on the 0xFF of the next marker, which the next pass of the loop reads.
        rewritten.append(bytes.constData() + data, at - data);
    }
}

}   // namespace

std::optional<InlineImage> ReadInlineImage(QStringView href)
{
    // Both jpg and jpeg prefixes are taken, and both are written back as the jpeg prefix.
    bool png = href.startsWith(kPngUrl);
    const qsizetype prefix = png                         ? kPngUrl.size()
                             : href.startsWith(kJpegUrl) ? kJpegUrl.size()
                             : href.startsWith(kJpgUrl)  ? kJpgUrl.size()
                                                         : 0;
    if (prefix == 0)
        return std::nullopt;
    QByteArray base64;
    base64.reserve(href.size() - prefix);
    // Any non-ASCII character refuses the URL, so the narrowing to char below keeps every
    // character whole.
    for (QChar c : href.mid(prefix)) {
        if (c == u' ' || c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        if (c.unicode() > 0x7F)
            return std::nullopt;
        base64.append(char(c.unicode()));
    }
    // With this flag, any character outside the base64 alphabet fails the decoding instead of
    // being skipped.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray& bytes = *decoded;
    InlineImage image;
    if (png) {
        const std::optional<QSize> size = PngSize(bytes);
        if (!size)
            return std::nullopt;
        image.size = *size;
        image.href = kPngUrl + QString::fromLatin1(bytes.toBase64());
        return image;
    }
    QByteArray rewritten;
    const std::optional<QSize> size = JpegSize(bytes, rewritten);
    if (!size)
        return std::nullopt;
    image.size = *size;
    image.href = kJpegUrl + QString::fromLatin1(rewritten.toBase64());
    return image;
}
