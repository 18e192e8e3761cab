// The main window's session details on screen (offscreen platform): moving from
// catch to catch when each carries a different 4000 x 3000 camera JPEG, and
// moving to the next session of the large database with the anglers, groundbait,
// catches and photo preview shown. Each beside the tightest raw path doing the
// same work: decoding the JPEG at the preview's size with Qt's image reader
// (and, for comparison, at full size and shrunk); reading the rows of the next
// session with prepared SQLite statements.
//
// Usage: bench_details [benchmark options] [DATA2.MDB made by bench_generate_db]
// Without a database file one is generated first. Files are copied into a
// temporary folder; the given database is never changed. Each window benchmark
// reports the median of its moves (median_ms).

#include "BenchDatabase.h"

#include "data/UDM_Connessione.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/app/TApplication.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TDBNavigator.h"
#include "platform/controls/TImage.h"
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
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPhotos = 20;
const QSize kPreviewArea(163, 108);

// Messages are counted, never shown: the generated database names photographs
// that do not exist on this machine.
class SilentDialogs : public TDialogService {
public:
    int Message(const MessageRequest&) override { ++messages; return mrOk; }
    int ShowModal(QWidget*) override { return mrCancel; }
    int messages = 0;
};

struct Context {
    QString folder;           // temporary folder: the databases and the photographs
    QString largeDb;          // copy of the large database
    QStringList photos;       // kPhotos different 4000 x 3000 JPEGs
    SilentDialogs* dialogs = nullptr;
};
Context ctx;

// A camera-like picture: smooth light with fine grain, saved as a typical camera JPEG.
QString MakePhoto(int index)
{
    const QString path = ctx.folder + QStringLiteral("/IMG_%1.JPG").arg(index, 4, 10, QLatin1Char('0'));
    QImage image(4000, 3000, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor::fromHsv((index * 37) % 360, 120, 230));
        sky.setColorAt(1, QColor::fromHsv((index * 37 + 120) % 360, 200, 60));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor(60, 90, 40));
        painter.drawEllipse(QRect(800 + index * 40, 900, 2400, 1300));
    }
    std::mt19937 rng(static_cast<unsigned>(index));
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = grain(rng);
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + g, 0, 255), std::clamp(qGreen(p) + g, 0, 255),
                           std::clamp(qBlue(p) + g, 0, 255));
        }
    }
    if (!image.save(path, "JPEG", 88))
        throw std::runtime_error("impossibile scrivere la foto di prova");
    return path;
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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- Catch to catch, each with a new photograph --------------------------------

void BM_CatchMoveNewPhoto_Window(benchmark::State& state)
{
    const QString dir = ctx.folder + QStringLiteral("/catches");
    QDir().mkpath(dir);
    QFile::remove(dir + QStringLiteral("/DATA2.MDB"));
    {
        // One session whose 20 catches each name another photograph.
        QFile schema(QString::fromStdString(bench::DefaultSchemaPath()));
        if (!schema.open(QIODevice::ReadOnly))
            throw std::runtime_error("schema non leggibile");
        sqlite3* db = nullptr;
        sqlite3_open((dir + QStringLiteral("/DATA2.MDB")).toUtf8().constData(), &db);
        QByteArray sql = schema.readAll();
        sql += "INSERT INTO TUscita (DataDa, DataA) VALUES ('2024-05-01', '2024-05-03');";
        for (int i = 0; i < kPhotos; ++i)
            sql += QStringLiteral("INSERT INTO TPreda (Nm_uscita, Data, Ds_tipo, Peso, Foto) VALUES (1, '2024-05-02', 'Regina', %1, '%2');")
                       .arg(8 + i)
                       .arg(ctx.photos[i])
                       .toUtf8();
        char* error = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
            throw std::runtime_error(error ? error : "errore SQLite");
        sqlite3_close(db);
    }
    Program program(dir);
    TADOQuery* catches = DM_Sessioni->ADOQ_SESSPrede;
    TImage* preview = FrmUscita->Image1;
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        if (catches->RecNo() == catches->RecordCount())
            FrmUscita->DBN_Prede->BtnClick(TNavigateBtn::nbFirst);
        else
            FrmUscita->DBN_Prede->BtnClick(TNavigateBtn::nbNext);
        preview->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(times);
    state.counters["decoded_w"] = preview->Picture()->Image().width();
    state.counters["messages"] = ctx.dialogs->messages;
}

