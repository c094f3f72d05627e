// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>

#include <cstdint>
#include <optional>

class QImage;
class QPainter;

namespace halvo {

class CDrawObj;

// Paints one drawing object at the zoom, in logical pixels. The painter's
// state is left as it was found. plain draws a selected area as any other
// (a printed sheet shows no selection).
void DrawObject(QPainter& painter, const CDrawObj& obj, double zoom, bool plain = false);

// DrawObject for a rectangle area whose fill and outline land on whole pixels
// (the outline one pixel wide or an odd width): the same picture, made with
// whole-pixel fills instead of the anti-aliased path. The painter paints on
// image (device ratio 1, no clip), whose top-left pixel is logical topLeft.
// Returns false, having painted nothing, for any other object or case.
bool DrawRectOnPixels(QPainter& painter, QImage& image, QPoint topLeft, const CDrawObj& obj, double zoom);

// One part of an area (CDrawRect, CDrawLine) as DrawObject paints it, but in
// colour: its fill, or with outline its outline. Nothing for other objects.
void DrawAreaPart(QPainter& painter, const CDrawObj& obj, double zoom, bool outline, const QColor& colour);

// A conservative box, in logical pixels, of everything DrawObject paints for
// the object: pen widths, arc bulges, ticks and arrowheads included. Null for
// objects that paint nothing.
QRect ObjectBounds(const CDrawObj& obj, double zoom);
// The region an area fills as DrawObject fills it, in logical pixels at
// zoom; empty for objects that fill nothing.
QPainterPath AreaFillPath(const CDrawObj& obj, double zoom);

// Colours and widths of areas (CDrawRect, CDrawLine).
QColor AreaFillColour(const CDrawObj& obj);    // alpha 0x70 selected, else 0x29
QColor AreaOutlineColour(const CDrawObj& obj); // complement of the colour, opaque
// Outline width in pixels: 0 (the thinnest line) unless selected, then
// floor(zoom * 3 / 100 + 0.5), at least 3.
int AreaOutlineWidth(const CDrawObj& obj, double zoom);
// Width of the guide line of symbol placement: floor(zoom * 3 / 100 + 0.5), at least 3.
int GuideLineWidth(double zoom);

// The circle through three points, in logical pixels. Empty when the points
// are collinear (which includes any two of them coinciding).
std::optional<QPointF> CircleCentre(QPoint s, QPoint t, QPoint e);

// An arc from s through t to e, angles in degrees measured clockwise on the
// screen (y down) from the positive x axis.
struct ArcGeometry {
    QPointF centre;
    double radius = 0;
    double startAngle = 0; // angle of s, in [0, 360)
    double sweep = 0;      // positive: clockwise on the screen
};
// Empty when the points are collinear; the piece is then a straight line.
std::optional<ArcGeometry> ArcThrough(QPoint s, QPoint t, QPoint e);

// The filled arrowhead at one end of the dimension line: tip one cap unit
// (unit pixels) beyond end, in the direction from 'from' to 'end', notched
// base two units back, two units wide.
QPolygonF ArrowHead(QPointF from, QPointF end, double unit);

} // namespace halvo
