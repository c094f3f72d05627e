// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbol_draw.h"

#include "logical.h"
#include "symbol_shape.h"
#include "model/document.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The pictures live in a static library's resources, which must be
// registered by name from the global namespace before first use.
static void InitSymbolPictureResources() { Q_INIT_RESOURCE(symbols); }

namespace halvo {

namespace {

// Width and height of each type in metres, before rotation.
struct TypeSize {
    double a, b;
};
constexpr TypeSize kSizes[16] = {
    {0.1, 0.1},
    {0.1, 0.1},
    {0.2, 0.2},
    {0.45, 0.45},
    {0.6, 0.6},
    {1.2, 0.2},
    {2.4, 0.2},
    {0.2, 1.2},
    {0.2, 2.4},
    {1.2, 0.4},
    {2.4, 0.4},
    {0.4, 1.2},
    {0.4, 2.4},
    {0.4, 0.4},
    {0.4, 0.4},
    {0.5, 0.4},
};

constexpr double kPixelCentre = 0.5;

bool Drawable(int32_t type) { return type >= 0 && type <= kSymbolGateway; }
bool Turns(int32_t type) { return type <= 12 || type == kSymbolTriangle; }

int64_t Round(double v) { return int64_t(std::floor(v + 0.5)); }

// Sizes of a shape in layout units: the unclamped half sizes and the clamped
// whole sizes.
struct Extent {
    int64_t hw, hh;
    double w, h;
};

Extent ExtentOf(int32_t type, int base)
{
    const double w = kSizes[type].a * base;
    const double h = kSizes[type].b * base;
    return {Round(w * 0.5), Round(h * 0.5), std::max(w, 1.0), std::max(h, 1.0)};
}

SymbolBox BoxOf(const CItem_Symbol& s, int base, double zoom)
{
    const Extent e = ExtentOf(s.type, base);
    const int64_t left = int64_t(s.x) - e.hw;
    const int64_t top = int64_t(s.y) - e.hh;
    const int64_t right = left + Round(e.w);
    const int64_t bottom = top + Round(e.h);
    return {ToLogical(left, zoom), ToLogical(top, zoom), ToLogical(right, zoom), ToLogical(bottom, zoom)};
}

// The triangle in logical pixels and its pivot box.
struct Triangle {
    std::array<QPoint, 3> points;
    SymbolBox box;
};

Triangle TriangleOf(const CItem_Symbol& s, int base, double zoom)
{
    const Extent e = ExtentOf(kSymbolTriangle, base);
    const int64_t xl = int64_t(s.x) - e.hw;
    const int64_t yb = Round(double(int64_t(s.y) - e.hh) + e.h);
    const int64_t xr = Round(double(xl) + e.w);
    const int64_t yt = Round(double(yb) - e.h);
    const int64_t xa = xl + e.hw;
    Triangle t;
    t.points = {QPoint(ToLogical(xl, zoom), ToLogical(yb, zoom)), QPoint(ToLogical(xr, zoom), ToLogical(yb, zoom)),
                QPoint(ToLogical(xa, zoom), ToLogical(yt, zoom))};
    const int64_t left = std::min({xl, xr, xa});
    const int64_t right = std::max({xl + 1, xr, xa});
    const int64_t top = std::min(yb, yt);
    const int64_t bottom = std::max(yb + 1, yt);
    t.box = {ToLogical(left, zoom), ToLogical(top, zoom), ToLogical(right, zoom), ToLogical(bottom, zoom)};
    return t;
}

// Anti-aliasing and miter joins (limit two pen widths) reach this far beyond a shape.
int OutlineReach(int pen) { return 2 * pen + 1; }

// Bounds of the box's or triangle's points, turned about the pivot when the
// angle is not zero. Logical pixels, inclusive of the outline.
struct IntBounds {
    int64_t left, top, right, bottom;
};

IntBounds BoundsOf(const SymbolBox& box, const QPoint* pts, int n, bool rotated, int pen)
{
    const int reach = OutlineReach(pen);
    if (rotated) {
        const QPoint c = SymbolPivot(box);
        double dx = 0, dy = 0;
        if (pts) {
            for (int i = 0; i < n; ++i) {
                dx = std::max(dx, std::abs(double(pts[i].x()) - c.x()));
                dy = std::max(dy, std::abs(double(pts[i].y()) - c.y()));
            }
        } else {
            dx = std::max(std::abs(double(box.left) - c.x()), std::abs(double(box.right) - c.x()));
            dy = std::max(std::abs(double(box.top) - c.y()), std::abs(double(box.bottom) - c.y()));
        }
        const int64_t r = int64_t(std::ceil(std::hypot(dx, dy))) + reach;
        return {int64_t(c.x()) - r, int64_t(c.y()) - r, int64_t(c.x()) + r, int64_t(c.y()) + r};
    }
    if (pts) {
        IntBounds b{pts[0].x(), pts[0].y(), pts[0].x(), pts[0].y()};
        for (int i = 1; i < n; ++i) {
            b.left = std::min<int64_t>(b.left, pts[i].x());
            b.right = std::max<int64_t>(b.right, pts[i].x());
            b.top = std::min<int64_t>(b.top, pts[i].y());
            b.bottom = std::max<int64_t>(b.bottom, pts[i].y());
        }
        return {b.left - reach, b.top - reach, b.right + reach, b.bottom + reach};
    }
    return {int64_t(box.left) - reach, int64_t(box.top) - reach, int64_t(box.right) + reach,
            int64_t(box.bottom) + reach};
}

bool Outside(const IntBounds& b, const QRect& visible)
{
    return b.right < visible.left() || b.left > visible.right() + 1 || b.bottom < visible.top() ||
           b.top > visible.bottom() + 1;
}

bool Inside(const IntBounds& b, const QRect& area)
{
    return b.left >= area.left() && b.right <= area.right() && b.top >= area.top() && b.bottom <= area.bottom();
}

// The logical pixels that the painter can paint without clipping: its
// device and its clip, and visible when not null. Empty when its transform is
// more than a shift or a scale.
std::optional<QRect> UnclippedArea(const QPainter& painter, const QRect& visible)
{
    const QPaintDevice* device = painter.device();
    const QTransform t = painter.deviceTransform(); // with the device's pixel ratio
    if (!device || t.type() > QTransform::TxScale)
        return std::nullopt;
    QRectF r = t.inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        r &= painter.clipBoundingRect();
    if (!visible.isNull())
        r &= QRectF(visible);
    if (r.isEmpty())
        return std::nullopt;
    const QPoint topLeft(int(std::ceil(r.left())), int(std::ceil(r.top())));
    const QPoint bottomRight(int(std::floor(r.right())) - 1, int(std::floor(r.bottom())) - 1);
    return QRect(topLeft, bottomRight);
}

QRect ToQRect(const IntBounds& b)
{
    auto c = [](int64_t v) {
        constexpr int64_t kMax = int64_t(1) << 30;
        return int(std::clamp(v, -kMax, kMax));
    };
    return QRect(QPoint(c(b.left), c(b.top)), QPoint(c(b.right), c(b.bottom)));
}

// A translation to the pivot after a rotation by the angle, before the painter's own transform.
QTransform Turned(const QPoint& pivot, int32_t angle, const QTransform& base)
{
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(angle);
    return t * base;
}

IntBounds BoundsOfShape(const SymbolShape& shape, int pen)
{
    if (shape.type == kSymbolTriangle)
        return BoundsOf(shape.box, shape.points.data(), 3, shape.rotated, pen);
    return BoundsOf(shape.box, nullptr, 0, shape.rotated, pen);
}

} // namespace

const SymbolPictureSet& SymbolPictureImages()
{
    static const SymbolPictureSet pictures = [] {
        InitSymbolPictureResources();
        SymbolPictureSet p;
        p.sensor = QImage(QStringLiteral(":/symbols/sensor.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        p.gateway = QImage(QStringLiteral(":/symbols/gateway.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        p.ok = !p.sensor.isNull() && !p.gateway.isNull();
        return p;
    }();
    return pictures;
}

std::optional<SymbolShape> ShapeOf(const CItem_Symbol& s, int base, double zoom)
{
    if (!Drawable(s.type))
        return std::nullopt;
    SymbolShape shape;
    shape.type = s.type;
    shape.angle = s.angle;
    shape.rotated = s.angle != 0 && Turns(s.type);
    if (s.type == kSymbolTriangle) {
        const Triangle t = TriangleOf(s, base, zoom);
        shape.box = t.box;
        shape.points = t.points;
    } else {
        shape.box = BoxOf(s, base, zoom);
    }
    // A symbol many times larger than any screen (only a damaged or hostile
    // file makes one) is not drawn: filling its outline would take the
    // rasteriser seconds at every paint.
    constexpr int64_t kMaxSymbolSide = int64_t(1) << 16;
    if (std::abs(int64_t(shape.box.right) - shape.box.left) > kMaxSymbolSide ||
        std::abs(int64_t(shape.box.bottom) - shape.box.top) > kMaxSymbolSide)
        return std::nullopt;
    return shape;
}

ShapeReach ReachOf(const SymbolShape& shape, int pen)
{
    const IntBounds b = BoundsOfShape(shape, pen);
    return {b.left, b.top, b.right, b.bottom};
}

SymbolPainter::SymbolPainter(QPainter& painter, int pen)
    : m_painter(painter), m_pictures(SymbolPictureImages()), m_pen(pen)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Pictures are placed on pixel edges; shapes are drawn with coordinates
    // naming pixel centres, as the drawing objects are.
    m_pictureTransform = painter.worldTransform();
    m_shapeTransform = QTransform::fromTranslate(kPixelCentre, kPixelCentre) * m_pictureTransform;
}

void SymbolPainter::Draw(const SymbolShape& shape, uint32_t colour, bool lines)
{
    QPainter& painter = m_painter;
    const SymbolBox& box = shape.box;
    // Every symbol starts from the painter's own transform, so no rotation leaks on.
    QPoint shift(0, 0);
    const bool picture = IsSymbolPicture(shape.type);
    if (shape.rotated) {
        shift = SymbolPivot(box);
        painter.setWorldTransform(Turned(shift, shape.angle, m_shapeTransform));
        m_placed = Placed::Turned;
    } else if (picture && m_placed != Placed::Picture) {
        painter.setWorldTransform(m_pictureTransform);
        m_placed = Placed::Picture;
    } else if (!picture && m_placed != Placed::Shape) {
        painter.setWorldTransform(m_shapeTransform);
        m_placed = Placed::Shape;
    }

    if (picture) {
        const QImage& image = shape.type == kSymbolSensor ? m_pictures.sensor : m_pictures.gateway;
        painter.drawImage(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top), image);
        return;
    }

    // Pen and brush depend on the colour only; neighbours often share it.
    if (!m_haveColour || colour != m_colour) {
        m_colour = colour;
        m_haveColour = true;
        m_fill = QBrush(QColor::fromRgba(0x30000000u | colour));
        painter.setPen(QPen(QColor::fromRgba(0xFF000000u | colour), m_pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(m_fill);
    }

    if (shape.type == kSymbolTriangle) {
        QPoint pts[3] = {shape.points[0] - shift, shape.points[1] - shift, shape.points[2] - shift};
        painter.drawPolygon(pts, 3, Qt::OddEvenFill);
        return;
    }
    const QRectF r(box.left - shift.x(), box.top - shift.y(), box.right - box.left, box.bottom - box.top);
    if (shape.type <= 2) {
        painter.drawEllipse(r);
        return;
    }
    // A rectangle's mitred outline is the union of its four sides drawn
    // with square caps. Qt rasterises such lines directly, several times
    // faster than it strokes a turned outline of a wide pen; but it cuts a
    // line that leaves the clip square to the line, not along the clip,
    // which can leave a gap up to half the pen width (plus anti-aliasing)
    // inside the clip. So a rectangle reaching beyond the clip is stroked,
    // unless the caller hides that margin.
    if (!lines || m_pen < 2) {
        painter.drawRect(r);
        return;
    }
    painter.fillRect(r, m_fill);
    const QLineF sides[4] = {{r.topLeft(), r.topRight()},
                             {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()},
                             {r.bottomLeft(), r.topLeft()}};
    painter.drawLines(sides, 4);
}

int SymbolPenWidth(double zoom) { return std::max(1, int(std::floor(zoom / 100 + 0.5))); }

int SymbolBase(int32_t unitsPerMetre) { return std::max(6, unitsPerMetre); }

std::optional<SymbolBox> SymbolBoxOf(const CItem_Symbol& s, int base, double zoom)
{
    if (!Drawable(s.type) || s.type == kSymbolTriangle)
        return std::nullopt;
    return BoxOf(s, base, zoom);
}

std::optional<std::array<QPoint, 3>> SymbolTriangleOf(const CItem_Symbol& s, int base, double zoom)
{
    if (s.type != kSymbolTriangle)
        return std::nullopt;
    return TriangleOf(s, base, zoom).points;
}

QPoint SymbolPivot(const SymbolBox& box)
{
    return {box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2};
}

std::optional<SymbolBox> SymbolPivotBoxOf(const CItem_Symbol& s, int base, double zoom)
{
    const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
    if (!shape)
        return std::nullopt;
    return shape->box;
}

QRect SymbolBounds(const CItem_Symbol& s, int base, double zoom)
{
    const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
    if (!shape)
        return {};
    return ToQRect(BoundsOfShape(*shape, SymbolPenWidth(zoom)));
}

bool SymbolPicturesAvailable() { return SymbolPictureImages().ok; }

int SymbolCutMargin(double zoom) { return (SymbolPenWidth(zoom) + 1) / 2 + 2; }

void DrawSymbols(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& visible)
{
    DrawSymbols(painter, doc, zoom, visible, 0);
}

void DrawSymbols(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& visible, int hiddenMargin)
{
    if (!SymbolPictureImages().ok || doc.symbols.empty())
        return;

    const int pen = SymbolPenWidth(zoom);
    const int base = SymbolBase(doc.unitsPerMetre);
    const bool cull = !visible.isNull();
    // Wide outlines of rectangles are drawn as lines where a cut cannot
    // show; a one-pixel outline is always stroked.
    const bool linesEverywhere = pen >= 2 && hiddenMargin >= SymbolCutMargin(zoom);
    const std::optional<QRect> unclipped =
        pen >= 2 && !linesEverywhere ? UnclippedArea(painter, visible) : std::nullopt;

    painter.save();
    SymbolPainter draw(painter, pen);
    for (const CItem_Symbol& s : doc.symbols) {
        const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
        if (!shape)
            continue;
        bool lines = linesEverywhere;
        if (cull || unclipped) {
            const IntBounds b = BoundsOfShape(*shape, pen);
            if (cull && Outside(b, visible))
                continue;
            lines = lines || (unclipped && Inside(b, *unclipped));
        }
        draw.Draw(*shape, s.colour, lines);
    }
    painter.restore();
}

} // namespace halvo
