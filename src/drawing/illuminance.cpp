// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/illuminance.h"

#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "drawing/parallel.h"
#include "model/document.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numbers>

namespace halvo {

namespace {

constexpr double kToDeg = 180.0 / std::numbers::pi;
constexpr double kToRad = std::numbers::pi / 180.0;
// Cut-off distances beyond this are taken as no cut-off.
constexpr double kUnboundedReachM = 1e4;

// Types drawn lying along y: their first axis turns with them.
double OwnTurn(int type) { return (type == 7 || type == 8 || type == 11 || type == 12) ? 90.0 : 0.0; }

bool Axial(const PhotometricData& d) { return d.c.size() == 2; }

std::size_t Mix(std::size_t seed, std::size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }
std::size_t MixDouble(std::size_t seed, double v) { return Mix(seed, std::hash<double>()(v)); }

double WorkPlaneOf(const IlluminanceSettings& s, const QString& area)
{
    const auto it = s.areaWorkPlaneM.find(area);
    return it != s.areaWorkPlaneM.end() ? it->second : s.workPlaneM;
}

double MetresPerUnit(const CHalvoEditorDoc& doc) { return 1.0 / double(std::max<int32_t>(1, doc.unitsPerMetre)); }

} // namespace

double DirectIlluminance(const LightSource& s, double x, double y)
{
    if (!s.photometry || !(s.heightM > 0))
        return 0;
    const double dx = x - s.x, dy = y - s.y;
    const double r2 = dx * dx + dy * dy;
    const double h = s.heightM;
    const double d2 = h * h + r2;
    const double gamma = std::atan2(std::sqrt(r2), h) * kToDeg;
    // Counter-clockwise on the plan, where y runs down.
    const double c = Axial(*s.photometry) || r2 == 0 ? 0.0 : std::atan2(-dy, dx) * kToDeg + s.angleDeg;
    const double intensity = s.photometry->Intensity(c, gamma);
    // E = I cosγ / d² = I cos³γ / h².
    return intensity * h / (d2 * std::sqrt(d2));
}

// ---- the field ------------------------------------------------------------------

LightField::LightField(std::vector<LightSource> sources, double cutoffShare)
{
    std::erase_if(sources, [](const LightSource& s) { return !s.photometry || !(s.heightM > 0); });
    if (sources.empty())
        return;
    std::map<const PhotometricData*, double> tangent;
    std::vector<double> reach(sources.size());
    double left = sources[0].x, right = left, top = sources[0].y, bottom = top;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const LightSource& s = sources[i];
        auto it = tangent.find(s.photometry);
        if (it == tangent.end()) {
            const double g = s.photometry->CutoffGamma(cutoffShare);
            it = tangent.emplace(s.photometry, g >= 89.999 ? std::numeric_limits<double>::infinity()
                                                           : std::tan(g * kToRad))
                     .first;
        }
        reach[i] = std::min(kUnboundedReachM, s.heightM * it->second);
        m_maxReach = std::max(m_maxReach, reach[i]);
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);
    }
    const double extent = std::max(right - left, bottom - top);
    m_cell = std::max({m_maxReach / 2, extent / 512, 1e-3});
    m_left = left;
    m_top = top;
    m_columns = int((right - left) / m_cell) + 1;
    m_rows = int((bottom - top) / m_cell) + 1;
    std::vector<int> cellOf(sources.size());
    m_start.assign(std::size_t(m_columns) * std::size_t(m_rows) + 1, 0);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const int cx = std::min(m_columns - 1, int((sources[i].x - left) / m_cell));
        const int cy = std::min(m_rows - 1, int((sources[i].y - top) / m_cell));
        cellOf[i] = cy * m_columns + cx;
        ++m_start[std::size_t(cellOf[i]) + 1];
    }
    for (std::size_t k = 1; k < m_start.size(); ++k)
        m_start[k] += m_start[k - 1];
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    m_sources.resize(sources.size());
    m_reach2.resize(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::size_t at = std::size_t(fill[std::size_t(cellOf[i])]++);
        m_sources[at] = sources[i];
        m_reach2[at] = reach[i] * reach[i];
    }
}

