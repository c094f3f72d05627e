// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/lighting_figures.h"

#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "model/document.h"
#include "model/draw_obj.h"
#include "model/lighting_tables.h"
#include "model/lumen_method.h"
#include "model/spacing_placement.h"
#include "model/symbol_types.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <array>
#include <functional>
#include <map>
#include <unordered_map>
#include <numbers>
#include <tuple>
#include <span>

namespace halvo {

namespace {

// The spacing checks are left out in rooms with more fittings than this.
constexpr int64_t kMaxSpacingCheck = 3000;

std::optional<double> Opt(double v, bool ok)
{
    return ok ? std::optional(v) : std::nullopt;
}

// The least hypot of the offers (infinite without any), and the least
// square.
struct Best {
    double distance = INFINITY, square = INFINITY;
    void Offer(double dx, double dy)
    {
        const double sq = dx * dx + dy * dy;
        if (sq <= square * kBand) {
            distance = std::min(distance, std::hypot(dx, dy));
            square = std::min(square, sq);
        }
    }
    // Squares are rounded and hypot is within an ulp or so: an offer
    // whose square exceeds the best by more than this has the larger
    // hypot.
    static constexpr double kBand = 1 + 1e-9;
};

// The fittings of a room sorted into a grid of cells over their box, about
// one fitting a cell, so that the neighbours of a point are looked for near
// it first and the search ends once no farther cell can hold one nearer.
// Distances are compared squared; the few candidates within a hair of the
// nearest so far get their hypot, and the least of those is the answer, so
// it is the very value a comparison with every fitting gives.
class CPointGrid {
public:
    explicit CPointGrid(std::span<const QPoint> points)
    {
        if (points.empty())
            return;
        int64_t minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
        for (const QPoint& p : points) {
            minX = std::min<int64_t>(minX, p.x());
            maxX = std::max<int64_t>(maxX, p.x());
            minY = std::min<int64_t>(minY, p.y());
            maxY = std::max<int64_t>(maxY, p.y());
        }
        m_minX = minX;
        m_minY = minY;
        m_spanX = maxX - minX + 1;
        m_spanY = maxY - minY + 1;
        // As many cells as points, shaped like the box.
        constexpr int64_t kMaxCellsPerSide = int64_t(1) << 20;
        const double n = double(points.size());
        m_nx = int(std::clamp<int64_t>(int64_t(std::llround(std::sqrt(n * double(m_spanX) / double(m_spanY)))), 1,
                                       std::min({m_spanX, int64_t(points.size()), kMaxCellsPerSide})));
        m_ny = int(std::clamp<int64_t>(int64_t(points.size()) / m_nx, 1, std::min(m_spanY, kMaxCellsPerSide)));
        m_wx = double(m_spanX) / m_nx;
        m_wy = double(m_spanY) / m_ny;
        m_start.assign(std::size_t(m_nx) * std::size_t(m_ny) + 1, 0);
        std::vector<int> cellOf(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            cellOf[i] = Cell(CellX(points[i].x()), CellY(points[i].y()));
            ++m_start[std::size_t(cellOf[i]) + 1];
        }
        for (std::size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_entries.resize(points.size());
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        for (std::size_t i = 0; i < points.size(); ++i)
            m_entries[std::size_t(fill[std::size_t(cellOf[i])]++)] = {double(points[i].x()), double(points[i].y()),
                                                                      int(i)};
    }

    bool empty() const { return m_entries.empty(); }

    // The distance from p to the nearest of the points (infinite without any).
    double Nearest(QPoint p) const
    {
        Best best;
        if (empty())
            return best.distance;
        const double px = p.x(), py = p.y();
        const int ax = CellX(p.x()), ay = CellY(p.y());
        for (int r = 0;; ++r) {
            // The cells r rings out, then whether any farther one may hold
            // a point nearer than the best.
            const int x0 = ax - r, x1 = ax + r, y0 = ay - r, y1 = ay + r;
            for (int cy = std::max(y0, 0); cy <= std::min(y1, m_ny - 1); ++cy) {
                const auto visit = [&](int cx) {
                    for (const Entry& e : CellEntries(cx, cy))
                        best.Offer(std::abs(e.x - px), std::abs(e.y - py));
                };
                if (cy == y0 || cy == y1) {
                    for (int cx = std::max(x0, 0); cx <= std::min(x1, m_nx - 1); ++cx)
                        visit(cx);
                } else {
                    if (x0 >= 0)
                        visit(x0);
                    if (x1 != x0 && x1 < m_nx)
                        visit(x1);
                }
            }
            const bool moreX = x0 > 0 || x1 + 1 < m_nx;
            const bool moreY = y0 > 0 || y1 + 1 < m_ny;
            if (!moreX && !moreY)
                break;
            const double beyond = std::min(moreX ? r * m_wx : INFINITY, moreY ? r * m_wy : INFINITY) * (1 - 1e-12);
            if (beyond * beyond > best.square * Best::kBand)
                break;
        }
        return best.distance;
    }

    // The largest over the points of the distance to the nearest neighbour
    // across (within 15 degrees of the x axis) and along (within 15 degrees
    // of the y axis, and not across), of those that have one.
    double WidestNeighbourGap() const
    {
        double widest = 0;
        for (const Entry& e : m_entries) {
            for (const bool along : {false, true}) {
                const double d = NearestInCone(e, along);
                if (std::isfinite(d))
                    widest = std::max(widest, d);
            }
        }
        return widest;
    }

    // Whether the widest gap divided by upm exceeds limit, that is whether
    // some point's nearest neighbour one way is further than that; the
    // search for each point ends at its first neighbour within the limit.
    bool GapExceeds(double upm, double limit) const
    {
        const double within = limit * upm * (1 + 1e-9);
        const double withinSquared = within * within * (1 + 1e-9);
        for (const Entry& e : m_entries) {
            for (const bool along : {false, true}) {
                bool seen = false, near = false;
                double reach = INFINITY;
                const auto offer = [&](double dx, double dy) {
                    if (std::hypot(dx, dy) / upm <= limit) {
                        near = true;
                        return true;
                    }
                    seen = true;
                    reach = std::min(reach, withinSquared);
                    return false;
                };
                if (along)
                    SweepCone<true>(e, reach, offer);
                else
                    SweepCone<false>(e, reach, offer);
                if (seen && !near)
                    return true;
            }
        }
        return false;
    }

    static constexpr double kTan15 = 0.2679491924311227;

private:
    struct Entry {
        double x, y;
        int index;
    };
    double NearestInCone(const Entry& me, bool along) const
    {
        Best best;
        double reach = INFINITY;
        const auto offer = [&](double dx, double dy) {
            best.Offer(dx, dy);
            reach = best.square * Best::kBand;
            return false;
        };
        if (along)
            SweepCone<true>(me, reach, offer);
        else
            SweepCone<false>(me, reach, offer);
        return best.distance;
    }

    // Offers the neighbours of me in the cone across (Along: along) to
    // offer, until it returns true or no neighbour left can be nearer than
    // the square root of reach (which offer may lower): the columns (rows
    // along) of cells outwards from the point's own, each only as far up
    // and down (left and right) as the cone and reach allow.
    template <bool Along, class Offer>
    void SweepCone(const Entry& me, const double& reach, Offer&& offer) const
    {
        const int ax = CellX(int64_t(me.x)), ay = CellY(int64_t(me.y));
        // Outwards along the main axis (x across, y along).
        const int mainCells = Along ? m_ny : m_nx;
        const int mainAt = Along ? ay : ax, crossAt = Along ? ax : ay;
        const int crossCells = Along ? m_nx : m_ny;
        const double mainW = Along ? m_wy : m_wx, crossW = Along ? m_wx : m_wy;
        for (int k = 0;; ++k) {
            if (mainAt - k < 0 && mainAt + k >= mainCells)
                return;
            const double nearest = std::max(0, k - 1) * mainW * (1 - 1e-12);
            if (nearest * nearest > reach)
                return;
            // The cone's reach sideways within this column: the offset on
            // the main axis is under (k + 1) cells.
            const double cone = kTan15 * (k + 1) * mainW * (1 + 1e-12);
            const double sideways = std::min(cone, std::sqrt(reach) * (1 + 1e-12));
            const int rows = int(std::min<double>(std::floor(sideways / crossW) + 1, crossCells));
            for (int side = -1; side <= 1; side += 2) {
                if (k == 0 && side > 0)
                    break;
                const int m = mainAt + side * k;
                if (m < 0 || m >= mainCells)
                    continue;
                for (int c = std::max(0, crossAt - rows); c <= std::min(crossCells - 1, crossAt + rows); ++c) {
                    for (const Entry& e : Along ? CellEntries(c, m) : CellEntries(m, c)) {
                        const double dx = std::abs(e.x - me.x), dy = std::abs(e.y - me.y);
                        const bool across = dy <= dx * kTan15;
                        if ((Along ? !across && dx <= dy * kTan15 : across) && e.index != me.index && offer(dx, dy))
                            return;
                    }
                }
            }
        }
    }

    int CellX(int64_t x) const
    {
        return int(std::clamp<int64_t>((x - m_minX) * m_nx / m_spanX, 0, m_nx - 1));
    }
    int CellY(int64_t y) const
    {
        return int(std::clamp<int64_t>((y - m_minY) * m_ny / m_spanY, 0, m_ny - 1));
    }
    int Cell(int cx, int cy) const { return cy * m_nx + cx; }
    std::span<const Entry> CellEntries(int cx, int cy) const
    {
        const std::size_t c = std::size_t(Cell(cx, cy));
        return {m_entries.data() + m_start[c], m_entries.data() + m_start[c + 1]};
    }

    int64_t m_minX = 0, m_minY = 0, m_spanX = 1, m_spanY = 1;
    int m_nx = 1, m_ny = 1;
    double m_wx = 1, m_wy = 1;
    std::vector<int> m_start;
    std::vector<Entry> m_entries;
};

} // namespace

namespace {

// Few fittings are compared pair by pair, without the grid's set-up.
constexpr std::size_t kFewFittings = 24;

double WidestSpacingOfFew(std::span<const QPoint> points)
{
    constexpr double tan15 = CPointGrid::kTan15;
    double widest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Best across, along;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (i == j)
                continue;
            const double dx = std::abs(double(points[j].x()) - points[i].x());
            const double dy = std::abs(double(points[j].y()) - points[i].y());
            if (dy <= dx * tan15)
                across.Offer(dx, dy);
            else if (dx <= dy * tan15)
                along.Offer(dx, dy);
        }
        if (std::isfinite(across.distance))
            widest = std::max(widest, across.distance);
        if (std::isfinite(along.distance))
            widest = std::max(widest, along.distance);
    }
    return widest;
}

} // namespace

