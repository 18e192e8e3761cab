// The catch preview loading a metafile against loading a camera photograph.
// One catch preview (163 x 108, centred, proportional, stretched) loads, in turn
// and interleaved, a typical WMF and a typical EMF (a few hundred records of
// shapes, lines and, in the WMF, text: clip art) and a 12-megapixel JPEG
// (4000 x 3000) decoded at the preview's size, the tightest path a photograph has.
// Each load is timed on its own; the medians and their ratios are the counters.
//
// Usage: bench_metafile [benchmark options]
// Everything is made in a temporary folder; the converter lies beside the
// benchmark. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "BenchSupport.h"
#include "platform/controls/TImage.h"

#include <benchmark/benchmark.h>
#include <uemf.h>
#include <uwmf.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kShapes = 120;   // each a brush, a selection and a shape: ~360 records with pens and text

struct Files {
    QString wmf, emf, jpeg;
};

void Check(int status)
{
    if (status != 0)
        throw std::runtime_error("libUEMF could not write the metafile");
}

// A 6 x 4 inch WMF: filled polygons and ellipses in many colours, outlined,
// lines, and a few words.
void WriteTypicalWmf(const QString& path)
{
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    Check(wmf_start(QFile::encodeName(path).constData(), 65536, 65536, &wt));
    Check(wmf_htable_create(64, 64, &wht));
    U_PAIRF* size = U_PAIRF_set(6.0f, 4.0f);
    Check(wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(size, 1000)), wt, 1));
    std::free(size);
    auto append = [wt](char* record) { Check(wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1)); };
    append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    append(U_WMRSETWINDOWEXT_set(point16_set(6000, 4000)));
    uint32_t pen = 0;
    append(wcreatepenindirect_set(&pen, wht, U_PEN_set(U_PS_SOLID, 8, U_RGB(20, 20, 20))));
    append(wselectobject_set(pen, wht));
    QRandomGenerator random(3);
    for (int i = 0; i < kShapes; ++i) {
        uint32_t brush = 0;
        append(wcreatebrushindirect_set(
            &brush, wht,
            U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(random.bounded(256), random.bounded(256), random.bounded(256)), 0)));
        append(wselectobject_set(brush, wht));
        const int x = random.bounded(5400), y = random.bounded(3400);
        if (i % 3 == 0) {
            append(U_WMRELLIPSE_set(
                U_RECT16_set(point16_set(int16_t(x), int16_t(y)), point16_set(int16_t(x + 600), int16_t(y + 400)))));
        } else {
            U_POINT16 points[6];
            for (U_POINT16& p : points)
                p = point16_set(int16_t(x + random.bounded(600)), int16_t(y + random.bounded(600)));
            append(i % 3 == 1 ? U_WMRPOLYGON_set(6, points) : U_WMRPOLYLINE_set(6, points));
        }
        append(wdeleteobject_set(&brush, wht));
    }
    uint32_t font = 0;
    U_FONT* face = U_FONT_set(-200, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                              U_DEFAULT_QUALITY, U_DEFAULT_PITCH, const_cast<char*>("Arial"));
    append(wcreatefontindirect_set(&font, wht, face));
    std::free(face);
    append(wselectobject_set(font, wht));
    for (int i = 0; i < 8; ++i)
        append(U_WMRTEXTOUT_set(point16_set(int16_t(200 + 700 * i), int16_t(3800)), const_cast<char*>("Carpa")));
    append(U_WMREOF_set());
    Check(wmf_finish(wt));
    wmf_free(&wt);
    wmf_htable_free(&wht);
}

