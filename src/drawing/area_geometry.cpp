// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/area_geometry.h"

#include "drawing/object_draw.h"
#include "model/draw_obj.h"
#include "model/spacing_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvo {

namespace {

__extension__ typedef __int128 Wide;

// A point found on an arc by floating-point arithmetic is on it within this
// part of the radius.
constexpr double kArcTolerance = 1e-9;
// Angles within this many degrees of an arc's end still lie on the arc.
constexpr double kAngleTolerance = 1e-9;
// A grid with more candidate points than this is refused before any is tested.
constexpr double kMaxFillCandidates = 4e6;
// A division that gives a whole number of spacings a hair below it still
// counts that spacing.
constexpr double kWholeTolerance = 1e-9;

double AngleOf(QPointF p, QPointF c)
{
    double a = std::atan2(p.y() - c.y(), p.x() - c.x()) * 180.0 / 3.1415926535;
    if (a < 0)
        a += 360.0;
    return a;
}

QPointF OnCircle(QPointF c, double r, double degrees)
{
    const double t = degrees * 3.1415926535 / 180.0;
    return {c.x() + r * std::cos(t), c.y() + r * std::sin(t)};
}

// Whether the angle lies on the arc from start over sweep (degrees).
bool WithinSweep(double angle, double start, double sweep)
{
    double rel = sweep >= 0 ? angle - start : start - angle;
    rel = std::fmod(rel, 360.0);
    if (rel < 0)
        rel += 360.0;
    const double span = std::abs(sweep);
    return rel <= span + kAngleTolerance || rel >= 360.0 - kAngleTolerance;
}

bool Integral(QPointF p)
{
    return p.x() == std::floor(p.x()) && p.y() == std::floor(p.y()) && std::abs(p.x()) < 9e15 &&
           std::abs(p.y()) < 9e15;
}

} // namespace

double SegmentDistance(QPointF a, QPointF b, QPointF p)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

bool CAreaShape::IsShaped(const CDrawObj& obj)
{
    return IsAreaKind(obj.kind) && (obj.drawClass() == DrawClass::Rect || obj.drawClass() == DrawClass::Line);
}

std::optional<CAreaShape> CAreaShape::Of(const CDrawObj& obj)
{
    if (!IsShaped(obj))
        return std::nullopt;
    CAreaShape shape;
    switch (obj.drawClass()) {
    case DrawClass::Rect: {
        const LayoutRect r = obj.position.normalized();
        const QPointF tl(r.left, r.top), tr(r.right, r.top), br(r.right, r.bottom), bl(r.left, r.bottom);
        shape.m_box = true;
        shape.AddSegment(tl, tr);
        shape.AddSegment(tr, br);
        shape.AddSegment(br, bl);
        shape.AddSegment(bl, tl);
        return shape;
    }
    case DrawClass::Line: {
        const auto& line = static_cast<const CDrawLine&>(obj);
        if (line.items.empty())
            return shape;
        auto pt = [](LayoutPoint p) { return QPoint(p.x, p.y); };
        const QPoint first = pt(line.items.front().start);
        QPoint current = first;
        shape.Grow(first);
        for (const CDrawLineItem& item : line.items) {
            const QPoint s = pt(item.start), e = pt(item.end);
            if (s != current)
                shape.AddSegment(current, s);
            if (item.isArc && item.endFixed && ArcThrough(s, pt(item.through), e))
                shape.AddArc(s, pt(item.through), e);
            else
                shape.AddSegment(s, e);
            current = e;
        }
        // The fill closes the figure with a straight line.
        if (current != first)
            shape.AddSegment(current, first);
        return shape;
    }
    default:
        return std::nullopt;
    }
}

void CAreaShape::AddSegment(QPointF a, QPointF b)
{
    Edge e;
    e.a = a;
    e.b = b;
    m_edges.push_back(e);
    Grow(a);
    Grow(b);
}

