// The statistics window's chart with many groups: the catches of a database of
// 4,000 catches counted by weight (4,000 groups) and by depth (200 groups), drawn
// as a pie, bars and a line through the window's "OK", and the chart repainted.
// The window paints in the program's own style (classic widgets, Italian locale,
// the layouts' fonts) on the offscreen platform. Beside it, the tightest raw path
// doing the same drawing: the same shapes, legend rows and frame painted with
// QPainter straight onto a picture of the chart's size.
//
// Usage: bench_chart [benchmark options]
// Everything is made in a temporary folder. Each benchmark reports the median of
// its single runs (median_ms); the drawing through "OK" also its parts: the
// statement and the series (ok_ms), the chart built and painted (draw_ms).

#include "BenchSupport.h"
#include "data/UDM_Connessione.h"
#include "platform/app/TApplication.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TDBChart.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TComboBoxEx.h"
#include "platform/controls/TImageList.h"
#include "platform/db/TADOConnection.h"
#include "statistics/UDM_Statistiche.h"
#include "statistics/U_FRM_FrmStat.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kCatches = 4000;
constexpr int kWeight = 6;   // attribute "Peso": one group per catch
constexpr int kDepth = 10;   // attribute "Profondità": 200 groups
const char* const kTypeNames[] = {"Pie", "Bar", "Line"};

using bench::Median;

int AttributeFor(int groups) { return groups == kCatches ? kWeight : kDepth; }

// The database: one session, 4,000 catches of different weights, at 200 depths.
void MakeDatabase(const QString& path)
{
    QFile schemaFile(QStringLiteral(VORLENTA_SCHEMA));
    if (!schemaFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("impossibile leggere lo schema");
    const QByteArray schema = schemaFile.readAll();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("impossibile creare il database");
    const std::string fill =
        "BEGIN; INSERT INTO TUscita (Id_uscita, Nm_lago) VALUES (1, 1);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kCatches) + ")"
        " INSERT INTO TPreda (Nm_uscita, Peso, Profondita) SELECT 1, i / 100.0, (i % 200 + 1) / 10.0 FROM n; COMMIT;";
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, schema.constData(), nullptr, nullptr, &error) == SQLITE_OK
                    && sqlite3_exec(db, fill.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (!ok)
        throw std::runtime_error("database di prova: " + text);
}

// The chart painted as the screen shows it, with every child (the chart's view),
// into a picture of its size.
void Paint()
{
    const QPixmap picture = FrmStat->DBChart1->grab();
    benchmark::DoNotOptimize(picture.cacheKey());
}

// What the event loop does once a handler has returned: queued calls, layouts and
// the deletion of what was replaced.
void RunEventLoopOnce()
{
    for (int pass = 0; pass < 2; ++pass) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The window's choices as the user makes them, then "OK".
void DrawThroughOk(int type, int groups)
{
    FrmStat->ComboBoxEx1->SetItemIndex(type);
    FrmStat->CheckBox1->SetChecked(true);
    FrmStat->ComboBox1->SetItemIndex(AttributeFor(groups));
    FrmStat->BitBtn1->Click();
}

void BM_DrawThroughOk(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int groups = int(state.range(1));
    std::vector<double> total, ok, draw;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        DrawThroughOk(type, groups);
        const double okMs = timer.nsecsElapsed() / 1e6;
        // The chart drawn and laid out as the event loop does it after the click.
        RunEventLoopOnce();
        Paint();
        const double allMs = timer.nsecsElapsed() / 1e6;
        total.push_back(allMs);
        ok.push_back(okMs);
        draw.push_back(allMs - okMs);
    }
    if (FrmStat->ChartSeries->Count() != groups)
        state.SkipWithError("numero di gruppi inatteso");
    state.counters["median_ms"] = Median(total);
    state.counters["ok_ms"] = Median(ok);
    state.counters["draw_ms"] = Median(draw);
    state.SetLabel(std::string(kTypeNames[type]) + ", " + std::to_string(groups) + " groups");
}

void BM_Repaint(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int groups = int(state.range(1));
    DrawThroughOk(type, groups);
    RunEventLoopOnce();
    Paint();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Paint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(times);
    state.SetLabel(std::string(kTypeNames[type]) + ", " + std::to_string(groups) + " groups");
}