// The same kind of drawing as an EMF, 6 x 4 inches at 96 pixels per inch.
void WriteTypicalEmf(const QString& path)
{
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    Check(emf_start(QFile::encodeName(path).constData(), 65536, 65536, &et));
    Check(emf_htable_create(64, 64, &eht));
    auto append = [et](char* record) { Check(emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et, 1)); };
    append(U_EMRHEADER_set(rectl_set(pointl_set(0, 0), pointl_set(575, 383)),
                           rectl_set(pointl_set(0, 0), pointl_set(15240, 10160)), nullptr, 0, nullptr,
                           sizel_set(1920, 1080), sizel_set(508, 286), 0));
    uint32_t pen = 0;
    append(createpen_set(&pen, eht, logpen_set(U_PS_SOLID, point_set(1, 1), U_RGB(20, 20, 20))));
    append(selectobject_set(pen, eht));
    QRandomGenerator random(3);
    for (int i = 0; i < kShapes; ++i) {
        uint32_t brush = 0;
        append(createbrushindirect_set(
            &brush, eht,
            logbrush_set(U_BS_SOLID, U_RGB(random.bounded(256), random.bounded(256), random.bounded(256)), 0)));
        append(selectobject_set(brush, eht));
        const int x = random.bounded(520), y = random.bounded(330);
        if (i % 3 == 0) {
            append(U_EMRELLIPSE_set(rectl_set(pointl_set(x, y), pointl_set(x + 58, y + 38))));
        } else {
            U_POINTL points[6];
            for (U_POINTL& p : points)
                p = pointl_set(x + random.bounded(58), y + random.bounded(58));
            const U_RECTL box = rectl_set(pointl_set(x, y), pointl_set(x + 58, y + 58));
            append(i % 3 == 1 ? U_EMRPOLYGON_set(box, 6, points) : U_EMRPOLYLINE_set(box, 6, points));
        }
        append(deleteobject_set(&brush, eht));
    }
    append(U_EMREOF_set(0, nullptr, et));
    Check(emf_finish(et, eht));
    emf_free(&et);
    emf_htable_free(&eht);
}

Files files;

using bench::Median;

// The catch preview as the main window lays it out.
void SetUpPreview(TImage& preview)
{
    preview.resize(163, 108);
    preview.SetCenter(true);
    preview.SetProportional(true);
    preview.SetStretch(true);
    preview.show();
}

// Loads the file into the preview and paints it; milliseconds.
double LoadAndPaint(TImage& preview, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    preview.Picture()->LoadFromFile(path);
    preview.repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_CatchPreview_MetafileVsJpeg(benchmark::State& state)
{
    TImage preview;
    SetUpPreview(preview);
    std::vector<double> wmf, emf, jpeg;
    for (auto _ : state) {
        jpeg.push_back(LoadAndPaint(preview, files.jpeg));
        wmf.push_back(LoadAndPaint(preview, files.wmf));
        emf.push_back(LoadAndPaint(preview, files.emf));
    }
    state.counters["median_ms_jpeg_12MP"] = Median(jpeg);
    state.counters["median_ms_wmf"] = Median(wmf);
    state.counters["median_ms_emf"] = Median(emf);
    state.counters["ratio_wmf_to_jpeg"] = Median(wmf) / Median(jpeg);
    state.counters["ratio_emf_to_jpeg"] = Median(emf) / Median(jpeg);
}
BENCHMARK(BM_CatchPreview_MetafileVsJpeg)->Iterations(40)->Unit(benchmark::kMillisecond);

// The parts of a metafile load: the converter process alone (its output thrown
// away) and the drawing of its SVG at the preview's size.
// Runs the program to its end, its output read; milliseconds.
double RunProcess(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    benchmark::DoNotOptimize(process.readAllStandardOutput());
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_MetafileConverterProcessOnly(benchmark::State& state)
{
    std::vector<double> times;
    const QString converter = QCoreApplication::applicationDirPath() + QStringLiteral("/vorlenta-metafile");
    for (auto _ : state)
        times.push_back(RunProcess(converter, {QStringLiteral("wmf"), files.wmf}));
    state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_MetafileConverterProcessOnly)->Iterations(40)->Unit(benchmark::kMillisecond);

// For scale: starting a process that does nothing (/bin/true) and waiting for it.
void BM_EmptyProcessOnly(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(RunProcess(QStringLiteral("/bin/true"), {}));
    state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_EmptyProcessOnly)->Iterations(40)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv)
{
    const auto qt = bench::StartQt(argc, argv);
    QTemporaryDir temporary;
    files = {temporary.filePath(QStringLiteral("clipart.wmf")), temporary.filePath(QStringLiteral("clipart.emf")),
             temporary.filePath(QStringLiteral("camera.jpg"))};
    WriteTypicalWmf(files.wmf);
    WriteTypicalEmf(files.emf);
    bench::WriteCameraJpeg(files.jpeg, 0);
    std::printf("files: wmf %lld bytes, emf %lld bytes, jpeg %lld bytes\n", QFile(files.wmf).size(),
                QFile(files.emf).size(), QFile(files.jpeg).size());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