double LightField::At(double x, double y) const
{
    if (m_sources.empty())
        return 0;
    auto index = [this](double v, double origin, int count) {
        return int(std::clamp(std::floor((v - origin) / m_cell), -1.0, double(count)));
    };
    const int c0 = std::max(0, index(x - m_maxReach, m_left, m_columns));
    const int c1 = std::min(m_columns - 1, index(x + m_maxReach, m_left, m_columns));
    const int r0 = std::max(0, index(y - m_maxReach, m_top, m_rows));
    const int r1 = std::min(m_rows - 1, index(y + m_maxReach, m_top, m_rows));
    if (c0 > c1 || r0 > r1)
        return 0;
    double sum = 0;
    for (int r = r0; r <= r1; ++r) {
        // The cells of a row are consecutive, and so are their sources.
        const int from = m_start[std::size_t(r * m_columns + c0)];
        const int to = m_start[std::size_t(r * m_columns + c1) + 1];
        for (int k = from; k < to; ++k) {
            const LightSource& s = m_sources[std::size_t(k)];
            const double dx = x - s.x, dy = y - s.y;
            if (dx * dx + dy * dy <= m_reach2[std::size_t(k)])
                sum += DirectIlluminance(s, x, y);
        }
    }
    return sum;
}

double LightField::AtEverySource(double x, double y) const
{
    double sum = 0;
    for (const LightSource& s : m_sources)
        sum += DirectIlluminance(s, x, y);
    return sum;
}

// ---- grids ------------------------------------------------------------------

double GridSpacing(double d)
{
    if (!(d > 0))
        return 0;
    return std::min(10.0, 0.2 * std::pow(5.0, std::log10(d)));
}

PointGrid MeasurementGrid(double left, double top, double width, double height)
{
    PointGrid g;
    g.left = left;
    g.top = top;
    if (!(width > 0) || !(height > 0))
        return g;
    const double longer = std::max(width, height), shorter = std::min(width, height);
    const double d = longer >= 2 * shorter ? shorter : longer;
    double p = GridSpacing(d);
    // A needle-thin or vast box would ask for more points than a look can
    // use: the spacing then grows until the grid holds kMaxGridPoints.
    const double cells = std::ceil(width / p - 1e-9) * std::ceil(height / p - 1e-9);
    if (cells > kMaxGridPoints)
        p *= std::sqrt(cells / kMaxGridPoints) * 1.01;
    g.nx = int(std::clamp(std::ceil(width / p - 1e-9), 1.0, double(kMaxGridPoints)));
    g.ny = int(std::clamp(std::ceil(height / p - 1e-9), 1.0, double(kMaxGridPoints)));
    while (double(g.nx) * g.ny > kMaxGridPoints) {
        p *= 1.05;
        g.nx = int(std::max(1.0, std::ceil(width / p - 1e-9)));
        g.ny = int(std::max(1.0, std::ceil(height / p - 1e-9)));
    }
    g.stepX = width / g.nx;
    g.stepY = height / g.ny;
    return g;
}

// ---- the layout ---------------------------------------------------------------

IlluminanceSettings SettingsFromDesignData(const DesignData& data, const AttachedPhotometry& photometry)
{
    IlluminanceSettings s;
    s.photometry = photometry.byType;
    for (int type = 0; type < kSymbolTypeCount; ++type) {
        if (const auto f = data.fixture(type); f && f->mountingHeightM > 0)
            s.mountingHeightM[std::size_t(type)] = f->mountingHeightM;
    }
    for (const QString& name : data.roomNames()) {
        const std::optional<RoomData> room = data.room(name);
        if (!room)
            continue;
        s.areaWorkPlaneM[name] = room->workPlaneM;
        if (room->ceilingHeightM > 0)
            s.areaCeilingM[name] = room->ceilingHeightM;
        if (room->targetLux > 0)
            s.targetLux[name] = room->targetLux;
    }
    return s;
}

std::vector<LightSource> SourcesOf(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                   const std::vector<std::size_t>& symbols, const QString& area)
{
    const double m = MetresPerUnit(doc);
    const double workPlaneM = WorkPlaneOf(settings, area);
    const auto ceiling = settings.areaCeilingM.find(area);
    const double defaultMount = ceiling != settings.areaCeilingM.end() ? ceiling->second : settings.defaultMountingHeightM;
    std::vector<LightSource> out;
    out.reserve(symbols.size());
    for (std::size_t i : symbols) {
        const CItem_Symbol& s = doc.symbols[i];
        if (s.type < 0 || s.type >= kSymbolTypeCount || !settings.photometry[std::size_t(s.type)])
            continue;
        const double mount = settings.mountingHeightM[std::size_t(s.type)] > 0 ? settings.mountingHeightM[std::size_t(s.type)]
                                                                               : defaultMount;
        out.push_back({s.x * m, s.y * m, double(s.angle) + OwnTurn(s.type), mount - workPlaneM,
                       settings.photometry[std::size_t(s.type)].get()});
    }
    return out;
}

namespace {

struct Area {
    int objectIndex;
    CAreaShape shape;
};

std::vector<Area> AreasOf(const CHalvoEditorDoc& doc)
{
    std::vector<Area> areas;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        if (auto shape = CAreaShape::Of(*doc.objects[i]); shape && !shape->fillsNothing())
            areas.push_back({int(i), std::move(*shape)});
    }
    return areas;
}

} // namespace