double WidestSpacing(std::span<const QPoint> points)
{
    if (points.size() <= kFewFittings)
        return WidestSpacingOfFew(points);
    return CPointGrid(points).WidestNeighbourGap();
}

bool SpacingExceeds(std::span<const QPoint> points, double upm, double limit)
{
    if (points.empty())
        return false;
    // No spacing exceeds the diagonal of the fittings' box.
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](QPoint a, QPoint b) { return a.y() < b.y(); });
    const double diagonal = std::hypot(double(right->x()) - left->x(), double(bottom->y()) - top->y());
    if (diagonal * (1 + 1e-12) / upm * (1 + 1e-12) <= limit)
        return false;
    if (points.size() <= kFewFittings)
        return WidestSpacingOfFew(points) / upm > limit;
    return CPointGrid(points).GapExceeds(upm, limit);
}

double FarthestFromFittings(const CAreaShape& shape, std::span<const QPoint> fittings)
{
    constexpr int kSamples = 48; // per side of the room's box
    const CPointGrid grid(fittings);
    const double w = shape.right() - shape.left(), h = shape.bottom() - shape.top();
    double farthest = 0;
    for (int j = 0; j <= kSamples; ++j) {
        for (int i = 0; i <= kSamples; ++i) {
            const QPoint p(int(std::floor(shape.left() + w * i / kSamples + 0.5)),
                           int(std::floor(shape.top() + h * j / kSamples + 0.5)));
            if (shape.Contains(p))
                farthest = std::max(farthest, grid.Nearest(p));
        }
    }
    return farthest;
}

