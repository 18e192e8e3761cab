// Our data layer (TADOQuery) side by side with the raw SQLite API on a large
// database: opening the session list and 100,000 catches, storing rows, the
// resident memory that an open 100,000-row query costs, and the buffer memory of
// an open query that keeps storing a long text.
//
// Usage: bench_layer [benchmark options] [DATA2.MDB made by bench_generate_db]
// Without a database file one is generated first (10,000 sessions, 100,000
// catches). The file is copied into a temporary folder: the benchmarks write to
// the copy only.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "platform/Exceptions.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"
#include "platform/ini/TIniFile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Context {
    QString sessionsSql;           // ADOQ_Sessioni
    QString catchesSql;            // ADOQ_SESSPrede for one session (one parameter)
    QString allCatchesSql;         // the same without its session filter
    QString availableAnglersSql;   // ADOQ_ELCarpisti (one parameter)
    QString baitsSql;              // ADOQ_Esca of the list editor
    // The six queries a session's details reopen at every session move, in the program's order.
    std::vector<QString> detailSqls;
    std::vector<qlonglong> sessionIds;   // every session, in the session list's order
    qlonglong lastCatch = 0;             // the highest catch id of the generated file
    TADOConnection* connection = nullptr;
    sqlite3* raw = nullptr;
    qlonglong busySession = 0;   // a session with catches, for the write benchmarks
    long long edits = 0;         // weights written so far by either side
};
Context ctx;

// A weight never written before in this run. Both sides edit the same rows and Google
// Benchmark reruns each loop from its start: a repeated value would leave the row as it
// is, and SQLite then writes nothing (the layer does not even send an UPDATE).
double NextWeight()
{
    return 5.0 + static_cast<double>(ctx.edits++ % 1000000) / 10000.0;
}

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

sqlite3_stmt* Prepare(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(ctx.raw, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ctx.raw));
    return stmt;
}

using bench::Median;
using bench::RawStatement;

// The layer's and the raw side's operation run alternately, each timed on its own clock,
// so that both meet the same disk, cache and load: the medians of both and their ratio.
void Interleaved(benchmark::State& state, const std::function<void()>& layer, const std::function<void()>& raw)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> layerTimes;
    std::vector<double> rawTimes;
    bool layerFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool isLayer = (side == 0) == layerFirst;
            const auto start = Clock::now();
            isLayer ? layer() : raw();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            (isLayer ? layerTimes : rawTimes).push_back(us);
        }
        layerFirst = !layerFirst;
    }
    const double layerMedian = Median(layerTimes);
    const double rawMedian = Median(rawTimes);
    state.counters["layer_us"] = layerMedian;
    state.counters["raw_us"] = rawMedian;
    state.counters["ratio"] = rawMedian > 0 ? layerMedian / rawMedian : 0;
}

// --- Opening -----------------------------------------------------------------

// An opening through TADOQuery against stepping the same statement, prepared once. Both
// sides open once before timing, so that the timed openings reuse the memory and the
// pages of the one before.
void OpenSideBySide(benchmark::State& state, const QString& sql)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(sql);
    query.Open();
    query.Close();
    RawStatement raw(ctx.raw, sql);
    raw.Read();
    int rows = 0;
    Interleaved(
        state,
        [&] {
            query.Open();
            rows = query.RecordCount();
            query.Close();
        },
        [&] { raw.Read(); });
    state.counters["rows"] = rows;
}

void BM_OpenSessioni(benchmark::State& state)
{
    OpenSideBySide(state, ctx.sessionsSql);
}
void BM_OpenCatches100k(benchmark::State& state)
{
    OpenSideBySide(state, ctx.allCatchesSql);
}

// --- Memory --------------------------------------------------------------------

// Resident memory that an open 100,000-row catch query adds to the process.
void BM_MemoryOpenCatches100k_TADOQuery(benchmark::State& state)
{
    long growth = 0;
    int rows = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = ResidentBytes();
        auto query = std::make_unique<TADOQuery>();
        query->SetConnection(ctx.connection);
        query->SetSQL(ctx.allCatchesSql);
        query->Open();
        rows = query->RecordCount();
        if (rows != ctx.lastCatch)
            state.SkipWithError("il database contiene prede aggiunte da altri benchmark");
        growth = ResidentBytes() - before;
        query.reset();
    }
    state.counters["rows"] = rows;
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / (1024.0 * 1024.0);
    state.counters["bytes_per_row"] = rows ? static_cast<double>(growth) / rows : 0.0;
}

// --- Reopening -------------------------------------------------------------------

