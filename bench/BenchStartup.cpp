// The program's start-up on a large log: from the start of its main routine to the main
// window's first paint, on Qt's offscreen platform unless QT_QPA_PLATFORM names another (e.g.
// xcb under xvfb-run; each start-up's process inherits it), without the splash's fixed timeline
// (the splash hands over as soon as every module exists). Each start-up runs in a process of
// its own, as a user's does, alternately with the raw floor: the same rows read through
// SQLite's API (the session list, the lookup lists, the first session's details) on a
// connection opened as the program's, each cell read with one call.
//
// Usage: bench_startup [benchmark options] [--against OTHER] DATA2.MDB [DATA2.MDB ...]
// Each file is copied into a temporary folder first (the program may add indexes to it).
// Reports per file: median_ms (start-up from the main routine), launch_median_ms (from the
// process's launch, the loading of its libraries included), the range of each (min_ms,
// max_ms, launch_min_ms, launch_max_ms), cpu_median_ms (its processor time, all threads),
// raw_median_ms (floor), ratio, rss_MiB (resident memory once the main window has
// painted), hwm_MiB (its peak) and messages (warnings answered unseen: the generated
// photographs' paths name no file). With --against, OTHER is the bench_startup of another
// build: its start-ups run in turn with this build's and the floor (each iteration starting
// with the next of the three), reported as against_median_ms, against_launch_median_ms and
// their ranges, and against_ratio (this build's median over the other's). An older build prints
// fewer figures for a start-up (the first ones printed only the time, the resident memory and
// its peak): what it does not print is left out of its counters, and a note says which.
//
//        bench_startup --once FOLDER       one start-up in FOLDER, figures on stdout
//        bench_startup --raw-once FOLDER   one raw reading of FOLDER/DATA2.MDB

#include "BenchSupport.h"
#include "CountingDialogs.h"

