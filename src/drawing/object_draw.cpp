// SPDX-License-Identifier: GPL-3.0-or-later
#include "object_draw.h"

#include "logical.h"
#include "pixel_blend.h"
#include "point_box.h"
#include "model/draw_obj.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvo {

namespace {

constexpr double kPi = 3.1415926535;

// Colours of the guide line and of the dimension line (ARGB).
constexpr QRgb kGuideColour = 0x50385D8A;
constexpr QRgb kScaleColour = 0xC0C00000;
constexpr double kTickWidth = 3.0;
constexpr double kDimensionWidth = 5.0;
constexpr double kCapWidthScale = 2.0;
constexpr double kCapBaseInset = 1.0;
constexpr int kTickAbove = 50;
constexpr int kTickBelow = 300;
constexpr int kDimensionInset = 10;
constexpr int kDimensionMinLength = 20;

// Vector shapes are drawn with coordinates naming pixel centres, so that a
// one-pixel outline at x covers pixel column x, as the border and the grid do.
constexpr double kPixelCentre = 0.5;

QPoint ToLogicalPoint(LayoutPoint p, double zoom) { return {ToLogical(p.x, zoom), ToLogical(p.y, zoom)}; }

// left, top, right, bottom in logical pixels.
struct PixelBox {
    int left, top, right, bottom;
};

PixelBox LogicalBox(const LayoutRect& r, double zoom)
{
    const LayoutRect n = r.normalized();
    return {ToLogical(n.left, zoom), ToLogical(n.top, zoom), ToLogical(n.right, zoom), ToLogical(n.bottom, zoom)};
}

QPen SolidPen(QColor colour, double width, Qt::PenJoinStyle join)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, join);
    if (width == 0)
        pen.setCosmetic(true);
    return pen;
}

double AngleOf(QPointF p, QPointF c)
{
    double a = std::atan2(p.y() - c.y(), p.x() - c.x()) * 180.0 / kPi;
    if (a < 0)
        a += 360.0;
    return a;
}

// The arc as the path receives it: the circle's bounding square and the
// angles in single precision, turned to arcTo's counter-clockwise convention.
struct ArcSquare {
    QRectF square;
    double qtStart = 0, qtSweep = 0;
};

std::optional<ArcSquare> ArcPiece(QPoint s, QPoint t, QPoint e)
{
    const auto arc = ArcThrough(s, t, e);
    if (!arc)
        return std::nullopt;
    const double r = arc->radius;
    return ArcSquare{QRectF(float(arc->centre.x() - r), float(arc->centre.y() - r), float(2 * r), float(2 * r)),
                     -double(float(arc->startAngle)), -double(float(arc->sweep))};
}

// Adds one piece of an outline to the path, continuing its open figure.
void AddPiece(QPainterPath& path, const CDrawLineItem& item, double zoom, bool first)
{
    const QPoint s = ToLogicalPoint(item.start, zoom);
    const QPoint e = ToLogicalPoint(item.end, zoom);
    if (first)
        path.moveTo(s);
    if (item.isArc && item.endFixed) {
        if (const auto arc = ArcPiece(s, ToLogicalPoint(item.through, zoom), e)) {
            // arcTo joins the current point to the arc's start with a line.
            path.arcTo(arc->square, arc->qtStart, arc->qtSweep);
            return;
        }
    }
    if (!first && path.currentPosition() != QPointF(s))
        path.lineTo(s);
    path.lineTo(e);
}

QColor FillColour(uint32_t colour, bool selected)
{
    return QColor::fromRgba((selected ? 0x70000000u : 0x29000000u) | (colour & 0x00FFFFFFu));
}

int OutlineWidth(bool selected, double zoom) { return selected ? GuideLineWidth(zoom) : 0; }

// plain: as if not selected.
void DrawArea(QPainter& painter, const QPainterPath& path, const CDrawObj& obj, double zoom, Qt::PenJoinStyle join,
              bool plain)
{
    const bool selected = obj.selected && !plain;
    painter.fillPath(path, FillColour(obj.colour, selected));
    painter.strokePath(path, SolidPen(AreaOutlineColour(obj), OutlineWidth(selected, zoom), join));
}

