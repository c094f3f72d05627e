#include "tools/select/area_edit.h"

#include "drawing/area_geometry.h"
#include "drawing/object_draw.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace halvo {

namespace {

constexpr double kPi = 3.1415926535;

int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int32_t Round32(double v)
{
    return Clamp32(int64_t(std::floor(v + 0.5)));
}

QPoint Pt(LayoutPoint p)
{
    return {p.x, p.y};
}

LayoutPoint Lp(QPoint p)
{
    return {p.x(), p.y()};
}

LayoutPoint Lp(QPointF p)
{
    return {Round32(p.x()), Round32(p.y())};
}

LayoutPoint Shift(LayoutPoint p, QPoint d)
{
    return {Clamp32(int64_t(p.x) + d.x()), Clamp32(int64_t(p.y) + d.y())};
}

bool DrawnAsArc(const CDrawLineItem& item)
{
    return item.isArc && item.endFixed && ArcThrough(Pt(item.start), Pt(item.through), Pt(item.end));
}

QPointF OnCircle(const ArcGeometry& a, double degrees)
{
    const double t = degrees * kPi / 180.0;
    return {a.centre.x() + a.radius * std::cos(t), a.centre.y() + a.radius * std::sin(t)};
}

double AngleOf(QPointF p, QPointF c)
{
    double a = std::atan2(p.y() - c.y(), p.x() - c.x()) * 180.0 / kPi;
    if (a < 0)
        a += 360.0;
    return a;
}

// How far along the arc's sweep (degrees, in the sweep's direction) the
// angle lies, in [0, 360).
double AlongSweep(const ArcGeometry& a, double angle)
{
    double rel = a.sweep >= 0 ? angle - a.startAngle : a.startAngle - angle;
    rel = std::fmod(rel, 360.0);
    if (rel < 0)
        rel += 360.0;
    return rel;
}

// The distance from p to a piece as drawn, and the nearest point on it.
struct Nearest {
    double distance;
    QPointF at;
};

Nearest NearestOnSegment(QPointF a, QPointF b, QPointF p)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q(a.x() + t * dx, a.y() + t * dy);
    return {std::hypot(p.x() - q.x(), p.y() - q.y()), q};
}

Nearest NearestOnPiece(const CDrawLineItem& item, QPointF p)
{
    if (item.isArc && item.endFixed) {
        if (const auto arc = ArcThrough(Pt(item.start), Pt(item.through), Pt(item.end))) {
            const double rel = AlongSweep(*arc, AngleOf(p, arc->centre));
            if (rel <= std::abs(arc->sweep)) {
                const QPointF q = OnCircle(*arc, AngleOf(p, arc->centre));
                return {std::hypot(p.x() - q.x(), p.y() - q.y()), q};
            }
            const QPointF s = Pt(item.start), e = Pt(item.end);
            const double ds = std::hypot(p.x() - s.x(), p.y() - s.y());
            const double de = std::hypot(p.x() - e.x(), p.y() - e.y());
            return ds <= de ? Nearest{ds, s} : Nearest{de, e};
        }
    }
    return NearestOnSegment(Pt(item.start), Pt(item.end), p);
}

uint64_t Key(LayoutPoint p)
{
    return (uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y);
}

// Puts the through point of an arc whose ends moved from (s0, e0) on the
// middle of the new arc, bulging as much relative to its chord.
void KeepBulge(CDrawLineItem& item, LayoutPoint s0, LayoutPoint e0)
{
    const QPointF a0 = Pt(s0), b0 = Pt(e0);
    const double c0 = std::hypot(b0.x() - a0.x(), b0.y() - a0.y());
    const QPointF a1 = Pt(item.start), b1 = Pt(item.end);
    const double c1 = std::hypot(b1.x() - a1.x(), b1.y() - a1.y());
    if (!(c0 > 0) || !(c1 > 0))
        return;
    const QPointF m0 = ArcMiddle(Pt(s0), Pt(item.through), Pt(e0));
    // The middle's offset from the chord's middle, along the chord's left
    // normal, in chords.
    const QPointF u0((b0.x() - a0.x()) / c0, (b0.y() - a0.y()) / c0);
    const QPointF mid0((a0.x() + b0.x()) / 2, (a0.y() + b0.y()) / 2);
    const double bulge = ((m0.x() - mid0.x()) * -u0.y() + (m0.y() - mid0.y()) * u0.x()) / c0;
    const QPointF u1((b1.x() - a1.x()) / c1, (b1.y() - a1.y()) / c1);
    const QPointF mid1((a1.x() + b1.x()) / 2, (a1.y() + b1.y()) / 2);
    item.through = Lp(QPointF(mid1.x() - u1.y() * bulge * c1, mid1.y() + u1.x() * bulge * c1));
}

} // namespace

