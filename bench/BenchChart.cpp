// The statistics window's chart with many groups: the catches of a database of
// 4,000 catches counted by weight (4,000 groups) and by depth (200 groups), drawn
// in 3D as a pie, bars and a line through the window's "OK", and the chart
// repainted. The window paints in the program's own style (the one app/main.cpp
// sets: classic widgets, Italian texts and locale, the layouts' fonts) on the
// offscreen platform. Beside it, operation by operation and alternately first,
// the tightest raw path doing the same work: the same statement run through the
// SQLite API, and the same 3D picture (title, walls and grid, axis labels, the
// tilted pie on its wall, the bar blocks or the ribbon, the legend rows that fit)
// painted with QPainter straight onto a picture of the chart's size.
//
// Usage: bench_chart [benchmark options]
// Everything is made in a temporary folder. Each benchmark reports the median of
// its single runs: the window's (median_ms), the raw floor's (raw_ms) and their
// ratio; the drawing through "OK" also its parts: the statement and the series
// (ok_ms), the chart built and painted (draw_ms). A repaint's floor is the
// picture kept from the last painting drawn again (raw_ms); beside it, the 3D
// shapes painted anew (raw_paint_ms), and painted anew with every block's whole
// side although the next block hides most of it (raw_paint_all_sides_ms).

#include "BenchSupport.h"
#include "app/U_Startup.h"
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
#include <QTranslator>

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

int AttributeFor(int groups)
{
    return groups == kCatches ? kWeight : kDepth;
}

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
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + std::to_string(kCatches)
        + ")"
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

// --- The raw side ------------------------------------------------------------------

// The groups as the statement returns them: label, count, colour.
struct RawGroups {
    QStringList labels;
    std::vector<double> counts;
};

// The colours of the points, in the program's order.
const QColor kPointColors[] = {
    QColor(255, 0, 0),     QColor(0, 128, 0),   QColor(255, 255, 0), QColor(0, 0, 255),
    QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128), QColor(0, 0, 128),
    QColor(128, 0, 0),     QColor(0, 255, 0),   QColor(128, 128, 0), QColor(128, 0, 128),
    QColor(192, 192, 192), QColor(0, 255, 255), QColor(255, 128, 0), QColor(64, 0, 128),
};

QColor PointColor(int i)
{
    return kPointColors[std::size_t(i) % std::size(kPointColors)];
}

// The statement prepared and run as the window runs it, each column read by its type.
RawGroups RunRaw(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    RawGroups groups;
    const QLocale locale;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        groups.counts.push_back(double(sqlite3_column_int64(statement, 0)));
        groups.labels << locale.toString(sqlite3_column_double(statement, 1), 'f', QLocale::FloatingPointShortest);
    }
    sqlite3_finalize(statement);
    return groups;
}

// The point on an ellipse at the angle, clockwise from twelve o'clock.
QPointF OnEllipse(const QRectF& e, double degrees)
{
    const double r = degrees * M_PI / 180.0;
    return QPointF(e.center().x() + e.width() / 2 * std::sin(r), e.center().y() - e.height() / 2 * std::cos(r));
}

void AddArc(QPolygonF& polygon, const QRectF& e, double start, double span)
{
    const int steps = std::max(1, int(std::ceil(std::fabs(span) / 2.0)));
    for (int i = 0; i <= steps; ++i)
        polygon << OnEllipse(e, start + span * i / steps);
}

QColor Top(const QColor& c)
{
    return c.lighter(135);
}
QColor Side(const QColor& c)
{
    return c.darker(160);
}

