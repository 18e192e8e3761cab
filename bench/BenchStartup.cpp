// The program's start-up on a large log: from the start of its main routine to the main
// window's first paint, on Qt's offscreen platform, without the splash's fixed timeline
// (the splash hands over as soon as every module exists). Each start-up runs in a process of
// its own, as a user's does, alternately with the raw floor: the same rows read through
// SQLite's API (the session list, the lookup lists, the first session's details), each
// statement prepared once, each column of each row read once by its type.
//
// Usage: bench_startup [benchmark options] DATA2.MDB [DATA2.MDB ...]
// Each file is copied into a temporary folder first (the program may add indexes to it).
// Reports per file: median_ms (start-up), cpu_median_ms (its processor time, all threads),
// raw_median_ms (floor), ratio, rss_MiB (resident
// memory once the main window has painted), hwm_MiB (its peak) and messages (warnings
// answered unseen: the generated photographs' paths name no file).
//
//        bench_startup --once FOLDER       one start-up in FOLDER, figures on stdout
//        bench_startup --raw-once FOLDER   one raw reading of FOLDER/DATA2.MDB

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "CountingDialogs.h"

#include "app/U_Startup.h"
#include "data/U_QFile.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TTimer.h"
#include "platform/db/TParameters.h"
#include "platform/ini/TIniFile.h"
#include "sessions/U_FRM_FrmPrincipale.h"
#include "sessions/U_FRM_FrmStart.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTranslator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <time.h>
#include <vector>

// The program's pictures, compiled into the library of its units.
static void InitResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this process so far (every thread), in ms: on a busy machine it shows the
// work done without the time spent waiting for a processor.
double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// VmRSS and VmHWM of this process, in MiB.
void ResidentMiB(double* rss, double* hwm)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            *rss = std::stod(line.substr(6)) / 1024.0;
        else if (line.rfind("VmHWM:", 0) == 0)
            *hwm = std::stod(line.substr(6)) / 1024.0;
    }
}

// Waits for the first paint of a window.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// One start-up as app/main.cpp does it, in folder, the splash handing over at once.
int StartOnce(int argc, char** argv, const QString& folder)
{
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuMilliseconds();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();
    UseClassicLook();
    QTranslator qtTexts;
    UseItalianTexts(qtTexts);
    QDir::setCurrent(folder);
    bench::CountingDialogs dialogs;
    SetDialogService(&dialogs);

    Application = new TApplication;
    Application->Title = QStringLiteral("VORLENTA");
    CreateModules();
    // The splash's fade and hold are left out: it hands over now.
    if (FrmStart) {
        FrmStart->Timer1->SetEnabled(false);
        FrmStart->Timer2->SetEnabled(false);
        FrmStart->Hide();
    }
    FirstPaint watch;
    FrmUscita->installEventFilter(&watch);
    FrmUscita->Show();
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms = MillisecondsSince(start);
    const double cpu = ProcessCpuMilliseconds() - cpuStart;
    double rss = 0;
    double hwm = 0;
    ResidentMiB(&rss, &hwm);
    std::printf("%f %f %f %d %f\n", watch.painted ? ms : -1.0, rss, hwm, dialogs.messages, cpu);
    std::fflush(stdout);
    FrmUscita->removeEventFilter(&watch);
    delete Application;
    Application = nullptr;
    SetDialogService(nullptr);
    return watch.painted ? 0 : 1;
}

