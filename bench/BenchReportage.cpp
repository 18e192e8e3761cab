// Browsing a reportage of 50 camera photographs (12 megapixels, 4000 x 3000
// JPEG): moving to the next row in the reportage window, which shows the row's
// picture, side by side with the tightest raw path doing the same work, a
// QImageReader decoding the same file at the size the picture area shows it.
// For scale, a decode at full size shrunk afterwards.
//
// Usage: bench_reportage [benchmark options]
// Everything is made in a temporary folder: the database (one session, 50
// reportage rows), the photographs and the working directory. Runs on Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "BenchSupport.h"
#include "data/UDM_Connessione.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "reportage/UDM_Reportage.h"
#include "reportage/U_FRM_FrmReportage.h"
#include "sessions/UDM_Sessioni.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPhotos = 50;
constexpr int kDistinctPhotos = 10;   // each file is written 5 times under other names
constexpr QSize kCameraSize(4000, 3000);
constexpr QSize kArea(711, 471);   // the reportage window's picture area

struct Context {
    QStringList photos;
    qint64 photoBytes = 0;
};
Context ctx;

// A message box would stop the benchmark: messages (error boxes included) are counted instead.
class CountingDialogs : public TDialogService {
public:
    int Message(const MessageRequest&) override
    {
        ++messages;
        return mrOk;
    }
    int messages = 0;
};
CountingDialogs dialogs;
// A photograph-like picture: soft gradients, shapes and grain, so that it
// compresses and decodes like a camera JPEG rather than a flat colour.
QImage CameraPicture(int seed)
{
    QImage image(kCameraSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kCameraSize.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 90, 230));
    sky.setColorAt(0.55, QColor::fromHsv((seed * 37 + 40) % 360, 120, 160));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 90) % 360, 160, 60));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(40, 200), random.bounded(40, 250),
                                         random.bounded(30, 160)));
        painter.drawEllipse(QPoint(random.bounded(kCameraSize.width()), random.bounded(kCameraSize.height())),
                            random.bounded(10, 400), random.bounded(10, 300));
    }
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(17)) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                           std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    return image;
}