// The tilted pie: the front half of its wall under each slice, then the slices.
void RawPie(QPainter& p, const QRectF& plot, const RawGroups& g, double total)
{
    const double tilt = std::sqrt(0.5);
    const double width = 0.9 * std::min(plot.width(), plot.height() / (tilt * 1.15));
    QRectF top(0, 0, width, width * tilt);
    const double wall = width * 0.15 * tilt;
    top.moveCenter(plot.center() - QPointF(0, wall / 2));
    const double rim = M_PI * width;
    const QPen edge(Qt::black, 1);
    double start = 0;
    for (std::size_t i = 0; i < g.counts.size(); ++i) {
        const double span = 360.0 * g.counts[i] / total;
        const double from = std::max(start, 90.0);
        const double to = std::min(start + span, 270.0);
        start += span;
        if (to <= from)
            continue;
        const bool edged = rim * (to - from) / 360.0 >= 3.0;
        p.setRenderHint(QPainter::Antialiasing, edged);
        p.setPen(edged ? edge : QPen(Qt::NoPen));
        p.setBrush(Side(PointColor(int(i))));
        QPolygonF polygon;
        AddArc(polygon, top, from, to - from);
        AddArc(polygon, top.translated(0, wall), to, from - to);
        p.drawPolygon(polygon);
    }
    start = 0;
    for (std::size_t i = 0; i < g.counts.size(); ++i) {
        const double span = 360.0 * g.counts[i] / total;
        const bool edged = rim * span / 360.0 >= 3.0;
        p.setRenderHint(QPainter::Antialiasing, edged);
        p.setPen(edged ? edge : QPen(Qt::NoPen));
        p.setBrush(PointColor(int(i)));
        QPolygonF polygon;
        polygon << top.center();
        AddArc(polygon, top, start, span);
        p.drawPolygon(polygon);
        start += span;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(top);
}

// The 3D picture of the chart: what the window shows, painted straight.
// trimSides: a block's side is drawn only above the block standing against it, which hides the rest.
void RawPaint(QImage& picture, int type, const RawGroups& g, const QStringList& title, bool trimSides = true)
{
    picture.fill(Qt::white);
    QPainter p(&picture);
    const int count = int(g.counts.size());
    double total = 0;
    double high = 1;
    for (double v : g.counts) {
        total += v;
        high = std::max(high, v);
    }
    // The title.
    const QFont titleFont = MakeFont(QStringLiteral("Arial"), 16, fsBold);
    const QFontMetrics titleMetrics(titleFont);
    p.setFont(titleFont);
    p.setPen(QColor(0, 0, 128));
    for (int i = 0; i < title.size(); ++i)
        p.drawText(QRect(0, 2 + i * titleMetrics.lineSpacing(), picture.width(), titleMetrics.lineSpacing()),
                   Qt::AlignHCenter | Qt::AlignVCenter, title[i]);
    const int titleHeight = titleMetrics.lineSpacing() * int(title.size()) + 4;
    // The legend: every row measured, the rows that fit drawn.
    const QFont font = MakeFont(QStringLiteral("MS Sans Serif"), 11);
    const QFontMetrics metrics(font);
    int textWidth = 0;
    int valueWidth = 0;
    QStringList percents;
    const QLocale locale;
    for (int i = 0; i < count; ++i) {
        textWidth = std::max(textWidth, std::min(metrics.horizontalAdvance(g.labels[i]) + 2, 150));
        percents << locale.toString(std::round(g.counts[std::size_t(i)] * 10000.0 / total) / 100.0, 'f',
                                    QLocale::FloatingPointShortest)
                        + QStringLiteral(" %");
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(percents.back()));
    }
    const int rowHeight = metrics.height() + 2;
    const int legendWidth = 8 + 12 + 6 + textWidth + 10 + valueWidth;
    const int legendTop = titleHeight + 8;
    const int rows = std::min(count, (picture.height() - legendTop - 8 - 8) / rowHeight);
    const QRect legend(picture.width() - legendWidth - 8, legendTop, legendWidth, 8 + rows * rowHeight);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(legend.adjusted(0, 0, -1, -1));
    for (int i = 0; i < rows; ++i) {
        const int top = legend.top() + 4 + i * rowHeight;
        p.setBrush(PointColor(i));
        p.drawRect(QRectF(legend.left() + 4.5, top + (rowHeight - 8) / 2.0, 12, 8));
        p.drawText(QRect(legend.left() + 22, top, textWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(g.labels[i], Qt::ElideRight, textWidth));
        p.drawText(QRect(legend.left() + 22 + textWidth + 10, top, valueWidth, rowHeight),
                   Qt::AlignRight | Qt::AlignVCenter, percents[i]);
    }
    const int right = legendWidth + 16;
    if (type == 0) {
        RawPie(p, QRectF(QPointF(4, titleHeight + 4), QPointF(picture.width() - right, picture.height() - 4)), g,
               total);
        return;
    }
    // The depth, and the front face within room for it and the axes' labels.
    const double room = std::min(picture.width() - right - 4 - 40, picture.height() - titleHeight - 4 - 4 - 40);
    const double along = std::round(0.15 * room * std::sqrt(0.5));
    const QPointF depth(along, -along);
    const QRectF front(QPointF(40, titleHeight + 4 + along),
                       QPointF(picture.width() - right - along, picture.height() - 24));
    // The walls and the grid.
    double step = std::pow(10.0, std::floor(std::log10(high / 5.0)));
    step = std::max(1.0, high / step / 5.0 <= 1   ? step
                         : high / step / 5.0 <= 2 ? 2 * step
                         : high / step / 5.0 <= 5 ? 5 * step
                                                  : 10 * step);
    const double highest = step * std::ceil(high / step);
    const auto y = [&](double v) { return front.bottom() - v * front.height() / highest; };
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(128, 128, 128), 0));
    p.setBrush(QColor(236, 236, 236));
    const QPointF left[] = {front.topLeft(), front.topLeft() + depth, front.bottomLeft() + depth, front.bottomLeft()};
    p.drawPolygon(left, 4);
    const QPointF floor[] = {front.bottomLeft(), front.bottomRight(), front.bottomRight() + depth,
                             front.bottomLeft() + depth};
    p.drawPolygon(floor, 4);
    p.setBrush(Qt::white);
    p.drawRect(front.translated(depth));
    p.setPen(QPen(QColor(192, 192, 192), 0));
    for (double v = step; v < highest; v += step) {
        const QPointF a(front.left(), y(v));
        p.drawLine(a, a + depth);
        p.drawLine(a + depth, QPointF(front.right() + depth.x(), a.y() + depth.y()));
    }
    // The axes' labels: the values at the ticks, one group label in as many as fit.
    p.setPen(Qt::black);
    for (double v = 0; v <= highest; v += step)
        p.drawText(QRectF(0, y(v) - 8, 36, 16), Qt::AlignRight | Qt::AlignVCenter, locale.toString(v));
    const double xLow = -0.5;
    const double xHigh = type == 1 ? 0.5 : count - 0.5;
    const auto x = [&](double v) { return front.left() + (v - xLow) * front.width() / (xHigh - xLow); };
    std::vector<double> places;
    for (int i = 0; i < count; ++i)
        places.push_back(type == 1 ? -0.4 + 0.8 * (i + 0.5) / count : i);
    const double apart = count > 1 ? x(places[1]) - x(places[0]) : front.width();
    const int every = std::max(1, int(std::ceil(52 / std::max(1e-6, apart))));
    for (int i = 0; i < count; i += every)
        p.drawText(QRectF(x(places[std::size_t(i)]) - 30, front.bottom() + 2, 60, 18), Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(g.labels[i], Qt::ElideRight, 40));
    if (type == 1) {
        // The blocks, from left to right: top, side, front.
        const double width = 0.8 / count;
        for (int i = 0; i < count; ++i) {
            const double l = -0.4 + i * width;
            const QRectF bar =
                QRectF(QPointF(x(l), y(g.counts[std::size_t(i)])), QPointF(x(l + width), front.bottom())).normalized();
            const bool edged = bar.width() >= 3.0;
            p.setRenderHint(QPainter::Antialiasing, edged);
            p.setPen(edged ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
            const QColor c = PointColor(i);
            const QPointF top[] = {bar.topLeft(), bar.topRight(), bar.topRight() + depth, bar.topLeft() + depth};
            p.setBrush(Top(c));
            p.drawPolygon(top, 4);
            const double sideBottom =
                trimSides && i + 1 < count ? std::min(bar.bottom(), y(g.counts[std::size_t(i) + 1])) : bar.bottom();
            if (sideBottom > bar.top()) {
                const QPointF side[] = {bar.topRight(), QPointF(bar.right(), sideBottom),
                                        QPointF(bar.right(), sideBottom) + depth, bar.topRight() + depth};
                p.setBrush(Side(c));
                p.drawPolygon(side, 4);
            }
            p.setBrush(c);
            p.drawRect(bar);
        }
        return;
    }
    // The ribbon: each stretch extruded and shaded by its steepness, then its back and front edges.
    QPolygonF line;
    for (int i = 0; i < count; ++i)
        line << QPointF(x(i), y(g.counts[std::size_t(i)]));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const QColor red(255, 0, 0);
    const QColor top = Top(red);
    const QColor side = Side(red);
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF a = line[i];
        const QPointF b = line[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double t = length > 0 ? std::fabs(b.y() - a.y()) / length : 0.0;
        p.setBrush(QColor(int(std::lround(top.red() + (side.red() - top.red()) * t)),
                          int(std::lround(top.green() + (side.green() - top.green()) * t)),
                          int(std::lround(top.blue() + (side.blue() - top.blue()) * t))));
        const QPointF face[] = {a, b, b + depth, a + depth};
        p.drawPolygon(face, 4);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(side, 1));
    p.drawPolyline(line.translated(depth));
    p.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
}

