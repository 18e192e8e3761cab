// The statistics statements on a large database: each of the fourteen attributes
// over all lakes and over one lake, run through the program's path (BuildStatisticsSql
// and the query's opening) side by side with the same SQL prepared and stepped raw on
// the same file, and raw on a copy with the first schema's indexes only (same data):
// no statistics indexes and none on the catch's list references. Every connection is opened
// as the program opens its own; the raw statements are prepared once and read each cell with
// one call. The three ways take turns at running first.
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
    sqlite3* raw = nullptr;        // the file with the indexes
    sqlite3* rawFirst = nullptr;   // the file with the first schema's indexes
    int iterations = 3;
};
Context ctx;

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
    state.SetLabel((lake == AllLakes ? "all lakes, " : "one lake, ")
                   + ctx.module->LabelFields[std::size_t(index)].toStdString());
}

// The statement through the program's path: built, set and opened; its row count.
int RunProgram(int lake, int index)
{
    ctx.module->BuildStatisticsSql(lake, index);
    ctx.module->RunStatistics();
    return ctx.module->ADOQ_Statistiche->Active() ? ctx.module->ADOQ_Statistiche->RecordCount() : -1;
}

double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One statement three ways, in turn within each iteration, so that all three meet the same
// machine: the program, raw on the same file, raw on the first schema. Each iteration starts
// with the next way, so that none always runs first. Each runs once untimed first.
void BM_Statement(benchmark::State& state, int lake, int index)
{
    const QString sql = Statement(lake, index);
    bench::RawStatement raw(ctx.raw, sql);
    bench::RawStatement first(ctx.rawFirst, sql);
    int rows = RunProgram(lake, index);
    raw.Read();
    first.Read();
    std::vector<double> times[3];
    const std::function<void()> ways[3] = {
        [&] { rows = RunProgram(lake, index); },
        [&] { raw.Read(); },
        [&] { first.Read(); },
    };
    int start = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const int way = (start + i) % 3;
            times[way].push_back(MillisecondsOf(ways[way]));
        }
        start = (start + 1) % 3;
    }
    const double programMs = bench::Median(times[0]);
    const double firstMs = bench::Median(times[2]);
    state.counters["program_ms"] = programMs;
    state.counters["raw_ms"] = bench::Median(times[1]);
    state.counters["first_ms"] = firstMs;
    state.counters["gain"] = programMs > 0 ? firstMs / programMs : 0;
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
                ->Iterations(ctx.iterations)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}   // namespace

int main(int argc, char** argv)
{
    const auto qt = bench::StartQt(argc, argv);
    return bench::RunMain(argc, argv, {"DATA2.MDB [iterazioni]", 1, 2}, [&](const QTemporaryDir& folder) {
        if (argc == 3)
            ctx.iterations = std::max(1, std::atoi(argv[2]));
        const QString given = QString::fromLocal8Bit(argv[1]);
        const QString path = folder.filePath(QStringLiteral("DATA2.MDB"));
        const QString oldPath = folder.filePath(QStringLiteral("FIRST.MDB"));
        if (!QFile::copy(given, path) || !QFile::copy(given, oldPath))
            throw std::runtime_error("impossibile copiare il database " + given.toStdString());

        ctx.rawFirst = bench::OpenRaw(oldPath);
        KeepFirstSchemaIndexes(ctx.rawFirst);

        // The program's start-up: the connection (which adds the indexes) and the module.
        QDir::setCurrent(folder.path());
        Application = new TApplication;
        Application->CreateForm(DM_Conn);
        Application->CreateForm(DM_Statistiche);
        if (!DM_Conn->ADOConnection1->Connected())
            throw std::runtime_error("connessione non riuscita");
        ctx.module = DM_Statistiche;
        ctx.raw = bench::OpenRaw(path);

        RegisterAll();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        sqlite3_close(ctx.raw);
        sqlite3_close(ctx.rawFirst);
        delete Application;
        Application = nullptr;
    });
}