namespace {

// The commonest type among counts (lowest type on a tie), or -1.
int Commonest(const std::map<int32_t, int64_t>& counts)
{
    int best = -1;
    int64_t most = 0;
    for (const auto& [type, n] : counts) {
        if (n > most) {
            most = n;
            best = type;
        }
    }
    return best;
}

QJsonValue Json(const std::optional<double>& v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonValue Json(const std::optional<int64_t>& v)
{
    return v ? QJsonValue(qint64(*v)) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString AreaLighting::marks() const
{
    QStringList m;
    if (belowTarget)
        m << QCoreApplication::translate("LightingFigures", "照度不足");
    if (breaksShr)
        m << QCoreApplication::translate("LightingFigures", "SHR超過");
    return m.join(u' ');
}

LightingFigures BuildLightingFigures(const CHalvoEditorDoc& doc, const CalcOverrides& overrides,
                                     std::span<const CDrawObj* const> skip)
{
    return BuildLightingFigures(doc, overrides, skip, SymbolAreas(doc, skip));
}

namespace {

// What the figures of every area share.
// The fixture data of each type as the figures use it, worked out once per
// type.
class CFixtures {
public:
    explicit CFixtures(const DesignData& data) : m_data(data) {}
    const FixtureData& operator()(int32_t type)
    {
        if (type >= 0 && type < kSymbolTypeCount) {
            std::optional<FixtureData>& known = m_flat[std::size_t(type)];
            if (!known)
                known = EffectiveFixture(m_data, type);
            return *known;
        }
        auto it = m_other.find(type);
        if (it == m_other.end())
            it = m_other.emplace(type, EffectiveFixture(m_data, type)).first;
        return it->second;
    }

private:
    const DesignData& m_data;
    std::array<std::optional<FixtureData>, kSymbolTypeCount> m_flat;
    std::map<int32_t, FixtureData> m_other;
};

// What the figures of every area share.
struct FigureInputs {
    const DesignData& data;
    const CalcOverrides& overrides;
    double upm;
    int layoutType; // the commonest fitting of the layout, or -1
    CFixtures& fixtures;
};

// The figures of one area from the fittings that give light in it (counts
// by type, and their places).
AreaLighting AreaFigures(FigureInputs& in, const CDrawObj& obj, int objectIndex,
                         const std::map<int32_t, int64_t>& counts, const std::vector<QPoint>& pts)
{
    const DesignData& data = in.data;
    const CalcOverrides& overrides = in.overrides;
    const double upm = in.upm;
    const bool scaled = upm > 0;
    AreaLighting a;
    a.name = obj.name;
    a.objectIndex = objectIndex;
    const std::optional<RoomData> room = data.room(a.name);
    a.hasRoomData = room.has_value();
    a.room = room ? *room : DefaultRoom();
    const std::optional<CAreaShape> shape = CAreaShape::Of(obj);
    if (!scaled) {
        a.notes << QCoreApplication::translate("LightingFigures", "縮尺が設定されていないため面積を出せません");
    } else if (shape) {
        const double area = shape->Area() / (upm * upm);
        a.areaM2 = Opt(area, area > 0 && std::isfinite(area));
        a.perimeterM = Opt(shape->Perimeter() / upm, true);
        if (!a.areaM2)
            a.notes << QCoreApplication::translate("LightingFigures", "面積が0です");
    }
    const double target = overrides.lux ? *overrides.lux : a.room.targetLux;
    a.targetLux = Opt(target, target > 0 && std::isfinite(target));
    if (!a.targetLux)
        a.notes << QCoreApplication::translate("LightingFigures", "目標照度がありません");
    const double mf = overrides.mf ? *overrides.mf : a.room.mf;
    a.mf = Opt(mf, ValidMaintenanceFactor(mf));
    if (!a.mf)
        a.notes << QCoreApplication::translate("LightingFigures", "保守率は0より大きく1以下にしてください");

    a.designType = counts.empty() ? in.layoutType : Commonest(counts);

    struct TypeFigures {
        std::optional<double> hm, ri, uf, flux;
    };
    auto figuresOf = [&](int type) {
        TypeFigures t;
        const FixtureData& f = in.fixtures(type);
        t.hm = MountingHeightAboveWorkPlane(f, a.room);
        if (a.areaM2 && a.perimeterM && t.hm)
            t.ri = RoomIndex(*a.areaM2, *a.perimeterM, *t.hm);
        if (overrides.uf)
            t.uf = Opt(*overrides.uf, *overrides.uf > 0 && *overrides.uf <= 1);
        else if (t.ri)
            t.uf = UtilisationFactor(f.uf, *t.ri, a.room.reflectances);
        const double flux = overrides.fluxLm ? *overrides.fluxLm : f.fluxLm;
        t.flux = Opt(flux, flux > 0 && std::isfinite(flux));
        return t;
    };

    // What is placed: the sum over the types in the room.
    double lux = 0, watts = 0;
    bool luxKnown = a.areaM2 && a.mf, wattsKnown = true;
    for (const auto& [type, n] : counts) {
        a.placed += n;
        const TypeFigures t = figuresOf(type);
        const std::optional<double> e =
            luxKnown && t.flux && t.uf ? AverageIlluminance(n, *t.flux, *t.uf, *a.mf, *a.areaM2) : std::nullopt;
        if (e)
            lux += *e;
        else
            luxKnown = false;
        const double power = in.fixtures(type).powerW;
        if (power >= 0 && std::isfinite(power))
            watts += double(n) * power;
        else
            wattsKnown = false;
    }
    a.averageLux = Opt(lux, luxKnown);
    a.watts = Opt(watts, wattsKnown);
    if (a.watts && a.areaM2)
        a.wattsPerM2 = *a.watts / *a.areaM2;

    if (a.designType >= 0) {
        const TypeFigures t = figuresOf(a.designType);
        a.hm = t.hm;
        a.roomIndex = t.ri;
        a.uf = t.uf;
        if (!t.hm)
            a.notes << QCoreApplication::translate("LightingFigures", "器具の高さが作業面より高くありません");
        if (!t.flux)
            a.notes << QCoreApplication::translate("LightingFigures", "器具の光束がありません");
        if (t.hm && a.areaM2 && !t.uf)
            a.notes << QCoreApplication::translate("LightingFigures", "照明率を求められません");
        if (a.targetLux && a.areaM2 && t.flux && t.uf && a.mf)
            a.needed = FittingsNeeded(*a.targetLux, *a.areaM2, *t.flux, *t.uf, *a.mf);
        const double shr = in.fixtures(a.designType).shr;
        if (t.hm && shr > 0 && scaled && shape && !pts.empty() && int64_t(pts.size()) <= kMaxSpacingCheck)
            a.breaksShr = SpacingExceeds(pts, upm, shr * *t.hm + 1e-9);
    } else {
        a.notes << QCoreApplication::translate("LightingFigures", "照明器具がありません");
    }
    a.belowTarget = a.averageLux && a.targetLux && *a.averageLux < *a.targetLux;
    return a;
}

// The totals over the areas' figures.
void SumFigures(LightingFigures& out)
{
    out.areaM2 = 0;
    out.placed = 0;
    out.needed = 0;
    out.watts = 0;
    out.wattsPerM2.reset();
    out.marked = 0;
    for (const AreaLighting& a : out.areas) {
        if (a.areaM2)
            out.areaM2 += *a.areaM2;
        out.placed += a.placed;
        if (a.needed)
            out.needed += *a.needed;
        if (a.watts)
            out.watts += *a.watts;
        if (a.belowTarget || a.breaksShr)
            ++out.marked;
    }
    if (out.areaM2 > 0)
        out.wattsPerM2 = out.watts / out.areaM2;
}

// The areas in the schedule's order: by name as the area list sorts them,
// ties in drawing order; objects in skip and objects without a shape left out.
std::vector<std::pair<const CDrawObj*, int>> AreasInOrder(const CHalvoEditorDoc& doc,
                                                          std::span<const CDrawObj* const> skip,
                                                          const std::function<bool(const CDrawObj&)>& hasShape)
{
    std::vector<std::pair<const CDrawObj*, int>> entries;
    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        const CDrawObj& obj = *doc.objects[k];
        if (IsAreaKind(obj.kind) && std::find(skip.begin(), skip.end(), &obj) == skip.end() && hasShape(obj))
            entries.push_back({&obj, int(k)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) {
        return QString::compare(x.first->name, y.first->name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// Whether fittings of a type give light, asked once per type.
class CLightTypes {
public:
    explicit CLightTypes(const DesignData& data) : m_data(data) {}
    bool operator()(int32_t type)
    {
        if (type >= 0 && type < kSymbolTypeCount) {
            int8_t& known = m_flat[std::size_t(type)];
            if (known < 0)
                known = GivesLight(EffectiveFixture(m_data, type)) ? 1 : 0;
            return known == 1;
        }
        auto it = m_other.find(type);
        if (it == m_other.end())
            it = m_other.emplace(type, GivesLight(EffectiveFixture(m_data, type))).first;
        return it->second;
    }

private:
    const DesignData& m_data;
    std::array<int8_t, kSymbolTypeCount> m_flat = MinusOnes();
    std::map<int32_t, bool> m_other;
    static std::array<int8_t, kSymbolTypeCount> MinusOnes()
    {
        std::array<int8_t, kSymbolTypeCount> a;
        a.fill(-1);
        return a;
    }
};

// A fitting that gives light, as the figures of its area take it.
struct Fitting {
    QPoint at;
    int32_t type;
    friend bool operator==(const Fitting&, const Fitting&) = default;
};

bool Earlier(const Fitting& a, const Fitting& b)
{
    return std::tuple(a.at.x(), a.at.y(), a.type) < std::tuple(b.at.x(), b.at.y(), b.type);
}

// The same fittings, in whatever order.
bool SameFittings(const std::vector<Fitting>& a, const std::vector<Fitting>& b)
{
    if (a.size() != b.size())
        return false;
    if (std::equal(a.begin(), a.end(), b.begin()))
        return true;
    std::vector<Fitting> x = a, y = b;
    std::sort(x.begin(), x.end(), Earlier);
    std::sort(y.begin(), y.end(), Earlier);
    return x == y;
}

// Fittings that give light counted by type.
class CTypeCounts {
public:
    void Add(int32_t type, int64_t by)
    {
        if (type >= 0 && type < kSymbolTypeCount)
            m_flat[std::size_t(type)] += by;
        else if ((m_other[type] += by) == 0)
            m_other.erase(type);
    }
    // The commonest type (lowest on a tie), or -1.
    int Commonest() const
    {
        std::map<int32_t, int64_t> all = m_other;
        for (int32_t t = 0; t < kSymbolTypeCount; ++t)
            if (m_flat[std::size_t(t)] > 0)
                all[t] = m_flat[std::size_t(t)];
        return halvo::Commonest(all);
    }

private:
    std::array<int64_t, kSymbolTypeCount> m_flat{};
    std::map<int32_t, int64_t> m_other;
};

// The fittings of each of the areas in order (entryOf: the entry of each
// object index, or -1), in symbol order, from one pass over the symbols;
// every fitting that gives light is counted in lit.
std::vector<std::vector<Fitting>> GatherFittings(const CHalvoEditorDoc& doc, const std::vector<int>& home,
                                                 const std::vector<int>& entryOf, std::size_t entries,
                                                 CLightTypes& givesLight, CTypeCounts& lit)
{
    std::vector<std::vector<Fitting>> lists(entries);
    std::size_t n = 0;
    for (const CItem_Symbol& s : doc.symbols) {
        const int area = n < home.size() ? home[n] : -1;
        ++n;
        if (!givesLight(s.type))
            continue;
        lit.Add(s.type, 1);
        const int e = area >= 0 && std::size_t(area) < entryOf.size() ? entryOf[std::size_t(area)] : -1;
        if (e >= 0)
            lists[std::size_t(e)].push_back({QPoint(s.x, s.y), s.type});
    }
    return lists;
}

AreaLighting FiguresOf(FigureInputs& in, const CDrawObj& obj, int objectIndex, const std::vector<Fitting>& fittings)
{
    std::array<int64_t, kSymbolTypeCount> flat{};
    std::map<int32_t, int64_t> counts;
    std::vector<QPoint> pts;
    pts.reserve(fittings.size());
    for (const Fitting& f : fittings) {
        if (f.type >= 0 && f.type < kSymbolTypeCount)
            ++flat[std::size_t(f.type)];
        else
            ++counts[f.type];
        pts.push_back(f.at);
    }
    for (int32_t t = 0; t < kSymbolTypeCount; ++t)
        if (flat[std::size_t(t)] > 0)
            counts[t] = flat[std::size_t(t)];
    return AreaFigures(in, obj, objectIndex, counts, pts);
}

std::vector<int> EntriesOf(const CHalvoEditorDoc& doc, const std::vector<std::pair<const CDrawObj*, int>>& order)
{
    std::vector<int> entryOf(doc.objects.size(), -1);
    for (std::size_t e = 0; e < order.size(); ++e)
        entryOf[std::size_t(order[e].second)] = int(e);
    return entryOf;
}

} // namespace

LightingFigures BuildLightingFigures(const CHalvoEditorDoc& doc, const CalcOverrides& overrides,
                                     std::span<const CDrawObj* const> skip, const std::vector<int>& home)
{
    const DesignData& data = doc.designData();
    const auto order = AreasInOrder(doc, skip, [](const CDrawObj& o) { return CAreaShape::Of(o).has_value(); });
    CLightTypes givesLight(data);
    CTypeCounts lit;
    const std::vector<std::vector<Fitting>> fittings =
        GatherFittings(doc, home, EntriesOf(doc, order), order.size(), givesLight, lit);
    CFixtures fixtures(data);
    FigureInputs in{data, overrides, double(doc.unitsPerMetre), lit.Commonest(), fixtures};
    LightingFigures out;
    out.areas.reserve(order.size());
    for (std::size_t e = 0; e < order.size(); ++e)
        out.areas.push_back(FiguresOf(in, *order[e].first, order[e].second, fittings[e]));
    SumFigures(out);
    return out;
}

struct CLightingFiguresCache::Impl {
    // What an area's figures were worked out from.
    struct Slot {
        bool shapeKnown = false, hasShape = false;
        double left = 0, top = 0, right = 0, bottom = 0; // the shape's box
        bool computed = false;
        bool touched = false; // its fittings changed since
        QString name;
        std::vector<Fitting> fittings; // in no particular order
        int layoutType = -1;
        AreaLighting figures;
    };
    std::unordered_map<const CDrawObj*, Slot> areaSlots;
    // The areas in the schedule's order, valid until an area joins, leaves
    // or changes, or the skipped ones change; their slots, and the entry of
    // each object index.
    std::vector<std::pair<const CDrawObj*, int>> order;
    std::vector<Slot*> entrySlots;
    std::vector<int> entryOf;
    bool orderValid = false;
    std::vector<const CDrawObj*> skip;
    const CHalvoEditorDoc* doc = nullptr;
    bool dataKnown = false;
    DesignData data;
    double upm = 0;
    LightingFigures out;
    int recomputed = 0;

    // The slots' fittings are those of the last update's symbols and homes
    // while gathered holds; the notices since then name what to take out
    // (the records removed or replaced that were gathered, by value) and
    // what to take in (the head indices of the symbols inserted or changed
    // since, ascending, as they are now).
    bool gathered = false;
    std::size_t symbols = 0; // as the notices leave them
    CTypeCounts lit;
    int layoutType = -1;
    std::vector<CItem_Symbol> replaced;
    std::vector<std::size_t> added;
    std::vector<int> touched; // entries
    // The slots' boxes sorted into a grid of cells over all of them, for
    // finding the area a record was gathered into; large boxes apart.
    bool boxesValid = false;
    double boxLeft = 0, boxTop = 0, cellW = 1, cellH = 1;
    int cells = 0;
    std::vector<std::vector<int>> boxCells;
    std::vector<int> largeBoxes;

    void Forget()
    {
        areaSlots.clear();
        order.clear();
        entrySlots.clear();
        orderValid = false;
        dataKnown = false;
        doc = nullptr;
        out = {};
        Regather();
    }
    void Regather()
    {
        gathered = false;
        replaced.clear();
        added.clear();
    }
    // Past this many symbols followed one by one a pass over all is the
    // quicker way.
    void Limit()
    {
        if (Beyond(0, symbols))
            Regather();
    }
    // Whether more symbols followed would pass that limit, with symbolsAfter
    // in the list: then they are not written down only to be let go.
    bool Beyond(std::size_t more, std::size_t symbolsAfter) const
    {
        return replaced.size() + added.size() + more > std::max<std::size_t>(4096, symbolsAfter / 8);
    }

    int CellOf(double v, double origin, double width) const
    {
        return int(std::clamp<double>(std::floor((v - origin) / width), 0, cells - 1));
    }
    void SortBoxes()
    {
        boxesValid = true;
        boxCells.clear();
        largeBoxes.clear();
        cells = 0;
        if (entrySlots.empty())
            return;
        double right = entrySlots[0]->right, bottom = entrySlots[0]->bottom;
        boxLeft = entrySlots[0]->left;
        boxTop = entrySlots[0]->top;
        for (const Slot* s : entrySlots) {
            boxLeft = std::min(boxLeft, s->left);
            boxTop = std::min(boxTop, s->top);
            right = std::max(right, s->right);
            bottom = std::max(bottom, s->bottom);
        }
        cells = std::max(1, int(std::ceil(std::sqrt(double(entrySlots.size())))));
        cellW = std::max(1.0, (right - boxLeft) / cells);
        cellH = std::max(1.0, (bottom - boxTop) / cells);
        boxCells.assign(std::size_t(cells) * std::size_t(cells), {});
        for (std::size_t e = 0; e < entrySlots.size(); ++e) {
            const Slot& s = *entrySlots[e];
            const int x0 = CellOf(s.left - 1, boxLeft, cellW), x1 = CellOf(s.right + 1, boxLeft, cellW);
            const int y0 = CellOf(s.top - 1, boxTop, cellH), y1 = CellOf(s.bottom + 1, boxTop, cellH);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > 16) {
                largeBoxes.push_back(int(e));
                continue;
            }
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    boxCells[std::size_t(y) * std::size_t(cells) + std::size_t(x)].push_back(int(e));
        }
    }
    // Takes a gathered fitting out of the area it was gathered into, if any.
    void TakeOut(const Fitting& f)
    {
        if (!boxesValid)
            SortBoxes();
        if (cells == 0)
            return;
        const auto tryEntry = [&](int e) {
            Slot& s = *entrySlots[std::size_t(e)];
            if (f.at.x() < s.left - 1 || f.at.x() > s.right + 1 || f.at.y() < s.top - 1 || f.at.y() > s.bottom + 1)
                return false;
            const auto it = std::find(s.fittings.begin(), s.fittings.end(), f);
            if (it == s.fittings.end())
                return false;
            *it = s.fittings.back();
            s.fittings.pop_back();
            Touch(e);
            return true;
        };
        for (int e : largeBoxes)
            if (tryEntry(e))
                return;
        const std::size_t c = std::size_t(CellOf(f.at.y(), boxTop, cellH)) * std::size_t(cells) +
                              std::size_t(CellOf(f.at.x(), boxLeft, cellW));
        for (int e : boxCells[c])
            if (tryEntry(e))
                return;
    }
    void Touch(int e)
    {
        Slot& s = *entrySlots[std::size_t(e)];
        if (!s.touched) {
            s.touched = true;
            touched.push_back(e);
        }
    }
};

CLightingFiguresCache::CLightingFiguresCache() : m(std::make_unique<Impl>()) {}
CLightingFiguresCache::~CLightingFiguresCache() = default;
CLightingFiguresCache::CLightingFiguresCache(CLightingFiguresCache&&) noexcept = default;
CLightingFiguresCache& CLightingFiguresCache::operator=(CLightingFiguresCache&&) noexcept = default;

const LightingFigures& CLightingFiguresCache::figures() const { return m->out; }
int CLightingFiguresCache::recomputed() const { return m->recomputed; }
void CLightingFiguresCache::Clear() { m->Forget(); }

void CLightingFiguresCache::Follow(const DocumentChange& change)
{
    Impl& d = *m;
    const std::size_t count = std::size_t(std::max(0, change.count));
    switch (change.kind) {
    case DocumentChange::SymbolsInserted: {
        if (!d.gathered)
            return;
        if (change.symbols.size() != count || d.Beyond(count, d.symbols + count)) {
            d.Regather();
            return;
        }
        // The indices followed so far move up past the inserted ones.
        std::vector<std::size_t> added;
        added.reserve(d.added.size() + count);
        std::size_t k = 0;
        for (std::size_t was : d.added) {
            while (k < count && change.symbols[k].index <= was + k)
                added.push_back(change.symbols[k++].index);
            added.push_back(was + k);
        }
        for (; k < count; ++k)
            added.push_back(change.symbols[k].index);
        d.added = std::move(added);
        d.symbols += count;
        d.Limit();
        return;
    }
    case DocumentChange::SymbolsRemoved: {
        if (!d.gathered)
            return;
        if (change.symbols.size() != count || count > d.symbols) {
            d.Regather();
            return;
        }
        // A symbol followed since is dropped; one gathered is taken out.
        std::vector<std::size_t> added;
        added.reserve(d.added.size());
        std::size_t k = 0;
        for (std::size_t was : d.added) {
            while (k < count && change.symbols[k].index < was)
                d.replaced.push_back(change.symbols[k++].symbol);
            if (k < count && change.symbols[k].index == was) {
                ++k;
                continue;
            }
            added.push_back(was - k);
        }
        for (; k < count; ++k)
            d.replaced.push_back(change.symbols[k].symbol);
        d.added = std::move(added);
        d.symbols -= count;
        d.Limit();
        return;
    }
    case DocumentChange::SymbolsChanged: {
        if (!d.gathered)
            return;
        if (change.symbols.size() != count || change.before.size() != count) {
            d.Regather();
            return;
        }
        std::size_t more = 0;
        for (std::size_t k = 0; k < count; ++k)
            more += std::binary_search(d.added.begin(), d.added.end(), change.symbols[k].index) ? 0 : 2;
        if (d.Beyond(more, d.symbols)) {
            d.Regather();
            return;
        }
        std::vector<std::size_t> fresh;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = change.symbols[k].index;
            if (!std::binary_search(d.added.begin(), d.added.end(), at)) {
                d.replaced.push_back(change.before[k].symbol);
                fresh.push_back(at);
            }
        }
        std::vector<std::size_t> added(d.added.size() + fresh.size());
        std::merge(d.added.begin(), d.added.end(), fresh.begin(), fresh.end(), added.begin());
        d.added = std::move(added);
        d.Limit();
        return;
    }
    case DocumentChange::ScaleChanged:
    case DocumentChange::GridChanged:
        return; // the update sees the scale
    case DocumentChange::ObjectInserted:
    case DocumentChange::ObjectRemoved:
    case DocumentChange::ObjectChanged:
        if (change.object) {
            // Another object moves the indices of the areas after it; an
            // area joining, leaving or changing moves fittings between
            // areas too.
            d.orderValid = false;
            if (IsAreaKind(change.object->kind)) {
                d.areaSlots.erase(change.object);
                d.Regather();
            }
            return;
        }
        break;
    }
    d.Forget();
}

bool CLightingFiguresCache::Update(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip,
                                   const std::vector<int>& home)
{
    Impl& d = *m;
    d.recomputed = 0;
    const DesignData& data = doc.designData();
    // Another document, fixture data or the scale touch every area; room
    // data only the rooms whose data differ.
    bool checkRooms = false;
    const auto forgetAreas = [&d] {
        d.areaSlots.clear();
        d.orderValid = false;
        d.Regather();
    };
    if (&doc != d.doc || !d.dataKnown || d.upm != double(doc.unitsPerMetre)) {
        forgetAreas();
    } else if (!(d.data == data)) {
        QJsonObject was = d.data.json(), now = data.json();
        was.remove(QStringLiteral("rooms"));
        now.remove(QStringLiteral("rooms"));
        if (was == now)
            checkRooms = true;
        else
            forgetAreas();
    }
    d.doc = &doc;
    d.data = data;
    d.dataKnown = true;
    d.upm = double(doc.unitsPerMetre);
    if (!std::equal(skip.begin(), skip.end(), d.skip.begin(), d.skip.end())) {
        d.skip.assign(skip.begin(), skip.end());
        d.orderValid = false;
        d.Regather(); // the homes change with the areas left out
    }
    // A list changed without a notice (a load) has another length.
    if (d.gathered && d.symbols != doc.symbols.size())
        d.Regather();

    LightingFigures next;
    const bool reorder = !d.orderValid;
    if (reorder) {
        d.order = AreasInOrder(doc, skip, [&d](const CDrawObj& obj) {
            Impl::Slot& slot = d.areaSlots[&obj];
            if (!slot.shapeKnown) {
                const std::optional<CAreaShape> shape = CAreaShape::Of(obj);
                slot.hasShape = shape.has_value();
                if (shape) {
                    slot.left = shape->left();
                    slot.top = shape->top();
                    slot.right = shape->right();
                    slot.bottom = shape->bottom();
                }
                slot.shapeKnown = true;
            }
            return slot.hasShape;
        });
        // Areas gone or skipped are forgotten.
        std::unordered_map<const CDrawObj*, Impl::Slot> kept;
        kept.reserve(d.order.size());
        for (const auto& [obj, index] : d.order)
            kept.emplace(obj, std::move(d.areaSlots[obj]));
        d.areaSlots = std::move(kept);
        d.entrySlots.clear();
        for (const auto& [obj, index] : d.order)
            d.entrySlots.push_back(&d.areaSlots[obj]);
        d.entryOf = EntriesOf(doc, d.order);
        d.boxesValid = false;
        d.orderValid = true;
        next.areas.resize(d.order.size());
    }

    // The fittings of each area: all gathered afresh, or those the notices
    // name taken out and in.
    CLightTypes givesLight(data);
    const bool wasGathered = d.gathered;
    if (!d.gathered) {
        d.lit = {};
        std::vector<std::vector<Fitting>> lists =
            GatherFittings(doc, home, d.entryOf, d.order.size(), givesLight, d.lit);
        for (std::size_t e = 0; e < d.order.size(); ++e) {
            Impl::Slot& slot = *d.entrySlots[e];
            if (!SameFittings(slot.fittings, lists[e])) {
                slot.fittings = std::move(lists[e]);
                d.Touch(int(e));
            }
        }
        d.gathered = true;
        d.symbols = doc.symbols.size();
    } else {
        for (const CItem_Symbol& s : d.replaced) {
            if (!givesLight(s.type))
                continue;
            d.lit.Add(s.type, -1);
            d.TakeOut({QPoint(s.x, s.y), s.type});
        }
        for (std::size_t at : d.added) {
            const CItem_Symbol& s = doc.symbols[at];
            if (!givesLight(s.type))
                continue;
            d.lit.Add(s.type, 1);
            const int area = at < home.size() ? home[at] : -1;
            const int e = area >= 0 && std::size_t(area) < d.entryOf.size() ? d.entryOf[std::size_t(area)] : -1;
            if (e >= 0) {
                d.entrySlots[std::size_t(e)]->fittings.push_back({QPoint(s.x, s.y), s.type});
                d.Touch(e);
            }
        }
    }
    d.replaced.clear();
    d.added.clear();
    CFixtures fixtures(data);
    const CalcOverrides none;
    FigureInputs in{data, none, double(doc.unitsPerMetre), d.lit.Commonest(), fixtures};
    // Every area is looked at when the areas, the homes, the rooms or the
    // type of the areas without fittings may have changed; else those
    // whose fittings changed.
    const bool all = reorder || !wasGathered || checkRooms || in.layoutType != d.layoutType;
    d.layoutType = in.layoutType;
    std::vector<int> visit;
    if (all) {
        visit.resize(d.order.size());
        for (std::size_t e = 0; e < visit.size(); ++e)
            visit[e] = int(e);
    } else {
        visit = d.touched;
    }

    LightingFigures& out = reorder ? next : d.out;
    bool changed = false;
    for (const int e : visit) {
        const auto& [obj, index] = d.order[std::size_t(e)];
        Impl::Slot& slot = *d.entrySlots[std::size_t(e)];
        AreaLighting* kept = reorder ? nullptr : &out.areas[std::size_t(e)];
        bool dirty = !slot.computed || slot.touched || slot.name != obj->name ||
                     (slot.fittings.empty() && slot.layoutType != in.layoutType);
        if (!dirty && checkRooms) {
            const std::optional<RoomData> room = data.room(obj->name);
            const AreaLighting& was = kept ? *kept : slot.figures;
            dirty = room.has_value() != was.hasRoomData || (room && !(*room == was.room));
        }
        if (dirty) {
            AreaLighting figures = FiguresOf(in, *obj, index, slot.fittings);
            ++d.recomputed;
            slot.computed = true;
            slot.name = obj->name;
            slot.layoutType = in.layoutType;
            if (kept && !(*kept == figures)) {
                *kept = figures;
                changed = true;
            }
            slot.figures = std::move(figures);
        }
        slot.touched = false;
        if (reorder) {
            out.areas[std::size_t(e)] = slot.figures;
            out.areas[std::size_t(e)].objectIndex = index;
        }
    }
    for (const int e : d.touched)
        d.entrySlots[std::size_t(e)]->touched = false;
    d.touched.clear();
    if (reorder) {
        changed = !(next.areas == d.out.areas);
        d.out = std::move(next);
    }
    LightingFigures totals = {};
    totals.areaM2 = d.out.areaM2;
    totals.placed = d.out.placed;
    totals.needed = d.out.needed;
    totals.watts = d.out.watts;
    totals.wattsPerM2 = d.out.wattsPerM2;
    totals.marked = d.out.marked;
    SumFigures(d.out);
    return changed || totals.areaM2 != d.out.areaM2 || totals.placed != d.out.placed ||
           totals.needed != d.out.needed || totals.watts != d.out.watts || totals.wattsPerM2 != d.out.wattsPerM2 ||
           totals.marked != d.out.marked;
}

TargetFillPlan PlanTargetFill(const CHalvoEditorDoc& doc, int objectIndex, int symbolType)
{
    TargetFillPlan plan;
    if (objectIndex < 0 || std::size_t(objectIndex) >= doc.objects.size()) {
        plan.problem = QCoreApplication::translate("LightingFigures", "エリアがありません");
        return plan;
    }
    const CDrawObj& obj = *doc.objects[std::size_t(objectIndex)];
    const std::optional<CAreaShape> shape = CAreaShape::Of(obj);
    const double upm = doc.unitsPerMetre;
    if (!(upm > 0)) {
        plan.problem = QCoreApplication::translate("LightingFigures", "縮尺が設定されていないため配置数を出せません");
        return plan;
    }
    if (!shape || shape->fillsNothing() || !(shape->Area() > 0)) {
        plan.problem = QCoreApplication::translate("LightingFigures", "エリアの面積が0です");
        return plan;
    }
    const DesignData& data = doc.designData();
    const std::optional<RoomData> stored = data.room(obj.name);
    const RoomData room = stored ? *stored : DefaultRoom();
    const FixtureData fixture = EffectiveFixture(data, symbolType);
    if (!GivesLight(fixture)) {
        plan.problem = QCoreApplication::translate("LightingFigures", "このタイプは照明器具ではありません");
        return plan;
    }
    plan.targetLux = room.targetLux;
    const double areaM2 = shape->Area() / (upm * upm);
    const double perimeterM = shape->Perimeter() / upm;
    const std::optional<double> hm = MountingHeightAboveWorkPlane(fixture, room);
    const std::optional<double> ri = hm ? RoomIndex(areaM2, perimeterM, *hm) : std::nullopt;
    const std::optional<double> uf = ri ? UtilisationFactor(fixture.uf, *ri, room.reflectances) : std::nullopt;
    if (!(room.targetLux > 0))
        plan.problem = QCoreApplication::translate("LightingFigures", "エリアの部屋データに目標照度がありません");
    else if (!(fixture.fluxLm > 0))
        plan.problem = QCoreApplication::translate("LightingFigures", "器具データの光束がありません");
    else if (!hm)
        plan.problem = QCoreApplication::translate("LightingFigures", "器具の高さが作業面より高くありません");
    else if (!uf)
        plan.problem = QCoreApplication::translate("LightingFigures", "照明率を求められません");
    else if (!ValidMaintenanceFactor(room.mf))
        plan.problem = QCoreApplication::translate("LightingFigures", "保守率は0より大きく1以下にしてください");
    if (!plan.ok())
        return plan;
    const double factor = uf.value_or(0);
    const std::optional<int64_t> needed = FittingsNeeded(room.targetLux, areaM2, fixture.fluxLm, factor, room.mf);
    if (!needed || *needed > kMaxPlacedAtOnce) {
        plan.problem = QCoreApplication::translate("LightingFigures", "必要数が一度に配置できる数 (%1) を超えます").arg(kMaxPlacedAtOnce);
        return plan;
    }
    plan.needed = *needed;
    plan.maxSpacingM = fixture.shr > 0 ? fixture.shr * *hm : 1.5 * std::sqrt(areaM2 / double(*needed));

    // Grids over the box from the fewest columns and rows the spacing
    // allows; for each column count the rows grow until the points inside
    // reach the need and leave no part of the room further from a fitting
    // than the spacing allows (in an L, points that fall on an inner wall
    // are dropped and may leave a gap). The work is bounded.
    const double boxW = shape->right() - shape->left(), boxH = shape->bottom() - shape->top();
    const double maxUnits = plan.maxSpacingM * upm;
    const int64_t c0 = std::max<int64_t>(1, int64_t(std::ceil(boxW / maxUnits - 1e-9)));
    const int64_t r0 = std::max<int64_t>(1, int64_t(std::ceil(boxH / maxUnits - 1e-9)));
    int evaluations = 0;
    constexpr int kMaxEvaluations = 600;
    std::optional<FillResult> best;
    double bestSkew = 0;
    for (int64_t c = c0; c <= c0 + 40 && evaluations < kMaxEvaluations; ++c) {
        const int64_t rStart = std::max(r0, (*needed + c - 1) / c);
        for (int64_t r = rStart; r <= rStart + 40 && evaluations < kMaxEvaluations; ++r) {
            if (double(c) * double(r) > double(kMaxPlacedAtOnce) * 4)
                break;
            if (best && int64_t(best->points.size()) <= *needed && c * r > int64_t(best->points.size()) * 4)
                break;
            ++evaluations;
            const double sx = boxW / double(c), sy = boxH / double(r);
            FillResult fill = FillPoints(*shape, sx, sy, std::min(sx, sy) / 2);
            if (fill.tooMany)
                break;
            if (int64_t(fill.points.size()) < *needed)
                continue;
            if (best && fill.points.size() > best->points.size())
                break; // more rows only add points
            if (int64_t(fill.points.size()) <= kMaxSpacingCheck &&
                FarthestFromFittings(*shape, fill.points) > maxUnits / std::numbers::sqrt2 + 1e-9)
                continue;
            const double skew = std::abs(std::log(sx / sy));
            if (!best || fill.points.size() < best->points.size() ||
                (fill.points.size() == best->points.size() && skew < bestSkew)) {
                best = std::move(fill);
                bestSkew = skew;
                plan.spacingX = sx;
                plan.spacingY = sy;
                plan.wall = std::min(sx, sy) / 2;
            }
            break;
        }
    }
    if (!best) {
        plan.problem = QCoreApplication::translate("LightingFigures", "この形のエリアでは必要数を満たす配置が見つかりません");
        return plan;
    }
    plan.points = std::move(best->points);
    plan.averageLux = AverageIlluminance(int64_t(plan.points.size()), fixture.fluxLm, factor, room.mf, areaM2);
    return plan;
}

QString FigureText(const std::optional<double>& v, int decimals)
{
    return v ? QString::number(*v, 'f', decimals) : QStringLiteral("—");
}

QString LightingFiguresText(const LightingFigures& f)
{
    QString out = QCoreApplication::translate("LightingFigures", "エリア\t面積 m²\t目標 lx\t配置\t必要\t平均 lx\tW\tW/m²\t注意\n");
    auto count = [](const std::optional<int64_t>& n) {
        return n ? QString::number(*n) : QStringLiteral("—");
    };
    for (const AreaLighting& a : f.areas) {
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\n")
                   .arg(a.name, FigureText(a.areaM2, 2), FigureText(a.targetLux, 0), QString::number(a.placed),
                        count(a.needed), FigureText(a.averageLux, 0), FigureText(a.watts, 1),
                        FigureText(a.wattsPerM2, 2), a.marks());
    }
    out += QCoreApplication::translate("LightingFigures", "合計\t%1\t\t%2\t%3\t\t%4\t%5\n")
               .arg(QString::number(f.areaM2, 'f', 2), QString::number(f.placed), QString::number(f.needed),
                    QString::number(f.watts, 'f', 1), FigureText(f.wattsPerM2, 2));
    return out;
}

QByteArray LightingFiguresJson(const LightingFigures& f)
{
    QJsonArray areas;
    for (const AreaLighting& a : f.areas) {
        QJsonArray notes;
        for (const QString& n : a.notes)
            notes.append(n);
        areas.append(QJsonObject{
            {QStringLiteral("name"), a.name},
            {QStringLiteral("area_m2"), Json(a.areaM2)},
            {QStringLiteral("perimeter_m"), Json(a.perimeterM)},
            {QStringLiteral("target_lux"), Json(a.targetLux)},
            {QStringLiteral("placed"), qint64(a.placed)},
            {QStringLiteral("needed"), Json(a.needed)},
            {QStringLiteral("average_lux"), Json(a.averageLux)},
            {QStringLiteral("watts"), Json(a.watts)},
            {QStringLiteral("watts_per_m2"), Json(a.wattsPerM2)},
            {QStringLiteral("room_index"), Json(a.roomIndex)},
            {QStringLiteral("uf"), Json(a.uf)},
            {QStringLiteral("mf"), Json(a.mf)},
            {QStringLiteral("hm_m"), Json(a.hm)},
            {QStringLiteral("design_type"), a.designType},
            {QStringLiteral("below_target"), a.belowTarget},
            {QStringLiteral("breaks_shr"), a.breaksShr},
            {QStringLiteral("notes"), notes},
        });
    }
    const QJsonObject totals{{QStringLiteral("area_m2"), f.areaM2},
                             {QStringLiteral("placed"), qint64(f.placed)},
                             {QStringLiteral("needed"), qint64(f.needed)},
                             {QStringLiteral("watts"), f.watts},
                             {QStringLiteral("watts_per_m2"), Json(f.wattsPerM2)},
                             {QStringLiteral("marked"), f.marked}};
    return QJsonDocument(QJsonObject{{QStringLiteral("areas"), areas}, {QStringLiteral("totals"), totals}})
        .toJson(QJsonDocument::Indented);
}

} // namespace halvo
