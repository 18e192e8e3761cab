// The main window's session details on screen (in the program's own style, on Qt's offscreen
// platform unless QT_QPA_PLATFORM names another, e.g. xcb under xvfb-run): moving to the next
// session of the large database with the anglers, groundbait, catches and photo preview shown,
// until the window stops painting. Beside it, the tightest raw path doing the same reading: the
// rows of the same session through SQLite statements prepared once, each cell read with one call.
//
// Usage: bench_details [benchmark options] [DATA2.MDB made by bench_generate_db]
// Without a database file one is generated first. Files are copied into a
// temporary folder; the given database is never changed. Each window benchmark
// reports the median of its moves (median_ms).

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "CountingDialogs.h"

#include "data/UDM_Connessione.h"
#include "platform/Exceptions.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/ini/TIniFile.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPhotos = 20;

struct Context {
    QString folder;       // temporary folder: the databases and the photographs
    QString largeDb;      // copy of the large database
    QString photoDb;      // another copy, its catches naming the real photographs
    QStringList photos;   // kPhotos different 4000 x 3000 JPEGs
    bench::CountingDialogs* dialogs = nullptr;
};
Context ctx;

// A camera-like photograph of its own, in the temporary folder.
QString MakePhoto(int index)
{
    const QString path = ctx.folder + QStringLiteral("/IMG_%1.JPG").arg(index, 4, 10, QLatin1Char('0'));
    bench::WriteCameraJpeg(path, index);
    return path;
}

