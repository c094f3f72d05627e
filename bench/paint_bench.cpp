// SPDX-License-Identifier: GPL-3.0-or-later
// The view's paint of two kinds of layout into a 1920 x 1080 image:
//   busy  1920 x 1080 units over a background of that size, the grid, 500
//         areas and 10 000 symbols of all sixteen types at random angles: the
//         whole layout at zoom 100, the middle 1920 x 1080 at zoom 400;
//   large 100 000 symbols and 10 000 areas (and the grid) over a layout that
//         fills the image at the zoom: shown whole at zoom 10 and at zoom 100;
//   huge  the same with 1 000 000 symbols, shown whole at zoom 10 (BM_Paint
//         against BM_FloorStrips only).
// Each is measured against its floor, BM_Floor: the QPainter calls that the
// shape-by-shape paint (PaintLayoutDirect) makes, with every pen, brush, path
// and transform made beforehand, on a thread of Qt's global pool (where the
// paint runs; there Qt's raster engine fills each shape at once instead of
// handing it to the pool in pieces), straight into an image of the same size
// and format. Before its time counts, the floor's picture is compared with
// PaintLayout's (max_levels, differing_pct; the outermost few pixels, where
// the floor's lines are cut at the image's edge, are left out).
//   x_floor   the benchmark's wall time over the floor's; when BM_PaintDirect
//             (which has run by then) was faster than BM_Floor, over its time
// The floor paints on one thread, the paint on all of the pool's; the fair
// floor for the paint's whole time is BM_FloorStrips: the same calls cut into
// the paint's strips (one per thread of the pool) and drawn on the pool's
// threads at once, each strip with its own lists made beforehand.
//   x_strip_floor  the benchmark's wall time over BM_FloorStrips'
//   BM_Paint        PaintLayout, sprites already cached (a repaint)
//   BM_PaintNewZoom PaintLayout with empty caches of sprites and area masks (the
//                   first paint at a zoom)
//   BM_PaintDirect  PaintLayoutDirect: the shape-by-shape paint on one pool thread
//   BM_Highlight    the selection's highlight of every symbol of the scene,
//                   on the calling thread as the view paints it over its kept
//                   picture, x_paint: over BM_Paint of the same scene
//   BM_RubberBandMove, BM_GuideMove  one mouse move of a rubber band or of a
//                   placement's guide line over the view's kept picture (busy,
//                   zoom 100), x_paint: over BM_Paint of that picture
//   BM_Render       `halvo render` of the busy layout as a process (start, read,
//                   paint, PNG written at the default level), x_paint: its time
//                   over BM_PaintNewZoom of the same picture (busy, zoom 100),
//                   the paint that a render makes
//   BM_PngQt, BM_Png the PNG of the busy layout painted as render paints a
//                   layout (whole, zoom 100, opaque RGB32), at zlib level 1
//                   (render's default) and 6, in memory: Qt's PNG writer at
//                   that level (the yardstick), then render's own writer, its
//                   x_qt the ratio of the two; both report png_kb
#include "drawing/area_masks.h"
#include "drawing/layout_picture.h"
#include "drawing/logical.h"
#include "drawing/object_draw.h"
#include "drawing/parallel.h"
#include "drawing/png_writer.h"
#include "drawing/selection_paint.h"
#include "drawing/symbol_draw.h"
#include "drawing/symbol_sprites.h"
#include "drawing/view_paint.h"
#include "large_layout.h"
#include "model/document.h"
#include "model/layout_file.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QBuffer>
#include <QPainterPath>
#include <QProcess>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace halvo;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr uint32_t kColours[] = {0x00FF0000, 0x000080FF, 0x0000A000, 0x00FF8000};
constexpr double kPixelCentre = 0.5;

enum SceneKind : int64_t {
    kBusy = 0,
    kLarge = 1,
    kHuge = 2 // the large layout's areas with 1 000 000 symbols
};

struct Layout {
    CItem_Layout layout{QStringLiteral("bench.hed")};
    CHalvoEditorDoc doc;
};

