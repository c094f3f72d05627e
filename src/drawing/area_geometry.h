// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/point_box.h"

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvo {

class CDrawObj;

// The distance from p to the nearest point of the segment a-b (to a when
// the segment has no length).
double SegmentDistance(QPointF a, QPointF b, QPointF p);

// The region an area fills, in layout units, exactly as the view fills it at
// 100 %: a rectangle's normalised box, or an outline's pieces in order
// (arcs through their three points, straight where those are collinear or
// the end is not fixed), joined by straight lines where a piece does not
// start at the previous end and closed by a straight line back to the first
// start, filled by the even-odd rule. Points on the boundary belong to the
// area. An area that fills nothing (no pieces, no width or no height)
// contains no point.
class CAreaShape {
public:
    // Empty for objects that are not areas.
    static std::optional<CAreaShape> Of(const CDrawObj& obj);
    // Whether Of gives a shape, without making it.
    static bool IsShaped(const CDrawObj& obj);

    bool Contains(QPoint p) const;
    // The distance from p to the nearest point of the boundary.
    double DistanceToBoundary(QPointF p) const;

    // The box of the filled region (arc bulges included).
    double left() const { return m_extent.left; }
    double top() const { return m_extent.top; }
    double right() const { return m_extent.right; }
    double bottom() const { return m_extent.bottom; }
    // The box's area, which ranks areas that contain the same point.
    double boxArea() const { return (right() - left()) * (bottom() - top()); }
    bool fillsNothing() const { return !(right() > left()) || !(bottom() > top()); }

    // The area enclosed by the outline (square layout units) and the length
    // of the outline (layout units), arcs taken exactly. The area is that of
    // the outline's signed sum, which is the filled area of every outline
    // that does not cross itself.
    double Area() const;
    double Perimeter() const;

private:
    // A straight edge, or a part of an arc that runs one way in y and lies
    // on one side of its centre (arcs are split at their top and bottom).
    struct Edge {
        QPointF a, b; // ends (the outline's own points where there are)
        bool arc = false;
        QPointF centre; // arcs only
        double radius = 0;
        double startAngle = 0, sweep = 0; // degrees, clockwise on the screen
        int side = 1;                     // +1: right of the centre, -1: left
    };
    void AddSegment(QPointF a, QPointF b);
    void AddArc(QPoint s, QPoint t, QPoint e);
    void Grow(QPointF p) { m_extent.add(p); }
    static bool OnEdge(const Edge& e, QPoint p);
    static bool Crosses(const Edge& e, QPoint p);
    static double Distance(const Edge& e, QPointF p);

    std::vector<Edge> m_edges;
    bool m_box = false; // a rectangle: the edges are its box
    PointBox m_extent;

    friend class CAreaShapeIndex;
};

// The same answers as the shape's for many points (a fill's grid): the
// edges sorted into horizontal bands of the shape's box, so that a point
// looks only at the edges that reach its height, instead of at every
// piece of the outline.
class CAreaShapeIndex {
public:
    explicit CAreaShapeIndex(const CAreaShape& shape);
    bool Contains(QPoint p) const;
    // Whether some point of the boundary lies nearer to p than distance
    // (DistanceToBoundary(p) < distance).
    bool NearerThan(QPointF p, double distance) const;

private:
    int Band(double y) const;

    const CAreaShape& m_shape;
    double m_top = 0, m_bandHeight = 1;
    int m_bandCount = 1;
    std::vector<uint32_t> m_start; // band b holds m_edges[m_start[b] .. m_start[b + 1])
    std::vector<uint32_t> m_edges;
    mutable std::vector<uint32_t> m_seen; // per edge, the query that last looked at it
    mutable uint32_t m_query = 0;
};

// Where filling an area puts symbols: a grid of spacingX by spacingY (layout
// units) aligned to the area's box and centred in it, so that the margins on
// opposite sides are equal, keeping the points (rounded to whole units) that
// lie inside the area at least wallDistance from its boundary (less half a
// unit, the rounding). Rows from the top, each from the left.
struct FillResult {
    std::vector<QPoint> points;
    bool tooMany = false; // the grid would exceed kMaxPlacedAtOnce points
};
FillResult FillPoints(const CAreaShape& shape, double spacingX, double spacingY, double wallDistance);

} // namespace halvo