// A session move reopens the six detail queries of the next session: through TADOQuery
// (closed, the session id bound, opened) against the same six statements prepared once.
void BM_ReopenSessionDetails(benchmark::State& state)
{
    std::vector<std::unique_ptr<TADOQuery>> queries;
    std::vector<std::unique_ptr<RawStatement>> statements;
    for (const QString& sql : ctx.detailSqls) {
        auto query = std::make_unique<TADOQuery>();
        query->SetConnection(ctx.connection);
        query->SetSQL(sql);
        query->Parameters().Items(0).Value = ctx.busySession;
        query->Open();
        queries.push_back(std::move(query));
        statements.push_back(std::make_unique<RawStatement>(ctx.raw, sql));
    }
    std::size_t layerNext = 0;
    std::size_t rawNext = 0;
    Interleaved(
        state,
        [&] {
            const qlonglong id = ctx.sessionIds[layerNext++ % ctx.sessionIds.size()];
            for (auto& query : queries) {
                query->Close();
                query->Parameters().Items(0).Value = id;
                query->Open();
            }
        },
        [&] {
            const qlonglong id = ctx.sessionIds[rawNext++ % ctx.sessionIds.size()];
            for (auto& raw : statements) {
                raw->Bind(1, id);
                raw->Read();
            }
        });
}

// One query closed and opened again on the same parameter value, against stepping its
// statement prepared once.
void ReopenOne(benchmark::State& state, const QString& sql)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(sql);
    query.Parameters().Items(0).Value = ctx.busySession;
    query.Open();
    RawStatement raw(ctx.raw, sql);
    Interleaved(
        state,
        [&] {
            query.Close();
            query.Open();
        },
        [&] {
            raw.Bind(1, ctx.busySession);
            raw.Read();
        });
    state.counters["rows"] = query.RecordCount();
}

// The catches of the busiest session.
void BM_ReopenBusyCatches(benchmark::State& state)
{
    ReopenOne(state, ctx.catchesSql);
}

// A list button reopens the main window's available anglers of the current session
// (ADOQ_ELCarpisti, its parameter kept) once the list editor is closed.
void BM_ReopenAvailableAnglers(benchmark::State& state)
{
    ReopenOne(state, ctx.availableAnglersSql);
}

// Memory of a query reopened on a small result after a large one: 20,000 rows of 1 KB, then
// one row. The row buffer's bytes after each opening and the live bytes of the small result.
void BM_MemoryReopenSmallAfterLarge_TADOQuery(benchmark::State& state)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Righe) "
                                "SELECT i AS Numero, printf('%.1000c', 'n') AS Testo FROM n"));
    double large = 0;
    for (auto _ : state) {
        query.Close();
        query.Parameters().Items(0).Value = 20000;
        query.Open();
        large = static_cast<double>(query.RowBuffer().MemoryUsed());
        query.Close();
        query.Parameters().Items(0).Value = 1;
        query.Open();
    }
    state.counters["buffer_MiB_large"] = large / (1024.0 * 1024.0);
    state.counters["buffer_bytes_small"] = static_cast<double>(query.RowBuffer().MemoryUsed());
    state.counters["live_bytes_small"] = static_cast<double>(query.RowBuffer().LiveBytes());
}

// --- Writing -------------------------------------------------------------------
// Each write commits on its own with full synchronous writes, on both sides; the two sides
// alternate operation by operation, so that both follow the same disk.

// Removes the catches a benchmark added, so that the file stays the generated one.
void RemoveAddedCatches()
{
    const std::string sql = "DELETE FROM TPreda WHERE Id_preda > " + std::to_string(ctx.lastCatch);
    sqlite3_exec(ctx.raw, sql.c_str(), nullptr, nullptr, nullptr);
}

void BM_InsertPost(benchmark::State& state)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.catchesSql);
    query.Parameters().Items(0).Value = ctx.busySession;
    query.Open();
    sqlite3_stmt* stmt = Prepare("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso) VALUES (?,?,?,?)");
    int layerN = 0;
    int rawN = 0;
    Interleaved(
        state,
        [&] {
            query.Insert();
            query.FieldByName(QStringLiteral("Nm_uscita"))->SetValue(ctx.busySession);
            query.FieldByName(QStringLiteral("Data"))->SetValue(QDate(2024, 5, 1 + layerN % 28));
            query.FieldByName(QStringLiteral("Ds_tipo"))->SetValue(QStringLiteral("Regina"));
            query.FieldByName(QStringLiteral("Peso"))->SetValue(8.5 + (layerN % 100) / 10.0);
            query.Post();
            ++layerN;
        },
        [&] {
            char date[16];
            std::snprintf(date, sizeof date, "2024-05-%02d", 1 + rawN % 28);
            sqlite3_bind_int64(stmt, 1, ctx.busySession);
            sqlite3_bind_text(stmt, 2, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 3, "Regina", -1, SQLITE_STATIC);
            sqlite3_bind_double(stmt, 4, 8.5 + (rawN % 100) / 10.0);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(ctx.raw));
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(ctx.raw));
            sqlite3_reset(stmt);
            ++rawN;
        });
    sqlite3_finalize(stmt);
    query.Close();
    RemoveAddedCatches();
}

