/*
 * Gives the benchmark programs their shared pieces: a main() frame that lets Google Benchmark take
 * its options before the remaining arguments are checked, a Qt application set up like the
 * program's, raw SQLite connections and statements that read every cell once, a median, processor
 * clocks and a synthetic camera photograph. A RawStatement is prepared once on a connection from
 * OpenRaw and then read many times, and each Read leaves it reset for the next one.
 */
#include "BenchSupport.h"

#include "app/U_Startup.h"
#include "platform/controls/Graphics.h"
#include "platform/db/SqliteFile.h"
#include "platform/db/TParameters.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

// The program's pictures, compiled into the library of its units.
static void InitResources()
{
    // Q_INIT_RESOURCE is expanded in this file-level function because Qt's macro cannot be used
    // inside a namespace.
    Q_INIT_RESOURCE(resources);
}

namespace bench {

int RunMain(int& argc, char** argv, const Usage& usage, const std::function<void(const QTemporaryDir& folder)>& body)
{
    // Initialize removes the options it recognises from argv and lowers argc, so only the
    // program's own arguments are counted: with bench_statistics --benchmark_filter=All DATA2.MDB
    // 5, argc becomes 3 and the 2 arguments fit a range of 1 to 2.
    benchmark::Initialize(&argc, argv);
    if (argc - 1 < usage.least || argc - 1 > usage.most) {
        // An empty usage text prints no space after the options.
        std::fprintf(stderr, "Uso: %s [opzioni di benchmark]%s%s\n", argv[0], *usage.text ? " " : "", usage.text);
        return 2;
    }
    // The folder and everything in it are removed when it goes out of scope, whether body returns
    // or throws.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "ERRORE: impossibile creare una cartella temporanea.\n");
        return 1;
    }
    try {
        body(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    }
    return 0;
}

std::unique_ptr<QApplication> StartQt(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    InitResources();
    UseClassicLook();
    // The translator is a child of the application, so Qt deletes it together with the
    // application.
    UseItalianTexts(*new QTranslator(app.get()));
    return app;
}

sqlite3* OpenRaw(const QString& path)
{
    sqlite3* db = nullptr;
    // On failure the handle is closed before throwing, because an opening can leave one behind;
    // sqlite3_close also accepts null.
    if (sqlitesupport::OpenFile(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("impossibile aprire " + path.toStdString());
    }
    // Another connection's lock is waited for up to 5 seconds before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, sqlitesupport::kOpeningStatements, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message is copied before the close, because closing the connection frees it.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(path.toStdString() + ": " + message);
    }
    return db;
}

RawStatement::RawStatement(sqlite3* db, const QString& sql)
{
    std::vector<QString> names;
    // ParseSql rewrites the named markers before preparing, so that Bind positions follow the data
    // layer's numbering.
    const QByteArray text = TParameters::ParseSql(sql, &names).toUtf8();
    // PERSISTENT tells SQLite that the statement is kept for many Read calls. Text that prepares
    // to nothing, such as an empty string or a lone comment, leaves stmt_ null and is refused as
    // well.
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr)
            != SQLITE_OK
        || !stmt_)
        throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite's affinity rules, in their order: a declared type that fixes the stored values' type.
    for (int c = 0; c < sqlite3_column_count(stmt_); ++c) {
        // The declared type is null for an expression column; that gives empty text and leaves the
        // kind Unknown. VARCHAR(40) matches CHAR and gives Text.
        const QByteArray declared = QByteArray(sqlite3_column_decltype(stmt_, c)).toUpper();
        Kind kind = Kind::Unknown;
        // INT is tested first, so any declared type that contains it is Integer, even if it also
        // contains CHAR.
        if (declared.contains("INT"))
            kind = Kind::Integer;
        else if (declared.contains("CHAR") || declared.contains("CLOB") || declared.contains("TEXT"))
            kind = Kind::Text;
        else if (declared.contains("REAL") || declared.contains("FLOA") || declared.contains("DOUB"))
            kind = Kind::Real;
        kinds_.push_back(kind);
    }
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(stmt_);
}

void RawStatement::Bind(int position, long long value)
{
    sqlite3_bind_int64(stmt_, position, value);
}

int RawStatement::Read()
{
    const int columns = int(kinds_.size());
    int rows = 0;
    while (sqlite3_step(stmt_) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            Kind& kind = kinds_[std::size_t(c)];
            // A column left Unknown takes its kind from its first non-null value and keeps it for
            // later rows and later reads.
            if (kind == Kind::Unknown) {
                switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER: kind = Kind::Integer; break;
                case SQLITE_FLOAT: kind = Kind::Real; break;
                // A null cell in an undecided column is skipped without a read; continue moves on
                // to the next column.
                case SQLITE_NULL: continue;
                default: kind = Kind::Text; break;
                }
            }
            switch (kind) {
            case Kind::Integer: sink_ += sqlite3_column_int64(stmt_, c); break;
            // Real values are truncated into the sink, since only the read itself matters.
            case Kind::Real: sink_ += static_cast<long long>(sqlite3_column_double(stmt_, c)); break;
            default: {
                const unsigned char* text = sqlite3_column_text(stmt_, c);
                // A single byte is enough to make SQLite produce the text; a null text adds 0.
                sink_ += text ? text[0] : 0;
                break;
            }
            }
        }
    }
    // The reset makes the next Read start again from the first row, and the bound values stay in
    // place.
    sqlite3_reset(stmt_);
    benchmark::DoNotOptimize(sink_);
    return rows;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count the upper middle is taken: with 4 times it is index 2, the third
    // smallest.
    return values[values.size() / 2];
}

namespace {

double ClockMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    // Seconds and nanoseconds are combined into milliseconds: 2 s plus 500000 ns gives 2000.5.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}   // namespace

double ThreadCpuMs()
{
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessCpuMs()
{
    return ClockMs(CLOCK_PROCESS_CPUTIME_ID);
}

void WriteCameraJpeg(const QString& path, int index)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    {
        // The painter lives inside this block, so it is finished before the pixels are written
        // directly below.
        QPainter painter(&image);
        // The light's centre moves 200 px to the right per index and its hues turn by 53 degrees,
        // so that images with neighbouring indexes differ.
        QRadialGradient light(QPointF(1000 + 200 * index, 900), 3200);
        light.setColorAt(0, QColor::fromHsv((index * 53) % 360, 90, 240));
        light.setColorAt(1, QColor::fromHsv((index * 53 + 150) % 360, 180, 50));
        painter.fillRect(image.rect(), light);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            painter.setBrush(QColor::fromHsv((index * 31 + i * 47) % 360, 150, 120 + 20 * i));
            painter.drawEllipse(QPoint(500 + i * 600, 1500 + ((i * index) % 5) * 150), 700 - i * 60, 420);
        }
    }
    // A xorshift generator seeded per index gives the same noise for the same index on every run.
    quint32 noise = 2463534242u + index;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // noise % 25 ranges from 0 to 24, so every channel of a pixel moves by -12 to +12 and
            // is then clamped to 0 to 255.
            const int n = int(noise % 25) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    // Quality 90 keeps the noise in the file, and with it the file's size.
    if (!image.save(path, "JPEG", 90))
        throw std::runtime_error("impossibile scrivere la foto di prova");
}

}   // namespace bench