QString BackgroundPath()
{
    static const QString path = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(image.rect(), QColor(236, 240, 232));
        p.setPen(QPen(QColor(90, 90, 110), 3));
        for (int x = 0; x < kWidth; x += 97)
            p.drawLine(x, 0, x + 300, kHeight);
        p.end();
        const QString file = QDir::temp().filePath(QStringLiteral("halvo_paint_bench_background.png"));
        image.save(file, "PNG");
        return file;
    }();
    return path;
}

// Areas and symbols scattered over width x height units; symbols in runs of
// one colour, as the placement tools make them.
void Scatter(CHalvoEditorDoc& doc, int width, int height, int areas, int symbols, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> px(0, width - 1), py(0, height - 1), angle(0, 359);
    for (int i = 0; i < areas; ++i) {
        const int x = px(rng) % std::max(1, width - 150), y = py(rng) % std::max(1, height - 120);
        if (i % 2) {
            auto rect = std::make_unique<CDrawRect>(LayoutRect{x + 120, y + 80, x, y}, DrawShape::rect);
            rect->colour = kColours[i % 4];
            doc.AddObject(std::move(rect));
            continue;
        }
        auto line = bench::MakeSampleOutline(x, y);
        line->selected = i == 0;
        doc.AddObject(std::move(line));
    }
    for (int i = 0; i < symbols; ++i)
        doc.InsertSymbolAtHead({py(rng), px(rng), kColours[(i / 50) % 4], i % 16, angle(rng)});
}

Layout& BusyLayout()
{
    static Layout* busy = [] {
        auto* l = new Layout;
        l->layout.extent = {0, 0, kWidth, kHeight};
        l->layout.imagePath = BackgroundPath();
        l->doc.layout = &l->layout;
        Scatter(l->doc, kWidth, kHeight, 500, 10000, 11);
        return l;
    }();
    return *busy;
}

// 100 000 symbols and 10 000 areas over the layout that the zoom shows in
// 1920 x 1080 pixels, border included.
Layout& LargeLayout(int zoom, int symbols = bench::kSymbols)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Layout>> large;
    std::unique_ptr<Layout>& l = large[{zoom, symbols}];
    if (!l) {
        l = std::make_unique<Layout>();
        const int w = int(std::floor((kWidth - 1) * 100.0 / zoom + 0.5));
        const int h = int(std::floor((kHeight - 1) * 100.0 / zoom + 0.5));
        l->layout.extent = {0, 0, w, h};
        l->doc.layout = &l->layout;
        Scatter(l->doc, w, h, bench::kAreas, symbols, 7);
    }
    return *l;
}

// The layout, its zoom and the logical window painted.
struct Window {
    Layout* layout;
    double zoom;
    QRect clip; // null: the whole layout
    QSize size;
    std::string name;
};

Window WindowOf(const benchmark::State& state)
{
    const int zoom = int(state.range(1));
    const int64_t kind = state.range(0);
    const std::string name = (kind == kBusy ? "busy/" : kind == kLarge ? "large/" : "huge/") + std::to_string(zoom);
    Layout& l = kind == kBusy ? BusyLayout()
                              : LargeLayout(zoom, kind == kHuge ? 10 * bench::kSymbols : bench::kSymbols);
    const int w = ToLogical(l.layout.extent.right, zoom), h = ToLogical(l.layout.extent.bottom, zoom);
    l.doc.SetExtent(w, h);
    if (w < kWidth && h < kHeight)
        return {&l, double(zoom), QRect(), QSize(w + 1, h + 1), name};
    return {&l, double(zoom), QRect((w - kWidth) / 2, (h - kHeight) / 2, kWidth, kHeight), QSize(kWidth, kHeight),
            name};
}

void EnsureApp()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "paint_bench";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// Runs fn on a thread of the global pool and waits, as the view's paint
// runs its strips.
template <class Fn>
void OnPoolThread(Fn&& fn)
{
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        fn();
        done.release();
    });
    done.acquire();
}

QImage PaintWith(const Window& win, bool direct)
{
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.translate(-win.clip.topLeft());
    if (direct)
        PaintLayoutDirect(p, win.layout->doc, win.zoom, win.clip);
    else
        PaintLayout(p, win.layout->doc, win.zoom, win.clip);
    return image;
}

// ---- the floor -------------------------------------------------------------

