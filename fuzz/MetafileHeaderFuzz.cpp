// The metafile header reader and the frame probe built from a WMF's records,
// over any bytes read both as a WMF and as an EMF.
// Checks: a header read as usable has a natural size within the limit (or none,
// for a plain WMF) and a finite frame; the probe of a placeable WMF is a
// well-formed WMF with the same headers, whose records follow one another up to
// its end and close with the end record, and reads back to the same frame.

#include "FuzzCheck.h"
#include "platform/metafile/MetafileHeader.h"

#include <cmath>
#include <cstdint>

namespace {

uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void CheckHeader(const MetafileHeader& header, MetafileKind kind)
{
    if (header.status != MetafileHeaderStatus::Ok)
        return;
    const bool none = header.width == 0 && header.height == 0;
    if (none && (kind != MetafileKind::Wmf || header.placeable))
        Fail("only a plain WMF has no natural size", QString());
    if (!none
        && (header.width < 1 || header.height < 1 || header.width > MetafileMaxSide || header.height > MetafileMaxSide))
        Fail("a natural size lies within 1..MetafileMaxSide",
             QStringLiteral("%1 x %2").arg(header.width).arg(header.height));
    for (double v : {header.frameX, header.frameY, header.frameWidth, header.frameHeight}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e9)
            Fail("an EMF frame is finite and bounded", QString::number(v));
    }
}

void CheckProbe(const unsigned char* data, std::size_t size, const MetafileHeader& header)
{
    const std::vector<unsigned char> probe = WmfFrameProbe(data, size, header);
    if (!header.placeable || header.status != MetafileHeaderStatus::Ok) {
        if (!probe.empty() && !header.placeable)
            Fail("only a placeable WMF has a probe", QString());
        return;
    }
    const MetafileHeader again = ReadMetafileHeader(probe.data(), probe.size(), MetafileKind::Wmf);
    if (again.status != MetafileHeaderStatus::Ok || again.width != header.width || again.height != header.height
        || again.left != header.left || again.right != header.right || again.top != header.top
        || again.bottom != header.bottom || again.unitsPerInch != header.unitsPerInch)
        Fail("the probe keeps the placeable header", QString());
    if (probe.size() % 2 != 0 || U32(probe.data() + 22 + 6) * 2 != probe.size() - 22)
        Fail("the probe's header gives its size in words", QString::number(probe.size()));
    std::size_t at = 40;
    uint32_t last = 0;
    while (at < probe.size()) {
        const uint32_t words = U32(probe.data() + at);
        if (words < 3 || words * 2ULL > probe.size() - at)
            Fail("the probe's records follow one another to its end", QString::number(at));
        last = uint32_t(probe[at + 4] | probe[at + 5] << 8);
        at += std::size_t(words) * 2;
    }
    if (last != 0)
        Fail("the probe ends with the end record", QString::number(last, 16));
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MetafileHeader wmf = ReadMetafileHeader(data, size, MetafileKind::Wmf);
    CheckHeader(wmf, MetafileKind::Wmf);
    CheckProbe(data, size, wmf);
    CheckHeader(ReadMetafileHeader(data, size, MetafileKind::Emf), MetafileKind::Emf);
    return 0;
}