std::vector<AreaLightSet> AreaLightSets(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings)
{
    const std::vector<Area> areas = AreasOf(doc);
    // b encloses a: a's box lies in b's, and b holds a's centre.
    std::vector<std::vector<std::size_t>> enclosing(areas.size());
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const CAreaShape& sa = areas[a].shape;
        const QPoint centre(int(std::lround((sa.left() + sa.right()) / 2)), int(std::lround((sa.top() + sa.bottom()) / 2)));
        for (std::size_t b = 0; b < areas.size(); ++b) {
            const CAreaShape& sb = areas[b].shape;
            if (b != a && sb.left() <= sa.left() && sb.top() <= sa.top() && sb.right() >= sa.right() && sb.bottom() >= sa.bottom() && sb.boxArea() > sa.boxArea() && sb.Contains(centre))
                enclosing[a].push_back(b);
        }
    }
    // The areas that a fitting lights, by the area it lies in (its home, as
    // the fixture schedule finds it): the home and the areas around it, and
    // every area inside one of those.
    std::vector<std::vector<std::size_t>> enclosed(areas.size());
    for (std::size_t a = 0; a < areas.size(); ++a) {
        for (std::size_t b : enclosing[a])
            enclosed[b].push_back(a);
    }
    std::vector<int> areaOfObject(doc.objects.size(), -1);
    for (std::size_t a = 0; a < areas.size(); ++a)
        areaOfObject[std::size_t(areas[a].objectIndex)] = int(a);
    std::vector<std::vector<std::size_t>> lights(areas.size());
    for (std::size_t h = 0; h < areas.size(); ++h) {
        std::vector<std::size_t> lit{h};
        lit.insert(lit.end(), enclosing[h].begin(), enclosing[h].end());
        const std::size_t chain = lit.size();
        for (std::size_t k = 0; k < chain; ++k)
            lit.insert(lit.end(), enclosed[lit[k]].begin(), enclosed[lit[k]].end());
        std::sort(lit.begin(), lit.end());
        lit.erase(std::unique(lit.begin(), lit.end()), lit.end());
        lights[h] = std::move(lit);
    }
    std::vector<AreaLightSet> sets(areas.size());
    const std::vector<int> homes = SymbolAreas(doc);
    for (std::size_t i = 0; i < homes.size(); ++i) {
        const CItem_Symbol& s = doc.symbols[i];
        if (homes[i] < 0 || s.type < 0 || s.type >= kSymbolTypeCount || !settings.photometry[std::size_t(s.type)])
            continue;
        const int home = areaOfObject[std::size_t(homes[i])];
        if (home < 0)
            continue;
        for (std::size_t a : lights[std::size_t(home)])
            sets[a].symbols.push_back(i); // ascending, as i is
    }
    for (std::size_t a = 0; a < areas.size(); ++a) {
        AreaLightSet& set = sets[a];
        set.objectIndex = areas[a].objectIndex;
        const CDrawObj& obj = *doc.objects[std::size_t(set.objectIndex)];
        std::size_t key = Mix(std::hash<QString>()(obj.name), std::size_t(doc.unitsPerMetre));
        key = MixDouble(key, areas[a].shape.left());
        key = MixDouble(key, areas[a].shape.top());
        key = MixDouble(key, areas[a].shape.right());
        key = MixDouble(key, areas[a].shape.bottom());
        if (const auto* line = dynamic_cast<const CDrawLine*>(&obj)) {
            for (const CDrawLineItem& item : line->items) {
                for (const LayoutPoint& p : {item.start, item.end, item.through})
                    key = Mix(key, std::size_t(uint32_t(p.x)) | (std::size_t(uint32_t(p.y)) << 32));
                key = Mix(key, std::size_t(item.isArc * 2 + item.endFixed));
            }
        }
        for (std::size_t i : set.symbols) {
            const CItem_Symbol& s = doc.symbols[i];
            key = Mix(key, std::size_t(uint32_t(s.x)) | (std::size_t(uint32_t(s.y)) << 32));
            key = Mix(key, std::size_t(uint32_t(s.type)) | (std::size_t(uint32_t(s.angle)) << 32));
        }
        set.key = key;
    }
    return sets;
}