// One symbol as the shape-by-shape paint draws it: its world transform and
// its call.
struct Primitive {
    enum Kind {
        Ellipse,
        Rect,
        Sides,
        Triangle,
        Picture
    } kind;
    QTransform transform;
    QRectF rect;
    QPolygonF triangle;
    int colour = 0; // index into the pens and brushes
    const QImage* picture = nullptr;
};

struct Area {
    QPainterPath path;
    QColor fill;
    QPen outline;
};

struct Scene {
    QImage background;
    QPoint backgroundAt;
    std::vector<QRect> runs; // border and grid, in their colours below
    std::vector<bool> black;
    std::vector<Area> areas;
    std::vector<Primitive> symbols;
    std::vector<QPen> pens;
    std::vector<QBrush> brushes;
    QImage sensor, gateway;
};

QPoint Logical(LayoutPoint p, double zoom) { return {ToLogical(p.x, zoom), ToLogical(p.y, zoom)}; }

// What the paint draws at the zoom, restricted to what is visible in clip.
Scene MakeScene(const Window& win)
{
    const CHalvoEditorDoc& doc = win.layout->doc;
    const double zoom = win.zoom;
    Scene s;
    const int w = doc.extentWidth, h = doc.extentHeight;
    const QRect clip = win.clip.isNull() ? LayoutPaintRect(doc) : win.clip;
    if (!win.layout->layout.imagePath.isEmpty()) {
        const QImage original(win.layout->layout.imagePath);
        const QRect target = QRect(0, 0, ToLogical(original.width(), zoom), ToLogical(original.height(), zoom)) &
                             QRect(0, 0, w, h) & clip;
        s.background = original.scaled(ToLogical(original.width(), zoom), ToLogical(original.height(), zoom),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .copy(target);
        s.backgroundAt = target.topLeft();
    }
    auto run = [&](QRect r, bool black) {
        r &= clip;
        if (!r.isEmpty()) {
            s.runs.push_back(r);
            s.black.push_back(black);
        }
    };
    run(QRect(w, 0, 1, h), true);
    run(QRect(0, 0, w, 1), true);
    run(QRect(0, 0, 1, h), true);
    run(QRect(0, h, w, 1), true);
    const double spacing = doc.unitsPerMetre * doc.gridSizeX / 1000.0 * zoom / 100;
    for (int i = 0;; ++i) {
        const int v = int(std::floor(i * std::max(2.0, spacing) + 0.5));
        if (v >= w)
            break;
        run(QRect(v, 0, 1, h), false);
    }
    for (int i = 0;; ++i) {
        const int v = int(std::floor(i * std::max(2.0, spacing) + 0.5));
        if (v >= h)
            break;
        run(QRect(0, v, w, 1), false);
    }

    for (const auto& obj : doc.objects) {
        if (!ObjectBounds(*obj, zoom).intersects(clip))
            continue;
        Area a;
        a.fill = AreaFillColour(*obj);
        const int width = AreaOutlineWidth(*obj, zoom);
        a.outline = QPen(AreaOutlineColour(*obj), width, Qt::SolidLine, Qt::FlatCap,
                         obj->drawClass() == DrawClass::Rect ? Qt::MiterJoin : Qt::BevelJoin);
        a.outline.setCosmetic(width == 0);
        a.path.setFillRule(Qt::OddEvenFill);
        if (obj->drawClass() == DrawClass::Rect) {
            const LayoutRect r = obj->position.normalized();
            const int left = ToLogical(r.left, zoom), top = ToLogical(r.top, zoom);
            a.path.addRect(QRectF(left, top, ToLogical(r.right, zoom) - left, ToLogical(r.bottom, zoom) - top));
        } else {
            const auto& line = static_cast<const CDrawLine&>(*obj);
            a.path.moveTo(Logical(line.items.front().start, zoom));
            for (const CDrawLineItem& item : line.items) {
                const QPoint st = Logical(item.start, zoom), en = Logical(item.end, zoom);
                const auto arc = item.isArc && item.endFixed ? ArcThrough(st, Logical(item.through, zoom), en)
                                                             : std::nullopt;
                if (arc) {
                    const double r = arc->radius;
                    a.path.arcTo(QRectF(float(arc->centre.x() - r), float(arc->centre.y() - r), float(2 * r),
                                        float(2 * r)),
                                 -double(float(arc->startAngle)), -double(float(arc->sweep)));
                    continue;
                }
                if (a.path.currentPosition() != QPointF(st))
                    a.path.lineTo(st);
                a.path.lineTo(en);
            }
        }
        s.areas.push_back(a);
    }

    const int pen = SymbolPenWidth(zoom);
    for (uint32_t c : kColours) {
        s.pens.emplace_back(QColor::fromRgba(0xFF000000u | c), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        s.brushes.emplace_back(QColor::fromRgba(0x30000000u | c));
    }
    SymbolPicturesAvailable(); // registers the pictures' resources
    s.sensor = QImage(QStringLiteral(":/symbols/sensor.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    s.gateway = QImage(QStringLiteral(":/symbols/gateway.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int base = SymbolBase(doc.unitsPerMetre);
    const QTransform shapeShift = QTransform::fromTranslate(kPixelCentre, kPixelCentre);
    for (const CItem_Symbol& sym : doc.symbols) {
        if (!SymbolBounds(sym, base, zoom).intersects(clip))
            continue;
        Primitive p;
        p.colour = int(std::find(std::begin(kColours), std::end(kColours), sym.colour) - std::begin(kColours));
        SymbolBox box;
        if (sym.type == 13) {
            const auto tri = *SymbolTriangleOf(sym, base, zoom);
            p.kind = Primitive::Triangle;
            p.triangle = QPolygonF({QPointF(tri[0]), QPointF(tri[1]), QPointF(tri[2])});
            box = *SymbolPivotBoxOf(sym, base, zoom);
        } else {
            box = *SymbolBoxOf(sym, base, zoom);
            p.rect = QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top);
            p.kind = sym.type <= 2    ? Primitive::Ellipse
                     : sym.type <= 12 ? (pen >= 2 ? Primitive::Sides : Primitive::Rect)
                                      : Primitive::Picture;
            p.picture = sym.type == 14 ? &s.sensor : &s.gateway;
        }
        if (p.kind != Primitive::Picture)
            p.transform = shapeShift;
        if (sym.type <= 13 && sym.angle != 0) {
            const QPoint c = SymbolPivot(box);
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(sym.angle);
            p.transform = t * shapeShift;
            p.rect.translate(-c);
            p.triangle.translate(-c);
        }
        s.symbols.push_back(p);
    }
    return s;
}

void DrawScene(QPainter& p, const Scene& s, const QRect& clip)
{
    p.setClipRect(clip);
    p.fillRect(clip, Qt::white);
    if (!s.background.isNull())
        p.drawImage(s.backgroundAt, s.background);
    const QBrush black(Qt::black), grey(QColor(0xA0, 0xA0, 0xA0));
    for (size_t i = 0; i < s.runs.size(); ++i)
        p.fillRect(s.runs[i], s.black[i] ? black : grey);
    const QTransform base = p.worldTransform();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setWorldTransform(QTransform::fromTranslate(kPixelCentre, kPixelCentre) * base);
    for (const Area& a : s.areas) {
        p.fillPath(a.path, a.fill);
        p.strokePath(a.path, a.outline);
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int colour = -1;
    // The transform is set only when it changes, as the paint sets it.
    QTransform current = p.worldTransform();
    for (const Primitive& prim : s.symbols) {
        if (const QTransform t = prim.transform * base; t != current) {
            p.setWorldTransform(t);
            current = t;
        }
        if (prim.kind == Primitive::Picture) {
            p.drawImage(prim.rect, *prim.picture);
            continue;
        }
        if (prim.colour != colour) {
            colour = prim.colour;
            p.setPen(s.pens[size_t(colour)]);
            p.setBrush(s.brushes[size_t(colour)]);
        }
        switch (prim.kind) {
        case Primitive::Ellipse:
            p.drawEllipse(prim.rect);
            break;
        case Primitive::Rect:
            p.drawRect(prim.rect);
            break;
        case Primitive::Sides: {
            const QRectF& r = prim.rect;
            p.fillRect(r, s.brushes[size_t(colour)]);
            const QLineF sides[4] = {{r.topLeft(), r.topRight()},
                                     {r.topRight(), r.bottomRight()},
                                     {r.bottomRight(), r.bottomLeft()},
                                     {r.bottomLeft(), r.topLeft()}};
            p.drawLines(sides, 4);
            break;
        }
        default:
            p.drawPolygon(prim.triangle, Qt::OddEvenFill);
            break;
        }
    }
}

// The floor's picture must match the paint's within this.
// A pixel of an outline's corner that lies exactly on a pixel's edge may
// fall either way: a few such pixels in ten thousand may differ by more.
constexpr int kMaxLevels = 8;
constexpr double kMaxBeyond = 1e-4;

struct Difference {
    int largest = 0;
    int64_t beyond = 0; // pixels differing by more than kMaxLevels
    QPoint worst;
    double share = 0; // of the compared pixels
};

Difference Compare(const QImage& a, const QImage& b, int frame)
{
    Difference d;
    int64_t differing = 0, compared = 0;
    for (int y = frame; y < a.height() - frame; ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = frame; x < a.width() - frame; ++x) {
            const int levels = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                         std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            if (levels > d.largest) {
                d.largest = levels;
                d.worst = {x, y};
            }
            differing += levels > 0;
            d.beyond += levels > kMaxLevels;
            ++compared;
        }
    }
    d.share = compared ? double(differing) / double(compared) : 0;
    return d;
}

void BM_Floor(benchmark::State& state)
{
    EnsureApp();
    const Window win = WindowOf(state);
    const Scene scene = MakeScene(win);
    const QRect clip = win.clip.isNull() ? LayoutPaintRect(win.layout->doc) : win.clip;
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&] {
        QPainter p(&image);
        p.translate(-clip.topLeft());
        DrawScene(p, scene, clip);
    };
    // The check: both pictures with a margin around the window wide enough
    // that no shape near the window is cut by an image edge (the cut outlines
    // of a clip are stepped differently).
    const int margin = ToLogical(int64_t(2.5 * SymbolBase(win.layout->doc.unitsPerMetre)), win.zoom) + 8;
    const QRect wide = clip.adjusted(-margin, -margin, margin, margin);
    const Window check{win.layout, win.zoom, wide, wide.size(), win.name};
    const Scene checkScene = MakeScene(check);
    QImage floorPicture(wide.size(), QImage::Format_ARGB32_Premultiplied);
    OnPoolThread([&] {
        QPainter p(&floorPicture);
        p.translate(-wide.topLeft());
        DrawScene(p, checkScene, wide);
    });
    const Difference d = Compare(floorPicture, PaintWith(check, false), margin);
    state.counters["beyond_8_ppm"] = double(d.beyond) * 1e6 / double(wide.width() * wide.height());
    state.counters["differing_pct"] = d.share * 100;
    state.counters["symbols"] = double(scene.symbols.size());
    state.counters["areas"] = double(scene.areas.size());
    if (double(d.beyond) > kMaxBeyond * double(wide.width() * wide.height())) {
        std::fprintf(stderr, "%s: the floor differs from the paint by more than %d levels in %lld pixels\n",
                     win.name.c_str(), kMaxLevels, static_cast<long long>(d.beyond));
        state.SkipWithError("the floor's picture differs from the paint's");
        return;
    }
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        OnPoolThread(draw);
        benchmark::DoNotOptimize(image.constBits());
        watch.Stop();
    }
    bench::RecordYardstick("floor " + win.name, watch.MeanNs(state));
}

// The strips of the view's paint: the area cut into as many strips of whole
// rows as the pool has threads, of 16 rows at least.
std::vector<QRect> PaintStrips(const QRect& area)
{
    const int count = std::clamp(area.height() / 16, 1, std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    const int rows = (area.height() + count - 1) / count;
    std::vector<QRect> strips;
    for (int top = area.top(); top <= area.bottom(); top += rows)
        strips.emplace_back(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
    return strips;
}

// The floor on the paint's threads: the floor's calls, cut into the strips
// the paint cuts the area into and drawn on the pool's threads at once
// (ParallelFor, as the paint runs its strips), each strip straight into its
// rows of one image, with only what reaches into it. Everything is made
// beforehand, the lists of each strip too, and nothing is copied after.
void BM_FloorStrips(benchmark::State& state)
{
    EnsureApp();
    const Window win = WindowOf(state);
    const QRect clip = win.clip.isNull() ? LayoutPaintRect(win.layout->doc) : win.clip;
    const std::vector<QRect> strips = PaintStrips(clip);
    // A scene's pictures are pointed to by its symbols: each is moved into
    // place and its pointers moved along.
    std::vector<Scene> scenes(strips.size());
    for (size_t i = 0; i < strips.size(); ++i) {
        Scene made = MakeScene({win.layout, win.zoom, strips[i], strips[i].size(), win.name});
        const QImage* sensor = &made.sensor;
        const QImage* gateway = &made.gateway;
        scenes[i] = std::move(made);
        for (Primitive& prim : scenes[i].symbols) {
            if (prim.picture == sensor)
                prim.picture = &scenes[i].sensor;
            else if (prim.picture == gateway)
                prim.picture = &scenes[i].gateway;
        }
    }
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&](int i) {
        const QRect& strip = strips[size_t(i)];
        QImage rows(image.bits() + qsizetype(strip.top() - clip.top()) * image.bytesPerLine(), strip.width(),
                    strip.height(), image.bytesPerLine(), image.format());
        QPainter p(&rows);
        p.translate(-strip.topLeft());
        DrawScene(p, scenes[size_t(i)], strip);
    };
    ParallelFor(int(strips.size()), draw);
    // The same check as the floor's, away from the strips' edges, where a
    // strip cuts the outlines that cross it.
    const Difference d = Compare(image, PaintWith(win, false), 4);
    state.counters["differing_pct"] = d.share * 100;
    state.counters["max_levels"] = d.largest;
    state.counters["strips"] = double(strips.size());
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        ParallelFor(int(strips.size()), draw);
        benchmark::DoNotOptimize(image.constBits());
        watch.Stop();
    }
    bench::RecordYardstick("strip floor " + win.name, watch.MeanNs(state));
}

void Paint(benchmark::State& state, bool direct, bool newZoom)
{
    EnsureApp();
    const Window win = WindowOf(state);
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter p(&image);
        if (!win.clip.isNull())
            p.translate(-win.clip.topLeft());
        if (direct)
            PaintLayoutDirect(p, win.layout->doc, win.zoom, win.clip);
        else
            PaintLayout(p, win.layout->doc, win.zoom, win.clip);
    };
    paint(); // decodes and scales the background, makes the sprites
    bench::Stopwatch watch;
    for (auto _ : state) {
        if (newZoom) {
            state.PauseTiming();
            SymbolLayer::ClearCache();
            AreaMasks::ClearCache();
            state.ResumeTiming();
        }
        watch.Start();
        paint();
        benchmark::DoNotOptimize(image.constBits());
        watch.Stop();
    }
    const double mean = watch.MeanNs(state);
    bench::ReportRatio(state, "x_floor", "floor " + win.name, mean);
    bench::ReportRatio(state, "x_strip_floor", "strip floor " + win.name, mean);
    if (direct) {
        // The shape-by-shape paint makes the floor's calls and some more; if
        // it still comes out faster, the floor is its time.
        auto& yardsticks = bench::Yardsticks();
        const auto it = yardsticks.find("floor " + win.name);
        if (it != yardsticks.end() && mean < it->second)
            it->second = mean;
    } else {
        bench::RecordYardstick((newZoom ? "first paint " : "paint ") + win.name, mean);
    }
    state.counters["sprites"] = double(SymbolLayer::CachedSprites());
    state.counters["area_mask_mb"] = double(AreaMasks::CachedBytes()) / (1 << 20);
}

