#pragma once
// The header of a Windows metafile (.wmf, placeable or plain) or an enhanced
// metafile (.emf): whether the bytes start like one, and the picture's frame.
// Plain C++ over bytes, shared by the program and its metafile converter.
//
// The natural size is the frame at 96 pixels per inch: the placeable header's
// box in its units per inch, the EMF frame in hundredths of a millimetre. A
// plain WMF names no frame (size 0 x 0: the drawing's own extent decides).
// A frame of more than MaxSide pixels on a side is refused as too large.

#include <cstddef>
#include <cstdint>
#include <vector>

enum class MetafileKind { Wmf, Emf };

enum class MetafileHeaderStatus { Ok, NotAMetafile, TooLarge };

struct MetafileHeader {
    MetafileHeaderStatus status = MetafileHeaderStatus::NotAMetafile;
    int width = 0;   // natural size in pixels; 0 x 0 for a plain WMF
    int height = 0;

    // WMF: whether the file starts with the placeable header, and its box in
    // logical units.
    bool placeable = false;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t unitsPerInch = 0;

    // EMF: the frame in the pixels of the device the metafile was made for,
    // relative to the top left corner of its bounds (the drawing's own extent).
    double frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

constexpr int MetafileMaxSide = 32767;
// The bytes ReadMetafileHeader looks at, at most.
constexpr std::size_t MetafileHeaderBytes = 88;
constexpr double MetafilePixelsPerInch = 96.0;

MetafileHeader ReadMetafileHeader(const unsigned char* data, std::size_t size, MetafileKind kind);

// For a placeable WMF: a small WMF with the same headers that sets up its
// coordinates as `data` does before its first drawing record (the mapping mode,
// window and viewport records) and then fills a rectangle over the placeable
// box. Where a player puts that rectangle is where it puts the picture's frame.
// Empty when `header` is not a placeable WMF read from `data`.
std::vector<unsigned char> WmfFrameProbe(const unsigned char* data, std::size_t size, const MetafileHeader& header);
