#pragma once
// What the benchmarks share besides the database generator: the frame of their main(), the
// Qt set-up of the program, the raw floor's connection and reading, the median of a run's
// per-operation times, processor clocks and camera-like photographs to load.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QTemporaryDir;
struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// What a benchmark program takes after Google Benchmark's options: from `least` to `most`
// arguments, told as "Uso: <program> [opzioni di benchmark] <text>".
struct Usage {
    const char* text = "";
    int least = 0;
    int most = 0;
};

// The frame of a benchmark program's main(), once its application object exists: Google
// Benchmark takes its options from argc and argv, the usage is told (exit code 2) when the
// arguments left do not fit it, and body runs with a temporary folder of its own; a folder
// that cannot be made or an exception from body is told as "ERRORE: ..." (exit code 1).
// body reads the arguments left from argc and argv, and runs the benchmarks.
int RunMain(int& argc, char** argv, const Usage& usage, const std::function<void(const QTemporaryDir& folder)>& body);

// The application object of a benchmark, set up as app/main.cpp sets up the program's: on
// Qt's offscreen platform unless QT_QPA_PLATFORM names another, with the program's pictures,
// its look (style and fonts) and its Italian texts and locale.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv);

// A raw connection to the file at path, opened as the program's connection opens its own
// (the same flags, the same statements once open). Throws std::runtime_error.
sqlite3* OpenRaw(const QString& path);

// The raw floor's statement, prepared once (its ":name" markers numbered as the data layer
// numbers them). Read() steps it to its end and reads each cell of each row with one call,
// as the program reads each cell once: sqlite3_column_int64, _double or _text, the one that
// the column's values need, chosen once per column from its declared type where SQLite's
// affinity fixes the values' type, else from its first value that is not null. Nothing is
// kept. Throws std::runtime_error when the text does not prepare.
class RawStatement {
public:
    RawStatement(sqlite3* db, const QString& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    sqlite3_stmt* Get() const { return stmt_; }
    void Bind(int position, long long value);   // position counts from 1
    // Reads every row and resets the statement; returns the number of rows.
    int Read();

private:
    enum class Kind : unsigned char { Unknown, Integer, Real, Text };
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<Kind> kinds_;
    long long sink_ = 0;   // a sum of what was read, kept from the optimiser
};

// The middle value of the times (0 when there are none).
double Median(std::vector<double> values);

// Processor time so far in ms, of the calling thread or of the whole process: on a busy
// machine it shows the work done without the time spent waiting for a processor.
double ThreadCpuMs();
double ProcessCpuMs();

// Writes a 4000 x 3000 camera-like JPEG to path: a lit scene of broad shapes under
// sensor noise, so that the file is about as large, and as slow to entropy-decode,
// as a camera's. index varies the scene. Throws std::runtime_error when the file
// cannot be written.
void WriteCameraJpeg(const QString& path, int index);

}   // namespace bench
