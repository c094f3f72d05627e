// The plan sheet of the Warehouse sample (examples/Warehouse_01.hed: 1900 x
// 1000 units, 6 areas, 3 846 symbols, a background of 1900 x 1000 pixels) as
// `halvo sheet IN OUT.pdf --scale fit` makes it (the whole layout on A3
// landscape with title block, legend and schedule), against the PNG of the
// same layout by `halvo render`:
//   at the same pixel count: the sheet's page holds as many pixels as the A3
//   page rasterised at the resolution where the plan shows the layout pixel
//   for pixel (the background's own resolution, at which the PDF embeds it);
//   the render's zoom is chosen to give that many pixels (about 179 %);
//   native: the render at zoom 100, the layout's own 1.9 megapixels (a
//   picture of the plan alone, without the page around it).
//   BM_RenderCommand/same_pixels, BM_RenderCommand/native  the render as a
//                     process (start, read, paint, PNG at the default level):
//                     the yardsticks; report zoom and png_kb
//   BM_SheetCommand   the sheet as a process; x_render and x_native: its time
//                     over each yardstick's; reports pdf_kb
//   BM_RenderInMemory, BM_SheetInMemory  the same work without the process
//                     and the file, at the same pixel count: PaintLayout into
//                     an RGB32 image and its PNG into memory (the yardstick),
//                     SheetPdf into memory
//   BM_SheetLightInMemory  the same sheet with the false-colour plan: the
//                     direct illuminance of every area with its raster
//                     (Lambertian 3000 lm on the round types, 6000 lm on
//                     the tubes, 8 m high) and SheetPdf; x_plain: its time
//                     over BM_SheetInMemory's; reports pdf_kb and light_ms,
//                     the part that computes the light
#include "drawing/illuminance.h"
#include "drawing/plan_sheet.h"
#include "drawing/png_writer.h"
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/layout_file.h"
#include "model/photometry.h"
#include "photometry_files.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <cmath>
#include <memory>