void CAreaShape::AddArc(QPoint s, QPoint t, QPoint e)
{
    const ArcGeometry arc = *ArcThrough(s, t, e);
    const double start = arc.startAngle, sweep = arc.sweep;
    // Split where the arc turns in y (90 and 270 degrees), which also
    // separates the halves left and right of the centre.
    const double lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<double> cuts;
    for (double k = std::ceil((lo - 90.0) / 180.0); 90.0 + 180.0 * k < hi; k += 1) {
        const double b = 90.0 + 180.0 * k;
        if (b > lo)
            cuts.push_back(b);
    }
    if (sweep < 0)
        std::reverse(cuts.begin(), cuts.end());
    QPointF from = s;
    double fromAngle = start;
    auto add = [&](QPointF to, double toAngle) {
        Edge edge;
        edge.a = from;
        edge.b = to;
        edge.arc = true;
        edge.centre = arc.centre;
        edge.radius = arc.radius;
        edge.startAngle = std::fmod(fromAngle + 360.0, 360.0);
        edge.sweep = toAngle - fromAngle;
        edge.side = std::cos((fromAngle + toAngle) / 2 * 3.1415926535 / 180.0) >= 0 ? 1 : -1;
        m_edges.push_back(edge);
        Grow(from);
        Grow(to);
        // The leftmost and rightmost points of the circle, where this part
        // passes them.
        for (double extreme : {0.0, 180.0}) {
            if (WithinSweep(extreme, edge.startAngle, edge.sweep))
                Grow(OnCircle(arc.centre, arc.radius, extreme));
        }
        from = to;
        fromAngle = toAngle;
    };
    for (double cut : cuts) {
        const double m = std::fmod(cut, 360.0);
        const QPointF at(arc.centre.x(), arc.centre.y() + (std::abs(m - 90.0) < 1 ? arc.radius : -arc.radius));
        add(at, cut);
    }
    add(e, start + sweep);
}

bool CAreaShape::OnEdge(const Edge& e, QPoint p)
{
    if (QPointF(p) == e.a || QPointF(p) == e.b)
        return true;
    if (e.arc) {
        const double d = std::hypot(p.x() - e.centre.x(), p.y() - e.centre.y());
        return std::abs(d - e.radius) <= kArcTolerance * std::max(1.0, e.radius) &&
               WithinSweep(AngleOf(p, e.centre), e.startAngle, e.sweep);
    }
    const double minX = std::min(e.a.x(), e.b.x()), maxX = std::max(e.a.x(), e.b.x());
    const double minY = std::min(e.a.y(), e.b.y()), maxY = std::max(e.a.y(), e.b.y());
    if (p.x() < minX || p.x() > maxX || p.y() < minY || p.y() > maxY)
        return false;
    if (Integral(e.a) && Integral(e.b)) {
        const Wide cross = Wide(int64_t(e.b.x() - e.a.x())) * Wide(int64_t(p.y() - e.a.y())) -
                           Wide(int64_t(p.x() - e.a.x())) * Wide(int64_t(e.b.y() - e.a.y()));
        return cross == 0;
    }
    return SegmentDistance(e.a, e.b, p) <= kArcTolerance;
}

bool CAreaShape::Crosses(const Edge& e, QPoint p)
{
    // A ray from p towards growing x: each edge counts once where it passes
    // p's height, its lower end included and its upper end not, so that two
    // edges meeting at a vertex count as one crossing or none.
    const double py = p.y();
    if ((e.a.y() > py) == (e.b.y() > py))
        return false;
    if (e.arc) {
        const double dy = py - e.centre.y();
        const double x = e.centre.x() + e.side * std::sqrt(std::max(0.0, e.radius * e.radius - dy * dy));
        return x > p.x();
    }
    if (Integral(e.a) && Integral(e.b)) {
        const Wide dy = Wide(int64_t(e.b.y() - e.a.y()));
        const Wide num = Wide(int64_t(e.b.x() - e.a.x())) * Wide(int64_t(py - e.a.y())) -
                         Wide(int64_t(p.x() - e.a.x())) * dy;
        return dy > 0 ? num > 0 : num < 0;
    }
    const double x = e.a.x() + (py - e.a.y()) * (e.b.x() - e.a.x()) / (e.b.y() - e.a.y());
    return x > p.x();
}