// The floor: the same JPEG decoded at the preview's size by Qt's image reader.
void BM_CatchPhotoDecode_RawScaled(benchmark::State& state)
{
    int i = 0;
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        QImageReader reader(ctx.photos[i++ % kPhotos], "jpeg");
        const QSize full = reader.size();
        reader.setScaledSize(TImage::DisplayRect(kPreviewArea.width(), kPreviewArea.height(), full.width(),
                                                 full.height(), true, true, true).size());
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.bits());
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(times);
}

// What the preview must not do: decode at full size, then shrink.
void BM_CatchPhotoDecode_RawFullThenShrink(benchmark::State& state)
{
    int i = 0;
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        QImage image = QImage(ctx.photos[i++ % kPhotos], "jpeg")
                           .scaled(kPreviewArea, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(image.bits());
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(times);
}

// --- Session to session on the large database ----------------------------------

void BM_SessionMove_Window(benchmark::State& state)
{
    Program program(QFileInfo(ctx.largeDb).path());
    TADOQuery* sessions = DM_Sessioni->ADOQ_Sessioni;
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        if (sessions->RecNo() == sessions->RecordCount())
            FrmUscita->DBN_Sessioni->BtnClick(TNavigateBtn::nbFirst);
        else
            FrmUscita->DBN_Sessioni->BtnClick(TNavigateBtn::nbNext);
        FrmUscita->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(times);
    state.counters["messages"] = ctx.dialogs->messages;
}

// The floor: the rows the session display reads for the next session, through
// statements prepared once (anglers both ways, groundbait and its highest day,
// catches, reportage), every column of every row read.
void BM_SessionMove_RawSqlite(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ctx.largeDb.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("impossibile aprire il database");
    TIniFile ini(QStringLiteral(VORLENTA_SOURCE_DIR "/resources/qry.ini"));
    std::vector<sqlite3_stmt*> statements;
    for (const auto& [section, key] : std::vector<std::pair<QString, QString>>{
             {"DM_Sessioni", "ADOQ_ELCarpisti"}, {"DM_Sessioni", "ADOQ_SESSCarpisti"},
             {"DM_Sessioni", "ADOQ_SESSPastura"}, {"DM_Sessioni", "ADOQ_MAXGGPastura"},
             {"DM_Sessioni", "ADOQ_SESSPrede"}, {"DM_Reportage", "ADOQ_Reportage"}}) {
        QString sql = ini.ReadString(section, key, QString());
        sql.replace(QStringLiteral(":Id_uscita"), QStringLiteral("?"));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        statements.push_back(stmt);
    }
    std::vector<long long> ids;
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Id_uscita FROM TUscita ORDER BY DataDa, Id_uscita", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
    }
    size_t next = 0;
    std::vector<double> times;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const long long id = ids[next++ % ids.size()];
        long long cells = 0;
        for (sqlite3_stmt* stmt : statements) {
            sqlite3_reset(stmt);
            sqlite3_bind_int64(stmt, 1, id);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    ++cells;
                }
        }
        benchmark::DoNotOptimize(cells);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    for (sqlite3_stmt* stmt : statements)
        sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.counters["median_ms"] = Median(times);
}

}  // namespace

BENCHMARK(BM_CatchMoveNewPhoto_Window)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatchPhotoDecode_RawScaled)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatchPhotoDecode_RawFullThenShrink)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionMove_Window)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionMove_RawSqlite)->Iterations(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    Q_INIT_RESOURCE(resources);
    InstallFontSubstitutes();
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
    SilentDialogs dialogs;
    SetDialogService(&dialogs);
    try {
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

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const Exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        SetDialogService(nullptr);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        SetDialogService(nullptr);
        return 1;
    }
    SetDialogService(nullptr);
    return 0;
}
