// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace halvo {

// The rules of editing drawn areas in the selection mode, as plain
// functions on layout units: hit tests, moves, corner drags, adding and
// removing corners, snapping. The tool turns mouse input into calls here
// and one edit-session step; nothing here touches a view.

// The stored shape of an area: a rectangle's position, or an outline's
// position (its first point) and pieces.
struct AreaGeometry {
    LayoutRect position;
    std::vector<CDrawLineItem> items; // outlines only
    bool outline = false;
    friend bool operator==(const AreaGeometry& a, const AreaGeometry& b)
    {
        if (a.position != b.position || a.outline != b.outline || a.items.size() != b.items.size())
            return false;
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            const CDrawLineItem &x = a.items[i], &y = b.items[i];
            if (x.endFixed != y.endFixed || x.isArc != y.isArc || x.start != y.start || x.end != y.end ||
                x.through != y.through)
                return false;
        }
        return true;
    }
};

// One area's shape before and after an edit.
struct AreaChange {
    CDrawObj* area = nullptr;
    AreaGeometry before;
    AreaGeometry after;
};

AreaGeometry GeometryOf(const CDrawObj& area);
// Writes the shape into the area (an outline's pieces only into a CDrawLine).
void SetGeometry(CDrawObj& area, const AreaGeometry& g);

// ---- hit tests ----------------------------------------------------------

// How near the mouse must come to an edge or a handle, in screen pixels.
inline constexpr double kAreaHitPixels = 4.0;
// That distance in layout units at a zoom (percent).
double AreaHitTolerance(double zoom);

// The box of an area in layout units, arc bulges included; empty for
// objects that are not areas.
std::optional<QRectF> AreaBounds(const CDrawObj& obj);

// Where a point meets an area: on its edge (within tolerance of the drawn
// outline) or inside its fill (even-odd, as drawn).
enum class AreaHitKind {
    None,
    Edge,
    Inside
};
AreaHitKind HitAreaAt(const CDrawObj& area, QPointF p, double tolerance);

// The topmost area (the last one drawn) whose edge or inside is at p;
// objects the filter refuses are skipped (pending ones, say). An edge hit
// beats an inside hit of an area drawn later, so that an outline inside a
// larger room can be picked by its edge.
std::optional<std::size_t> FindAreaAt(const CHalvoEditorDoc& doc, QPointF p, double tolerance,
                                      const std::function<bool(const CDrawObj*)>& skip = {});
// The areas (object indices, ascending) whose whole drawn shape lies inside
// the band (layout units, edges included).
std::vector<std::size_t> FindAreasInside(const CHalvoEditorDoc& doc, const QRectF& band,
                                         const std::function<bool(const CDrawObj*)>& skip = {});

// ---- handles --------------------------------------------------------------

// The handle points of an area: a rectangle's four corners (top left, top
// right, bottom right, bottom left of its normalised box); an outline's
// corners, each distinct point where pieces meet, in piece order.
std::vector<QPoint> HandlePoints(const AreaGeometry& g);
// The handle nearest to p within tolerance, by its place in HandlePoints.
std::optional<std::size_t> HitHandle(const AreaGeometry& g, QPointF p, double tolerance);

// ---- edits ----------------------------------------------------------------

// Every point shifted by delta (positions saturate at the 32-bit range).
AreaGeometry MovedBy(const AreaGeometry& g, QPoint delta);
// A rectangle with corner `corner` (0 to 3, as HandlePoints) dragged to
// `to`, the opposite corner fixed; with keepRatio the box keeps its
// width-to-height ratio (the larger change wins). The result is normalised.
AreaGeometry RectCornerDragged(const AreaGeometry& g, std::size_t corner, QPoint to, bool keepRatio);
// An outline whose corner at `from` moves to `to`: every piece that starts
// or ends there follows; an arc that has one of its ends moved gets its
// through point on the middle of the new arc, bulging as much (relative to
// its chord) as before.
AreaGeometry VertexMoved(const AreaGeometry& g, QPoint from, QPoint to);
// The outline with a corner added on the edge nearest to p (within
// tolerance): that piece is split at the nearest point on it; an arc's two
// halves stay on its circle. Empty when no edge is that near.
std::optional<AreaGeometry> CornerAdded(const AreaGeometry& g, QPointF p, double tolerance);
// The outline without its corner at `at`: the two pieces that meet there
// become one straight piece. Empty when that would leave fewer than three
// corners, or when no corner is there.
std::optional<AreaGeometry> CornerRemoved(const AreaGeometry& g, QPoint at);
// The number of corners of an outline (distinct points where pieces meet).
std::size_t CornerCount(const AreaGeometry& g);

// The middle point of the arc from s through t to e (on the circle, half
// way round the arc's sweep); the chord's middle when they are collinear.
QPointF ArcMiddle(QPoint s, QPoint t, QPoint e);

// ---- grid -----------------------------------------------------------------

// The grid's spacing in layout units (as the view draws it at 100 %).
QPointF GridSpacingUnits(const CHalvoEditorDoc& doc);
// The nearest grid point to p.
QPoint SnapToGrid(const CHalvoEditorDoc& doc, QPoint p);

// ---- symbols inside -------------------------------------------------------

// The symbols (head indices, ascending) whose positions lie inside any of
// the areas, as filled; each once.
std::vector<std::size_t> SymbolsInsideAreas(const CHalvoEditorDoc& doc, const std::vector<const CDrawObj*>& areas);

} // namespace halvo