void BM_EditPost(benchmark::State& state)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.catchesSql);
    query.Parameters().Items(0).Value = ctx.busySession;
    query.Open();
    query.First();
    // The raw side writes the catches of the other sessions, never a row the query shows:
    // the query refuses to overwrite a value another writer changed since it was read.
    // Like the query's update, it names the row by its key and the weight it last read.
    std::vector<std::pair<qlonglong, double>> rows;
    {
        sqlite3_stmt* select =
            Prepare("SELECT Id_preda, Peso FROM TPreda WHERE Nm_uscita <> ? AND Peso IS NOT NULL LIMIT 1000");
        sqlite3_bind_int64(select, 1, ctx.busySession);
        while (sqlite3_step(select) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_int64(select, 0), sqlite3_column_double(select, 1));
        sqlite3_finalize(select);
    }
    sqlite3_stmt* stmt = Prepare("UPDATE TPreda SET Peso = ? WHERE Id_preda = ? AND Peso IS ?");
    std::size_t rawN = 0;
    Interleaved(
        state,
        [&] {
            query.Edit();
            query.FieldByName(QStringLiteral("Peso"))->SetValue(NextWeight());
            query.Post();
            query.Next();
            if (query.Eof())
                query.First();
        },
        [&] {
            auto& [key, weight] = rows[rawN++ % rows.size()];
            const double next = NextWeight();
            sqlite3_bind_double(stmt, 1, next);
            sqlite3_bind_int64(stmt, 2, key);
            sqlite3_bind_double(stmt, 3, weight);
            if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_changes(ctx.raw) != 1)
                state.SkipWithError("the raw update changed no row");
            sqlite3_reset(stmt);
            weight = next;
        });
    sqlite3_finalize(stmt);
    state.counters["rows"] = query.RecordCount();
}

// A note of 1 KB that differs from the one before (an unchanged note would not be written).
QString LongNote(long long n)
{
    return QString::number(n).rightJustified(12, QLatin1Char('0')) + QString(1012, QLatin1Char('n'));
}

// Posts of a 1 KB note into the session list while it stays open: the time of a post and
// the row buffer's bytes before and after, against its live data (values of the rows
// present, texts they hold). The raw side writes the note of the last session.
void BM_PostLongNote(benchmark::State& state)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.sessionsSql);
    query.Open();
    const double before = static_cast<double>(query.RowBuffer().MemoryUsed());
    sqlite3_stmt* stmt = Prepare("UPDATE TUscita SET Note = ? WHERE Id_uscita = (SELECT max(Id_uscita) FROM TUscita)");
    long long layerN = 0;
    long long rawN = 0;
    Interleaved(
        state,
        [&] {
            query.Edit();
            query.FieldByName(QStringLiteral("Note"))->SetValue(LongNote(++layerN));
            query.Post();
        },
        [&] {
            const QByteArray note = LongNote(++rawN).toUtf8();
            sqlite3_bind_text(stmt, 1, note.constData(), int(note.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(ctx.raw));
            sqlite3_reset(stmt);
        });
    sqlite3_finalize(stmt);
    state.counters["rows"] = query.RecordCount();
    state.counters["buffer_MiB_before"] = before / (1024.0 * 1024.0);
    state.counters["buffer_MiB_after"] = static_cast<double>(query.RowBuffer().MemoryUsed()) / (1024.0 * 1024.0);
    state.counters["live_MiB_after"] = static_cast<double>(query.RowBuffer().LiveBytes()) / (1024.0 * 1024.0);
}

// --- Lookup lists ------------------------------------------------------------------

