#include "tools/select/symbol_hit.h"

#include "drawing/area_geometry.h"
#include "drawing/point_box.h"
#include "drawing/symbol_draw.h"
#include "drawing/symbol_shape.h"
#include "model/document.h"
#include "tools/select/symbol_index.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvo {

namespace {

// Sine and cosine of whole degrees, exact at the quarter turns.
struct Turn {
    double cos = 1, sin = 0;
};

Turn TurnOf(int32_t degrees)
{
    const int32_t a = ((degrees % 360) + 360) % 360;
    switch (a) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: {
        const double r = a * std::numbers::pi / 180.0;
        return {std::cos(r), std::sin(r)};
    }
    }
}

// A positive angle turns the shape clockwise on the screen (y down) about
// the pivot: p' = pivot + R(angle) (p - pivot).
QPointF Rotate(QPointF p, QPointF pivot, Turn t)
{
    const double dx = p.x() - pivot.x(), dy = p.y() - pivot.y();
    return {pivot.x() + dx * t.cos - dy * t.sin, pivot.y() + dx * t.sin + dy * t.cos};
}

// The inverse: takes a point of the screen into the unrotated shape.
QPointF Unrotate(QPointF p, QPointF pivot, Turn t)
{
    const double dx = p.x() - pivot.x(), dy = p.y() - pivot.y();
    return {pivot.x() + dx * t.cos + dy * t.sin, pivot.y() - dx * t.sin + dy * t.cos};
}

double Cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

bool InTriangle(QPointF p, const QPointF (&t)[3], double tolerance)
{
    const double d0 = Cross(t[0], t[1], p), d1 = Cross(t[1], t[2], p), d2 = Cross(t[2], t[0], p);
    const bool neg = d0 < 0 || d1 < 0 || d2 < 0;
    const bool pos = d0 > 0 || d1 > 0 || d2 > 0;
    if (!(neg && pos))
        return true;
    for (int i = 0; i < 3; ++i) {
        if (SegmentDistance(t[i], t[(i + 1) % 3], p) <= tolerance)
            return true;
    }
    return false;
}

bool InBox(QPointF p, const SymbolBox& b, double tol, bool ellipse)
{
    if (!ellipse)
        return p.x() >= b.left - tol && p.x() <= b.right + tol && p.y() >= b.top - tol &&
               p.y() <= b.bottom + tol;
    const double cx = (b.left + b.right) * 0.5, cy = (b.top + b.bottom) * 0.5;
    const double rx = (b.right - b.left) * 0.5 + tol, ry = (b.bottom - b.top) * 0.5 + tol;
    if (rx <= 0 || ry <= 0)
        return false;
    const double nx = (p.x() - cx) / rx, ny = (p.y() - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
}

} // namespace

double SymbolHitTolerance(double zoom) { return SymbolPenWidth(zoom) * 0.5 + 2.0; }

int64_t SymbolReachUnits(int base)
{
    // The longest tube is 2.4 m by 0.4 m; half its diagonal, a unit for the
    // rounding of the box and a unit for the triangle's rounding.
    return int64_t(std::ceil(std::hypot(1.2, 0.2) * base)) + 2;
}

bool SymbolHit(const CItem_Symbol& s, int base, double zoom, QPointF p, double tolerance)
{
    const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
    if (!shape)
        return false;
    const QPointF pivot = SymbolPivot(shape->box);
    if (shape->rotated)
        p = Unrotate(p, pivot, TurnOf(shape->angle));
    if (shape->type == kSymbolTriangle) {
        const QPointF t[3] = {shape->points[0], shape->points[1], shape->points[2]};
        return InTriangle(p, t, tolerance);
    }
    return InBox(p, shape->box, tolerance, shape->type <= 2);
}