AreaGeometry GeometryOf(const CDrawObj& area)
{
    AreaGeometry g;
    g.position = area.position;
    if (const auto* line = dynamic_cast<const CDrawLine*>(&area)) {
        g.outline = true;
        g.items.assign(line->items.begin(), line->items.end());
    }
    return g;
}

void SetGeometry(CDrawObj& area, const AreaGeometry& g)
{
    area.position = g.position;
    if (auto* line = dynamic_cast<CDrawLine*>(&area)) {
        line->items.clear();
        for (const CDrawLineItem& item : g.items)
            line->items.append(item);
    }
}

double AreaHitTolerance(double zoom)
{
    return kAreaHitPixels * 100.0 / (zoom > 0 ? zoom : 100.0);
}

std::optional<QRectF> AreaBounds(const CDrawObj& obj)
{
    if (!IsAreaKind(obj.kind))
        return std::nullopt;
    const auto* line = dynamic_cast<const CDrawLine*>(&obj);
    if (!line) {
        const LayoutRect r = obj.position.normalized();
        return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
    }
    if (line->items.isEmpty())
        return std::nullopt;
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    auto add = [&](double x, double y) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    };
    for (const CDrawLineItem& item : line->items) {
        add(item.start.x, item.start.y);
        add(item.end.x, item.end.y);
        if (item.isArc && item.endFixed) {
            if (const auto arc = ArcThrough(Pt(item.start), Pt(item.through), Pt(item.end))) {
                // The whole circle: a little wide, never too narrow.
                add(arc->centre.x() - arc->radius, arc->centre.y() - arc->radius);
                add(arc->centre.x() + arc->radius, arc->centre.y() + arc->radius);
            }
        }
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

AreaHitKind HitAreaAt(const CDrawObj& area, QPointF p, double tolerance)
{
    const std::optional<QRectF> box = AreaBounds(area);
    if (!box || !box->adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p))
        return AreaHitKind::None;
    const std::optional<CAreaShape> shape = CAreaShape::Of(area);
    if (!shape)
        return AreaHitKind::None;
    if (shape->DistanceToBoundary(p) <= tolerance)
        return AreaHitKind::Edge;
    if (shape->Contains(QPoint(Round32(p.x()), Round32(p.y()))))
        return AreaHitKind::Inside;
    return AreaHitKind::None;
}

std::optional<std::size_t> FindAreaAt(const CHalvoEditorDoc& doc, QPointF p, double tolerance,
                                      const std::function<bool(const CDrawObj*)>& skip)
{
    std::optional<std::size_t> inside;
    double insideArea = INFINITY;
    for (std::size_t i = doc.objects.size(); i-- > 0;) {
        const CDrawObj* obj = doc.objects[i].get();
        if (!IsAreaKind(obj->kind) || (skip && skip(obj)))
            continue;
        switch (HitAreaAt(*obj, p, tolerance)) {
        case AreaHitKind::Edge:
            return i;
        case AreaHitKind::Inside: {
            // Of nested rooms, the smallest that holds the point.
            const QRectF box = *AreaBounds(*obj);
            const double a = box.width() * box.height();
            if (a < insideArea) {
                insideArea = a;
                inside = i;
            }
            break;
        }
        case AreaHitKind::None:
            break;
        }
    }
    return inside;
}

std::vector<std::size_t> FindAreasInside(const CHalvoEditorDoc& doc, const QRectF& band,
                                         const std::function<bool(const CDrawObj*)>& skip)
{
    std::vector<std::size_t> out;
    auto within = [&](double l, double t, double r, double b) {
        return l >= band.left() && t >= band.top() && r <= band.right() && b <= band.bottom();
    };
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        const CDrawObj* obj = doc.objects[i].get();
        if (!IsAreaKind(obj->kind) || (skip && skip(obj)))
            continue;
        const std::optional<QRectF> box = AreaBounds(*obj);
        if (!box || !band.intersects(box->adjusted(-1, -1, 1, 1)))
            continue;
        if (within(box->left(), box->top(), box->right(), box->bottom())) {
            out.push_back(i);
            continue;
        }
        // The quick box holds whole circles; the shape's own box is exact.
        const std::optional<CAreaShape> shape = CAreaShape::Of(*obj);
        if (shape && within(shape->left(), shape->top(), shape->right(), shape->bottom()))
            out.push_back(i);
    }
    return out;
}

