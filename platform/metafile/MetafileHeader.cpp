/*
 * Reads the natural size of a WMF or EMF from its header alone, and builds a small WMF that draws
 * only the rectangle of the placeable header under the file's own mapping records.
 * ReadMetafileHeader picks ReadWmf or ReadEmf by kind. Each starts from a default MetafileHeader
 * and sets a status only once the header checks out, and SetSize turns a measured size into whole
 * pixels or into a refusal. WmfFrameProbe takes a header that ReadWmf has already read and
 * produces a probe only for a placeable file.
 */
#include "MetafileHeader.h"

#include <cmath>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmfSignature = 0x464D4520;   // " EMF"
constexpr std::size_t kEmfHeaderSize = 88;       // up to szlMillimeters

// These are little-endian readers, the byte order of both formats; callers keep p inside the
// buffer.
uint16_t U16(const unsigned char* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
int16_t S16(const unsigned char* p)
{
    return int16_t(U16(p));
}
uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t S32(const unsigned char* p)
{
    return int32_t(U32(p));
}

// The 18-byte header every WMF has (after the placeable header, if any).
bool IsWmfHeader(const unsigned char* p)
{
    const uint16_t type = U16(p);
    const uint16_t words = U16(p + 2);
    const uint16_t version = U16(p + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// Sets the natural size, or the status that refuses it.
void SetSize(MetafileHeader& header, double width, double height)
{
    // Sizes are made positive and rounded first, so a box drawn right to left gets the same size.
    // For example, 0.4 rounds to 0 and gives NotAMetafile, and NaN fails the test below the same
    // way.
    width = std::round(std::fabs(width));
    height = std::round(std::fabs(height));
    if (!(width >= 1 && height >= 1)) {
        header.status = MetafileHeaderStatus::NotAMetafile;
        return;
    }
    if (width > MetafileMaxSide || height > MetafileMaxSide) {
        header.status = MetafileHeaderStatus::TooLarge;
        return;
    }
    header.width = int(width);
    header.height = int(height);
    header.status = MetafileHeaderStatus::Ok;
}

MetafileHeader ReadWmf(const unsigned char* data, std::size_t size)
{
    MetafileHeader header;
    // In a placeable WMF, the placeable header's bounding box (offsets 6 to 12) and its units per
    // inch give the size; the standard header follows at offset 22.
    if (size >= kPlaceableSize + kWmfHeaderSize && U32(data) == kPlaceableKey) {
        if (!IsWmfHeader(data + kPlaceableSize))
            return header;
        header.placeable = true;
        header.left = S16(data + 6);
        header.top = S16(data + 8);
        header.right = S16(data + 10);
        header.bottom = S16(data + 12);
        header.unitsPerInch = U16(data + 14);
        // Zero units per inch leaves the default status instead of dividing by zero.
        if (header.unitsPerInch == 0)
            return header;
        // For example, 1440 units per inch and a box 2880 units wide give 2880 ×
        // MetafilePixelsPerInch / 1440, two inches' worth of pixels. The differences are taken in
        // double, so 16-bit values cannot overflow.
        const double scale = MetafilePixelsPerInch / header.unitsPerInch;
        SetSize(header, (double(header.right) - header.left) * scale, (double(header.bottom) - header.top) * scale);
        return header;
    }
    // A plain WMF carries no size, so only the status changes and the width and height keep their
    // defaults.
    if (size >= kWmfHeaderSize && IsWmfHeader(data))
        header.status = MetafileHeaderStatus::Ok;
    return header;
}

MetafileHeader ReadEmf(const unsigned char* data, std::size_t size)
{
    MetafileHeader header;
    // The first record must be the EMF header, declare at least the 88 bytes read here, and carry
    // the signature at offset 40.
    if (size < kEmfHeaderSize || U32(data) != kEmrHeader || U32(data + 4) < kEmfHeaderSize
        || U32(data + 40) != kEmfSignature)
        return header;
    const double boundsLeft = S32(data + 8), boundsTop = S32(data + 12);
    const double boundsRight = S32(data + 16), boundsBottom = S32(data + 20);
    const double frameLeft = S32(data + 24), frameTop = S32(data + 28);
    const double frameRight = S32(data + 32), frameBottom = S32(data + 36);
    const double devicePixelsX = S32(data + 72), devicePixelsY = S32(data + 76);
    const double deviceMmX = S32(data + 80), deviceMmY = S32(data + 84);

    // Pixels of the device per hundredth of a millimetre; a header without a
    // usable device is taken as made on a 96 pixels per inch screen.
    const double screen = MetafilePixelsPerInch / 2540.0;
    const bool device = devicePixelsX > 0 && devicePixelsY > 0 && deviceMmX > 0 && deviceMmY > 0;
    // For example, a device of 1920 pixels over 508 mm gives 1920 / 50800, about 0.0378 pixels per
    // hundredth of a millimetre, which is 96 per inch.
    const double toDeviceX = device ? devicePixelsX / (deviceMmX * 100.0) : screen;
    const double toDeviceY = device ? devicePixelsY / (deviceMmY * 100.0) : screen;

    if (frameRight > frameLeft && frameBottom > frameTop) {
        // The frame is placed relative to the top-left of the bounds and measured in device
        // pixels. The natural size instead uses the fixed screen scale, so a frame of 2540
        // hundredths (one inch) is MetafilePixelsPerInch pixels.
        header.frameX = frameLeft * toDeviceX - boundsLeft;
        header.frameY = frameTop * toDeviceY - boundsTop;
        header.frameWidth = (frameRight - frameLeft) * toDeviceX;
        header.frameHeight = (frameBottom - frameTop) * toDeviceY;
        SetSize(header, (frameRight - frameLeft) * screen, (frameBottom - frameTop) * screen);
    } else {
        // No frame: the bounds, inclusive, in the device's pixels.
        header.frameWidth = boundsRight - boundsLeft + 1;
        header.frameHeight = boundsBottom - boundsTop + 1;
        if (!(header.frameWidth >= 1 && header.frameHeight >= 1))
            return header;
        // Dividing by the device scale turns pixels into hundredths of a millimetre, which screen
        // then scales. Without a usable device the two factors cancel, and the size equals the
        // bounds.
        SetSize(header, header.frameWidth * screen / toDeviceX, header.frameHeight * screen / toDeviceY);
    }
    // The offsets and the frame extent are kept as doubles and are not covered by SetSize, so they
    // get a bound of their own.
    if (header.status == MetafileHeaderStatus::Ok
        && (std::fabs(header.frameX) > 1e9 || std::fabs(header.frameY) > 1e9 || header.frameWidth > 1e9
            || header.frameHeight > 1e9))
        header.status = MetafileHeaderStatus::TooLarge;
    return header;
}

bool Contains(std::initializer_list<uint16_t> functions, uint16_t function)
{
    for (uint16_t f : functions) {
        if (f == function)
            return true;
    }
    return false;
}

void Append16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// A WMF record is a 32-bit size in 16-bit words, counting its 3 words of size and function, then
// the function and its parameters; a Rectangle with four parameters is 7 words.
void AppendRecord(std::vector<unsigned char>& out, uint16_t function, std::initializer_list<int16_t> parameters)
{
    const uint32_t words = 3 + uint32_t(parameters.size());
    Append16(out, uint16_t(words & 0xFFFF));
    Append16(out, uint16_t(words >> 16));
    Append16(out, function);
    for (int16_t parameter : parameters)
        Append16(out, uint16_t(parameter));
}

// SetMapMode, SetWindowOrg, SetWindowExt, SetViewportOrg, SetViewportExt,
// OffsetWindowOrg, ScaleWindowExt, OffsetViewportOrg, ScaleViewportExt.
constexpr std::initializer_list<uint16_t> kMappingRecords = {0x0103, 0x020B, 0x020C, 0x020D, 0x020E,
                                                             0x020F, 0x0410, 0x0211, 0x0412};
// LineTo, Polyline, Polygon, PolyPolygon, Rectangle, RoundRect, Ellipse, Arc,
// Pie, Chord, TextOut, ExtTextOut, SetPixel, the bitmap records, PatBlt, the
// flood fills and the region records.
constexpr std::initializer_list<uint16_t> kDrawingRecords = {
    0x0213, 0x0325, 0x0324, 0x0538, 0x041B, 0x061C, 0x0418, 0x0817, 0x081A, 0x0830, 0x0521, 0x0A32, 0x041F,
    0x0922, 0x0940, 0x0B23, 0x0B41, 0x0F43, 0x0D33, 0x061D, 0x0419, 0x0548, 0x0228, 0x012B, 0x0429, 0x012A};

}   // namespace

std::vector<unsigned char> WmfFrameProbe(const unsigned char* data, std::size_t size, const MetafileHeader& header)
{
    const std::size_t start = kPlaceableSize + kWmfHeaderSize;
    if (data == nullptr || !header.placeable || size < start)
        return {};
    // The probe starts as a copy of both headers. The size fields of the standard header are set
    // once all records are in place.
    std::vector<unsigned char> probe(data, data + start);
    // Records are walked up to the first drawing record, an end record, or a size under 3 words or
    // past the data. Only mapping records are kept, so the probe maps coordinates as the file does
    // before its first drawing.
    for (std::size_t at = start; size - at >= 6;) {
        const uint32_t words = U32(data + at);
        const uint16_t function = U16(data + at + 4);
        if (words < 3 || words > (size - at) / 2 || function == 0 || Contains(kDrawingRecords, function))
            break;
        if (Contains(kMappingRecords, function))
            probe.insert(probe.end(), data + at, data + at + std::size_t(words) * 2);
        at += std::size_t(words) * 2;
    }
    // The pen and the brush become objects 0 and 1 in creation order, which are the indexes that
    // the two SelectObject records use.
    AppendRecord(probe, 0x02FA, {5, 0, 0, 0, 0});   // CreatePenIndirect: a null pen, object 0
    AppendRecord(probe, 0x02FC, {0, 0, 0, 0});      // CreateBrushIndirect: a solid brush, object 1
    AppendRecord(probe, 0x012D, {0});               // SelectObject
    AppendRecord(probe, 0x012D, {1});
    // Rectangle takes its parameters in reverse order: bottom, right, top, left.
    AppendRecord(probe, 0x041B, {header.bottom, header.right, header.top, header.left});   // Rectangle
    AppendRecord(probe, 0x0000, {});                                                       // EOF
    // The standard header: the size in words, two objects, the largest record.
    Put32(probe, kPlaceableSize + 6, uint32_t((probe.size() - kPlaceableSize) / 2));
    probe[kPlaceableSize + 10] = 2;
    probe[kPlaceableSize + 11] = 0;
    uint32_t largest = 0;
    // Each record holds at least 3 words, so stepping by record sizes ends exactly at the end
    // record and visits every record, the end record included.
    for (std::size_t at = start; at < probe.size(); at += std::size_t(U32(probe.data() + at)) * 2)
        largest = U32(probe.data() + at) > largest ? U32(probe.data() + at) : largest;
    Put32(probe, kPlaceableSize + 12, largest);
    return probe;
}

MetafileHeader ReadMetafileHeader(const unsigned char* data, std::size_t size, MetafileKind kind)
{
    // A null buffer gives a default header whatever the kind; any kind other than Wmf is read as
    // an EMF.
    if (data == nullptr)
        return MetafileHeader();
    return kind == MetafileKind::Wmf ? ReadWmf(data, size) : ReadEmf(data, size);
}
