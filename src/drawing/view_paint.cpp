#include "drawing/view_paint.h"

#include "drawing/logical.h"
#include "drawing/object_draw.h"
#include "drawing/symbol_draw.h"
#include "drawing/view_images.h"
#include "model/document.h"

#include <QPainter>
#include <QPolygon>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

// Cosmetic line styles of the grid, in pixels: on, then off.
constexpr int kDotOn = 3;
constexpr int kDotOff = 3;
constexpr int kDashOn = 18;
constexpr int kDashOff = 6;

QColor FromColorRef(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// A horizontal run of pixels from x0 towards x1, x1 itself excluded, clipped
// to area.
void HRun(QPainter& p, int x0, int x1, int y, const QRect& area, const QBrush& brush)
{
    if (x0 == x1 || y < area.top() || y > area.bottom())
        return;
    int a = x1 > x0 ? x0 : x1 + 1;
    int b = x1 > x0 ? x1 - 1 : x0;
    a = std::max(a, area.left());
    b = std::min(b, area.right());
    if (a <= b)
        p.fillRect(QRect(a, y, b - a + 1, 1), brush);
}

void VRun(QPainter& p, int x, int y0, int y1, const QRect& area, const QBrush& brush)
{
    if (y0 == y1 || x < area.left() || x > area.right())
        return;
    int a = y1 > y0 ? y0 : y1 + 1;
    int b = y1 > y0 ? y1 - 1 : y0;
    a = std::max(a, area.top());
    b = std::min(b, area.bottom());
    if (a <= b)
        p.fillRect(QRect(x, a, 1, b - a + 1), brush);
}

// A one-pixel pattern brush: on pixels in colour, off pixels opaque white,
// repeating along x (horizontal) or y. Anchored at the brush origin (0, 0),
// which is where every grid line starts.
QBrush PatternBrush(const QColor& colour, int on, int off, bool horizontal)
{
    const int period = on + off;
    QImage tile(horizontal ? QSize(period, 1) : QSize(1, period), QImage::Format_RGB32);
    for (int i = 0; i < period; ++i) {
        const QRgb value = i < on ? colour.rgb() : qRgb(255, 255, 255);
        tile.setPixel(horizontal ? i : 0, horizontal ? 0 : i, value);
    }
    return QBrush(tile);
}

// Grid positions 0, floor(i * s + 0.5), ... below limit that fall within
// [lo, hi].
template <class Fn>
void ForEachGridPosition(double spacing, int limit, int lo, int hi, Fn&& fn)
{
    if (limit <= 0 || hi < 0)
        return;
    hi = std::min(hi, limit - 1);
    int64_t i = 0;
    if (lo > 0)
        i = std::max<int64_t>(0, int64_t(std::floor((lo - 0.5) / spacing)) - 1);
    for (;; ++i) {
        const int64_t v = i == 0 ? 0 : int64_t(std::floor(double(i) * spacing + 0.5));
        if (v >= limit || v > hi)
            break;
        if (v >= lo)
            fn(int(v));
    }
}

void PaintGrid(QPainter& p, const CHalvoEditorDoc& doc, double zoom, int w, int h, const QRect& area)
{
    const int32_t gx = doc.gridSizeX <= 0 ? 1 : doc.gridSizeX;
    const int32_t gy = doc.gridSizeY <= 0 ? 1 : doc.gridSizeY;
    double sx = double(doc.unitsPerMetre) * gx / 1000.0 * zoom / 100.0;
    double sy = double(doc.unitsPerMetre) * gy / 1000.0 * zoom / 100.0;
    if (!(sx >= 2.0))
        sx = 2.0;
    if (!(sy >= 2.0))
        sy = 2.0;
    const QColor colour = FromColorRef(doc.gridColour);

    if (doc.gridLineType == 0) {
        QPolygon dots;
        ForEachGridPosition(sy, h, area.top(), area.bottom(), [&](int y) {
            ForEachGridPosition(sx, w, area.left(), area.right(), [&](int x) { dots << QPoint(x, y); });
        });
        if (dots.isEmpty())
            return;
        p.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
        p.drawPoints(dots);
        return;
    }

    QBrush columnBrush(colour);
    QBrush rowBrush(colour);
    if (doc.gridLineType == 1 || doc.gridLineType == 2) {
        const int on = doc.gridLineType == 1 ? kDotOn : kDashOn;
        const int off = doc.gridLineType == 1 ? kDotOff : kDashOff;
        columnBrush = PatternBrush(colour, on, off, false);
        rowBrush = PatternBrush(colour, on, off, true);
        p.setBrushOrigin(0, 0);
    }
    ForEachGridPosition(sx, w, area.left(), area.right(), [&](int x) { VRun(p, x, 0, h, area, columnBrush); });
    ForEachGridPosition(sy, h, area.top(), area.bottom(), [&](int y) { HRun(p, 0, w, y, area, rowBrush); });
}

void PaintBackground(QPainter& p, const CItem_Layout& layout, double zoom, int w, int h, const QRect& area)
{
    const QImage original = BackgroundImageCache::Original(layout.imagePath);
    if (original.isNull())
        return;
    const QSize drawn(ToLogical(original.width(), zoom), ToLogical(original.height(), zoom));
    const QRect target = QRect(QPoint(0, 0), drawn) & QRect(0, 0, w, h) & area;
    if (target.isEmpty())
        return;
    const QImage scaled = BackgroundImageCache::Scaled(layout.imagePath, drawn);
    if (!scaled.isNull()) {
        p.drawImage(target.topLeft(), scaled, target);
        return;
    }
    // Enlarged: the painter scales only the visible part.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setClipRect(target, Qt::IntersectClip);
    p.drawImage(QRect(QPoint(0, 0), drawn), original);
    p.restore();
}

void PaintSnapMarks(QPainter& p, const CHalvoEditorDoc& doc, double zoom, const QRect& area)
{
    const QImage& mark = SnapMarkImage();
    if (mark.isNull())
        return;
    const int64_t mw = int64_t(mark.width()) * 96 / 72;
    const int64_t mh = int64_t(mark.height()) * 96 / 72;
    for (const CItem_Symbol& s : doc.symbols) {
        const int64_t left = s.x - mw / 2;
        const int64_t top = s.y - mh / 2;
        const int64_t right = left + mw;
        const int64_t bottom = s.y + mh - mh / 2;
        const int l = ToLogical(left, zoom);
        const int t = ToLogical(top, zoom);
        const QRect r(l, t, ToLogical(right, zoom) - l, ToLogical(bottom, zoom) - t);
        if (r.intersects(area))
            p.drawImage(r, mark);
    }
}

} // namespace