void BM_Paint(benchmark::State& state) { Paint(state, false, false); }
void BM_PaintNewZoom(benchmark::State& state) { Paint(state, false, true); }
void BM_PaintDirect(benchmark::State& state) { Paint(state, true, false); }

// Everything selected: the highlight over the picture that the view keeps,
// painted where the view paints it (the GUI thread, here the caller).
void BM_Highlight(benchmark::State& state)
{
    EnsureApp();
    const Window win = WindowOf(state);
    const CHalvoEditorDoc& doc = win.layout->doc;
    const std::vector<CItem_Symbol> all(doc.symbols.begin(), doc.symbols.end());
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRect visible = win.clip.isNull() ? QRect(QPoint(0, 0), win.size) : win.clip;
    auto paint = [&] {
        QPainter p(&image);
        p.translate(-visible.topLeft());
        PaintSymbolHighlights(p, all, doc.unitsPerMetre, win.zoom, visible, false, all.size() > kManyHighlights);
    };
    paint();
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        paint();
        benchmark::DoNotOptimize(image.constBits());
        watch.Stop();
    }
    bench::ReportRatio(state, "x_paint", "paint " + win.name, watch.MeanNs(state));
}

#ifdef HALVO_CLI
void BM_Render(benchmark::State& state)
{
    EnsureApp();
    Layout& busy = BusyLayout();
    const QString file = QDir::temp().filePath(QStringLiteral("halvo_paint_bench.hed"));
    const QString out = QDir::temp().filePath(QStringLiteral("halvo_paint_bench.png"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(WriteLayout(busy.doc)) < 0) {
            state.SkipWithError("cannot write the layout file");
            return;
        }
    }
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        QProcess halvo;
        halvo.start(QStringLiteral(HALVO_CLI), {QStringLiteral("render"), file, out});
        if (!halvo.waitForFinished(60000) || halvo.exitCode() != 0)
            state.SkipWithError("halvo render failed");
        watch.Stop();
    }
    state.counters["png_kb"] = double(QFile(out).size()) / 1024;
    bench::ReportRatio(state, "x_paint", "first paint busy/100", watch.MeanNs(state));
}
#endif

