// The statistics statements on a large database: each of the fourteen attributes
// over all lakes and over one lake, run through the program's path (BuildStatisticsSql
// and the query's opening) side by side with the same SQL prepared and stepped raw on
// the same file, and raw on a copy with the first schema's indexes only (same data):
// no statistics indexes and none on the catch's list references. The copy is read both as
// the program reads its file (memory-mapped) and with SQLite's own settings, as the
// program read it before.
//
// Usage: bench_statistics [benchmark options] DATA2.MDB [iterations]
// The file is copied twice into a temporary folder: one copy gets the statistics
// indexes (as the program adds them when it connects), the other loses every index
// that the first schema did not have.

#include "BenchSupport.h"
#include "data/UDM_Connessione.h"
#include "platform/Exceptions.h"
#include "platform/app/TApplication.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "statistics/UDM_Statistiche.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int OneLake = 3;

struct Context {
    TDM_Statistiche* module = nullptr;
    sqlite3* raw = nullptr;       // the file with the indexes
    sqlite3* rawFirst = nullptr;  // the file with the first schema's indexes
    sqlite3* rawFirstUnmapped = nullptr;  // the same file, read with SQLite's own settings
    int iterations = 3;
};
Context ctx;

// A connection with the settings of the program's own, or (mapped false) with SQLite's
// defaults: no memory mapping, the default page cache.
sqlite3* OpenRaw(const QString& path, bool mapped = true)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("impossibile aprire " + path.toStdString());
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, mapped ? bench::kConnectionPragmas : "PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;",
                 nullptr, nullptr, nullptr);
    return db;
}

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

QString Statement(int lake, int index)
{
    ctx.module->BuildStatisticsSql(lake, index);
    return ctx.module->StatisticsSql;
}

void Label(benchmark::State& state, int lake, int index)
{
    state.SetLabel((lake == AllLakes ? "all lakes, " : "one lake, ") + ctx.module->LabelFields[std::size_t(index)].toStdString());
}

// The statement through the program's path: built, set and opened; its row count.
int RunProgram(int lake, int index)
{
    ctx.module->BuildStatisticsSql(lake, index);
    ctx.module->RunStatistics();
    return ctx.module->ADOQ_Statistiche->Active() ? ctx.module->ADOQ_Statistiche->RecordCount() : -1;
}

// The same statement prepared and stepped raw, every column of every row read; its row count.
int RunRaw(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_value(stmt, c));
    }
    sqlite3_finalize(stmt);
    return rows;
}

double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One statement four ways, in turn within each iteration, so that all four meet the same
// machine: the program, raw on the same file, raw on the first schema (read as the program
// reads its file, and with SQLite's own settings). Each runs once untimed first.
void BM_Statement(benchmark::State& state, int lake, int index)
{
    const QByteArray sql = Statement(lake, index).toUtf8();
    int rows = RunProgram(lake, index);
    RunRaw(ctx.raw, sql);
    RunRaw(ctx.rawFirst, sql);
    RunRaw(ctx.rawFirstUnmapped, sql);
    std::vector<double> program, raw, first, unmapped;
    for (auto _ : state) {
        program.push_back(MillisecondsOf([&] { rows = RunProgram(lake, index); }));
        raw.push_back(MillisecondsOf([&] { RunRaw(ctx.raw, sql); }));
        first.push_back(MillisecondsOf([&] { RunRaw(ctx.rawFirst, sql); }));
        unmapped.push_back(MillisecondsOf([&] { RunRaw(ctx.rawFirstUnmapped, sql); }));
    }
    const double programMs = bench::Median(program);
    state.counters["program_ms"] = programMs;
    state.counters["raw_ms"] = bench::Median(raw);
    state.counters["first_ms"] = bench::Median(first);
    state.counters["first_unmapped_ms"] = bench::Median(unmapped);
    state.counters["gain"] = programMs > 0 ? bench::Median(first) / programMs : 0;
    state.counters["gain_unmapped"] = programMs > 0 ? bench::Median(unmapped) / programMs : 0;
    state.counters["rows"] = rows;
    Label(state, lake, index);
}

// The indexes of the first schema; every other one is dropped from the copy.
void KeepFirstSchemaIndexes(sqlite3* db)
{
    Exec(db, "CREATE TEMP TABLE dropped AS SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
             " AND name NOT IN ('IX_TUscita_DataDa', 'IX_TPreda_Nm_uscita', 'IX_TPastura_Nm_uscita',"
             " 'IX_TReportage_Nm_uscita', 'IX_TUscitaPescatore_Nm_Pescatore')");
    std::vector<std::string> names;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM temp.dropped", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const std::string& name : names)
        Exec(db, ("DROP INDEX " + name).c_str());
}

void RegisterAll()
{
    for (int lake : {AllLakes, OneLake}) {
        for (int index = 0; index < StatisticsAttributeCount; ++index) {
            const std::string name = std::string(lake == AllLakes ? "All/" : "Lake/") + std::to_string(index);
            benchmark::RegisterBenchmark(("BM_Statement/" + name).c_str(), BM_Statement, lake, index)
                ->Iterations(ctx.iterations)->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Uso: %s [opzioni di benchmark] DATA2.MDB [iterazioni]\n", argv[0]);
        return 2;
    }
    if (argc == 3)
        ctx.iterations = std::max(1, std::atoi(argv[2]));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "ERRORE: impossibile creare una cartella temporanea.\n");
        return 1;
    }
    try {
        const QString given = QString::fromLocal8Bit(argv[1]);
        const QString path = folder.filePath(QStringLiteral("DATA2.MDB"));
        const QString oldPath = folder.filePath(QStringLiteral("FIRST.MDB"));
        if (!QFile::copy(given, path) || !QFile::copy(given, oldPath))
            throw std::runtime_error("impossibile copiare il database " + given.toStdString());

        ctx.rawFirst = OpenRaw(oldPath);
        KeepFirstSchemaIndexes(ctx.rawFirst);
        ctx.rawFirstUnmapped = OpenRaw(oldPath, false);

        // The program's start-up: the connection (which adds the indexes) and the module.
        QDir::setCurrent(folder.path());
        Application = new TApplication;
        Application->CreateForm(DM_Conn);
        Application->CreateForm(DM_Statistiche);
        if (!DM_Conn->ADOConnection1->Connected())
            throw std::runtime_error("connessione non riuscita");
        ctx.module = DM_Statistiche;
        ctx.raw = OpenRaw(path);

        RegisterAll();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        sqlite3_close(ctx.raw);
        sqlite3_close(ctx.rawFirst);
        sqlite3_close(ctx.rawFirstUnmapped);
        delete Application;
        Application = nullptr;
    } catch (const Exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    }
    return 0;
}