// A bait added in the list editor and deleted again: the delete makes the database
// look for catches that still name it (the refusing trigger and the foreign key).
void BM_AddDeleteBait(benchmark::State& state)
{
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.baitsSql);
    query.Open();
    sqlite3_stmt* insert = Prepare("INSERT INTO TEsca (Ds_Esca) VALUES (?)");
    sqlite3_stmt* remove = Prepare("DELETE FROM TEsca WHERE Id_Esca = ?");
    long long n = 0;
    Interleaved(
        state,
        [&] {
            query.Insert();
            query.FieldByName(QStringLiteral("Ds_esca"))->SetValue(QStringLiteral("Esca %1").arg(++n));
            query.Post();
            query.Delete();
        },
        [&] {
            const std::string name = "Esca " + std::to_string(++n);
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(ctx.raw));
            sqlite3_reset(insert);
            sqlite3_bind_int64(remove, 1, sqlite3_last_insert_rowid(ctx.raw));
            if (sqlite3_step(remove) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(ctx.raw));
            sqlite3_reset(remove);
        });
    sqlite3_finalize(insert);
    sqlite3_finalize(remove);
    state.counters["rows"] = query.RecordCount();
}

}   // namespace

// Memory first, before the other benchmarks have grown the heap.
BENCHMARK(BM_MemoryOpenCatches100k_TADOQuery)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryReopenSmallAfterLarge_TADOQuery)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSessioni)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCatches100k)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenSessionDetails)->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReopenBusyCatches)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReopenAvailableAnglers)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertPost)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPost)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostLongNote)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddDeleteBait)->Iterations(300)->Unit(benchmark::kMicrosecond);

namespace {

QString ReadSql(const QString& section, const QString& key)
{
    const QString sql =
        TIniFile(QStringLiteral(VORLENTA_SOURCE_DIR "/resources/qry.ini")).ReadString(section, key, "0");
    if (sql == QLatin1String("0"))
        throw std::runtime_error(("manca la query " + section + "/" + key + " in resources/qry.ini").toStdString());
    return sql;
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunMain(argc, argv, {"[database]", 0, 1}, [&](const QTemporaryDir& folder) {
        const QString path = folder.filePath(QStringLiteral("DATA2.MDB"));
        if (argc == 2) {
            if (!QFile::copy(QString::fromLocal8Bit(argv[1]), path))
                throw std::runtime_error(std::string("impossibile copiare il database ") + argv[1]);
        } else {
            std::fprintf(stderr, "Generazione del database di prova...\n");
            bench::GenerateDatabase(path.toStdString(), bench::DefaultSchemaPath());
        }

        ctx.sessionsSql = ReadSql(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_Sessioni"));
        ctx.catchesSql = ReadSql(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_SESSPrede"));
        ctx.availableAnglersSql = ReadSql(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_ELCarpisti"));
        ctx.baitsSql = ReadSql(QStringLiteral("DM_Elenco"), QStringLiteral("ADOQ_Esca"));
        for (const char* key :
             {"ADOQ_ELCarpisti", "ADOQ_SESSCarpisti", "ADOQ_SESSPastura", "ADOQ_MAXGGPastura", "ADOQ_SESSPrede"})
            ctx.detailSqls.push_back(ReadSql(QStringLiteral("DM_Sessioni"), QString::fromLatin1(key)));
        ctx.detailSqls.push_back(ReadSql(QStringLiteral("DM_Reportage"), QStringLiteral("ADOQ_Reportage")));
        // The catch query without its session filter: every catch of the database.
        ctx.allCatchesSql = ctx.catchesSql;
        ctx.allCatchesSql.remove(QRegularExpression(QStringLiteral("\\s+WHERE\\s.*?(?=\\s+ORDER\\s+BY\\s)"),
                                                    QRegularExpression::CaseInsensitiveOption));
        if (ctx.allCatchesSql.contains(QLatin1Char(':')))
            throw std::runtime_error("filtro per sessione non riconosciuto in ADOQ_SESSPrede");

        // The program opens DATA2.MDB in its working directory.
        QDir::setCurrent(folder.path());
        TADOConnection connection;
        connection.ConnectionString =
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=DATA2.MDB;Persist Security Info=False");
        connection.Open();
        ctx.connection = &connection;

        ctx.raw = bench::OpenRaw(path);
        {
            sqlite3_stmt* stmt =
                Prepare("SELECT Nm_uscita FROM TPreda GROUP BY Nm_uscita ORDER BY COUNT(*) DESC LIMIT 1");
            if (sqlite3_step(stmt) == SQLITE_ROW)
                ctx.busySession = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            stmt = Prepare("SELECT Id_uscita FROM TUscita ORDER BY DataDa, Id_uscita");
            while (sqlite3_step(stmt) == SQLITE_ROW)
                ctx.sessionIds.push_back(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
            stmt = Prepare("SELECT max(Id_preda) FROM TPreda");
            if (sqlite3_step(stmt) == SQLITE_ROW)
                ctx.lastCatch = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
        }

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        sqlite3_close(ctx.raw);
        ctx.connection = nullptr;
    });
}