// The busy layout painted as halvo render paints a layout: the whole of it,
// border included, at zoom 100, opaque.
const QImage& RenderedPicture()
{
    static const QImage picture = [] {
        EnsureApp();
        Layout& busy = BusyLayout();
        busy.doc.SetExtent(kWidth, kHeight);
        QImage image(LayoutPaintRect(busy.doc).size(), QImage::Format_RGB32);
        OnPoolThread([&] {
            QPainter p(&image);
            PaintLayout(p, busy.doc, 100, QRect());
        });
        return image;
    }();
    return picture;
}

// Encodes the rendered picture at the benchmark's level with encode, which
// returns the file (empty when it fails).
template <class Encode>
void EncodeRenderedPicture(benchmark::State& state, Encode&& encode, bool yardstick)
{
    const QImage& picture = RenderedPicture();
    const int level = int(state.range(0));
    qsizetype size = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const QByteArray png = encode(picture, level);
        if (png.isEmpty())
            state.SkipWithError("the PNG writer failed");
        size = png.size();
        watch.Stop();
    }
    state.counters["png_kb"] = double(size) / 1024;
    const std::string name = "qt png " + std::to_string(level);
    if (yardstick)
        bench::RecordYardstick(name, watch.MeanNs(state));
    else
        bench::ReportRatio(state, "x_qt", name, watch.MeanNs(state));
}