std::optional<QRectF> SymbolShapeExtent(const CItem_Symbol& s, int base, double zoom)
{
    const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
    if (!shape)
        return std::nullopt;
    const SymbolBox& b = shape->box;
    const QPointF pivot = SymbolPivot(b);
    const Turn t = shape->rotated ? TurnOf(shape->angle) : Turn{};
    if (shape->type <= 2 && shape->rotated) {
        // The turned ellipse: half extents sqrt(a²cos² + b²sin²) and
        // sqrt(a²sin² + b²cos²) about its turned centre.
        const double a = (b.right - b.left) * 0.5, bb = (b.bottom - b.top) * 0.5;
        const QPointF c = Rotate(QPointF((b.left + b.right) * 0.5, (b.top + b.bottom) * 0.5), pivot, t);
        const double hx = std::sqrt(a * a * t.cos * t.cos + bb * bb * t.sin * t.sin);
        const double hy = std::sqrt(a * a * t.sin * t.sin + bb * bb * t.cos * t.cos);
        return QRectF(QPointF(c.x() - hx, c.y() - hy), QPointF(c.x() + hx, c.y() + hy));
    }
    QPointF corners[4];
    int n = 0;
    if (shape->type == kSymbolTriangle) {
        for (const QPoint& q : shape->points)
            corners[n++] = q;
    } else {
        corners[n++] = QPointF(b.left, b.top);
        corners[n++] = QPointF(b.right, b.top);
        corners[n++] = QPointF(b.right, b.bottom);
        corners[n++] = QPointF(b.left, b.bottom);
    }
    PointBox box;
    for (int i = 0; i < n; ++i)
        box.add(shape->rotated ? Rotate(corners[i], pivot, t) : corners[i]);
    return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

namespace {

// How far, in layout units, a candidate's position may lie from the area a
// query looks at: the farthest reach of a shape, and the tolerance and the
// rounding to logical pixels on top.
int64_t QueryMargin(int base, double zoom, double tolerance)
{
    return SymbolReachUnits(base) + int64_t(std::ceil((tolerance + 1.0) * 100.0 / zoom));
}

int64_t ToLayoutUnits(double v, double zoom) { return int64_t(std::floor(v * 100.0 / zoom + 0.5)); }

} // namespace

std::optional<std::size_t> FindTopSymbol(const CHalvoEditorDoc& doc, CSymbolIndex& index, double zoom,
                                         QPoint logical)
{
    index.Sync(doc);
    const int base = SymbolBase(doc.unitsPerMetre);
    const double tol = SymbolHitTolerance(zoom);
    const int64_t m = QueryMargin(base, zoom, tol);
    const int64_t x = ToLayoutUnits(logical.x(), zoom), y = ToLayoutUnits(logical.y(), zoom);
    const auto& v = doc.symbols.storage();
    // The lowest storage position is the highest head index: the top one.
    std::optional<std::size_t> best;
    index.Query(x - m, y - m, x + m, y + m, [&](std::size_t storage) {
        if (storage >= v.size() || (best && storage >= *best))
            return;
        if (SymbolHit(v[storage], base, zoom, QPointF(logical), tol))
            best = storage;
    });
    if (!best)
        return std::nullopt;
    return v.size() - 1 - *best;
}

std::vector<std::size_t> FindSymbolsInside(const CHalvoEditorDoc& doc, CSymbolIndex& index, double zoom,
                                           const QRect& logical)
{
    index.Sync(doc);
    std::vector<std::size_t> found;
    if (logical.isEmpty())
        return found;
    const int base = SymbolBase(doc.unitsPerMetre);
    const int64_t m = int64_t(std::ceil(100.0 / zoom)) + 1;
    const auto& v = doc.symbols.storage();
    const QRectF area(QPointF(logical.left(), logical.top()), QPointF(logical.right(), logical.bottom()));
    // A shape inside the area has its position inside it too (give or take
    // the rounding).
    index.Query(ToLayoutUnits(area.left(), zoom) - m, ToLayoutUnits(area.top(), zoom) - m,
                ToLayoutUnits(area.right(), zoom) + m, ToLayoutUnits(area.bottom(), zoom) + m,
                [&](std::size_t storage) {
                    if (storage >= v.size())
                        return;
                    const std::optional<QRectF> e = SymbolShapeExtent(v[storage], base, zoom);
                    if (e && e->left() >= area.left() && e->right() <= area.right() &&
                        e->top() >= area.top() && e->bottom() <= area.bottom())
                        found.push_back(v.size() - 1 - storage);
                });
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace halvo