#include "app/U_Startup.h"
#include "data/U_QFile.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TTimer.h"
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
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    const double cpuStart = bench::ProcessCpuMs();
    const auto app = bench::StartQt(argc, argv);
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
    const Clock::time_point painted = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(painted - start).count();
    const double cpu = bench::ProcessCpuMs() - cpuStart;
    double rss = 0;
    double hwm = 0;
    ResidentMiB(&rss, &hwm);
    // Last, the moment of the paint on the system's steady clock, which the launching process shares.
    std::printf("%f %f %f %d %f %f\n", watch.painted ? ms : -1.0, rss, hwm, dialogs.messages, cpu,
                std::chrono::duration<double, std::milli>(painted.time_since_epoch()).count());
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
    sqlite3* db = bench::OpenRaw(folder + QStringLiteral("/DATA2.MDB"));
    const QByteArray ini = [] {
        QFile file(GetProgramDir() + QStringLiteral("qry.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    long long firstSession = 0;
    auto step = [&](const char* section, const char* key, bool withSession) {
        bench::RawStatement raw(
            db, TIniFile::ReadStringFrom(ini, QString::fromLatin1(section), QString::fromLatin1(key), QString()));
        if (withSession)
            raw.Bind(1, firstSession);
        if (qstrcmp(key, "ADOQ_Sessioni") == 0 && sqlite3_step(raw.Get()) == SQLITE_ROW) {
            firstSession = sqlite3_column_int64(raw.Get(), 0);
            sqlite3_reset(raw.Get());
        }
        raw.Read();
    };
    for (const char* key :
         {"ADOQ_Sessioni", "ADOQ_Lago", "ADOQ_Tipovento", "ADOQ_ELPastura", "ADOQ_Esche", "ADOQ_Innesco",
          "ADOQ_Montature", "ADOQ_TipoCondMeteo", "ADOQ_TipoSessione", "ADOQ_Orario", "ADOQ_Luna"})
        step("DM_Sessioni", key, false);
    for (const char* key : {"ADOQ_Lago", "ADOQ_Carpisti", "ADOQ_tipovento", "ADOQ_Tipopastura", "ADOQ_Esca",
                            "ADOQ_Innesco", "ADOQ_Montature", "ADOQ_TipoCondMeteo", "ADOQ_TipoSessione"})
        step("DM_Elenco", key, false);
    for (const char* key :
         {"ADOQ_ELCarpisti", "ADOQ_SESSCarpisti", "ADOQ_SESSPastura", "ADOQ_MAXGGPastura", "ADOQ_SESSPrede"})
        step("DM_Sessioni", key, true);
    step("DM_Reportage", "ADOQ_Reportage", true);
    sqlite3_close(db);
    std::printf("%f\n", MillisecondsSince(start));
    return 0;
}

using bench::Median;

// Runs program (this one when empty) with the arguments; its figures from stdout. With
// launched, the moment of the launch on the steady clock, in ms.
std::vector<double> RunChild(const QString& program, const QStringList& arguments, double* launched = nullptr)
{
    QProcess child;
    const QString path = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
    const Clock::time_point start = Clock::now();
    child.start(path, arguments);
    const bool finished = child.waitForFinished(120000);
    const std::string name = path.toStdString() + " " + arguments.join(QLatin1Char(' ')).toStdString();
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error(name + ": l'avvio misurato non è riuscito ("
                                 + child.readAllStandardError().trimmed().right(300).toStdString() + ")");
    std::vector<double> figures;
    for (const QByteArray& part : child.readAllStandardOutput().simplified().split(' ')) {
        bool number = false;
        figures.push_back(part.toDouble(&number));
        if (!number)
            throw std::runtime_error(name + ": non stampa i tempi di un avvio (\"" + part.left(40).toStdString()
                                     + "\" non è un numero), quindi non si può confrontare");
    }
    if (launched)
        *launched = std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
    return figures;
}

// The start-ups of one build: from the main routine and from the launch, and the rest.
struct Startups {
    std::vector<double> ms;
    std::vector<double> launch;
    std::vector<double> cpu;
    double rss = 0;
    double hwm = 0;
    double messages = 0;
    // What --once prints, in its order: ms, rss, hwm, messages, cpu, the paint's moment.
    static constexpr std::size_t kFigures = 6;
    std::size_t printed = kFigures;   // the fewest figures a start-up printed

    void Run(const QString& program, const QString& folder)
    {
        double launched = 0;
        const std::vector<double> figures = RunChild(program, {QStringLiteral("--once"), folder}, &launched);
        if (figures.size() < 3 || figures[0] < 0)
            throw std::runtime_error(
                (program.isEmpty() ? std::string("questa build") : program.toStdString())
                + ": l'avvio non stampa il tempo del primo disegno, quindi non si può confrontare");
        printed = std::min(printed, figures.size());
        ms.push_back(figures[0]);
        rss = std::max(rss, figures[1]);
        hwm = std::max(hwm, figures[2]);
        if (figures.size() > 3)
            messages = figures[3];
        if (figures.size() > 4)
            cpu.push_back(figures[4]);
        if (figures.size() > 5)
            launch.push_back(figures[5] - launched);
    }
    void Report(benchmark::State& state, const std::string& prefix) const
    {
        auto range = [&](const std::string& name, const std::vector<double>& values) {
            if (values.empty())
                return;
            state.counters[prefix + name + "median_ms"] = Median(values);
            state.counters[prefix + name + "min_ms"] = *std::min_element(values.begin(), values.end());
            state.counters[prefix + name + "max_ms"] = *std::max_element(values.begin(), values.end());
        };
        range("", ms);
        range("launch_", launch);
        if (!cpu.empty())
            state.counters[prefix + "cpu_median_ms"] = Median(cpu);
        state.counters[prefix + "rss_MiB"] = rss;
        state.counters[prefix + "hwm_MiB"] = hwm;
    }
    // A line on stderr naming the counters that the build's start-ups did not give.
    void NoteMissing(const std::string& build, const std::string& prefix) const
    {
        if (printed >= kFigures)
            return;
        std::string missing;
        if (printed <= 4)
            missing += " " + prefix + "cpu_median_ms";
        missing += " " + prefix + "launch_*";
        std::fprintf(stderr, "Nota: %s stampa %zu cifre per avvio invece di %zu; mancano:%s\n", build.c_str(), printed,
                     kFigures, missing.c_str());
    }
};

QString against;   // --against: another build's bench_startup

void BM_Startup(benchmark::State& state, const QString& folder)
{
    Startups ours;
    Startups theirs;
    std::vector<double> floors;
    // The file's pages in the system's cache, as for a usual start.
    RunChild(QString(), {QStringLiteral("--once"), folder});
    if (!against.isEmpty())
        RunChild(against, {QStringLiteral("--once"), folder});
    std::vector<std::function<void()>> ways = {
        [&] { ours.Run(QString(), folder); },
        [&] {
            floors.push_back(RunChild(QString(), {QStringLiteral("--raw-once"), folder}).at(0));
        },
    };
    if (!against.isEmpty())
        ways.push_back([&] { theirs.Run(against, folder); });
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < ways.size(); ++i)
            ways[(first + i) % ways.size()]();
        first = (first + 1) % ways.size();
    }
    ours.Report(state, "");
    const double floor = Median(floors);
    state.counters["raw_median_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? Median(ours.ms) / floor : 0;
    state.counters["messages"] = ours.messages;
    if (!against.isEmpty()) {
        theirs.Report(state, "against_");
        theirs.NoteMissing(against.toStdString(), "against_");
        state.counters["against_ratio"] = Median(ours.ms) / Median(theirs.ms);
    }
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--once") == 0)
        return StartOnce(1, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--raw-once") == 0) {
        QCoreApplication app(argc, argv);
        try {
            return RawOnce(QString::fromLocal8Bit(argv[2]));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ERRORE: %s\n", error.what());
            return 1;
        }
    }
    QCoreApplication app(argc, argv);
    const bench::Usage usage{"[--against ALTRO_BENCH_STARTUP] DATA2.MDB [DATA2.MDB ...]", 1, INT_MAX};
    return bench::RunMain(argc, argv, usage, [&](const QTemporaryDir& folder) {
        int files = 1;
        if (argc > 3 && qstrcmp(argv[1], "--against") == 0) {
            against = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
            files = 3;
        }
        for (int i = files; i < argc; ++i) {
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
    });
}
