// The blank outing form drawn through the report layer side by side with the
// tightest raw path: the same objects, collected once into a flat list, drawn
// with QPainter directly. Both draw the A4 page onto a 150 dpi picture, and both
// print it into a PDF file.
//
// Usage: bench_report [benchmark options]

#include "BenchSupport.h"

#include "platform/report/TppBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"
#include "sessions/U_ModuloUscita.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Lays out the outing form once, then flattens its placed bands into a list of text, rule and box
// items positioned in millimetres from the paper's corner. Two benchmarks paint the page onto a
// white A4 image, one through the report's DrawPage and one through DrawRaw over that list. Two
// more print the page to a PDF in a temporary folder, one through the report's printer setup and
// one through a bare QPdfWriter. A last benchmark times laying out a fresh report. Collect must
// run after the layout and before the benchmarks, because the raw paths and the objects counters
// read ctx.items.
constexpr int Dpi = 150;

// One object of the page in millimetres from the paper's corner.
struct RawItem {
    // Rule is the fallback for any object that is neither a label nor a shape.
    enum { Text, Rule, Box } kind;
    QRectF box;
    QString text;
    QFont font;
    QColor color;
};

struct Context {
    std::unique_ptr<TppReport> report;
    std::vector<RawItem> items;
    std::unique_ptr<QTemporaryDir> dir;
};
// Shared by all the benchmarks; main resets it before returning, while the Qt object from StartQt
// still lives.
Context ctx;

void Collect()
{
    for (const TppPlacedBand& placed : ctx.report->PageBands())
        for (TppComponent* object : placed.band->Objects()) {
            // Object boxes are relative to their band, so each one is shifted by the left margin
            // and by the band's placed top.
            const QRectF box = object->Box().translated(ctx.report->Margins().left(), placed.top);
            if (auto* label = qobject_cast<TppLabel*>(object))
                ctx.items.push_back({RawItem::Text, box, label->Caption(), label->Font(), label->FontColor()});
            else if (auto* shape = qobject_cast<TppShape*>(object))
                ctx.items.push_back({RawItem::Box, box, {}, {}, shape->BrushColor()});
            else
                ctx.items.push_back({RawItem::Rule, box, {}, {}, Qt::black});
        }
}

// The same drawing as the layer's, without its objects: text, double rule, filled box.
void DrawRaw(QPainter& painter)
{
    // Device pixels per millimetre: at 150 dpi, 150 / 25.4 ≈ 5.91, so a 10 mm box spans about 59
    // px.
    const double mm = painter.device()->logicalDpiX() / 25.4;
    for (const RawItem& item : ctx.items) {
        const QRectF box(item.box.left() * mm, item.box.top() * mm, item.box.width() * mm, item.box.height() * mm);
        switch (item.kind) {
        case RawItem::Text:
            // Rebinding the font to the device keeps point sizes the same on the image and on the
            // PDF.
            painter.setFont(QFont(item.font, painter.device()));
            painter.setPen(item.color);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, item.text);
            break;
        case RawItem::Box:
            painter.fillRect(box, item.color);
            // A 0.25 pt outline: 0.25 × 25.4 / 72 ≈ 0.088 mm, about 0.52 px at 150 dpi.
            painter.setPen(QPen(Qt::black, 0.25 * 25.4 / 72 * mm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            break;
        case RawItem::Rule: {
            // A 0.75 pt rule: about 0.265 mm, or 1.56 px at 150 dpi. The first line sits half a
            // weight down so its upper edge meets the box top, and the second lies three weights
            // below it.
            const double weight = 0.75 * 25.4 / 72 * mm;
            painter.setPen(QPen(Qt::black, weight, Qt::SolidLine, Qt::FlatCap));
            const double y = box.top() + weight / 2;
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            painter.drawLine(QPointF(box.left(), y + 3 * weight), QPointF(box.right(), y + 3 * weight));
            break;
        }
        }
    }
}

QImage Canvas()
{
    // A4 at 150 dpi: 210 / 25.4 × 150 ≈ 1240 px wide and 297 / 25.4 × 150 ≈ 1754 px high.
    QImage image(qRound(210 / 25.4 * Dpi), qRound(297 / 25.4 * Dpi), QImage::Format_RGB32);
    // 150 / 0.0254 rounds to 5906 dots per metre, so the image reports about 150 dpi, which
    // DrawRaw's millimetre factor relies on.
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    return image;
}

void BM_DrawForm_TppReport(benchmark::State& state)
{
    QImage image = Canvas();
    for (auto _ : state) {
        // Clearing each pass gives every draw a blank page; the painter ends when it goes out of
        // scope at the end of the iteration.
        image.fill(Qt::white);
        QPainter painter(&image);
        ctx.report->DrawPage(painter);
    }
    state.counters["objects"] = static_cast<double>(ctx.items.size());
}
BENCHMARK(BM_DrawForm_TppReport)->Unit(benchmark::kMillisecond);

void BM_DrawForm_RawQPainter(benchmark::State& state)
{
    QImage image = Canvas();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawRaw(painter);
    }
    state.counters["objects"] = static_cast<double>(ctx.items.size());
}
BENCHMARK(BM_DrawForm_RawQPainter)->Unit(benchmark::kMillisecond);

void BM_PrintFormPdf_TppReport(benchmark::State& state)
{
    const QString file = ctx.dir->filePath(QStringLiteral("layer.pdf"));
    for (auto _ : state) {
        // The printer is rebuilt each iteration, so its setup and file writing are timed, and each
        // pass overwrites the same file.
        QPrinter printer(QPrinter::HighResolution);
        ctx.report->SetUpPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        ctx.report->PrintTo(printer);
    }
}
BENCHMARK(BM_PrintFormPdf_TppReport)->Unit(benchmark::kMillisecond);

void BM_PrintFormPdf_RawQPdfWriter(benchmark::State& state)
{
    const QString file = ctx.dir->filePath(QStringLiteral("raw.pdf"));
    for (auto _ : state) {
        // The painter is destroyed before the writer, which ends the page and completes the file
        // within the timed iteration.
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        DrawRaw(painter);
    }
}
BENCHMARK(BM_PrintFormPdf_RawQPdfWriter)->Unit(benchmark::kMillisecond);

void BM_LayoutForm_TppReport(benchmark::State& state)
{
    for (auto _ : state) {
        TppReport report;
        LayoutModuloUscita(report);
        // Keeps the laid-out report observable, so the layout work is not optimised away.
        benchmark::DoNotOptimize(report.DetailBand()->children().size());
    }
}
BENCHMARK(BM_LayoutForm_TppReport)->Unit(benchmark::kMicrosecond);

}   // namespace

int main(int argc, char** argv)
{
    const auto qt = bench::StartQt(argc, argv);
    ctx.report = std::make_unique<TppReport>();
    LayoutModuloUscita(*ctx.report);
    ctx.dir = std::make_unique<QTemporaryDir>();
    // Must follow the layout, because it reads the bands that LayoutModuloUscita has placed.
    Collect();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ctx = Context();
    return 0;
}