QPainterPath RectPath(const CDrawObj& obj, double zoom)
{
    const PixelBox b = LogicalBox(obj.position, zoom);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(b.left, b.top, b.right - b.left, b.bottom - b.top));
    return path;
}

QPainterPath LinePath(const CDrawLine& obj, double zoom)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    bool first = true;
    for (const CDrawLineItem& item : obj.items) {
        AddPiece(path, item, zoom, first);
        first = false;
    }
    return path;
}

void DrawRect(QPainter& painter, const CDrawObj& obj, double zoom, bool plain)
{
    DrawArea(painter, RectPath(obj, zoom), obj, zoom, Qt::MiterJoin, plain);
}

void DrawLine(QPainter& painter, const CDrawLine& obj, double zoom, bool plain)
{
    if (obj.items.empty())
        return;
    // fillPath closes the open figure for the fill; strokePath leaves it open.
    DrawArea(painter, LinePath(obj, zoom), obj, zoom, Qt::BevelJoin, plain);
}

void DrawGuide(QPainter& painter, const CDrawSymbol& obj, double zoom)
{
    painter.setPen(SolidPen(QColor::fromRgba(kGuideColour), GuideLineWidth(zoom), Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(ToLogicalPoint(obj.lineStart, zoom), ToLogicalPoint(obj.lineEnd, zoom));
}

// The two ends of the dimension line, start first (drawn right to left).
struct DimensionLine {
    QPointF from, to;
};

std::optional<DimensionLine> DimensionOf(const PixelBox& b)
{
    if (b.right - b.left <= kDimensionMinLength)
        return std::nullopt;
    return DimensionLine{QPointF(b.right - kDimensionInset, b.bottom), QPointF(b.left + kDimensionInset, b.top)};
}

// Appends a closed polygon to the path, all parts turning the same way (a
// positive shoelace area), so that under the winding rule overlapping parts
// are filled once.
void AddOriented(QPainterPath& path, QPolygonF polygon)
{
    double twiceArea = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        twiceArea += a.x() * b.y() - b.x() * a.y();
    }
    if (twiceArea < 0)
        std::reverse(polygon.begin(), polygon.end());
    path.addPolygon(polygon);
    path.closeSubpath();
}

// The dimension line as one filled shape: the line, shortened at both ends by
// the caps' base inset, and the two arrowheads. A translucent pen paints its
// caps and line together, so their overlap is not darker.
QPainterPath DimensionShape(const DimensionLine& dim)
{
    const double unit = kDimensionWidth * kCapWidthScale;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QPointF d = dim.to - dim.from;
    const double len = std::hypot(d.x(), d.y());
    const double inset = kCapBaseInset * unit;
    if (len > 2 * inset) {
        const QPointF u = d / len;
        const QPointF n = QPointF(-u.y(), u.x()) * (kDimensionWidth / 2);
        const QPointF a = dim.from + u * inset;
        const QPointF b = dim.to - u * inset;
        AddOriented(path, QPolygonF({a + n, b + n, b - n, a - n}));
    }
    AddOriented(path, ArrowHead(dim.to, dim.from, unit));
    AddOriented(path, ArrowHead(dim.from, dim.to, unit));
    return path;
}

void DrawScale(QPainter& painter, const CDrawObj& obj, double zoom)
{
    const PixelBox b = LogicalBox(obj.position, zoom);
    const QColor colour = QColor::fromRgba(kScaleColour);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(SolidPen(colour, kTickWidth, Qt::BevelJoin));
    painter.drawLine(QPoint(b.left, b.top - kTickAbove), QPoint(b.left, b.top + kTickBelow));
    painter.drawLine(QPoint(b.right, b.top - kTickAbove), QPoint(b.right, b.top + kTickBelow));

    if (const auto dim = DimensionOf(b))
        painter.fillPath(DimensionShape(*dim), colour);
}

// How far a stroke of the width reaches beyond its path: half the width (a
// width of 0 is one pixel). Miter joins occur only at a rectangle's right
// angles, whose corners stay within that reach on both axes.
double OutlineReach(int width) { return std::max(width, 1) / 2.0; }

// A growing box of points, in logical pixels.
using Bounds = PointBox;

// An arc is bounded by its ends and every axis extreme within its sweep.
void AddArc(Bounds& r, const ArcSquare& arc)
{
    const QPointF c = arc.square.center();
    const double radius = arc.square.width() / 2;
    // Angles here are clockwise on the screen, as ArcThrough gives them.
    const double start = -arc.qtStart, sweep = -arc.qtSweep;
    const double a0 = sweep >= 0 ? start : start + sweep;
    const double span = std::abs(sweep);
    for (int k = 0; k < 4; ++k) {
        const double a = k * 90.0;
        double rel = std::fmod(a - a0, 360.0);
        if (rel < 0)
            rel += 360.0;
        if (rel <= span) {
            const QPointF dir[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            r.add(c + dir[k] * radius);
        }
    }
}

QRect Finish(const Bounds& r, double pad)
{
    if (!r.any)
        return {};
    // Drawn shifted to pixel centres; anti-aliasing reaches the pixels that
    // the shape touches at all, which floor and ceil take in.
    constexpr double kMax = 1 << 30;
    const double l = std::clamp(std::floor(r.left + kPixelCentre - pad), -kMax, kMax);
    const double t = std::clamp(std::floor(r.top + kPixelCentre - pad), -kMax, kMax);
    const double rr = std::clamp(std::ceil(r.right + kPixelCentre + pad), -kMax, kMax);
    const double b = std::clamp(std::ceil(r.bottom + kPixelCentre + pad), -kMax, kMax);
    // QRect's right and bottom are the last pixels inside.
    return QRect(QPoint(int(l), int(t)), QPoint(int(rr) - 1, int(b) - 1));
}

// Source-over of a premultiplied colour at a coverage of 0..255, as an
// anti-aliased fill blends one pixel.
void BlendPixel(QImage& image, QPoint at, quint32 colour, quint32 coverage)
{
    if (!image.rect().contains(at))
        return;
    auto* d = reinterpret_cast<quint32*>(image.scanLine(at.y())) + at.x();
    *d = SourceOver(ByteMul(colour, coverage), *d);
}

} // namespace

bool DrawRectOnPixels(QPainter& painter, QImage& image, QPoint topLeft, const CDrawObj& obj, double zoom)
{
    if (obj.drawClass() != DrawClass::Rect || image.devicePixelRatio() != 1.0 || painter.hasClipping() ||
        (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != -topLeft.x() || t.dy() != -topLeft.y())
        return false;
    const int width = AreaOutlineWidth(obj, zoom);
    if (width != 0 && width % 2 == 0)
        return false; // an even stroke ends on half pixels
    const PixelBox b = LogicalBox(obj.position, zoom);
    constexpr int kFar = 1 << 28;
    if (std::min(b.left, b.top) < -kFar || std::max(b.right, b.bottom) > kFar)
        return false;
    // The path's edges lie on pixel centres: a stroke of odd width covers
    // whole pixels, h on either side of the edge's; the fill covers the
    // pixels inside fully and half of each edge's, which the opaque outline
    // paints over. Smaller rectangles keep the path.
    const int h = width == 0 ? 0 : (width - 1) / 2;
    if (b.right - b.left < 2 * h + 2 || b.bottom - b.top < 2 * h + 2)
        return false;
    const QColor fill = AreaFillColour(obj);
    const QColor outline = AreaOutlineColour(obj);
    // A one-pixel outline leaves its corners to the anti-aliasing below.
    const int c = width == 0 ? 1 : 0;
    const quint32 f = qPremultiply(fill.rgba());
    const quint32 o = qPremultiply(outline.rgba());
    // As the painter's fillRect blends a solid colour.
    auto fillRect = [&](const QRect& r, quint32 colour) {
        const QRect on = r.translated(-topLeft) & image.rect();
        for (int y = on.top(); y <= on.bottom(); ++y)
            BlendSolid(reinterpret_cast<uint32_t*>(image.scanLine(y)) + on.left(), on.width(), colour, 255);
    };
    fillRect(QRect(QPoint(b.left + h + 1, b.top + h + 1), QPoint(b.right - h - 1, b.bottom - h - 1)), f);
    fillRect(QRect(QPoint(b.left - h + c, b.top - h), QPoint(b.right + h - c, b.top + h)), o);
    fillRect(QRect(QPoint(b.left - h + c, b.bottom - h), QPoint(b.right + h - c, b.bottom + h)), o);
    fillRect(QRect(QPoint(b.left - h, b.top + h + 1), QPoint(b.left + h, b.bottom - h - 1)), o);
    fillRect(QRect(QPoint(b.right - h, b.top + h + 1), QPoint(b.right + h, b.bottom - h - 1)), o);
    if (width == 0) {
        // Each corner pixel: a quarter of the fill, then half of it under
        // each of the two outline lines that meet there.
        constexpr quint32 kQuarter = 64, kHalf = 128;
        for (const QPoint corner : {QPoint(b.left, b.top), QPoint(b.right, b.top), QPoint(b.left, b.bottom),
                                    QPoint(b.right, b.bottom)}) {
            const QPoint at = corner - topLeft;
            BlendPixel(image, at, f, kQuarter);
            BlendPixel(image, at, o, kHalf);
            BlendPixel(image, at, o, kHalf);
        }
    }
    return true;
}

QColor AreaFillColour(const CDrawObj& obj) { return FillColour(obj.colour, obj.selected); }

QColor AreaOutlineColour(const CDrawObj& obj) { return QColor::fromRgba(0xFF000000u | (~obj.colour & 0x00FFFFFFu)); }

int AreaOutlineWidth(const CDrawObj& obj, double zoom) { return OutlineWidth(obj.selected, zoom); }

int GuideLineWidth(double zoom) { return std::max(3, int(std::floor(zoom * 3 / 100 + 0.5))); }

std::optional<QPointF> CircleCentre(QPoint s, QPoint t, QPoint e)
{
    const double sx = s.x(), sy = s.y(), tx = t.x(), ty = t.y(), ex = e.x(), ey = e.y();
    const double dx1 = tx - sx, dy1 = ty - sy, dx2 = ex - sx, dy2 = ey - sy;
    const double d = 2 * (dx1 * (ey - ty) - dy1 * (ex - tx));
    if (d == 0)
        return std::nullopt;
    const double h = dy1 * (sy + ty) + dx1 * (sx + tx);
    const double l = dy2 * (sy + ey) + dx2 * (sx + ex);
    return QPointF((dy2 * h - dy1 * l) / d, (dx1 * l - dx2 * h) / d);
}

std::optional<ArcGeometry> ArcThrough(QPoint s, QPoint t, QPoint e)
{
    const auto c = CircleCentre(s, t, e);
    if (!c)
        return std::nullopt;
    ArcGeometry arc;
    arc.centre = *c;
    arc.radius = std::hypot(s.x() - c->x(), s.y() - c->y());
    const double aS = AngleOf(s, *c), aE = AngleOf(e, *c), aT = AngleOf(t, *c);
    double sweepE = aE - aS;
    double sweepT = aT - aS;
    if (sweepE < 0)
        sweepE += 360;
    if (sweepT < 0)
        sweepT += 360;
    arc.startAngle = aS;
    arc.sweep = sweepT < sweepE ? sweepE : sweepE - 360;
    return arc;
}

QPolygonF ArrowHead(QPointF from, QPointF end, double unit)
{
    QPointF u = end - from;
    const double len = std::hypot(u.x(), u.y());
    u = len > 0 ? u / len : QPointF(1, 0);
    const QPointF n(-u.y(), u.x());
    // Cap units: x across the line, y along it, outwards beyond the end.
    auto at = [&](double x, double y) { return end + (n * x + u * y) * unit; };
    return QPolygonF({at(1, -2), at(0, 1), at(-1, -2), at(0, -1)});
}

void DrawObject(QPainter& painter, const CDrawObj& obj, double zoom, bool plain)
{
    const DrawClass cls = obj.drawClass();
    if (cls == DrawClass::Obj)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(kPixelCentre, kPixelCentre);
    switch (cls) {
    case DrawClass::Rect:
        DrawRect(painter, obj, zoom, plain);
        break;
    case DrawClass::Line:
        DrawLine(painter, static_cast<const CDrawLine&>(obj), zoom, plain);
        break;
    case DrawClass::Symbol:
        DrawGuide(painter, static_cast<const CDrawSymbol&>(obj), zoom);
        break;
    case DrawClass::Scale:
        DrawScale(painter, obj, zoom);
        break;
    case DrawClass::Obj:
        break;
    }
    painter.restore();
}

void DrawAreaPart(QPainter& painter, const CDrawObj& obj, double zoom, bool outline, const QColor& colour)
{
    const DrawClass cls = obj.drawClass();
    if (cls != DrawClass::Rect && (cls != DrawClass::Line || static_cast<const CDrawLine&>(obj).items.empty()))
        return;
    const QPainterPath path = cls == DrawClass::Rect ? RectPath(obj, zoom) : LinePath(static_cast<const CDrawLine&>(obj), zoom);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(kPixelCentre, kPixelCentre);
    if (outline)
        painter.strokePath(path, SolidPen(colour, AreaOutlineWidth(obj, zoom),
                                          cls == DrawClass::Rect ? Qt::MiterJoin : Qt::BevelJoin));
    else
        painter.fillPath(path, colour);
    painter.restore();
}

QPainterPath AreaFillPath(const CDrawObj& obj, double zoom)
{
    QPainterPath path;
    switch (obj.drawClass()) {
    case DrawClass::Rect: path = RectPath(obj, zoom); break;
    case DrawClass::Line: path = LinePath(static_cast<const CDrawLine&>(obj), zoom); break;
    default: return path;
    }
    path.closeSubpath();
    return path.translated(kPixelCentre, kPixelCentre);
}

QRect ObjectBounds(const CDrawObj& obj, double zoom)
{
    Bounds r;
    double pad = 0;
    switch (obj.drawClass()) {
    case DrawClass::Obj:
        return {};
    case DrawClass::Rect: {
        const PixelBox b = LogicalBox(obj.position, zoom);
        r.add(QPointF(b.left, b.top));
        r.add(QPointF(b.right, b.bottom));
        pad = OutlineReach(AreaOutlineWidth(obj, zoom));
        break;
    }
    case DrawClass::Line: {
        const auto& line = static_cast<const CDrawLine&>(obj);
        if (line.items.empty())
            return {};
        for (const CDrawLineItem& item : line.items) {
            const QPoint s = ToLogicalPoint(item.start, zoom);
            const QPoint e = ToLogicalPoint(item.end, zoom);
            r.add(s);
            r.add(e);
            if (item.isArc && item.endFixed) {
                if (const auto arc = ArcPiece(s, ToLogicalPoint(item.through, zoom), e))
                    AddArc(r, *arc);
            }
        }
        pad = OutlineReach(AreaOutlineWidth(obj, zoom));
        break;
    }
    case DrawClass::Symbol: {
        const auto& guide = static_cast<const CDrawSymbol&>(obj);
        r.add(ToLogicalPoint(guide.lineStart, zoom));
        r.add(ToLogicalPoint(guide.lineEnd, zoom));
        pad = OutlineReach(GuideLineWidth(zoom));
        break;
    }
    case DrawClass::Scale: {
        const PixelBox b = LogicalBox(obj.position, zoom);
        r.add(QPointF(b.left, b.top - kTickAbove));
        r.add(QPointF(b.right, b.top + kTickBelow));
        if (const auto dim = DimensionOf(b)) {
            const double unit = kDimensionWidth * kCapWidthScale;
            for (QPointF p : ArrowHead(dim->to, dim->from, unit))
                r.add(p);
            for (QPointF p : ArrowHead(dim->from, dim->to, unit))
                r.add(p);
            r.add(dim->from);
            r.add(dim->to);
        }
        pad = kDimensionWidth / 2.0;
        break;
    }
    }
    return Finish(r, pad);
}

} // namespace halvo