void Exec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "errore SQLite";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// DATA2.MDB in dir: the schema, one session and one reportage row per photograph.
void MakeDatabase(const QString& dir)
{
    QFile schema(QStringLiteral(VORLENTA_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema.sql non leggibile");
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(dir + QStringLiteral("/DATA2.MDB")).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("DATA2.MDB non creato");
    Exec(db, schema.readAll());
    Exec(db, "INSERT INTO TUscita (DataDa, DataA) VALUES ('2024-05-01', '2024-05-03')");
    Exec(db, "BEGIN");
    for (int i = 0; i < kPhotos; ++i) {
        Exec(db,
             QStringLiteral("INSERT INTO TReportage (Nm_uscita, Ds_commento, Ds_percorso) VALUES (1, 'Foto %1', '%2')")
                 .arg(i + 1)
                 .arg(ctx.photos[i])
                 .toUtf8());
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void MakePhotos(const QString& dir)
{
    for (int i = 0; i < kDistinctPhotos; ++i) {
        const QImage image = CameraPicture(i + 1);
        const QString first = QStringLiteral("%1/IMG_%2.jpg").arg(dir).arg(i, 4, 10, QLatin1Char('0'));
        if (!image.save(first, "JPEG", 92))
            throw std::runtime_error("foto non scritta");
        for (int copy = 1; copy < kPhotos / kDistinctPhotos; ++copy)
            QFile::copy(
                first,
                QStringLiteral("%1/IMG_%2.jpg").arg(dir).arg(i + copy * kDistinctPhotos, 4, 10, QLatin1Char('0')));
    }
    for (int i = 0; i < kPhotos; ++i) {
        ctx.photos << QStringLiteral("%1/IMG_%2.jpg").arg(dir).arg(i, 4, 10, QLatin1Char('0'));
        ctx.photoBytes += QFileInfo(ctx.photos.back()).size();
    }
}

// Per-move times: the median is what a user feels while browsing.
class MoveTimes {
public:
    void Add(qint64 ns) { times_.push_back(double(ns) / 1e6); }
    void Report(benchmark::State& state)
    {
        if (times_.empty())
            return;
        std::sort(times_.begin(), times_.end());
        state.counters["median_ms"] = times_[times_.size() / 2];
        state.counters["p90_ms"] = times_[times_.size() * 9 / 10];
        state.counters["max_ms"] = times_.back();
    }

private:
    std::vector<double> times_;
};

// The reportage window open on the 50 rows; each move goes to the next row (from
// the last back to the first) and repaints the picture area.
void NextRowInWindow(benchmark::State& state, bool stretched)
{
    FrmReportage->CheckBox1->SetChecked(stretched);
    FrmReportage->SessionId = 1;
    FrmReportage->PrepareReportage();
    TADOQuery* query = DM_Reportage->ADOQ_Reportage;
    if (query->RecordCount() != kPhotos)
        state.SkipWithError("reportage non caricato");
    MoveTimes times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        if (query->RecNo() == query->RecordCount())
            query->First();
        else
            query->Next();
        FrmReportage->Image1->repaint();
        times.Add(timer.nsecsElapsed());
    }
    if (dialogs.messages > 0)
        state.SkipWithError("messaggio durante il caricamento di una foto");
    times.Report(state);
    state.counters["decoded_w"] = FrmReportage->Image1->Picture()->Image().width();
    state.counters["decoded_h"] = FrmReportage->Image1->Picture()->Image().height();
    state.SetItemsProcessed(state.iterations());
}

void BM_NextRow_FrmReportage_Fitted(benchmark::State& state)
{
    NextRowInWindow(state, false);
}
void BM_NextRow_FrmReportage_Stretched(benchmark::State& state)
{
    NextRowInWindow(state, true);
}

// Runs work on each photograph in turn, one per iteration, timing each.
template <class Work>
void OverThePhotos(benchmark::State& state, Work work)
{
    MoveTimes times;
    QElapsedTimer timer;
    int next = 0;
    for (auto _ : state) {
        timer.start();
        work(ctx.photos[next]);
        times.Add(timer.nsecsElapsed());
        next = (next + 1) % kPhotos;
    }
    times.Report(state);
    state.SetItemsProcessed(state.iterations());
}

// The raw path: the same files in the same order, decoded by QImageReader at the
// size the area shows them, and drawn once.
void RawDecode(benchmark::State& state, bool stretched)
{
    QImage target(kArea, QImage::Format_RGB32);
    OverThePhotos(state, [&](const QString& photo) {
        QImageReader reader(photo, "jpeg");
        const QSize full = reader.size();
        const QRect shown = TImage::DisplayRect(kArea.width(), kArea.height(), full.width(), full.height(), true,
                                                !stretched, stretched);
        reader.setScaledSize(shown.size());
        const QImage image = reader.read();
        QPainter painter(&target);
        painter.drawImage(shown, image);
    });
}

void BM_NextRow_RawScaledDecode_Fitted(benchmark::State& state)
{
    RawDecode(state, false);
}
void BM_NextRow_RawScaledDecode_Stretched(benchmark::State& state)
{
    RawDecode(state, true);
}

// For scale only: the whole 12-megapixel picture decoded, then shrunk.
void BM_FullDecodeThenShrink(benchmark::State& state)
{
    OverThePhotos(state, [](const QString& photo) {
        const QImage image(photo);
        benchmark::DoNotOptimize(image.scaled(kArea, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

}   // namespace

BENCHMARK(BM_NextRow_FrmReportage_Fitted)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextRow_RawScaledDecode_Fitted)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextRow_FrmReportage_Stretched)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextRow_RawScaledDecode_Stretched)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullDecodeThenShrink)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const auto qt = bench::StartQt(argc, argv);
    SetDialogService(&dialogs);
    const int result = bench::RunMain(argc, argv, {}, [](const QTemporaryDir& dir) {
        std::fprintf(stderr, "Preparazione di %d foto %dx%d in %s ...\n", kPhotos, kCameraSize.width(),
                     kCameraSize.height(), qPrintable(dir.path()));
        MakePhotos(dir.path());
        MakeDatabase(dir.path());
        std::fprintf(stderr, "Foto: %.1f MB in media\n", double(ctx.photoBytes) / kPhotos / 1e6);
        QDir::setCurrent(dir.path());

        auto* app = new TApplication;
        app->Title = QStringLiteral("VORLENTA");
        Application = app;
        app->CreateForm(DM_Conn);
        app->CreateForm(DM_Sessioni);
        app->CreateForm(DM_Reportage);
        app->CreateForm(FrmReportage);
        FrmReportage->show();
        QApplication::processEvents();

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        delete app;
        Application = nullptr;
    });
    SetDialogService(nullptr);
    return result;
}
