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

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Context {
    QString sessionsSql;      // ADOQ_Sessioni
    QString catchesSql;       // ADOQ_SESSPrede for one session (one parameter)
    QString allCatchesSql;    // the same without its session filter
    QString availableAnglersSql;   // ADOQ_ELCarpisti (one parameter)
    QString baitsSql;              // ADOQ_Esca of the list editor
    TADOConnection* connection = nullptr;
    sqlite3* raw = nullptr;
    qlonglong busySession = 0; // a session with catches, for the write benchmarks
    long long edits = 0;       // weights written so far by either side
};
Context ctx;

// A weight never written before in this run. Both sides edit the same rows and Google
// Benchmark reruns each loop from its start: a repeated value would leave the row as it
// is, and SQLite then writes nothing (the layer does not even send an UPDATE).
double NextWeight() {
    return 5.0 + static_cast<double>(ctx.edits++ % 1000000) / 10000.0;
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(ctx.raw, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ctx.raw));
    return stmt;
}

// SQL with ":name" markers turned into "?" for the raw API.
QByteArray RawSql(const QString& sql) {
    std::vector<QString> names;
    return TParameters::ParseSql(sql, &names).toUtf8();
}

// --- Opening -----------------------------------------------------------------

void OpenWithLayer(benchmark::State& state, const QString& sql) {
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(sql);
    // One opening first, so that both sides are timed reusing the memory of the last one.
    query.Open();
    query.Close();
    int rows = 0;
    for (auto _ : state) {
        query.Open();
        rows = query.RecordCount();
        query.Close();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

// The raw side does what an opening has to do as well: prepare the statement, read
// every column of every row and keep the values (texts copied into one byte store,
// the other values in 16-byte records), on a connection configured as the layer's.
struct RawValue {
    union {
        sqlite3_int64 i;
        double d;
        std::size_t offset;   // text: where its bytes start in the byte store
    };
    int length;               // text: byte count
    int type;                 // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_NULL
};

void OpenWithRaw(benchmark::State& state, const QString& sql) {
    const QByteArray text = RawSql(sql);
    std::vector<RawValue> values;   // kept between openings, as the layer keeps its buffer
    std::string bytes;
    auto open = [&] {
        sqlite3_stmt* stmt = Prepare(text.constData());
        values.clear();
        bytes.clear();
        long long count = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++count;
            for (int c = 0; c < columns; ++c) {
                RawValue value;
                value.type = sqlite3_column_type(stmt, c);
                value.length = 0;
                switch (value.type) {
                case SQLITE_INTEGER: value.i = sqlite3_column_int64(stmt, c); break;
                case SQLITE_FLOAT: value.d = sqlite3_column_double(stmt, c); break;
                case SQLITE_TEXT:
                    value.offset = bytes.size();
                    value.length = sqlite3_column_bytes(stmt, c);
                    bytes.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), std::size_t(value.length));
                    break;
                default: value.i = 0; break;
                }
                values.push_back(value);
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(bytes.data());
        return count;
    };
    open();   // as on the layer's side: timed openings reuse the memory of the last one
    long long rows = 0;
    for (auto _ : state)
        rows = open();
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_OpenSessioni_TADOQuery(benchmark::State& state) { OpenWithLayer(state, ctx.sessionsSql); }
void BM_OpenSessioni_RawSqlite(benchmark::State& state) { OpenWithRaw(state, ctx.sessionsSql); }
void BM_OpenCatches100k_TADOQuery(benchmark::State& state) { OpenWithLayer(state, ctx.allCatchesSql); }
void BM_OpenCatches100k_RawSqlite(benchmark::State& state) { OpenWithRaw(state, ctx.allCatchesSql); }

// --- Memory --------------------------------------------------------------------

// Resident memory that an open 100,000-row catch query adds to the process.
void BM_MemoryOpenCatches100k_TADOQuery(benchmark::State& state) {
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
        growth = ResidentBytes() - before;
        query.reset();
    }
    state.counters["rows"] = rows;
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / (1024.0 * 1024.0);
    state.counters["bytes_per_row"] = rows ? static_cast<double>(growth) / rows : 0.0;
}

// --- Writing -------------------------------------------------------------------

void BM_InsertPost_TADOQuery(benchmark::State& state) {
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.catchesSql);
    query.Parameters().Items(0).Value = ctx.busySession;
    query.Open();
    int n = 0;
    for (auto _ : state) {
        query.Insert();
        query.FieldByName(QStringLiteral("Nm_uscita"))->SetValue(ctx.busySession);
        query.FieldByName(QStringLiteral("Data"))->SetValue(QDate(2024, 5, 1 + n % 28));
        query.FieldByName(QStringLiteral("Ds_tipo"))->SetValue(QStringLiteral("Regina"));
        query.FieldByName(QStringLiteral("Peso"))->SetValue(8.5 + (n % 100) / 10.0);
        query.Post();
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_InsertPost_RawSqlite(benchmark::State& state) {
    sqlite3_stmt* stmt = Prepare("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso) VALUES (?,?,?,?)");
    int n = 0;
    for (auto _ : state) {
        char date[16];
        std::snprintf(date, sizeof date, "2024-05-%02d", 1 + n % 28);
        sqlite3_bind_int64(stmt, 1, ctx.busySession);
        sqlite3_bind_text(stmt, 2, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, "Regina", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 4, 8.5 + (n % 100) / 10.0);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(ctx.raw));
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(ctx.raw));
        sqlite3_reset(stmt);
        ++n;
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations());
}