bool CAreaShape::Contains(QPoint p) const
{
    if (fillsNothing() || p.x() < left() || p.x() > right() || p.y() < top() || p.y() > bottom())
        return false;
    if (m_box)
        return true;
    bool inside = false;
    for (const Edge& e : m_edges) {
        if (OnEdge(e, p))
            return true;
        if (Crosses(e, p))
            inside = !inside;
    }
    return inside;
}

double CAreaShape::Area() const
{
    // Green's theorem: half the sum of x dy - y dx along the outline. Along
    // an arc about c of radius r from a to b over the angle t that is
    // cx (by - ay) - cy (bx - ax) + r^2 t.
    double twice = 0;
    for (const Edge& e : m_edges) {
        if (e.arc) {
            const double t = e.sweep * std::numbers::pi / 180.0;
            twice += e.centre.x() * (e.b.y() - e.a.y()) - e.centre.y() * (e.b.x() - e.a.x()) +
                     e.radius * e.radius * t;
        } else {
            twice += e.a.x() * e.b.y() - e.b.x() * e.a.y();
        }
    }
    return std::abs(twice) / 2;
}

double CAreaShape::Perimeter() const
{
    double length = 0;
    for (const Edge& e : m_edges) {
        length += e.arc ? e.radius * std::abs(e.sweep) * std::numbers::pi / 180.0
                        : std::hypot(e.b.x() - e.a.x(), e.b.y() - e.a.y());
    }
    return length;
}

double CAreaShape::Distance(const Edge& e, QPointF p)
{
    if (e.arc && WithinSweep(AngleOf(p, e.centre), e.startAngle, e.sweep))
        return std::abs(std::hypot(p.x() - e.centre.x(), p.y() - e.centre.y()) - e.radius);
    if (e.arc)
        return std::min(std::hypot(p.x() - e.a.x(), p.y() - e.a.y()), std::hypot(p.x() - e.b.x(), p.y() - e.b.y()));
    return SegmentDistance(e.a, e.b, p);
}

double CAreaShape::DistanceToBoundary(QPointF p) const
{
    double best = INFINITY;
    for (const Edge& e : m_edges)
        best = std::min(best, Distance(e, p));
    return best;
}

namespace {

// The most bands an index sorts a shape's edges into.
constexpr int kMaxBands = 512;

} // namespace

CAreaShapeIndex::CAreaShapeIndex(const CAreaShape& shape) : m_shape(shape)
{
    const std::size_t n = shape.m_edges.size();
    m_top = shape.top();
    const double height = shape.bottom() - shape.top();
    m_bandCount = int(std::clamp<std::size_t>(n, 1, kMaxBands));
    m_bandHeight = height > 0 ? height / m_bandCount : 1;
    // Two passes: the counts per band, then the edges in place.
    auto span = [&](const CAreaShape::Edge& e) {
        return std::pair{Band(std::min(e.a.y(), e.b.y())), Band(std::max(e.a.y(), e.b.y()))};
    };
    m_start.assign(std::size_t(m_bandCount) + 1, 0);
    for (const CAreaShape::Edge& e : shape.m_edges) {
        const auto [first, last] = span(e);
        for (int b = first; b <= last; ++b)
            ++m_start[std::size_t(b) + 1];
    }
    for (int b = 0; b < m_bandCount; ++b)
        m_start[std::size_t(b) + 1] += m_start[std::size_t(b)];
    m_edges.resize(m_start.back());
    std::vector<uint32_t> fill(m_start.begin(), m_start.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
        const auto [first, last] = span(shape.m_edges[i]);
        for (int b = first; b <= last; ++b)
            m_edges[fill[std::size_t(b)]++] = i;
    }
    m_seen.assign(n, 0);
}

