// Moving from catch to catch in the main window (offscreen, in the program's own
// style) when each catch names a 4000 x 3000 camera JPEG: the move itself, and
// how long until the preview shows the photograph, beside the floor of reading
// that JPEG at all: Qt's image reader decoding it at 1/8 of its size. Measured
// interleaved, one move and one floor read of the same file after another.
//
//   BM_CatchMove_NewPhoto     each move to a photograph not read before (the file's
//                             modification time moved on before the move)
//     move_ms       the navigator's move with the window repainted
//     move_cpu_ms   the processor time the window's thread spent on it
//     shown_ms      from the move until the preview shows the new photograph, painted
//     floor_ms      QImageReader with setScaledSize(width / 8, height / 8), same file
//     floor_thread_ms  the same decode on a worker thread, its end waited for in the
//                   event loop: the floor of reading off the window's thread
//     read_ms       the program's own read of the file on one thread (TPicture
//                   at the preview's size): what the window waited for on each move
//                   before the preview was read off its thread
//   BM_CatchMove_ReadBefore   each move to a photograph read before
//     move_ms       the move with the window repainted, the photograph shown
//     move_cpu_ms   the processor time the window's thread spent on it
//     paint_ms      the window repainted alone, between the moves
//     not_at_once   moves after which the preview did not show its photograph yet
//
// Every counter is the median of the moves; load1 is the load average at the end.
// Usage: bench_catch_move [benchmark options]

#include "BenchSupport.h"
#include "CountingDialogs.h"
#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPicture.h"
#include "platform/controls/TPictureLoader.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TField.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmVisFoto.h"
#include "sessions/UDM_Sessioni.h"
#include "sessions/U_FRM_FrmPrincipale.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPhotos = 12;

QString folder;
QStringList photos;
bench::CountingDialogs* dialogs = nullptr;

// A camera-like photograph of its own, in the temporary folder.
QString MakeCameraPhoto(int index)
{
    const QString path = folder + QStringLiteral("/DSC_%1.JPG").arg(index, 4, 10, QLatin1Char('0'));
    bench::WriteCameraJpeg(path, index);
    return path;
}