void BM_PngQt(benchmark::State& state)
{
    EncodeRenderedPicture(
        state,
        [](const QImage& picture, int level) {
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            // Qt takes quality q for level (100 - q) * 9 / 91.
            if (!picture.save(&png, "PNG", 100 - (level * 91 + 8) / 9))
                return QByteArray();
            return png.data();
        },
        true);
}

void BM_Png(benchmark::State& state) { EncodeRenderedPicture(state, EncodePng, false); }

// The view's kept picture of the whole busy layout at 100 % and a screen to
// show it on; guide, when given, joins the layout first.
struct KeptPicture {
    explicit KeptPicture(std::unique_ptr<CDrawSymbol> guideLine = nullptr) : layout(AppAndLayout())
    {
        layout.doc.SetExtent(kWidth, kHeight);
        if (guideLine)
            guide = static_cast<CDrawSymbol*>(layout.doc.AddObject(std::move(guideLine)));
        picture.Resize(client);
        picture.Render(layout.doc, 100, {0, 0});
    }
    ~KeptPicture()
    {
        if (guide)
            layout.doc.DiscardObject(guide);
    }
    static Layout& AppAndLayout()
    {
        EnsureApp();
        return BusyLayout();
    }
    Layout& layout;
    CDrawSymbol* guide = nullptr;
    const QSize client{kWidth + 1, kHeight + 1};
    CLayoutPicture picture;
    QImage screen{client, QImage::Format_ARGB32_Premultiplied};
};