QRect LayoutPaintRect(const CHalvoEditorDoc& doc)
{
    return QRect(0, 0, std::max(0, doc.extentWidth) + 1, std::max(0, doc.extentHeight) + 1);
}

namespace {

// Steps 3 to 8 of the paint on the painter, limited to area (logical pixels),
// whose outermost hiddenMargin pixels the caller does not show.
void PaintSteps(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& area,
                const ViewPaintOptions& options, int hiddenMargin = 0)
{
    const int w = doc.extentWidth;
    const int h = doc.extentHeight;
    painter.save();
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);

    const bool background = options.background.value_or(doc.showBackground == 1);
    if (background && doc.layout && !doc.layout->imagePath.isEmpty())
        PaintBackground(painter, *doc.layout, zoom, w, h, area);

    const QBrush black(Qt::black);
    VRun(painter, w, 0, h, area, black);
    HRun(painter, 0, w, 0, area, black);
    VRun(painter, 0, 0, h, area, black);
    HRun(painter, 0, w, h, area, black);

    if (options.grid.value_or(doc.gridVisible != 0))
        PaintGrid(painter, doc, zoom, w, h, area);

    for (const auto& obj : doc.objects) {
        const QRect bounds = ObjectBounds(*obj, zoom);
        if (!bounds.isNull() && !bounds.intersects(area))
            continue;
        DrawObject(painter, *obj, zoom);
    }

    DrawSymbols(painter, doc, zoom, area, hiddenMargin);

    if (options.snapMarks.value_or(doc.showSnapMarks != 0))
        PaintSnapMarks(painter, doc, zoom, area);

    painter.restore();
}

bool IsWholePixelShift(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// The buffer's format: the target's own when it is an image of a plain
// 32-bit format, so that the copy is exact.
QImage::Format BufferFormat(const QPaintDevice* device)
{
    if (device && device->devType() == QInternal::Image) {
        const QImage::Format f = static_cast<const QImage*>(device)->format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied)
            return f;
    }
    return QImage::Format_ARGB32_Premultiplied;
}

// Paints into an off-screen buffer from a thread of the global pool, then
// copies the buffer onto the painter. Qt's raster engine hands the spans of
// every shape with more than about a hundred of them to that pool and waits
// for them; for thousands of small anti-aliased symbols the hand-over costs
// several times the drawing itself, and from a thread of the pool it draws
// them at once. The buffer reaches a few pixels beyond area on every side, so
// that whatever the clip does to shapes at the buffer's edges is not copied:
// a repaint of part of the view matches the picture around it.
// False, with nothing painted, when no thread or buffer is free.
bool PaintThroughPool(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& area,
                      const ViewPaintOptions& options)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool || pool->contains(QThread::currentThread()) || !IsWholePixelShift(painter.worldTransform()))
        return false;
    // A device of 2 or 3 pixels per logical pixel gets a buffer of its own
    // resolution; other ratios are painted straight.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio != std::floor(ratio) || ratio < 1 || ratio > 3)
        return false;
    const int scale = int(ratio);
    const int margin = SymbolCutMargin(zoom);
    const QRect painted = area.adjusted(-margin, -margin, margin, margin);
    QImage buffer(painted.size() * scale, BufferFormat(painter.device()));
    if (buffer.isNull())
        return false;
    buffer.setDevicePixelRatio(scale);
    QSemaphore done;
    const bool started = pool->tryStart([&] {
        QPainter p(&buffer);
        p.translate(-painted.topLeft());
        PaintSteps(p, doc, zoom, painted, options, margin);
        p.end();
        done.release();
    });
    if (!started)
        return false;
    done.acquire();
    painter.drawImage(QPointF(area.topLeft()), buffer,
                      QRectF(QPointF(margin, margin) * scale, QSizeF(area.size()) * scale));
    return true;
}

} // namespace

void PaintLayout(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& clip,
                 const ViewPaintOptions& options)
{
    const QRect area = clip.isNull() ? LayoutPaintRect(doc) : clip.normalized();
    if (area.isEmpty())
        return;
    if (!PaintThroughPool(painter, doc, zoom, area, options))
        PaintSteps(painter, doc, zoom, area, options);
}

} // namespace halvo