QStringList ChartTitle(int groups)
{
    return {QStringLiteral("GRAFICO RISULTATO USCITE"),
            QStringLiteral("Dato analizzato:") + FrmStat->ComboBox1->itemText(AttributeFor(groups))};
}

// The raw connection, opened as the program opens its own.
sqlite3* RawDb()
{
    static sqlite3* db = bench::OpenRaw(QStringLiteral("DATA2.MDB"));
    return db;
}

// The two sides of one operation, the window's first every other time.
template <typename Window, typename Raw>
void InTurn(int iteration, const Window& windowSide, const Raw& rawSide)
{
    if (iteration % 2 == 0) {
        windowSide();
        rawSide();
    } else {
        rawSide();
        windowSide();
    }
}

void Report(benchmark::State& state, int type, int groups, const std::vector<double>& window,
            const std::vector<double>& raw)
{
    state.counters["median_ms"] = Median(window);
    state.counters["raw_ms"] = Median(raw);
    state.counters["ratio"] = Median(raw) > 0 ? Median(window) / Median(raw) : 0.0;
    state.SetLabel(std::string(kTypeNames[type]) + ", " + std::to_string(groups) + " groups");
}

// "OK" through the window and painted, and the statement run raw with the picture
// painted straight; the two sides in turn, each first every other time.
void BM_DrawThroughOk(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int groups = int(state.range(1));
    // The statement the window builds, taken from its first drawing.
    DrawThroughOk(type, groups);
    RunEventLoopOnce();
    const QByteArray sql = DM_Statistiche->StatisticsSql.toUtf8();
    const QStringList title = ChartTitle(groups);
    QImage picture(FrmStat->DBChart1->size(), QImage::Format_RGB32);
    std::vector<double> total, ok, draw, raw;
    int iteration = 0;
    for (auto _ : state) {
        const auto windowSide = [&] {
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
        };
        const auto rawSide = [&] {
            QElapsedTimer timer;
            timer.start();
            const RawGroups g = RunRaw(RawDb(), sql);
            RawPaint(picture, type, g, title);
            raw.push_back(timer.nsecsElapsed() / 1e6);
        };
        InTurn(iteration++, windowSide, rawSide);
    }
    if (FrmStat->ChartSeries->Count() != groups)
        state.SkipWithError("numero di gruppi inatteso");
    Report(state, type, groups, total, raw);
    state.counters["ok_ms"] = Median(ok);
    state.counters["draw_ms"] = Median(draw);
}

