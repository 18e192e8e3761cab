#pragma once
// Builds a large outing-log database for the benchmarks: sessions with their
// anglers, groundbait days, catches and reportage rows, with plausible values.

#include <string>

namespace bench {

struct GeneratorOptions {
    int sessions = 10000;
    int catches = 100000;
    int anglers = 12;           // the schema's starting anglers are topped up to this
    unsigned seed = 20240521;   // same seed, same database
};

struct GeneratorCounts {
    long long sessions = 0;
    long long catches = 0;
    long long groundbait = 0;
    long long links = 0;
    long long reportage = 0;
};

// Creates the file at path from the schema text file and fills it.
// Throws std::runtime_error (Italian text) when path exists or on any SQLite error.
GeneratorCounts GenerateDatabase(const std::string& path, const std::string& schemaPath,
                                 const GeneratorOptions& options = {});

// The schema file of this source tree.
std::string DefaultSchemaPath();

}   // namespace bench