namespace {

using namespace halvo;

const QString kSample = QStringLiteral(HALVO_EXAMPLES "/Warehouse_01.hed");

void EnsureApp()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "sheet_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

OpenedLayout& Sample()
{
    static OpenedLayout opened = OpenLayoutFile(kSample, false, DamagedDesignData::Keep);
    return opened;
}

bool RunHalvo(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(HALVO_CLI), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The zoom at which the render has the pixels of the sheet's page.
double SamePixelZoom()
{
    EnsureApp();
    OpenedLayout& s = Sample();
    if (!s.document)
        return 100;
    SheetOptions options;
    options.scale = 0;
    const SheetPlan plan = PlanSheet(*s.document, options);
    const double pagePixels = (plan.paper.width() / plan.mmPerUnit) * (plan.paper.height() / plan.mmPerUnit);
    const QSize layout = LayoutFullSize(*s.document);
    return 100.0 * std::sqrt(pagePixels / (double(layout.width()) * layout.height()));
}

void TimeCommand(benchmark::State& state, const QStringList& args, const QString& out, const char* sizeCounter,
                 const char* yardstick)
{
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const bool ok = RunHalvo(args);
        watch.Stop();
        if (!ok) {
            state.SkipWithError("halvo failed");
            return;
        }
    }
    state.counters[sizeCounter] = double(QFileInfo(out).size()) / 1024.0;
    if (yardstick) {
        bench::RecordYardstick(yardstick, watch.MeanNs(state));
    } else {
        bench::ReportRatio(state, "x_render", "render_same_pixels", watch.MeanNs(state));
        bench::ReportRatio(state, "x_native", "render_native", watch.MeanNs(state));
    }
}

void BM_RenderCommand(benchmark::State& state, bool samePixels)
{
    const QString out = QDir::temp().filePath(QStringLiteral("halvo_sheet_bench.png"));
    const double zoom = samePixels ? SamePixelZoom() : 100.0;
    TimeCommand(state, {QStringLiteral("render"), kSample, out, QStringLiteral("--zoom"), QString::number(zoom)}, out,
                "png_kb", samePixels ? "render_same_pixels" : "render_native");
    state.counters["zoom"] = zoom;
}
BENCHMARK_CAPTURE(BM_RenderCommand, same_pixels, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RenderCommand, native, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SheetCommand(benchmark::State& state)
{
    const QString out = QDir::temp().filePath(QStringLiteral("halvo_sheet_bench.pdf"));
    TimeCommand(state, {QStringLiteral("sheet"), kSample, out, QStringLiteral("--scale"), QStringLiteral("fit")}, out,
                "pdf_kb", nullptr);
}
BENCHMARK(BM_SheetCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderInMemory(benchmark::State& state)
{
    EnsureApp();
    OpenedLayout& s = Sample();
    if (!s.document) {
        state.SkipWithError("cannot open the sample");
        return;
    }
    // The document's extent follows the zoom, as the render's does.
    const double zoom = SamePixelZoom();
    const QSize size = LayoutFullSize(*s.document);
    s.document->SetExtent(int(std::floor(size.width() * zoom / 100 + 0.5)),
                          int(std::floor(size.height() * zoom / 100 + 0.5)));
    bench::Stopwatch watch;
    qint64 bytes = 0;
    for (auto _ : state) {
        watch.Start();
        QImage image(LayoutPaintRect(*s.document).size(), QImage::Format_RGB32);
        {
            QPainter p(&image);
            PaintLayout(p, *s.document, zoom, QRect());
        }
        QByteArray png;
        WritePng(image, 1, [&](QByteArrayView b) {
            png.append(b);
            return true;
        });
        watch.Stop();
        bytes = png.size();
    }
    state.counters["png_kb"] = double(bytes) / 1024.0;
    bench::RecordYardstick("render_memory", watch.MeanNs(state));
}
BENCHMARK(BM_RenderInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SheetInMemory(benchmark::State& state)
{
    EnsureApp();
    OpenedLayout& s = Sample();
    if (!s.document) {
        state.SkipWithError("cannot open the sample");
        return;
    }
    SheetOptions options;
    options.scale = 0;
    bench::Stopwatch watch;
    qint64 bytes = 0;
    for (auto _ : state) {
        watch.Start();
        const QByteArray pdf = SheetPdf(*s.document, options);
        watch.Stop();
        bytes = pdf.size();
    }
    state.counters["pdf_kb"] = double(bytes) / 1024.0;
    bench::ReportRatio(state, "x_render", "render_memory", watch.MeanNs(state));
    bench::RecordYardstick("sheet_memory", watch.MeanNs(state));
}
BENCHMARK(BM_SheetInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

std::shared_ptr<const PhotometricData> Lambertian(double flux)
{
    test::IesParams fitting;
    fitting.lumensPerLamp = flux;
    fitting.intensity = test::Lambertian(flux / std::numbers::pi);
    PhotometryLoad r = ParseIes(test::IesFile(fitting));
    return r.ok() ? std::make_shared<const PhotometricData>(std::move(*r.data)) : nullptr;
}

void BM_SheetLightInMemory(benchmark::State& state)
{
    EnsureApp();
    OpenedLayout& s = Sample();
    if (!s.document) {
        state.SkipWithError("cannot open the sample");
        return;
    }
    IlluminanceSettings settings;
    const auto round = Lambertian(3000), tube = Lambertian(6000);
    for (int t = 0; t < kSymbolTypeCount; ++t)
        settings.photometry[std::size_t(t)] = t <= 4 ? round : tube;
    settings.defaultMountingHeightM = 8;
    SheetOptions options;
    options.scale = 0;
    options.illuminance = true;
    bench::Stopwatch watch, light;
    qint64 bytes = 0;
    for (auto _ : state) {
        watch.Start();
        light.Start();
        options.light = SheetLightOf(*s.document, settings);
        light.Stop();
        const QByteArray pdf = SheetPdf(*s.document, options);
        watch.Stop();
        bytes = pdf.size();
    }
    state.counters["pdf_kb"] = double(bytes) / 1024.0;
    state.counters["light_ms"] = light.MeanNs(state) / 1e6;
    bench::ReportRatio(state, "x_plain", "sheet_memory", watch.MeanNs(state));
}
BENCHMARK(BM_SheetLightInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