void BM_EditPost_TADOQuery(benchmark::State& state) {
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.catchesSql);
    query.Parameters().Items(0).Value = ctx.busySession;
    query.Open();
    query.First();
    for (auto _ : state) {
        query.Edit();
        query.FieldByName(QStringLiteral("Peso"))->SetValue(NextWeight());
        query.Post();
        query.Next();
        if (query.Eof()) query.First();
    }
    state.counters["rows"] = query.RecordCount();
    state.SetItemsProcessed(state.iterations());
}

void BM_EditPost_RawSqlite(benchmark::State& state) {
    std::vector<qlonglong> keys;
    {
        sqlite3_stmt* select = Prepare("SELECT Id_preda FROM TPreda WHERE Nm_uscita = ?");
        sqlite3_bind_int64(select, 1, ctx.busySession);
        while (sqlite3_step(select) == SQLITE_ROW) keys.push_back(sqlite3_column_int64(select, 0));
        sqlite3_finalize(select);
    }
    sqlite3_stmt* stmt = Prepare("UPDATE TPreda SET Peso = ? WHERE Id_preda = ?");
    size_t n = 0;
    for (auto _ : state) {
        sqlite3_bind_double(stmt, 1, NextWeight());
        sqlite3_bind_int64(stmt, 2, keys[n % keys.size()]);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(ctx.raw));
        sqlite3_reset(stmt);
        ++n;
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = static_cast<double>(keys.size());
    state.SetItemsProcessed(state.iterations());
}

// A note of 1 KB that differs from the one before (an unchanged note would not be written).
QString LongNote(long long n) {
    return QString::number(n).rightJustified(12, QLatin1Char('0')) + QString(1012, QLatin1Char('n'));
}

// Posts of a 1 KB note into the session list while it stays open: the time of a post and
// the row buffer's bytes before and after, against its live data (values of the rows
// present, texts they hold).
void BM_PostLongNote_TADOQuery(benchmark::State& state) {
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.sessionsSql);
    query.Open();
    const double before = static_cast<double>(query.RowBuffer().MemoryUsed());
    long long n = 0;
    for (auto _ : state) {
        query.Edit();
        query.FieldByName(QStringLiteral("Note"))->SetValue(LongNote(++n));
        query.Post();
    }
    state.counters["rows"] = query.RecordCount();
    state.counters["buffer_MiB_before"] = before / (1024.0 * 1024.0);
    state.counters["buffer_MiB_after"] = static_cast<double>(query.RowBuffer().MemoryUsed()) / (1024.0 * 1024.0);
    state.counters["live_MiB_after"] = static_cast<double>(query.RowBuffer().LiveBytes()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations());
}

void BM_PostLongNote_RawSqlite(benchmark::State& state) {
    sqlite3_stmt* stmt = Prepare("UPDATE TUscita SET Note = ? WHERE Id_uscita = (SELECT min(Id_uscita) FROM TUscita)");
    long long n = 0;
    for (auto _ : state) {
        const QByteArray note = LongNote(++n).toUtf8();
        sqlite3_bind_text(stmt, 1, note.constData(), int(note.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(ctx.raw));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations());
}

// --- Lookup lists ------------------------------------------------------------------

// A list button reopens the main window's available anglers of the current session
// (ADOQ_ELCarpisti, its parameter kept) once the list editor is closed.
void BM_ReopenAvailableAnglers_TADOQuery(benchmark::State& state) {
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.availableAnglersSql);
    query.Parameters().Items(0).Value = ctx.busySession;
    query.Open();
    int rows = 0;
    for (auto _ : state) {
        query.Close();
        query.Open();
        rows = query.RecordCount();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations());
}

