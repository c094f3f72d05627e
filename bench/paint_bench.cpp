// The paint of a busy layout (1920 x 1080 units, a 1920 x 1080 background,
// the grid, 500 areas and 10 000 symbols of all sixteen types at random
// angles) into an image, at zoom 100 (the whole layout) and at zoom 400 (a
// 1920 x 1080 window in the middle of it). Beside it, the same primitives
// drawn by a bare QPainter loop with every pen, brush, path and transform
// made beforehand: the floor that the paint is measured against, once on the
// calling thread and once from a thread of Qt's global pool, where the paint
// itself runs (see view_paint.cpp).
#include "drawing/layout_picture.h"
#include "drawing/logical.h"
#include "drawing/object_draw.h"
#include "drawing/symbol_draw.h"
#include "drawing/view_paint.h"
#include "large_layout.h"
#include "model/document.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace halvo;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSymbols = 10000;
constexpr int kAreas = 500;
constexpr uint32_t kColours[] = {0x00FF0000, 0x000080FF, 0x0000A000, 0x00FF8000};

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

Layout& BusyLayout()
{
    static Layout* big = [] {
        auto* l = new Layout;
        l->layout.extent = {0, 0, kWidth, kHeight};
        l->layout.imagePath = BackgroundPath();
        CHalvoEditorDoc& doc = l->doc;
        doc.layout = &l->layout;
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1), angle(0, 359);
        for (int i = 0; i < kAreas; ++i) {
            const int x = px(rng) % (kWidth - 150), y = py(rng) % (kHeight - 120);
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
        // Symbols are placed in runs of one colour, as the placement tools do.
        for (int i = 0; i < kSymbols; ++i)
            doc.InsertSymbolAtHead({py(rng), px(rng), kColours[(i / 50) % 4], i % 16, angle(rng)});
        return l;
    }();
    return *big;
}

// Zoom and the logical window painted: the whole layout at 100, the middle
// 1920 x 1080 at 400.
struct Window {
    double zoom;
    QRect clip; // null: the whole layout
    QSize size;
};