// The floor: the rows the start-up reads, through SQLite's API.
int RawOnce(const QString& folder)
{
    const Clock::time_point start = Clock::now();
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/DATA2.MDB"));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_exec(db, bench::kConnectionPragmas, nullptr, nullptr, nullptr);
    const QByteArray ini = [] {
        QFile file(GetProgramDir() + QStringLiteral("qry.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    long long sink = 0;
    long long firstSession = 0;
    auto step = [&](const char* section, const char* key, bool withSession) {
        std::vector<QString> names;
        const QString sql = TParameters::ParseSql(
            TIniFile::ReadStringFrom(ini, QString::fromLatin1(section), QString::fromLatin1(key), QString()), &names);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return;
        if (withSession)
            sqlite3_bind_int64(stmt, 1, firstSession);
        if (qstrcmp(key, "ADOQ_Sessioni") == 0 && sqlite3_step(stmt) == SQLITE_ROW) {
            firstSession = sqlite3_column_int64(stmt, 0);
            sqlite3_reset(stmt);
        }
        sink += bench::StepTyped(stmt);
        sqlite3_finalize(stmt);
    };
    for (const char* key : {"ADOQ_Sessioni", "ADOQ_Lago", "ADOQ_Tipovento", "ADOQ_ELPastura", "ADOQ_Esche",
                            "ADOQ_Innesco", "ADOQ_Montature", "ADOQ_TipoCondMeteo", "ADOQ_TipoSessione",
                            "ADOQ_Orario", "ADOQ_Luna"})
        step("DM_Sessioni", key, false);
    for (const char* key : {"ADOQ_Lago", "ADOQ_Carpisti", "ADOQ_tipovento", "ADOQ_Tipopastura", "ADOQ_Esca",
                            "ADOQ_Innesco", "ADOQ_Montature", "ADOQ_TipoCondMeteo", "ADOQ_TipoSessione"})
        step("DM_Elenco", key, false);
    for (const char* key : {"ADOQ_ELCarpisti", "ADOQ_SESSCarpisti", "ADOQ_SESSPastura", "ADOQ_MAXGGPastura",
                            "ADOQ_SESSPrede"})
        step("DM_Sessioni", key, true);
    step("DM_Reportage", "ADOQ_Reportage", true);
    sqlite3_close(db);
    const double ms = MillisecondsSince(start);
    std::printf("%f %lld\n", ms, sink % 2);
    return 0;
}

using bench::Median;

// Runs this program once more with the arguments; its figures from stdout.
std::vector<double> RunChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        throw std::runtime_error("l'avvio misurato non è riuscito");
    std::vector<double> figures;
    for (const QByteArray& part : child.readAllStandardOutput().simplified().split(' '))
        figures.push_back(part.toDouble());
    return figures;
}

void BM_Startup(benchmark::State& state, const QString& folder)
{
    std::vector<double> startups;
    std::vector<double> cpus;
    std::vector<double> floors;
    double rss = 0;
    double hwm = 0;
    double messages = 0;
    RunChild({QStringLiteral("--once"), folder});   // the file's pages in the system's cache, as for a usual start
    for (auto _ : state) {
        const std::vector<double> program = RunChild({QStringLiteral("--once"), folder});
        startups.push_back(program.at(0));
        rss = std::max(rss, program.at(1));
        hwm = std::max(hwm, program.at(2));
        messages = program.at(3);
        cpus.push_back(program.at(4));
        floors.push_back(RunChild({QStringLiteral("--raw-once"), folder}).at(0));
    }
    const double startup = Median(startups);
    const double floor = Median(floors);
    state.counters["median_ms"] = startup;
    state.counters["raw_median_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? startup / floor : 0;
    state.counters["cpu_median_ms"] = Median(cpus);
    state.counters["rss_MiB"] = rss;
    state.counters["hwm_MiB"] = hwm;
    state.counters["messages"] = messages;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--once") == 0)
        return StartOnce(1, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--raw-once") == 0) {
        QCoreApplication app(argc, argv);
        return RawOnce(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Uso: %s [opzioni di benchmark] DATA2.MDB [DATA2.MDB ...]\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "ERRORE: impossibile creare una cartella temporanea.\n");
        return 1;
    }
    try {
        for (int i = 1; i < argc; ++i) {
            const QString source = QString::fromLocal8Bit(argv[i]);
            const QString dir = folder.filePath(QString::number(i));
            QDir().mkpath(dir);
            if (!QFile::copy(source, dir + QStringLiteral("/DATA2.MDB")))
                throw std::runtime_error(std::string("impossibile copiare il database ") + argv[i]);
            const std::string name = "BM_Startup/" + QFileInfo(source).completeBaseName().toStdString();
            benchmark::RegisterBenchmark(name.c_str(), [dir](benchmark::State& state) { BM_Startup(state, dir); })
                ->Iterations(15)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    }
    return 0;
}