// Every catch of the database names one of the real photographs, in turn.
void NamePhotosInCatches(const QString& dbPath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(dbPath.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("impossibile aprire il database");
    sqlite3_exec(db, "CREATE TEMP TABLE Foto (n INTEGER PRIMARY KEY, percorso TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Foto (n, percorso) VALUES (?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < ctx.photos.size(); ++i) {
        const QByteArray path = ctx.photos[i].toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    char* error = nullptr;
    const QByteArray sql =
        QStringLiteral("UPDATE TPreda SET Foto = (SELECT percorso FROM Foto WHERE n = TPreda.Id_preda % %1)")
            .arg(ctx.photos.size())
            .toUtf8();
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "errore SQLite");
    sqlite3_close(db);
}

// The program's start-up in a folder holding the given DATA2.MDB: the modules and
// the main window, shown.
struct Program {
    explicit Program(const QString& dir)
    {
        QDir::setCurrent(dir);
        app = std::make_unique<TApplication>();
        app->Title = QStringLiteral("VORLENTA");
        Application = app.get();
        app->CreateForm(DM_Conn);
        app->CreateForm(DM_Sessioni);
        app->CreateForm(DM_Reportage);
        app->CreateForm(FrmVisFoto);
        // The main window without its splash, shown as the splash shows it.
        FrmUscita = new TFrmUscita();
        app->Adopt(FrmUscita, [] { FrmUscita = nullptr; });
        FrmUscita->show();
        QCoreApplication::processEvents();
    }
    ~Program()
    {
        app.reset();
        Application = nullptr;
    }
    std::unique_ptr<TApplication> app;
};

using bench::Median;

// --- Session to session on the large database ----------------------------------

// The floor of a session move: the rows the session display reads for a session, through
// statements prepared once (anglers both ways, groundbait and its highest day, catches,
// reportage), each cell read with one call.
class RawSessionReader {
public:
    explicit RawSessionReader(const QString& dbPath) : db_(bench::OpenRaw(dbPath))
    {
        TIniFile ini(QStringLiteral(VORLENTA_SOURCE_DIR "/resources/qry.ini"));
        for (const auto& [section, key] :
             std::vector<std::pair<QString, QString>>{{"DM_Sessioni", "ADOQ_ELCarpisti"},
                                                      {"DM_Sessioni", "ADOQ_SESSCarpisti"},
                                                      {"DM_Sessioni", "ADOQ_SESSPastura"},
                                                      {"DM_Sessioni", "ADOQ_MAXGGPastura"},
                                                      {"DM_Sessioni", "ADOQ_SESSPrede"},
                                                      {"DM_Reportage", "ADOQ_Reportage"}}) {
            statements_.push_back(std::make_unique<bench::RawStatement>(db_, ini.ReadString(section, key, QString())));
        }
        // The session list in its own order, its key read by name.
        bench::RawStatement list(
            db_, ini.ReadString(QStringLiteral("DM_Sessioni"), QStringLiteral("ADOQ_Sessioni"), QString()));
        int key = 0;
        while (key < sqlite3_column_count(list.Get())
               && QByteArray(sqlite3_column_name(list.Get(), key)).compare("Id_uscita", Qt::CaseInsensitive) != 0)
            ++key;
        while (sqlite3_step(list.Get()) == SQLITE_ROW)
            sessionIds_.push_back(sqlite3_column_int64(list.Get(), key));
    }
    ~RawSessionReader()
    {
        statements_.clear();
        sqlite3_close(db_);
    }
    // The id of the session at record number recNo (from 1) of the session list.
    long long SessionId(int recNo) const { return sessionIds_.at(std::size_t(recNo - 1)); }
    void Read(long long id)
    {
        for (auto& statement : statements_) {
            statement->Bind(1, id);
            statement->Read();
        }
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<std::unique_ptr<bench::RawStatement>> statements_;
    std::vector<long long> sessionIds_;
};

// Counts the paints of every widget of the program.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Each step moves the main window to the next session (from the last back to the first) and
// runs passes of the event loop until one paints nothing: the first paints what the move
// changed, does the work the move queued and shows a photograph read meanwhile; a later one
// paints what that work changed. In turn with it, before or after, the raw floor reads the
// same session's rows. Reports both medians and their ratio, the part up to the first pass
// (the navigator's click alone), the time through the first pass, the moves that painted in a
// later pass, and the time until the photograph asked for is shown (its read waited for).
void SessionMove(benchmark::State& state, const QString& dbPath)
{
    Program program(QFileInfo(dbPath).path());
    RawSessionReader raw(dbPath);
    TADOQuery* sessions = DM_Sessioni->ADOQ_Sessioni;
    const TPictureLoader* reader = FrmUscita->Image1->findChild<TPictureLoader*>();
    PaintCounter painted;
    qApp->installEventFilter(&painted);
    std::vector<double> windowTimes;
    std::vector<double> passTimes;
    int repaintingMoves = 0;
    std::vector<double> clickTimes;
    std::vector<double> shownTimes;
    std::vector<double> windowCpu;
    std::vector<double> rawTimes;
    const int messagesBefore = ctx.dialogs->messages;
    QElapsedTimer timer;
    bool rawFirst = false;
    for (auto _ : state) {
        const int next = sessions->RecNo() == sessions->RecordCount() ? 1 : sessions->RecNo() + 1;
        const long long id = raw.SessionId(next);
        auto readRaw = [&] {
            timer.start();
            raw.Read(id);
            rawTimes.push_back(timer.nsecsElapsed() / 1e6);
        };
        if (rawFirst)
            readRaw();
        const double cpuStart = bench::ThreadCpuMs();
        timer.start();
        FrmUscita->DBN_Sessioni->BtnClick(next == 1 ? TNavigateBtn::nbFirst : TNavigateBtn::nbNext);
        clickTimes.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        passTimes.push_back(timer.nsecsElapsed() / 1e6);
        double settled = passTimes.back();
        double settledCpu = bench::ThreadCpuMs() - cpuStart;
        for (int later = 0; later < 10; ++later) {
            const int paintsBefore = painted.paints;
            QCoreApplication::processEvents();
            if (painted.paints == paintsBefore)
                break;
            settled = timer.nsecsElapsed() / 1e6;
            settledCpu = bench::ThreadCpuMs() - cpuStart;
            if (later == 0)
                ++repaintingMoves;
        }
        windowTimes.push_back(settled);
        windowCpu.push_back(settledCpu);
        while (reader->Pending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        shownTimes.push_back(timer.nsecsElapsed() / 1e6);
        if (DM_Sessioni->CurrentSessionId() != id)
            throw std::runtime_error("la finestra non è sulla sessione letta dal confronto");
        if (!rawFirst)
            readRaw();
        rawFirst = !rawFirst;
    }
    const double window = Median(windowTimes);
    const double floor = Median(rawTimes);
    state.counters["median_ms"] = window;
    state.counters["click_median_ms"] = Median(clickTimes);
    state.counters["pass_median_ms"] = Median(passTimes);
    state.counters["repainting_moves"] = repaintingMoves;
    state.counters["shown_median_ms"] = Median(shownTimes);
    state.counters["cpu_median_ms"] = Median(windowCpu);
    state.counters["raw_median_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? window / floor : 0;
    state.counters["messages"] = ctx.dialogs->messages - messagesBefore;
    qApp->removeEventFilter(&painted);
}

// The generated photographs' paths name no file: each first catch costs a failed load and a
// counted, unseen warning (messages).
void BM_SessionMove_Window(benchmark::State& state)
{
    SessionMove(state, ctx.largeDb);
}

// The same on a copy whose catches each name one of the real 12-megapixel photographs.
void BM_SessionMove_WindowRealPhotos(benchmark::State& state)
{
    SessionMove(state, ctx.photoDb);
}

}   // namespace

BENCHMARK(BM_SessionMove_Window)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionMove_WindowRealPhotos)->Iterations(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const auto qt = bench::StartQt(argc, argv);
    bench::CountingDialogs dialogs;
    SetDialogService(&dialogs);
    const int result = bench::RunMain(argc, argv, {"[database]", 0, 1}, [&](const QTemporaryDir& folder) {
        ctx.folder = folder.path();
        ctx.dialogs = &dialogs;
        QDir().mkpath(ctx.folder + QStringLiteral("/large"));
        ctx.largeDb = ctx.folder + QStringLiteral("/large/DATA2.MDB");
        if (argc == 2) {
            if (!QFile::copy(QString::fromLocal8Bit(argv[1]), ctx.largeDb))
                throw std::runtime_error(std::string("impossibile copiare il database ") + argv[1]);
        } else {
            std::fprintf(stderr, "Generazione del database di prova...\n");
            bench::GenerateDatabase(ctx.largeDb.toStdString(), bench::DefaultSchemaPath());
        }
        std::fprintf(stderr, "Generazione di %d foto 4000 x 3000...\n", kPhotos);
        for (int i = 0; i < kPhotos; ++i)
            ctx.photos << MakePhoto(i);
        QDir().mkpath(ctx.folder + QStringLiteral("/photos"));
        ctx.photoDb = ctx.folder + QStringLiteral("/photos/DATA2.MDB");
        if (!QFile::copy(ctx.largeDb, ctx.photoDb))
            throw std::runtime_error("impossibile copiare il database");
        NamePhotosInCatches(ctx.photoDb);

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    });
    SetDialogService(nullptr);
    return result;
}