Window WindowAt(int zoom)
{
    if (zoom == 100)
        return {100, QRect(), QSize(kWidth + 1, kHeight + 1)};
    const int w = ToLogical(kWidth, zoom), h = ToLogical(kHeight, zoom);
    return {double(zoom), QRect((w - kWidth) / 2, (h - kHeight) / 2, kWidth, kHeight), QSize(kWidth, kHeight)};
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

void BM_Paint(benchmark::State& state)
{
    EnsureApp();
    Layout& l = BusyLayout();
    const Window win = WindowAt(int(state.range(0)));
    l.doc.SetExtent(ToLogical(kWidth, win.zoom), ToLogical(kHeight, win.zoom));
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter p(&image);
        if (!win.clip.isNull())
            p.translate(-win.clip.topLeft());
        PaintLayout(p, l.doc, win.zoom, win.clip);
    };
    paint(); // decodes and scales the background once
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// ---- the bare loop -------------------------------------------------------

struct Primitive {
    enum Kind { Ellipse, Rect, Triangle, Picture } kind;
    QTransform transform;
    QRectF rect;
    QPolygonF triangle;
    int colour = 0; // index into the pens and brushes
    const QImage* picture = nullptr;
};

struct Area {
    QPainterPath path;
    QBrush fill;
    QPen outline;
};

struct Scene {
    QImage background;
    std::vector<int> columns, rows;
    int w = 0, h = 0;
    std::vector<Area> areas;
    std::vector<Primitive> symbols;
    std::vector<QPen> pens;
    std::vector<QBrush> brushes;
    QImage sensor, gateway;
};

// The geometry of everything the paint draws, at the zoom, restricted to
// what is visible in clip.
Scene MakeScene(const Layout& l, const Window& win)
{
    Scene s;
    const double zoom = win.zoom;
    s.w = ToLogical(kWidth, zoom);
    s.h = ToLogical(kHeight, zoom);
    const QRect clip = win.clip.isNull() ? QRect(0, 0, s.w + 1, s.h + 1) : win.clip;
    s.background = QImage(BackgroundPath())
                       .scaled(s.w, s.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       .copy(clip & QRect(0, 0, s.w, s.h));
    const double spacing = 40.0 * zoom / 100;
    for (int i = 0;; ++i) {
        const int v = int(std::floor(i * spacing + 0.5));
        if (v >= s.w)
            break;
        if (v >= clip.left() && v <= clip.right())
            s.columns.push_back(v);
    }
    for (int i = 0;; ++i) {
        const int v = int(std::floor(i * spacing + 0.5));
        if (v >= s.h)
            break;
        if (v >= clip.top() && v <= clip.bottom())
            s.rows.push_back(v);
    }
    for (const auto& obj : l.doc.objects) {
        if (!ObjectBounds(*obj, zoom).intersects(clip))
            continue;
        Area a;
        a.fill = QBrush(AreaFillColour(*obj));
        a.outline = QPen(AreaOutlineColour(*obj), AreaOutlineWidth(*obj, zoom), Qt::SolidLine, Qt::FlatCap,
                         obj->drawClass() == DrawClass::Rect ? Qt::MiterJoin : Qt::BevelJoin);
        a.path.setFillRule(Qt::OddEvenFill);
        if (obj->drawClass() == DrawClass::Rect) {
            const LayoutRect r = obj->position.normalized();
            const int left = ToLogical(r.left, zoom), top = ToLogical(r.top, zoom);
            a.path.addRect(QRectF(left, top, ToLogical(r.right, zoom) - left, ToLogical(r.bottom, zoom) - top));
        } else {
            const auto& line = static_cast<const CDrawLine&>(*obj);
            auto pt = [&](LayoutPoint p) { return QPoint(ToLogical(p.x, zoom), ToLogical(p.y, zoom)); };
            a.path.moveTo(pt(line.items.front().start));
            for (const CDrawLineItem& item : line.items) {
                const auto arc = item.isArc && item.endFixed ? ArcThrough(pt(item.start), pt(item.through), pt(item.end))
                                                             : std::nullopt;
                if (arc) {
                    const double r = arc->radius;
                    a.path.arcTo(QRectF(arc->centre.x() - r, arc->centre.y() - r, 2 * r, 2 * r), -arc->startAngle,
                                 -arc->sweep);
                } else {
                    a.path.lineTo(pt(item.start));
                    a.path.lineTo(pt(item.end));
                }
            }
        }
        s.areas.push_back(a);
    }

    const int pen = SymbolPenWidth(zoom);
    for (uint32_t c : kColours) {
        s.pens.emplace_back(QColor::fromRgba(0xFF000000u | c), pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        s.brushes.emplace_back(QColor::fromRgba(0x30000000u | c));
    }
    s.sensor = QImage(QStringLiteral(":/symbols/sensor.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    s.gateway = QImage(QStringLiteral(":/symbols/gateway.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int base = SymbolBase(l.doc.unitsPerMetre);
    for (const CItem_Symbol& sym : l.doc.symbols) {
        if (!SymbolBounds(sym, base, zoom).intersects(clip))
            continue;
        Primitive p;
        p.colour = int(std::find(std::begin(kColours), std::end(kColours), sym.colour) - std::begin(kColours));
        const bool turns = sym.type <= 13;
        SymbolBox box;
        if (sym.type == 13) {
            const auto tri = *SymbolTriangleOf(sym, base, zoom);
            p.kind = Primitive::Triangle;
            p.triangle = QPolygonF({QPointF(tri[0]), QPointF(tri[1]), QPointF(tri[2])});
            const QRectF b = p.triangle.boundingRect();
            box = {int(b.left()), int(b.top()), int(b.right()) + 1, int(b.bottom()) + 1};
        } else {
            box = *SymbolBoxOf(sym, base, zoom);
            p.rect = QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top);
            p.kind = sym.type <= 2 ? Primitive::Ellipse : sym.type <= 12 ? Primitive::Rect : Primitive::Picture;
            p.picture = sym.type == 14 ? &s.sensor : &s.gateway;
        }
        if (turns && sym.angle != 0) {
            const QPoint c = SymbolPivot(box);
            p.transform.translate(c.x(), c.y());
            p.transform.rotate(sym.angle);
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
    p.drawImage(clip.topLeft(), s.background);
    const QBrush black(Qt::black), grey(QColor(0xA0, 0xA0, 0xA0));
    p.fillRect(QRect(s.w, 0, 1, s.h), black);
    p.fillRect(QRect(0, 0, s.w, 1), black);
    p.fillRect(QRect(0, 0, 1, s.h), black);
    p.fillRect(QRect(0, s.h, s.w, 1), black);
    for (int x : s.columns)
        p.fillRect(QRect(x, clip.top(), 1, std::min(s.h, clip.bottom() + 1) - clip.top()), grey);
    for (int y : s.rows)
        p.fillRect(QRect(clip.left(), y, std::min(s.w, clip.right() + 1) - clip.left(), 1), grey);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Area& a : s.areas) {
        p.fillPath(a.path, a.fill);
        p.strokePath(a.path, a.outline);
    }
    const QTransform base = p.worldTransform();
    int colour = -1;
    for (const Primitive& prim : s.symbols) {
        p.setWorldTransform(prim.transform * base);
        if (prim.kind == Primitive::Picture) {
            p.drawImage(prim.rect, *prim.picture);
            continue;
        }
        if (prim.colour != colour) {
            colour = prim.colour;
            p.setPen(s.pens[size_t(colour)]);
            p.setBrush(s.brushes[size_t(colour)]);
        }
        if (prim.kind == Primitive::Ellipse)
            p.drawEllipse(prim.rect);
        else if (prim.kind == Primitive::Rect)
            p.drawRect(prim.rect);
        else
            p.drawPolygon(prim.triangle, Qt::OddEvenFill);
    }
}

// The bare loop on the calling thread, or (inPool) from a thread of the
// global pool, where Qt's raster engine fills every shape at once instead of
// handing larger ones to the pool's other threads.
void BareLoop(benchmark::State& state, bool inPool)
{
    EnsureApp();
    SymbolPicturesAvailable(); // registers the pictures' resources
    const Window win = WindowAt(int(state.range(0)));
    const Scene scene = MakeScene(BusyLayout(), win);
    const QRect clip = win.clip.isNull() ? QRect(0, 0, scene.w + 1, scene.h + 1) : win.clip;
    QImage image(win.size, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&] {
        QPainter p(&image);
        p.translate(-clip.topLeft());
        DrawScene(p, scene, clip);
    };
    for (auto _ : state) {
        if (inPool) {
            QSemaphore done;
            QThreadPool::globalInstance()->start([&] {
                draw();
                done.release();
            });
            done.acquire();
        } else {
            draw();
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["symbols"] = double(scene.symbols.size());
    state.counters["areas"] = double(scene.areas.size());
}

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
// Measured against BM_Paint/100, the full paint of the same scene.
void BM_RubberBandMove(benchmark::State& state)
{
    KeptPicture k;
    const QRect clip(QPoint(0, 0), k.client);
    const QPoint down(200, 150);
    QRect before = CoverRectangle(down, {1400, 800});
    int step = 0;
    for (auto _ : state) {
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
    }
}

// One mouse move of the guide line of a placement along a line, drawn
// diagonally across the layout at 100 %: the parts of the picture that the
// guide covered and covers now are painted again and shown.
void BM_GuideMove(benchmark::State& state)
{
    auto owned = std::make_unique<CDrawSymbol>(LayoutRect{100, 100, 100, 100}, 1);
    owned->lineStart = {100, 100};
    owned->lineEnd = {1700, 950};
    KeptPicture k(std::move(owned));
    CDrawSymbol* guide = k.guide;
    int step = 0;
    for (auto _ : state) {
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
    }
}

void BM_BareLoop(benchmark::State& state) { BareLoop(state, false); }
void BM_BareLoopInPool(benchmark::State& state) { BareLoop(state, true); }

} // namespace

// Wall time, and the CPU time of the whole process: the paint runs on a
// thread of the pool while the caller waits.
BENCHMARK(BM_Paint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuideMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareLoop)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareLoopInPool)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