int CAreaShapeIndex::Band(double y) const
{
    const double b = std::floor((y - m_top) / m_bandHeight);
    return int(std::clamp(b, 0.0, double(m_bandCount - 1)));
}

bool CAreaShapeIndex::Contains(QPoint p) const
{
    const CAreaShape& s = m_shape;
    if (s.fillsNothing() || p.x() < s.left() || p.x() > s.right() || p.y() < s.top() || p.y() > s.bottom())
        return false;
    if (s.m_box)
        return true;
    // Every edge that reaches p's height lies in its band, once.
    const int b = Band(p.y());
    bool inside = false;
    for (uint32_t k = m_start[std::size_t(b)]; k < m_start[std::size_t(b) + 1]; ++k) {
        const CAreaShape::Edge& e = s.m_edges[m_edges[k]];
        if (CAreaShape::OnEdge(e, p))
            return true;
        if (CAreaShape::Crosses(e, p))
            inside = !inside;
    }
    return inside;
}

bool CAreaShapeIndex::NearerThan(QPointF p, double distance) const
{
    if (!(distance > 0))
        return false;
    const CAreaShape& s = m_shape;
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
    const int first = Band(p.y() - distance), last = Band(p.y() + distance);
    for (int b = first; b <= last; ++b) {
        for (uint32_t k = m_start[std::size_t(b)]; k < m_start[std::size_t(b) + 1]; ++k) {
            const uint32_t i = m_edges[k];
            if (m_seen[i] == m_query)
                continue;
            m_seen[i] = m_query;
            if (CAreaShape::Distance(s.m_edges[i], p) < distance)
                return true;
        }
    }
    return false;
}

namespace {

// Grid lines along one axis of the box: as many as fit at the spacing
// between the two wall distances (at least one), centred in the box.
struct Axis {
    double first = 0;
    int64_t count = 0;
};

Axis GridAxis(double low, double high, double spacing, double wall)
{
    const double width = high - low;
    const double room = width - 2 * wall;
    double n = room >= 0 ? std::floor(room / spacing + kWholeTolerance) + 1 : 1;
    if (!std::isfinite(n))
        n = 1e15;
    Axis a;
    a.count = int64_t(std::min(n, 1e15));
    a.first = low + (width - double(a.count - 1) * spacing) / 2;
    return a;
}

} // namespace

FillResult FillPoints(const CAreaShape& shape, double spacingX, double spacingY, double wallDistance)
{
    FillResult r;
    if (shape.fillsNothing() || !(spacingX > 0) || !(spacingY > 0))
        return r;
    const double wall = std::max(0.0, wallDistance);
    const Axis xs = GridAxis(shape.left(), shape.right(), spacingX, wall);
    const Axis ys = GridAxis(shape.top(), shape.bottom(), spacingY, wall);
    if (double(xs.count) * double(ys.count) > kMaxFillCandidates) {
        r.tooMany = true;
        return r;
    }
    // Positions are rounded to whole units, which may bring a point half a
    // unit nearer to the wall than the grid put it.
    const double keep = wall - 0.5;
    const CAreaShapeIndex index(shape);
    for (int64_t j = 0; j < ys.count; ++j) {
        const double y = std::floor(ys.first + double(j) * spacingY + 0.5);
        for (int64_t i = 0; i < xs.count; ++i) {
            const double x = std::floor(xs.first + double(i) * spacingX + 0.5);
            if (std::abs(x) > 2147483647.0 || std::abs(y) > 2147483647.0)
                continue;
            const QPoint p{int(x), int(y)};
            if (!index.Contains(p) || (keep > 0 && index.NearerThan(p, keep)))
                continue;
            if (int64_t(r.points.size()) >= kMaxPlacedAtOnce) {
                r.points.clear();
                r.tooMany = true;
                return r;
            }
            r.points.push_back(p);
        }
    }
    return r;
}

} // namespace halvo