std::vector<QPoint> HandlePoints(const AreaGeometry& g)
{
    if (!g.outline) {
        const LayoutRect r = g.position.normalized();
        return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    }
    std::vector<QPoint> out;
    std::unordered_set<uint64_t> seen;
    for (const CDrawLineItem& item : g.items) {
        for (LayoutPoint p : {item.start, item.end}) {
            if (seen.insert(Key(p)).second)
                out.push_back(Pt(p));
        }
    }
    return out;
}

std::optional<std::size_t> HitHandle(const AreaGeometry& g, QPointF p, double tolerance)
{
    std::optional<std::size_t> best;
    double bestDistance = INFINITY;
    const std::vector<QPoint> handles = HandlePoints(g);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const double d = std::max(std::abs(handles[i].x() - p.x()), std::abs(handles[i].y() - p.y()));
        if (d <= tolerance && d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::size_t CornerCount(const AreaGeometry& g)
{
    return HandlePoints(g).size();
}

AreaGeometry MovedBy(const AreaGeometry& g, QPoint d)
{
    AreaGeometry out = g;
    out.position = {Clamp32(int64_t(g.position.left) + d.x()), Clamp32(int64_t(g.position.top) + d.y()),
                    Clamp32(int64_t(g.position.right) + d.x()), Clamp32(int64_t(g.position.bottom) + d.y())};
    for (CDrawLineItem& item : out.items) {
        item.start = Shift(item.start, d);
        item.end = Shift(item.end, d);
        // An arc's through point moves with it; a straight piece's unused
        // one is kept as stored.
        if (item.isArc)
            item.through = Shift(item.through, d);
    }
    return out;
}

AreaGeometry RectCornerDragged(const AreaGeometry& g, std::size_t corner, QPoint to, bool keepRatio)
{
    const LayoutRect r = g.position.normalized();
    const QPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    const QPoint fixed = corners[(corner + 2) % 4];
    const QPoint moving = corners[corner % 4];
    int64_t dx = int64_t(to.x()) - fixed.x(), dy = int64_t(to.y()) - fixed.y();
    const int64_t w = r.width(), h = r.height();
    if (keepRatio && w > 0 && h > 0) {
        // A side dragged to nothing keeps the side it was on.
        const int sx = dx != 0 ? (dx > 0 ? 1 : -1) : (moving.x() >= fixed.x() ? 1 : -1);
        const int sy = dy != 0 ? (dy > 0 ? 1 : -1) : (moving.y() >= fixed.y() ? 1 : -1);
        const double scale = std::max(double(std::abs(dx)) / double(w), double(std::abs(dy)) / double(h));
        dx = sx * int64_t(std::floor(double(w) * scale + 0.5));
        dy = sy * int64_t(std::floor(double(h) * scale + 0.5));
    }
    const int32_t x = Clamp32(fixed.x() + dx), y = Clamp32(fixed.y() + dy);
    AreaGeometry out = g;
    out.position = LayoutRect{fixed.x(), fixed.y(), x, y}.normalized();
    return out;
}

QPointF ArcMiddle(QPoint s, QPoint t, QPoint e)
{
    const auto arc = ArcThrough(s, t, e);
    if (!arc)
        return {(s.x() + e.x()) / 2.0, (s.y() + e.y()) / 2.0};
    return OnCircle(*arc, arc->startAngle + arc->sweep / 2);
}

AreaGeometry VertexMoved(const AreaGeometry& g, QPoint from, QPoint to)
{
    AreaGeometry out = g;
    if (!g.outline)
        return out;
    const LayoutPoint f = Lp(from), t = Lp(to);
    for (CDrawLineItem& item : out.items) {
        const LayoutPoint s0 = item.start, e0 = item.end;
        bool moved = false;
        if (item.start == f) {
            item.start = t;
            moved = true;
        }
        if (item.end == f) {
            item.end = t;
            moved = true;
        }
        if (moved && DrawnAsArc(CDrawLineItem{item.endFixed, item.isArc, s0, e0, item.through}))
            KeepBulge(item, s0, e0);
    }
    if (g.position.left == f.x && g.position.top == f.y && g.position.right == f.x && g.position.bottom == f.y)
        out.position = {t.x, t.y, t.x, t.y};
    return out;
}

std::optional<AreaGeometry> CornerAdded(const AreaGeometry& g, QPointF p, double tolerance)
{
    if (!g.outline || g.items.empty())
        return std::nullopt;
    std::size_t best = 0;
    Nearest nearest{INFINITY, {}};
    for (std::size_t i = 0; i < g.items.size(); ++i) {
        const Nearest n = NearestOnPiece(g.items[i], p);
        if (n.distance < nearest.distance) {
            nearest = n;
            best = i;
        }
    }
    if (!(nearest.distance <= tolerance))
        return std::nullopt;
    const CDrawLineItem piece = g.items[best];
    const LayoutPoint q = Lp(nearest.at);
    if (q == piece.start || q == piece.end)
        return std::nullopt;
    CDrawLineItem first = piece, second = piece;
    first.end = q;
    second.start = q;
    if (DrawnAsArc(piece)) {
        const ArcGeometry arc = *ArcThrough(Pt(piece.start), Pt(piece.through), Pt(piece.end));
        const double split = AlongSweep(arc, AngleOf(nearest.at, arc.centre));
        const double dir = arc.sweep >= 0 ? 1.0 : -1.0;
        first.through = Lp(OnCircle(arc, arc.startAngle + dir * split / 2));
        second.through = Lp(OnCircle(arc, arc.startAngle + dir * (split + (std::abs(arc.sweep) - split) / 2)));
    }
    AreaGeometry out = g;
    out.items[best] = first;
    out.items.insert(out.items.begin() + std::ptrdiff_t(best) + 1, second);
    return out;
}

std::optional<AreaGeometry> CornerRemoved(const AreaGeometry& g, QPoint at)
{
    if (!g.outline || CornerCount(g) <= 3)
        return std::nullopt;
    const LayoutPoint c = Lp(at);
    std::vector<CDrawLineItem> items = g.items;
    const bool isCorner = std::any_of(items.begin(), items.end(),
                                      [&](const CDrawLineItem& i) { return i.start == c || i.end == c; });
    if (!isCorner)
        return std::nullopt;
    // Pieces of no length at the corner go with it.
    std::erase_if(items, [&](const CDrawLineItem& i) { return i.start == c && i.end == c; });
    // Each piece that ends at the corner takes over the end of the piece
    // that starts there, as one straight piece.
    for (std::size_t i = 0; i < items.size() && items.size() > 1;) {
        const std::size_t j = (i + 1) % items.size();
        if (items[i].end == c && items[j].start == c) {
            CDrawLineItem merged;
            merged.start = items[i].start;
            merged.end = items[j].end;
            items[i] = merged;
            items.erase(items.begin() + std::ptrdiff_t(j));
            if (j < i)
                --i;
            continue;
        }
        ++i;
    }
    // An open end at the corner: its piece goes.
    std::erase_if(items, [&](const CDrawLineItem& i) { return i.start == c || i.end == c; });
    if (items.empty())
        return std::nullopt;
    AreaGeometry out = g;
    out.items = std::move(items);
    if (g.position.left == c.x && g.position.top == c.y) {
        const LayoutPoint s = out.items.front().start;
        out.position = {s.x, s.y, s.x, s.y};
    }
    if (CornerCount(out) < 3)
        return std::nullopt;
    return out;
}

QPointF GridSpacingUnits(const CHalvoEditorDoc& doc)
{
    const double gx = doc.gridSizeX <= 0 ? 1 : doc.gridSizeX;
    const double gy = doc.gridSizeY <= 0 ? 1 : doc.gridSizeY;
    return {double(doc.unitsPerMetre) * gx / 1000.0, double(doc.unitsPerMetre) * gy / 1000.0};
}

QPoint SnapToGrid(const CHalvoEditorDoc& doc, QPoint p)
{
    const QPointF s = GridSpacingUnits(doc);
    auto snap = [](int v, double step) {
        // A spacing below one unit leaves the unit grid.
        if (!(step >= 1.0))
            return v;
        return Round32(std::floor(v / step + 0.5) * step);
    };
    return {snap(p.x(), s.x()), snap(p.y(), s.y())};
}

std::vector<std::size_t> SymbolsInsideAreas(const CHalvoEditorDoc& doc, const std::vector<const CDrawObj*>& areas)
{
    struct Probe {
        QRectF box;
        CAreaShape shape;
    };
    std::vector<Probe> probes;
    for (const CDrawObj* a : areas) {
        auto shape = CAreaShape::Of(*a);
        if (!shape || shape->fillsNothing())
            continue;
        probes.push_back({QRectF(QPointF(shape->left(), shape->top()), QPointF(shape->right(), shape->bottom())),
                          std::move(*shape)});
    }
    std::vector<std::size_t> out;
    if (probes.empty())
        return out;
    std::size_t i = 0;
    for (const CItem_Symbol& s : doc.symbols) {
        const QPoint p(s.x, s.y);
        for (const Probe& probe : probes) {
            if (p.x() >= probe.box.left() && p.x() <= probe.box.right() && p.y() >= probe.box.top() &&
                p.y() <= probe.box.bottom() && probe.shape.Contains(p)) {
                out.push_back(i);
                break;
            }
        }
        ++i;
    }
    return out;
}

} // namespace halvo