// One mouse move of a grid drag's rubber band over the whole layout at 100 %:
// what the view does for it, with the finished picture kept: the region that
// the move changed is copied from the picture and the overlay painted over it.
// x_paint: over BM_Paint of the same scene (busy, zoom 100), the full paint.
void BM_RubberBandMove(benchmark::State& state)
{
    KeptPicture k;
    const QRect clip(QPoint(0, 0), k.client);
    const QPoint down(200, 150);
    QRect before = CoverRectangle(down, {1400, 800});
    int step = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        // The corner wanders by a few pixels per move, as the mouse does.
        const QPoint corner(1400 + (step % 40) * 3, 800 + (step % 30) * 2);
        ++step;
        const QRect after = CoverRectangle(down, corner);
        const QRegion changed = CoverChange(before, after);
        k.picture.Render(k.layout.doc, 100, {0, 0}); // nothing is dirty
        QPainter p(&k.screen);
        p.setClipRegion(changed);
        k.picture.Present(p, changed);
        PaintCover(p, after, clip);
        p.end();
        before = after;
        benchmark::DoNotOptimize(k.screen.constBits());
        watch.Stop();
    }
    bench::ReportRatio(state, "x_paint", "paint busy/100", watch.MeanNs(state));
}

// One mouse move of the guide line of a placement along a line, drawn
// diagonally across the layout at 100 %: the parts of the picture that the
// guide covered and covers now are painted again and shown. x_paint as above.
void BM_GuideMove(benchmark::State& state)
{
    auto owned = std::make_unique<CDrawSymbol>(LayoutRect{100, 100, 100, 100}, 1);
    owned->lineStart = {100, 100};
    owned->lineEnd = {1700, 950};
    KeptPicture k(std::move(owned));
    CDrawSymbol* guide = k.guide;
    int step = 0;
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        const QRegion before = GuideRegion(*guide, 100);
        guide->lineEnd = {1700 + (step % 40) * 3, 950 - (step % 30) * 2};
        ++step;
        const QRegion changed = before + GuideRegion(*guide, 100);
        k.picture.Invalidate(changed);
        k.picture.Render(k.layout.doc, 100, {0, 0});
        QPainter p(&k.screen);
        k.picture.Present(p, changed);
        p.end();
        benchmark::DoNotOptimize(k.screen.constBits());
        watch.Stop();
    }
    bench::ReportRatio(state, "x_paint", "paint busy/100", watch.MeanNs(state));
}

void Scenes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"large", "zoom"});
    b->Args({kLarge, 10})->Args({kLarge, 100})->Args({kBusy, 100})->Args({kBusy, 400});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// The whole paint of 1 000 000 symbols shown whole (as after a selection of
// all), against the strip floor alone: the one-thread floor takes seconds.
void HugeScene(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"large", "zoom"});
    b->Args({kHuge, 10});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

} // namespace

// Wall time, and the CPU time of the whole process (the paint's strips run
// on several threads while the caller waits).
BENCHMARK(BM_Floor)->Apply(Scenes);
BENCHMARK(BM_FloorStrips)->Apply(Scenes);
BENCHMARK(BM_FloorStrips)->Apply(HugeScene);
BENCHMARK(BM_PaintDirect)->Apply(Scenes);
BENCHMARK(BM_Paint)->Apply(Scenes);
BENCHMARK(BM_Paint)->Apply(HugeScene);
BENCHMARK(BM_PaintNewZoom)->Apply(Scenes);
BENCHMARK(BM_Highlight)->Apply(Scenes);
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuideMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngQt)->ArgName("level")->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Png)->ArgName("level")->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
#ifdef HALVO_CLI
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

BENCHMARK_MAIN();