void BM_ReopenAvailableAnglers_RawSqlite(benchmark::State& state) {
    sqlite3_stmt* stmt = Prepare(RawSql(ctx.availableAnglersSql).constData());
    long long rows = 0;
    std::string names;
    for (auto _ : state) {
        sqlite3_bind_int64(stmt, 1, ctx.busySession);
        rows = 0;
        names.clear();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            names.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), std::size_t(sqlite3_column_bytes(stmt, 1)));
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(names.data());
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations());
}

// A bait added in the list editor and deleted again: the delete makes the database
// look for catches that still name it (the refusing trigger and the foreign key).
void BM_AddDeleteBait_TADOQuery(benchmark::State& state) {
    TADOQuery query;
    query.SetConnection(ctx.connection);
    query.SetSQL(ctx.baitsSql);
    query.Open();
    long long n = 0;
    for (auto _ : state) {
        query.Insert();
        query.FieldByName(QStringLiteral("Ds_esca"))->SetValue(QStringLiteral("Esca %1").arg(++n));
        query.Post();
        query.Delete();
    }
    state.counters["rows"] = query.RecordCount();
    state.SetItemsProcessed(state.iterations());
}

void BM_AddDeleteBait_RawSqlite(benchmark::State& state) {
    sqlite3_stmt* insert = Prepare("INSERT INTO TEsca (Ds_Esca) VALUES (?)");
    sqlite3_stmt* remove = Prepare("DELETE FROM TEsca WHERE Id_Esca = ?");
    long long n = 0;
    for (auto _ : state) {
        const std::string name = "Esca " + std::to_string(++n);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(ctx.raw));
        sqlite3_reset(insert);
        sqlite3_bind_int64(remove, 1, sqlite3_last_insert_rowid(ctx.raw));
        if (sqlite3_step(remove) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(ctx.raw));
        sqlite3_reset(remove);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(remove);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Memory first, before the other benchmarks have grown the heap.
BENCHMARK(BM_MemoryOpenCatches100k_TADOQuery)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSessioni_TADOQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSessioni_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCatches100k_TADOQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCatches100k_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertPost_TADOQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertPost_RawSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPost_TADOQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPost_RawSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostLongNote_TADOQuery)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostLongNote_RawSqlite)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReopenAvailableAnglers_TADOQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReopenAvailableAnglers_RawSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddDeleteBait_TADOQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddDeleteBait_RawSqlite)->Unit(benchmark::kMicrosecond);

namespace {

QString ReadSql(const QString& section, const QString& key) {
    const QString sql = TIniFile(QStringLiteral(VORLENTA_SOURCE_DIR "/resources/qry.ini")).ReadString(section, key, "0");
    if (sql == QLatin1String("0"))
        throw std::runtime_error(("manca la query " + section + "/" + key + " in resources/qry.ini").toStdString());
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "Uso: %s [opzioni di benchmark] [database]\n", argv[0]);
        return 2;
    }

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "ERRORE: impossibile creare una cartella temporanea.\n");
        return 1;
    }
    const QString path = folder.filePath(QStringLiteral("DATA2.MDB"));
    try {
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

        // Configured as TADOConnection configures its own: no per-call locking, the same pragmas.
        if (sqlite3_open_v2(path.toUtf8().constData(), &ctx.raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("impossibile aprire il database con SQLite");
        sqlite3_extended_result_codes(ctx.raw, 1);
        sqlite3_busy_timeout(ctx.raw, 5000);
        sqlite3_exec(ctx.raw, "PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
        {
            sqlite3_stmt* stmt = Prepare("SELECT Nm_uscita FROM TPreda GROUP BY Nm_uscita ORDER BY COUNT(*) DESC LIMIT 1");
            if (sqlite3_step(stmt) == SQLITE_ROW) ctx.busySession = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
        }

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        sqlite3_close(ctx.raw);
        ctx.connection = nullptr;
    } catch (const Exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    }
    return 0;
}
