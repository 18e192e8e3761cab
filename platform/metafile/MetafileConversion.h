#pragma once
// How the metafile converter ends a conversion: its exit status as a program
// of its own, and the status of each answer of a serving converter. Shared by
// the converter and the program that reads its answers.

enum class MetafileConversion : int {
    Converted = 0,    // the SVG follows
    Unreadable = 2,   // not a request, not a readable file, or not a metafile of that kind
    Failed = 3,       // the libraries could not convert it, or its SVG did not pass the check
    TooLarge = 4,     // a plain WMF whose drawing is larger than a picture may be
    TooComplex = 5,   // more to draw than a picture may hold
};