// The chart repainted, against the kept picture drawn again and the shapes painted anew.
void BM_Repaint(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int groups = int(state.range(1));
    DrawThroughOk(type, groups);
    RunEventLoopOnce();
    Paint();
    const RawGroups g = RunRaw(RawDb(), DM_Statistiche->StatisticsSql.toUtf8());
    const QStringList title = ChartTitle(groups);
    QImage kept(FrmStat->DBChart1->size(), QImage::Format_RGB32);
    RawPaint(kept, type, g, title);
    QImage picture(kept.size(), QImage::Format_RGB32);
    std::vector<double> window, blit, paint, untrimmed;
    int iteration = 0;
    for (auto _ : state) {
        const auto windowSide = [&] {
            QElapsedTimer timer;
            timer.start();
            Paint();
            window.push_back(timer.nsecsElapsed() / 1e6);
        };
        const auto rawSide = [&] {
            QElapsedTimer timer;
            timer.start();
            QPixmap screen(kept.size());
            QPainter painter(&screen);
            painter.drawImage(0, 0, kept);
            painter.end();
            benchmark::DoNotOptimize(screen.cacheKey());
            blit.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            RawPaint(picture, type, g, title);
            paint.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            RawPaint(picture, type, g, title, false);
            untrimmed.push_back(timer.nsecsElapsed() / 1e6);
        };
        InTurn(iteration++, windowSide, rawSide);
    }
    Report(state, type, groups, window, blit);
    state.counters["raw_paint_ms"] = Median(paint);
    state.counters["raw_paint_all_sides_ms"] = Median(untrimmed);
}

// Side by side: for each chart type and size, the window's drawing and its repaint, each with its raw floor.
void RegisterAll()
{
    for (int groups : {200, kCatches}) {
        for (int type = 0; type < 3; ++type) {
            const std::string name = std::string(kTypeNames[type]) + "/" + std::to_string(groups);
            benchmark::RegisterBenchmark(("BM_DrawThroughOk/" + name).c_str(), BM_DrawThroughOk)
                ->Args({type, groups})
                ->Iterations(15)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Repaint/" + name).c_str(), BM_Repaint)
                ->Args({type, groups})
                ->Iterations(15)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}   // namespace

int main(int argc, char** argv)
{
    const auto qtApp = bench::StartQt(argc, argv);
    return bench::RunMain(argc, argv, {}, [](const QTemporaryDir& folder) {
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
    });
}
