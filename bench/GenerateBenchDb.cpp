// Creates a large outing-log database for the benchmarks.
// Usage: bench_generate_db [path [sessions catches]]   (default: DATA2.MDB 10000 100000)

#include "BenchDatabase.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    // Only 0, 1 or 3 arguments are accepted: no arguments, a path alone, or a path with both
    // counts. A single count on its own is refused.
    if (argc != 1 && argc != 2 && argc != 4) {
        std::fprintf(stderr, "Uso: %s [percorso [sessioni prede]]\n", argv[0]);
        return 2;
    }
    const std::string path = argc > 1 ? argv[1] : "DATA2.MDB";
    bench::GeneratorOptions options;
    if (argc == 4) {
        // atoi gives 0 for non-numeric text, so a bad session count is refused below, while a bad
        // catch count simply becomes 0 catches.
        options.sessions = std::atoi(argv[2]);
        options.catches = std::atoi(argv[3]);
        if (options.sessions < 1 || options.catches < 0) {
            std::fprintf(stderr, "Numero di sessioni o di prede non valido.\n");
            return 2;
        }
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const bench::GeneratorCounts counts = bench::GenerateDatabase(path, bench::DefaultSchemaPath(), options);
        // The reported time covers the whole GenerateDatabase call.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("Database creato: %s (%.1f s)\n"
                    "  sessioni: %lld, prede: %lld, pasturazioni: %lld, carpisti nelle sessioni: %lld, "
                    "foto del reportage: %lld\n",
                    path.c_str(), seconds, counts.sessions, counts.catches, counts.groundbait, counts.links,
                    counts.reportage);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    }
    return 0;
}
