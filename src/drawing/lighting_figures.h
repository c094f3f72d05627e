// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/design_data.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;

// The lumen-method figures of each area of a layout: floor area from the
// area's exact outline (arcs included) and the layout's scale, the room's
// target, the fittings placed in it (as the fixture schedule assigns them),
// the number needed, the average illuminance of those placed, their power
// and the power density. Figures that cannot be had (no scale, no target,
// a fitting without flux, a work plane above the fittings) stay empty and a
// note says why.

// Values that replace the design data for a quick what-if.
struct CalcOverrides {
    std::optional<double> lux;    // target, every area
    std::optional<double> fluxLm; // per fitting, every type
    std::optional<double> uf;
    std::optional<double> mf;
};

struct AreaLighting {
    QString name;
    int objectIndex = -1;
    bool hasRoomData = false;
    RoomData room; // the area's room data, or the default room
    std::optional<double> areaM2, perimeterM, targetLux;
    int64_t placed = 0;  // fittings that give light
    int designType = -1; // the type the need is counted in: the commonest placed, else the layout's
    std::optional<double> hm, roomIndex, uf, mf;
    std::optional<int64_t> needed;
    std::optional<double> averageLux, watts, wattsPerM2;
    bool belowTarget = false; // the average is under the target
    // Neighbouring fittings in a row or a column lie further apart than
    // SHR x Hm.
    bool breaksShr = false;
    QStringList notes;
    QString marks() const; // "照度不足", "SHR超過", joined by a space
    friend bool operator==(const AreaLighting&, const AreaLighting&) = default;
};

struct LightingFigures {
    std::vector<AreaLighting> areas; // sorted by name, as the schedule
    double areaM2 = 0;
    int64_t placed = 0;
    int64_t needed = 0;
    double watts = 0;
    std::optional<double> wattsPerM2;
    int marked = 0; // areas with a mark
    friend bool operator==(const LightingFigures&, const LightingFigures&) = default;
};

// Objects in skip (an area still being drawn) are left out.
class CDrawObj;
LightingFigures BuildLightingFigures(const CHalvoEditorDoc& doc, const CalcOverrides& overrides = {},
                                     std::span<const CDrawObj* const> skip = {});
// The same with the area of each symbol known already (SymbolAreas, or the
// schedule's counts that follow the document).
LightingFigures BuildLightingFigures(const CHalvoEditorDoc& doc, const CalcOverrides& overrides,
                                     std::span<const CDrawObj* const> skip, const std::vector<int>& home);

// The figures of a document kept from one change to the next. Each area
// keeps its fittings; the notices of the document's changes name the
// symbols written, inserted and removed, and the next update takes the
// records they replaced out of the area they were gathered into and the
// symbols now at those places into the area their home gives, and works
// out again only the areas whose fittings, name, shape or room data
// changed, or all of them when the scale or the fixture data changed. So a
// small edit costs what it touched, not a pass over all symbols; a pass
// over all is made at the first update, after an area joined, left or
// changed, when the skipped areas, the scale or the fixture data changed,
// when the symbols' number differs from what the notices make it, past
// 4 096 (or an eighth of all) symbols followed one by one, and after a
// notice without the records it replaced. The figures equal those
// BuildLightingFigures gives (without overrides).
//
// The cache holds no shared or global state: an update reads only its
// arguments (the document's symbols, objects, design data and scale, the
// skipped objects and the homes) and the cache itself, so it may run on
// any one thread at a time, as long as no other thread changes those
// while it runs (a snapshot of the document, say). Every change of the
// document the cache follows must reach Follow, in order, before the next
// update; a document changed without notices (in the same number of
// symbols) is to be followed by Clear.
struct DocumentChange;
class CLightingFiguresCache {
public:
    CLightingFiguresCache();
    ~CLightingFiguresCache();
    CLightingFiguresCache(CLightingFiguresCache&&) noexcept;
    CLightingFiguresCache& operator=(CLightingFiguresCache&&) noexcept;

    // A change of the document (its records are copied, not kept): an area
    // that joined, left or changed is worked out again at the next update;
    // a change of another kind than the symbols', the objects', the scale's
    // or the grid's forgets all.
    void Follow(const DocumentChange& change);
    // The figures now; home: the area (object index) of each symbol by head
    // index, as CFixtureCounts::SymbolHomes gives it; of it only the
    // symbols the notices since the last update name are read, unless all
    // are gathered again. True when the figures differ from those of the
    // last update.
    bool Update(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip, const std::vector<int>& home);
    void Clear();
    const LightingFigures& figures() const;
    // The areas the last update worked out.
    int recomputed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The widest spacing (layout units) between neighbouring fittings: for each
// fitting its nearest neighbour across (within 15 degrees of the x axis)
// and along (within 15 degrees of the y axis), the largest of these over
// all fittings that have a neighbour that way. On a grid these are the
// spacings in x and y; a fitting at the end of a row has no neighbour
// beyond it, and one in the next row of an L's arm is no neighbour. The
// fittings are sorted into a grid of cells, so that the work grows about
// as their number where they are spread out.
double WidestSpacing(std::span<const QPoint> points);
// Whether WidestSpacing(points) / upm > limit (upm > 0), with less work: each
// fitting's search ends at its first neighbour within the limit.
bool SpacingExceeds(std::span<const QPoint> points, double upm, double limit);

// The distance (layout units) from the point of the room farthest from any
// fitting to its nearest fitting, over a grid of 49 x 49 sample points
// inside the room (infinite when there are no fittings). Fittings on a
// grid of spacing s with a wall offset of s/2 leave no point further than
// s/sqrt(2) from a fitting (the middle of a cell, the corners of the room),
// so with the spacing limit SHR x Hm no point may lie further than
// SHR x Hm / sqrt(2).
class CAreaShape;
double FarthestFromFittings(const CAreaShape& shape, std::span<const QPoint> fittings);

// "照度基準で配置": a fill of an area with fittings of one symbol type
// that reaches the room's target. The need N comes from the lumen method;
// the grid is the smallest over the area's box (spacing = box / count, the
// walls half a spacing away) whose points inside the area number at least
// N and whose spacing stays within SHR x Hm. Without an SHR the spacing is
// kept within 1.5 times that of a square grid of N over the area, so that
// the grid does not run to a single row. problem says why there is no plan.
struct TargetFillPlan {
    QString problem;
    double targetLux = 0;
    int64_t needed = 0;
    double maxSpacingM = 0;
    double spacingX = 0, spacingY = 0, wall = 0; // layout units
    std::vector<QPoint> points;
    std::optional<double> averageLux;
    bool ok() const { return problem.isEmpty(); }
};
TargetFillPlan PlanTargetFill(const CHalvoEditorDoc& doc, int objectIndex, int symbolType);

// An optional figure as text with the given decimals, or "—".
QString FigureText(const std::optional<double>& v, int decimals);

// As a table for a terminal, and as JSON: one object per area with name,
// area_m2, target_lux, placed, needed, average_lux, watts, watts_per_m2 (null
// where blank) and more, and the totals.
QString LightingFiguresText(const LightingFigures& figures);
QByteArray LightingFiguresJson(const LightingFigures& figures);

} // namespace halvo