// DATA2.MDB with one session whose catches each name another photograph.
void MakeDatabase()
{
    QFile schema(QStringLiteral(VORLENTA_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema non leggibile");
    QByteArray sql = schema.readAll();
    sql += "INSERT INTO TUscita (DataDa, DataA) VALUES ('2024-05-01', '2024-05-03');";
    for (int i = 0; i < kPhotos; ++i)
        sql +=
            QStringLiteral(
                "INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso, Foto) VALUES (1, '2024-05-02', 'Regina', %1, '%2');")
                .arg(8 + i)
                .arg(photos[i])
                .toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open((folder + QStringLiteral("/DATA2.MDB")).toUtf8().constData(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(error ? error : "errore SQLite");
}

// The modules and the main window, shown, as the start-up leaves them.
struct Program {
    Program()
    {
        QDir::setCurrent(folder);
        app = std::make_unique<TApplication>();
        app->Title = QStringLiteral("VORLENTA");
        Application = app.get();
        app->CreateForm(DM_Conn);
        app->CreateForm(DM_Sessioni);
        app->CreateForm(DM_Reportage);
        app->CreateForm(FrmVisFoto);
        FrmUscita = new TFrmUscita();
        app->Adopt(FrmUscita, [] { FrmUscita = nullptr; });
        FrmUscita->show();
        // The photographs in the order of the catches.
        TADOQuery* catches = DM_Sessioni->ADOQ_SESSPrede;
        for (catches->First(); !catches->Eof(); catches->Next())
            order << catches->FieldByName(QStringLiteral("Foto"))->AsString();
        catches->First();
        Reader()->WaitForReads();
        QCoreApplication::processEvents();
    }
    ~Program()
    {
        app.reset();
        Application = nullptr;
    }
    static TPictureLoader* Reader() { return FrmUscita->Image1->findChild<TPictureLoader*>(); }

    // One catch on, from the last back to the first; the path it shows.
    QString Move()
    {
        TADOQuery* catches = DM_Sessioni->ADOQ_SESSPrede;
        FrmUscita->DBN_Prede->BtnClick(catches->RecNo() == catches->RecordCount() ? TNavigateBtn::nbFirst
                                                                                  : TNavigateBtn::nbNext);
        FrmUscita->repaint();
        return catches->FieldByName(QStringLiteral("Foto"))->AsString();
    }
    QString NextPath() const
    {
        TADOQuery* catches = DM_Sessioni->ADOQ_SESSPrede;
        return order[catches->RecNo() == catches->RecordCount() ? 0 : catches->RecNo()];
    }
    static bool Shows(const QString& path)
    {
        return FrmUscita->Image1->isVisible() && FrmUscita->Image1->Picture()->FileName() == path;
    }
    std::unique_ptr<TApplication> app;
    QStringList order;
};

double Ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

using bench::Median;
using bench::ThreadCpuMs;

double LoadAverage()
{
    double load = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    return load;
}

// The file's modification time moved on: to the program, a photograph not read before.
void Renew(const QString& path)
{
    static qint64 seconds = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)
        || !file.setFileTime(QDateTime::currentDateTime().addSecs(++seconds), QFileDevice::FileModificationTime))
        throw std::runtime_error("impossibile cambiare la data della foto");
}

// The floor: the JPEG decoded at 1/8 of its size by Qt's image reader.
QImage DecodeEighth(const QString& path)
{
    QImageReader reader(path, "jpeg");
    const QSize full = reader.size();
    reader.setScaledSize(full / 8);
    return reader.read();
}

void BM_CatchMove_NewPhoto(benchmark::State& state)
{
    Program program;
    const QSize area = FrmUscita->Image1->size();
    std::vector<double> move, moveCpu, shown, floor, floorThread, read;
    QThreadPool readers;
    QElapsedTimer timer;
    for (auto _ : state) {
        const QString path = program.NextPath();
        Renew(path);

        timer.start();
        const double cpu = ThreadCpuMs();
        if (program.Move() != path)
            throw std::runtime_error("spostamento sulla preda sbagliata");
        moveCpu.push_back(ThreadCpuMs() - cpu);
        move.push_back(Ms(timer));
        while (!Program::Shows(path))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        FrmUscita->Image1->repaint();
        shown.push_back(Ms(timer));

        timer.start();
        {
            QImage image = DecodeEighth(path);
            benchmark::DoNotOptimize(image.bits());
        }
        floor.push_back(Ms(timer));

        timer.start();
        {
            bool done = false;
            QImage image;
            readers.start([&] {
                image = DecodeEighth(path);
                QMetaObject::invokeMethod(
                    qApp, [&done] { done = true; }, Qt::QueuedConnection);
            });
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            benchmark::DoNotOptimize(image.bits());
        }
        floorThread.push_back(Ms(timer));

        timer.start();
        {
            TPicture picture;
            picture.DecodeSize = [area](QSize full) {
                return TImage::DisplayRect(area.width(), area.height(), full.width(), full.height(), true, true, true)
                    .size();
            };
            picture.LoadFromFile(path);
            benchmark::DoNotOptimize(picture.Image().bits());
        }
        read.push_back(Ms(timer));
    }
    state.counters["move_ms"] = Median(move);
    state.counters["move_cpu_ms"] = Median(moveCpu);
    state.counters["shown_ms"] = Median(shown);
    state.counters["floor_ms"] = Median(floor);
    state.counters["floor_thread_ms"] = Median(floorThread);
    state.counters["read_ms"] = Median(read);
    state.counters["shown_per_floor"] = Median(shown) / Median(floor);
    state.counters["shown_per_floor_thread"] = Median(shown) / Median(floorThread);
    state.counters["messages"] = dialogs->messages;
    state.counters["load1"] = LoadAverage();
}

void BM_CatchMove_ReadBefore(benchmark::State& state)
{
    Program program;
    for (int i = 0; i < kPhotos; ++i) {   // every photograph read once
        const QString path = program.Move();
        while (!Program::Shows(path))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::vector<double> move, moveCpu, paint;
    int notAtOnce = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const double cpu = ThreadCpuMs();
        const QString path = program.Move();
        moveCpu.push_back(ThreadCpuMs() - cpu);
        move.push_back(Ms(timer));
        if (!Program::Shows(path))
            ++notAtOnce;

        timer.start();
        FrmUscita->repaint();
        paint.push_back(Ms(timer));
        QCoreApplication::processEvents();
    }
    state.counters["move_ms"] = Median(move);
    state.counters["move_cpu_ms"] = Median(moveCpu);
    state.counters["paint_ms"] = Median(paint);
    state.counters["not_at_once"] = notAtOnce;
    state.counters["load1"] = LoadAverage();
}

}   // namespace

BENCHMARK(BM_CatchMove_NewPhoto)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatchMove_ReadBefore)->Iterations(600)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const auto qt = bench::StartQt(argc, argv);
    bench::CountingDialogs counting;
    SetDialogService(&counting);
    dialogs = &counting;
    const int result = bench::RunMain(argc, argv, {}, [](const QTemporaryDir& temporary) {
        folder = temporary.path();
        std::fprintf(stderr, "Generazione di %d foto 4000 x 3000...\n", kPhotos);
        for (int i = 0; i < kPhotos; ++i)
            photos << MakeCameraPhoto(i);
        MakeDatabase();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    });
    SetDialogService(nullptr);
    return result;
}