AreaIlluminance ComputeOneArea(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings, const AreaLightSet& set,
                               bool picture)
{
    AreaIlluminance out;
    out.objectIndex = set.objectIndex;
    const CDrawObj& obj = *doc.objects[std::size_t(set.objectIndex)];
    out.name = obj.name;
    if (const auto it = settings.targetLux.find(out.name); it != settings.targetLux.end())
        out.targetLux = it->second;
    const auto shape = CAreaShape::Of(obj);
    if (!shape || shape->fillsNothing())
        return out;
    const double m = MetresPerUnit(doc);
    const double upm = 1.0 / m;
    const LightField field(SourcesOf(doc, settings, set.symbols, out.name), settings.cutoffShare);
    out.fittings = int(field.sources().size());

    // The calculation grid, the band along the walls left out where the
    // area is wide enough to have one.
    const double l = shape->left() * m, t = shape->top() * m, w = (shape->right() - shape->left()) * m,
                 h = (shape->bottom() - shape->top()) * m;
    const bool band = w > 2 * kWallBandM + 0.1 && h > 2 * kWallBandM + 0.1;
    const double inset = band ? kWallBandM : 0.0;
    const PointGrid grid = MeasurementGrid(l + inset, t + inset, w - 2 * inset, h - 2 * inset);
    for (int iy = 0; iy < grid.ny; ++iy) {
        for (int ix = 0; ix < grid.nx; ++ix) {
            const QPointF p = grid.Point(ix, iy) * upm;
            const QPoint rounded(int(std::lround(p.x())), int(std::lround(p.y())));
            if (!shape->Contains(rounded))
                continue;
            if (band && shape->DistanceToBoundary(p) < kWallBandM * upm - 0.5)
                continue;
            out.points.push_back({p, 0.0});
        }
    }
    constexpr int kPointsPerTask = 256;
    ParallelFor(int((out.points.size() + kPointsPerTask - 1) / kPointsPerTask), [&](int task) {
        const std::size_t end = std::min(out.points.size(), std::size_t(task + 1) * kPointsPerTask);
        for (std::size_t k = std::size_t(task) * kPointsPerTask; k < end; ++k)
            out.points[k].lux = field.At(out.points[k].position.x() * m, out.points[k].position.y() * m);
    });
    if (!out.points.empty()) {
        double sum = 0;
        out.minLux = out.maxLux = out.points.front().lux;
        for (const LuxPoint& p : out.points) {
            sum += p.lux;
            out.minLux = std::min(out.minLux, p.lux);
            out.maxLux = std::max(out.maxLux, p.lux);
        }
        out.averageLux = sum / double(out.points.size());
        out.u0 = out.averageLux > 0 ? out.minLux / out.averageLux : 0;
    }

    if (picture) {
        LuxRaster& r = out.raster;
        const double cellM = std::max(settings.pictureCellM, std::sqrt(w * h / std::max(1, settings.pictureCells)));
        r.nx = std::max(1, int(std::ceil(w / cellM)));
        r.ny = std::max(1, int(std::ceil(h / cellM)));
        r.cell = cellM * upm;
        r.left = shape->left();
        r.top = shape->top();
        r.lux.assign(std::size_t(r.nx) * std::size_t(r.ny), 0.0f);
        ParallelFor(r.ny, [&](int iy) {
            const double y = r.top + (iy + 0.5) * r.cell;
            for (int ix = 0; ix < r.nx; ++ix) {
                const double x = r.left + (ix + 0.5) * r.cell;
                r.lux[std::size_t(iy) * std::size_t(r.nx) + std::size_t(ix)] = float(field.At(x * m, y * m));
            }
        });
    }
    return out;
}

std::vector<AreaIlluminance> ComputeAreaIlluminance(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                                    bool picture)
{
    const std::vector<AreaLightSet> sets = AreaLightSets(doc, settings);
    std::vector<AreaIlluminance> out(sets.size());
    ParallelFor(int(sets.size()), [&](int a) { out[std::size_t(a)] = ComputeOneArea(doc, settings, sets[std::size_t(a)], picture); });
    std::stable_sort(out.begin(), out.end(), [](const AreaIlluminance& a, const AreaIlluminance& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::vector<double> IlluminanceAtPoints(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                        const std::vector<QPointF>& points)
{
    std::vector<double> out(points.size(), 0.0);
    if (points.empty())
        return out;
    const std::vector<AreaLightSet> sets = AreaLightSets(doc, settings);
    const std::vector<int> homes = SymbolAreas(doc);
    const double m = MetresPerUnit(doc);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QPoint p(int(std::lround(points[k].x())), int(std::lround(points[k].y())));
        const int area = AreaAt(doc, p);
        std::vector<std::size_t> symbols;
        QString name;
        if (area >= 0) {
            name = doc.objects[std::size_t(area)]->name;
            for (const AreaLightSet& s : sets) {
                if (s.objectIndex == area)
                    symbols = s.symbols;
            }
        } else {
            for (std::size_t i = 0; i < homes.size(); ++i) {
                if (homes[i] < 0)
                    symbols.push_back(i);
            }
        }
        const LightField field(SourcesOf(doc, settings, symbols, name), settings.cutoffShare);
        out[k] = field.At(points[k].x() * m, points[k].y() * m);
    }
    return out;
}

} // namespace halvo