// The same drawing straight with QPainter: the shapes in their colours with black
// edges, the frame of the plot, the legend rows that fit and one axis label in ten.
void RawPaint(QImage& picture, int type, const std::vector<double>& values, const QStringList& labels)
{
    static const QColor colors[] = {Qt::red, Qt::darkGreen, Qt::yellow, Qt::blue, Qt::gray, Qt::magenta};
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(40, 70, 420, 300);
    const int count = int(values.size());
    double total = 0;
    double high = 1;
    for (double v : values) {
        total += v;
        high = std::max(high, v);
    }
    painter.setPen(QPen(Qt::black, 1));
    if (type == 0) {
        const QRectF pie(110, 80, 280, 280);
        double angle = 90;
        for (int i = 0; i < count; ++i) {
            const double span = 360.0 * values[std::size_t(i)] / total;
            painter.setBrush(colors[i % 6]);
            painter.drawPie(pie, int(angle * 16), int(-span * 16));
            angle -= span;
        }
    } else {
        painter.setPen(QPen(Qt::gray, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(plot);
        const double step = plot.width() / count;
        if (type == 1) {
            painter.setPen(QPen(Qt::black, 1));
            for (int i = 0; i < count; ++i) {
                const double h = plot.height() * values[std::size_t(i)] / high;
                painter.setBrush(colors[i % 6]);
                painter.drawRect(QRectF(plot.left() + i * step, plot.bottom() - h, step * 0.8, h));
            }
        } else {
            QPolygonF line;
            line.reserve(count);
            for (int i = 0; i < count; ++i)
                line << QPointF(plot.left() + (i + 0.5) * step, plot.bottom() - plot.height() * values[std::size_t(i)] / high);
            painter.setPen(QPen(Qt::red, 2));
            painter.drawPolyline(line);
        }
        painter.setPen(Qt::black);
        const int every = std::max(1, count / 10);
        for (int i = 0; i < count; i += every)
            painter.drawText(QPointF(plot.left() + i * step, plot.bottom() + 14), labels[i]);
    }
    painter.setPen(Qt::black);
    for (int row = 0; row < std::min(count, 24); ++row) {
        painter.setBrush(colors[row % 6]);
        painter.drawRect(QRectF(480.5, 70.5 + row * 13, 12, 8));
        painter.drawText(QPointF(500, 78 + row * 13), labels[row]);
    }
}

void BM_RawPaint(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int groups = int(state.range(1));
    std::vector<double> values;
    QStringList labels;
    for (int i = 0; i < groups; ++i) {
        values.push_back(groups == kCatches ? 1 : kCatches / groups);
        labels << QLocale().toString((i + 1) / 100.0);
    }
    QImage picture(FrmStat->DBChart1->size(), QImage::Format_RGB32);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        RawPaint(picture, type, values, labels);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(times);
    state.SetLabel(std::string(kTypeNames[type]) + ", " + std::to_string(groups) + " groups");
}

// Side by side: for each chart type and size, the window's drawing, its repaint and the raw painting.
void RegisterAll()
{
    for (int groups : {200, kCatches}) {
        for (int type = 0; type < 3; ++type) {
            const std::string name = std::string(kTypeNames[type]) + "/" + std::to_string(groups);
            benchmark::RegisterBenchmark(("BM_DrawThroughOk/" + name).c_str(), BM_DrawThroughOk)
                ->Args({type, groups})->Iterations(15)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Repaint/" + name).c_str(), BM_Repaint)
                ->Args({type, groups})->Iterations(15)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_RawPaint/" + name).c_str(), BM_RawPaint)
                ->Args({type, groups})->Iterations(15)->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    Q_INIT_RESOURCE(resources);
    UseClassicLook();   // the program's own look, as its main routine sets it
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    benchmark::Initialize(&argc, argv);
    if (argc != 1) {
        std::fprintf(stderr, "Uso: %s [opzioni di benchmark]\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "ERRORE: impossibile creare una cartella temporanea.\n");
        return 1;
    }
    try {
        MakeDatabase(folder.filePath(QStringLiteral("DATA2.MDB")));
        QDir::setCurrent(folder.path());
        Application = new TApplication;
        Application->CreateForm(DM_Conn);
        Application->CreateForm(FrmStat);
        Application->CreateForm(DM_Statistiche);
        if (!DM_Conn->ADOConnection1->Connected())
            throw std::runtime_error("connessione non riuscita");
        FrmStat->show();
        RegisterAll();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        delete Application;
        Application = nullptr;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ERRORE: %s\n", error.what());
        return 1;
    }
    return 0;
}
