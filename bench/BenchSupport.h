#pragma once
// What the benchmarks share besides the database generator: the median of a run's
// per-operation times and camera-like photographs to load.

#include <QString>
#include <vector>

namespace bench {

// What the program's connection sets when it opens (TADOConnection): the raw side of a
// benchmark opens its own connection with the same settings.
inline constexpr const char* kConnectionPragmas =
    "PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;";

// The middle value of the times (0 when there are none).
double Median(std::vector<double> values);

// Writes a 4000 x 3000 camera-like JPEG to path: a lit scene of broad shapes under
// sensor noise, so that the file is about as large, and as slow to entropy-decode,
// as a camera's. index varies the scene. Throws std::runtime_error when the file
// cannot be written.
void WriteCameraJpeg(const QString& path, int index);

}  // namespace bench
