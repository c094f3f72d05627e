// SPDX-License-Identifier: GPL-3.0-or-later
// Plans as backgrounds: a DXF drawing of 200 000 entities read and drawn
// (the whole import), and a PDF page rendered at its paper scale.
//
// Yardsticks, the same work without ours: libdime alone parsing the same
// DXF text (no checks, no expansion, no drawing), and QtPdf alone loading
// and rendering the same page at the same size.
#include "gui_main.h"
#include "drawing/plan_import.h"
#include "fixtures/pdf_plans.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <dime/Input.h>
#include <dime/Model.h>

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

using namespace halvo;
using halvo::bench::Stopwatch;

// An office floor in millimetres, 200 000 entities: walls and furniture as
// lines and closed polylines, doors as arcs, lamps as circles, a desk block
// inserted 2 000 times (each insert one entity of the file), room names.
const QByteArray& FloorDxf()
{
    static const QByteArray dxf = [] {
        QByteArray out;
        out.reserve(40 << 20);
        auto pair = [&](int code, const QByteArray& v) { out += QByteArray::number(code) + '\n' + v + '\n'; };
        auto num = [&](int code, double v) { pair(code, QByteArray::number(v, 'f', 1)); };
        pair(0, "SECTION");
        pair(2, "HEADER");
        pair(9, "$INSUNITS");
        pair(70, "4");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "BLOCKS");
        pair(0, "BLOCK");
        pair(8, "0");
        pair(2, "DESK");
        pair(70, "0");
        num(10, 0);
        num(20, 0);
        pair(0, "LWPOLYLINE");
        pair(8, "0");
        pair(90, "4");
        pair(70, "1");
        for (auto [x, y] : {std::pair{0, 0}, {1200, 0}, {1200, 600}, {0, 600}}) {
            num(10, x);
            num(20, y);
        }
        pair(0, "ENDBLK");
        pair(8, "0");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "ENTITIES");
        int count = 0;
        for (int i = 0; count < 200'000; ++i) {
            const double x = (i % 400) * 250.0, y = (i / 400) * 250.0;
            switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                pair(0, "LINE");
                pair(8, "WALL");
                num(10, x);
                num(20, y);
                num(11, x + 240);
                num(21, y + 120);
                break;
            case 5:
            case 6:
                pair(0, "LWPOLYLINE");
                pair(8, "FURN");
                pair(90, "5");
                pair(70, "1");
                for (int k = 0; k < 5; ++k) {
                    num(10, x + 200 * std::cos(k * 1.2566));
                    num(20, y + 200 * std::sin(k * 1.2566));
                }
                break;
            case 7:
                pair(0, "ARC");
                pair(8, "DOOR");
                num(10, x);
                num(20, y);
                num(40, 90);
                num(50, 0);
                num(51, 90);
                break;
            case 8:
                pair(0, i % 100 == 8 ? "INSERT" : "CIRCLE");
                pair(8, "LAMP");
                if (i % 100 == 8)
                    pair(2, "DESK");
                num(10, x);
                num(20, y);
                num(40, 50);
                break;
            case 9:
                pair(0, "TEXT");
                pair(8, "TEXT");
                pair(1, "Room " + QByteArray::number(i));
                num(10, x);
                num(20, y);
                num(40, 60);
                break;
            }
            ++count;
        }
        pair(0, "ENDSEC");
        pair(0, "EOF");
        return out;
    }();
    return dxf;
}

void BM_DxfParse_LibdimeAlone(benchmark::State& state)
{
    Stopwatch watch;
    QByteArray text = FloorDxf();
    for (auto _ : state) {
        watch.Start();
        FILE* fp = fmemopen(text.data(), size_t(text.size()), "r");
        dimeInput in;
        in.setFileHandle(fp);
        dimeModel model(true);
        benchmark::DoNotOptimize(model.read(&in));
        std::fclose(fp);
        watch.Stop();
    }
    halvo::bench::RecordYardstick("libdime", watch.MeanNs(state));
    state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_DxfImport200k(benchmark::State& state)
{
    Stopwatch watch;
    const QByteArray& text = FloorDxf();
    int ppm = 0;
    for (auto _ : state) {
        watch.Start();
        DxfDrawing d;
        if (!ReadDxf(text, d).ok()) {
            state.SkipWithError("not read");
            return;
        }
        const PlanImage plan = RasterizeDxf(d, d.LayersOn(), d.units);
        ppm = plan.unitsPerMetre;
        watch.Stop();
    }
    state.counters["ppm"] = ppm;
    halvo::bench::ReportRatio(state, "x_libdime", "libdime", watch.MeanNs(state));
}

void BM_DxfReadOnly200k(benchmark::State& state)
{
    Stopwatch watch;
    const QByteArray& text = FloorDxf();
    for (auto _ : state) {
        watch.Start();
        DxfDrawing d;
        benchmark::DoNotOptimize(ReadDxf(text, d).ok());
        watch.Stop();
    }
    halvo::bench::ReportRatio(state, "x_libdime", "libdime", watch.MeanNs(state));
}

// An A1 floor plan page at 1:100 with 20 000 wall pieces and 500 room
// names, as an architect's export might be.
const QString& PdfPlan()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("plan.pdf"));
        QPdfWriter writer(p);
        writer.setPageSize(QPageSize(QPageSize::A1));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(halvo::test::kPdfWriterDpi);
        QPainter painter(&writer);
        using halvo::test::PaperMm;
        painter.setPen(QPen(Qt::black, PaperMm(0.35)));
        for (int i = 0; i < 20000; ++i) {
            const double x = 20 + (i % 200) * 4.0, y = 20 + (i / 200) * 5.0;
            painter.drawLine(QPointF(PaperMm(x), PaperMm(y)), QPointF(PaperMm(x + 3), PaperMm(y + (i % 3))));
        }
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 8));
        for (int i = 0; i < 500; ++i)
            painter.drawText(QPointF(PaperMm(25 + (i % 25) * 32.0), PaperMm(25 + (i / 25) * 25.0)),
                             QStringLiteral("会議室 %1").arg(i));
        return p;
    }();
    return path;
}

void BM_PdfRender_QtPdfAlone(benchmark::State& state)
{
    Stopwatch watch;
    const QString& path = PdfPlan();
    const QSize size = RenderPdfPage(path, 0, 100).image.size();
    for (auto _ : state) {
        watch.Start();
        QPdfDocument doc;
        doc.load(path);
        benchmark::DoNotOptimize(doc.render(0, size));
        watch.Stop();
    }
    halvo::bench::RecordYardstick("qtpdf", watch.MeanNs(state));
}

void BM_PdfPage(benchmark::State& state)
{
    Stopwatch watch;
    const QString& path = PdfPlan();
    for (auto _ : state) {
        watch.Start();
        const PlanImage plan = RenderPdfPage(path, 0, 100);
        benchmark::DoNotOptimize(plan.image.constBits());
        watch.Stop();
    }
    halvo::bench::ReportRatio(state, "x_qtpdf", "qtpdf", watch.MeanNs(state));
}

} // namespace

BENCHMARK(BM_DxfParse_LibdimeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadOnly200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImport200k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfRender_QtPdfAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return halvo::bench::RunGuiBenchmarks(argc, argv);
}
