// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/view_paint.h"

#include "drawing/area_masks.h"
#include "drawing/logical.h"
#include "drawing/object_draw.h"
#include "drawing/parallel.h"
#include "drawing/symbol_draw.h"
#include "drawing/symbol_sprites.h"
#include "drawing/view_images.h"
#include "model/document.h"

#include <QPainter>
#include <QPolygon>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

// Spacing of the grid's columns and rows in logical pixels.
struct GridSpacing {
    double sx, sy;
};

GridSpacing GridSpacingOf(const CHalvoEditorDoc& doc, double zoom)
{
    const int32_t gx = doc.gridSizeX <= 0 ? 1 : doc.gridSizeX;
    const int32_t gy = doc.gridSizeY <= 0 ? 1 : doc.gridSizeY;
    double sx = double(doc.unitsPerMetre) * gx / 1000.0 * zoom / 100.0;
    double sy = double(doc.unitsPerMetre) * gy / 1000.0 * zoom / 100.0;
    if (!(sx >= 2.0))
        sx = 2.0;
    if (!(sy >= 2.0))
        sy = 2.0;
    return {sx, sy};
}

void PaintGrid(QPainter& p, const CHalvoEditorDoc& doc, double zoom, int w, int h, const QRect& area)
{
    // Named copies, not a structured binding: the lambdas below capture them.
    const GridSpacing spacing = GridSpacingOf(doc, zoom);
    const double sx = spacing.sx, sy = spacing.sy;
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

// The same grid written straight into image, whose top-left pixel is logical
// topLeft at one device pixel per logical pixel: every pixel of the grid is
// opaque, so the picture is the one PaintGrid paints, without a call per
// pixel of each column.
void PaintGridPixels(QImage& image, QPoint topLeft, const CHalvoEditorDoc& doc, double zoom, int w, int h,
                     const QRect& area)
{
    const QRect clip = area & QRect(topLeft, image.size());
    if (clip.isEmpty())
        return;
    // Named copies, not a structured binding: the lambdas below capture them.
    const GridSpacing spacing = GridSpacingOf(doc, zoom);
    const double sx = spacing.sx, sy = spacing.sy;
    const QRgb colour = 0xFF000000u | FromColorRef(doc.gridColour).rgb();
    const QRgb white = 0xFFFFFFFFu;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto pixel = [&](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(bits + qsizetype(y - topLeft.y()) * stride)[x - topLeft.x()];
    };

    if (doc.gridLineType == 0) {
        ForEachGridPosition(sy, h, clip.top(), clip.bottom(), [&](int y) {
            ForEachGridPosition(sx, w, clip.left(), clip.right(), [&](int x) { pixel(x, y) = colour; });
        });
        return;
    }
    const bool patterned = doc.gridLineType == 1 || doc.gridLineType == 2;
    const int on = doc.gridLineType == 1 ? kDotOn : kDashOn;
    const int period = on + (doc.gridLineType == 1 ? kDotOff : kDashOff);
    auto along = [&](int v) { return !patterned || v % period < on ? colour : white; };
    // Columns cover rows 0 to h - 1, rows columns 0 to w - 1; rows go last.
    const int top = std::max(0, clip.top()), bottom = std::min(h - 1, clip.bottom());
    const int left = std::max(0, clip.left()), right = std::min(w - 1, clip.right());
    ForEachGridPosition(sx, w, clip.left(), clip.right(), [&](int x) {
        for (int y = top; y <= bottom; ++y)
            pixel(x, y) = along(y);
    });
    ForEachGridPosition(sy, h, clip.top(), clip.bottom(), [&](int y) {
        for (int x = left; x <= right; ++x)
            pixel(x, y) = along(x);
    });
}

// The background as one paint draws it: reduced once to its drawn size, or
// the original, which each strip enlarges for its own part.
struct Background {
    QImage image;
    QSize drawn;
    bool enlarged = false;
};

std::optional<Background> PrepareBackground(const CItem_Layout& layout, double zoom)
{
    const QImage original = BackgroundImageCache::Original(layout.imagePath);
    if (original.isNull())
        return std::nullopt;
    Background b;
    b.drawn = QSize(ToLogical(original.width(), zoom), ToLogical(original.height(), zoom));
    b.image = BackgroundImageCache::Scaled(layout.imagePath, b.drawn);
    if (b.image.isNull()) {
        b.image = original;
        b.enlarged = true;
    }
    return b;
}

void PaintBackground(QPainter& p, const Background& b, int w, int h, const QRect& area)
{
    const QRect target = QRect(QPoint(0, 0), b.drawn) & QRect(0, 0, w, h) & area;
    if (target.isEmpty())
        return;
    if (!b.enlarged) {
        p.drawImage(target.topLeft(), b.image, target);
        return;
    }
    // Enlarged: the painter scales only the visible part.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setClipRect(target, Qt::IntersectClip);
    p.drawImage(QRect(QPoint(0, 0), b.drawn), b.image);
    p.restore();
}

// The logical rectangle of a symbol's snap mark of w x h layout units.
QRect SnapMarkRect(const CItem_Symbol& s, int64_t mw, int64_t mh, double zoom)
{
    const int64_t left = s.x - mw / 2;
    const int64_t top = s.y - mh / 2;
    const int64_t right = left + mw;
    const int64_t bottom = s.y + mh - mh / 2;
    const int l = ToLogical(left, zoom);
    const int t = ToLogical(top, zoom);
    return QRect(l, t, ToLogical(right, zoom) - l, ToLogical(bottom, zoom) - t);
}

QSize SnapMarkUnits(const QImage& mark)
{
    return {int(int64_t(mark.width()) * 96 / 72), int(int64_t(mark.height()) * 96 / 72)};
}

// The snap mark stretched once to each size that one paint draws it at
// (rounding gives a few), drawn as the paint would stretch it.
using SnapMarkSizes = std::vector<std::pair<QSize, QImage>>;

SnapMarkSizes StretchedSnapMarks(const CHalvoEditorDoc& doc, double zoom)
{
    SnapMarkSizes sizes;
    const QImage& mark = SnapMarkImage();
    if (mark.isNull())
        return sizes;
    const QSize units = SnapMarkUnits(mark);
    for (const CItem_Symbol& s : doc.symbols) {
        const QSize size = SnapMarkRect(s, units.width(), units.height(), zoom).size();
        if (std::any_of(sizes.begin(), sizes.end(), [&](const auto& m) { return m.first == size; }))
            continue;
        // Sizes grow with damaged coordinates only past the clamp; a handful
        // is all a layout gives, the rest are drawn stretched.
        if (sizes.size() >= 16 || size.width() <= 0 || size.height() <= 0 || size.width() > 4096 ||
            size.height() > 4096)
            continue;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.drawImage(QRect(QPoint(0, 0), size), mark);
        p.end();
        sizes.emplace_back(size, std::move(image));
    }
    return sizes;
}

} // namespace

void PaintAreaNames(QPainter& p, const CHalvoEditorDoc& doc, double zoom, const QRect& area)
{
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetrics fm(font);
    p.save();
    p.setFont(font);
    for (const auto& obj : doc.objects) {
        if (!IsAreaKind(obj->kind) || obj->name.isEmpty())
            continue;
        const QRect bounds = ObjectBounds(*obj, zoom);
        if (bounds.isNull())
            continue;
        const QString name = obj->name.left(64);
        const QRect text = fm.boundingRect(name).translated(bounds.center() - fm.boundingRect(name).center());
        if (!text.adjusted(-2, -2, 2, 2).intersects(area))
            continue;
        // Dark letters in a light rim, readable over any plan and fill.
        p.setPen(QColor(255, 255, 255, 230));
        for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            p.drawText(text.translated(d), Qt::AlignCenter | Qt::TextSingleLine, name);
        p.setPen(QColor(0x20, 0x20, 0x40));
        p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, name);
    }
    p.restore();
}

namespace {

void PaintSnapMarks(QPainter& p, const CHalvoEditorDoc& doc, double zoom, const QRect& area,
                    const SnapMarkSizes* stretched = nullptr)
{
    const QImage& mark = SnapMarkImage();
    if (mark.isNull())
        return;
    const QSize units = SnapMarkUnits(mark);
    for (const CItem_Symbol& s : doc.symbols) {
        const QRect r = SnapMarkRect(s, units.width(), units.height(), zoom);
        if (!r.intersects(area))
            continue;
        const QImage* ready = nullptr;
        if (stretched) {
            for (const auto& [size, image] : *stretched)
                if (size == r.size())
                    ready = &image;
        }
        if (ready)
            p.drawImage(r.topLeft(), *ready);
        else
            p.drawImage(r, mark);
    }
}

} // namespace

QRect LayoutPaintRect(const CHalvoEditorDoc& doc)
{
    return QRect(0, 0, std::max(0, doc.extentWidth) + 1, std::max(0, doc.extentHeight) + 1);
}

namespace {

std::optional<Background> BackgroundOf(const CHalvoEditorDoc& doc, double zoom, const ViewPaintOptions& options)
{
    const bool background = options.background.value_or(doc.showBackground == 1);
    if (!background || !doc.layout || doc.layout->imagePath.isEmpty())
        return std::nullopt;
    return PrepareBackground(*doc.layout, zoom);
}

// The layout border and, unless gridPixels is given, the grid. With
// gridPixels (the image the painter is open on, and its top-left pixel in
// logical pixels, one device pixel each) the grid is written into it directly.
void PaintBorderAndGrid(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& area,
                        const ViewPaintOptions& options, QImage* gridPixels = nullptr, QPoint topLeft = {},
                        std::optional<QSize> size = std::nullopt)
{
    const int w = size ? size->width() : doc.extentWidth;
    const int h = size ? size->height() : doc.extentHeight;
    const QBrush black(Qt::black);
    VRun(painter, w, 0, h, area, black);
    HRun(painter, 0, w, 0, area, black);
    VRun(painter, 0, 0, h, area, black);
    HRun(painter, 0, w, h, area, black);

    if (!options.grid.value_or(doc.gridVisible != 0))
        return;
    if (gridPixels)
        PaintGridPixels(*gridPixels, topLeft, doc, zoom, w, h, area);
    else
        PaintGrid(painter, doc, zoom, w, h, area);
}

// Steps 3 to 8 of the paint on the painter, limited to area (logical pixels),
// whose outermost hiddenMargin pixels the caller does not show. size is the
// layout's logical size, the document's extent fields unless given.
void PaintSteps(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& area,
                const ViewPaintOptions& options, int hiddenMargin = 0, std::optional<QSize> size = std::nullopt)
{
    const int w = size ? size->width() : doc.extentWidth;
    const int h = size ? size->height() : doc.extentHeight;
    painter.save();
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);

    if (const std::optional<Background> background = BackgroundOf(doc, zoom, options))
        PaintBackground(painter, *background, w, h, area);
    PaintBorderAndGrid(painter, doc, zoom, area, options, nullptr, {}, QSize(w, h));

    for (const auto& obj : doc.objects) {
        if (options.plainAreas && !IsAreaKind(obj->kind))
            continue;
        const QRect bounds = ObjectBounds(*obj, zoom);
        if (!bounds.isNull() && !bounds.intersects(area))
            continue;
        DrawObject(painter, *obj, zoom, options.plainAreas);
    }
    if (options.underSymbols)
        options.underSymbols(painter, area);

    DrawSymbols(painter, doc, zoom, area, hiddenMargin);

    if (options.snapMarks.value_or(doc.showSnapMarks != 0))
        PaintSnapMarks(painter, doc, zoom, area);
    if (doc.showAreaNames != 0)
        PaintAreaNames(painter, doc, zoom, area);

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

// What every strip of one paint shares, worked out once before they start
// (the image caches are not locked).
struct Prepared {
    const CHalvoEditorDoc& doc;
    double zoom;
    const ViewPaintOptions& options;
    std::optional<Background> background;
    std::vector<QRect> objectBounds; // one per drawing object
    std::vector<QRect> strips;
    std::unique_ptr<SymbolLayer> symbols;
    SnapMarkSizes snapMarks;
    std::unique_ptr<AreaMasks> areas; // at one device pixel per logical pixel
};

int PoolThreads() { return std::max(1, QThreadPool::globalInstance()->maxThreadCount()); }

// r cut into at most maxCount strips of whole rows, of 16 rows at least,
// appended to strips.
void AppendStrips(const QRect& r, int maxCount, std::vector<QRect>& strips)
{
    constexpr int kMinRows = 16;
    const int count = std::clamp(r.height() / kMinRows, 1, maxCount);
    const int rows = (r.height() + count - 1) / count;
    for (int top = r.top(); top <= r.bottom(); top += rows)
        strips.emplace_back(r.left(), top, r.width(), std::min(rows, r.bottom() + 1 - top));
}

// Strips of whole rows, one per thread of the pool. Each strip draws every
// area and large symbol that reaches into it again, and that costs more than
// the better balance of smaller strips gains (measured on a busy machine).
std::vector<QRect> StripsOf(const QRect& area)
{
    std::vector<QRect> strips;
    AppendStrips(area, PoolThreads(), strips);
    return strips;
}

// Steps 3 to 8 of the paint for one strip, onto an image of the strip and
// margin pixels around it, whose top-left is logical imageTopLeft.
void PaintStrip(QPainter& painter, QImage& image, QPoint imageTopLeft, const Prepared& f, int index, int margin)
{
    const QRect area = f.strips[size_t(index)].adjusted(-margin, -margin, margin, margin);
    const CHalvoEditorDoc& doc = f.doc;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);
    if (f.background)
        PaintBackground(painter, *f.background, doc.extentWidth, doc.extentHeight, area);
    const bool onePixel = image.devicePixelRatio() == 1.0;
    PaintBorderAndGrid(painter, doc, f.zoom, area, f.options, onePixel ? &image : nullptr, imageTopLeft);
    for (size_t i = 0; i < doc.objects.size(); ++i) {
        const QRect& bounds = f.objectBounds[i];
        if (bounds.isNull() || !bounds.intersects(area))
            continue;
        if (onePixel && (DrawRectOnPixels(painter, image, imageTopLeft, *doc.objects[i], f.zoom) ||
                         (f.areas && f.areas->Paint(i, *doc.objects[i], image, imageTopLeft))))
            continue;
        DrawObject(painter, *doc.objects[i], f.zoom);
    }
    if (f.options.underSymbols)
        f.options.underSymbols(painter, area);
    f.symbols->Paint(index, painter, image, imageTopLeft);
    if (f.options.snapMarks.value_or(doc.showSnapMarks != 0))
        PaintSnapMarks(painter, doc, f.zoom, area, &f.snapMarks);
    if (doc.showAreaNames != 0)
        PaintAreaNames(painter, doc, f.zoom, area);
}

// The memory the strips are painted into: rows of 32-bit pixels, the first
// holding the area's top-left at device pixel (0, 0).
struct Target {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
};

// The painter's own image when the area lies on it unclipped, pixel for
// pixel and in a plain 32-bit format.
std::optional<Target> PainterImage(const QPainter& painter, const QRect& area)
{
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || painter.hasClipping())
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(device);
    const QTransform t = painter.deviceTransform();
    if (!IsWholePixelShift(t) || image->devicePixelRatio() != 1.0 || BufferFormat(device) != image->format())
        return std::nullopt;
    const QRect onImage = area.translated(int(t.dx()), int(t.dy()));
    if (!image->rect().contains(onImage))
        return std::nullopt;
    Target target;
    target.format = image->format();
    target.bytesPerLine = image->bytesPerLine();
    // The painter already holds the image's pixels unshared.
    target.bits = const_cast<uchar*>(image->constBits()) + onImage.top() * target.bytesPerLine + onImage.left() * 4;
    return target;
}

// The paint split into strips painted on threads of the global pool, with
// the symbols copied from sprites. False, with nothing painted, when the
// painter's transform is more than a whole-pixel shift or its device's
// pixel ratio is not 1, 2 or 3.
bool PaintInStrips(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& area,
                   const ViewPaintOptions& options, std::vector<QRect> strips = {})
{
    const bool parts = !strips.empty();
    if (!IsWholePixelShift(painter.worldTransform()))
        return false;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio != std::floor(ratio) || ratio < 1 || ratio > 3)
        return false;
    const int scale = int(ratio);

    std::vector<QRect> used = parts ? std::move(strips) : StripsOf(area);
    // Slot 0 the buffer, then one per strip.
    PixelScratch scratch(PixelScratch::Strips, int(used.size()) + 1);
    QImage buffer;
    std::optional<Target> target = scale == 1 ? PainterImage(painter, area) : std::nullopt;
    if (!target) {
        buffer = scratch.Image(0, area.size() * scale, BufferFormat(painter.device()));
        if (buffer.isNull())
            return false;
        target = Target{buffer.bits(), buffer.bytesPerLine(), buffer.format()};
    }

    Prepared f{doc, zoom, options, std::nullopt, {}, std::move(used), nullptr, {}, nullptr};
    // The background (decoded on a layout's first paint, which takes a
    // while for a large picture) is got ready beside the rest, the only
    // user of its cache meanwhile; the areas and the symbols beside each
    // other.
    ParallelFor(3, [&](int task) {
        if (task == 0) {
            f.background = BackgroundOf(doc, zoom, options);
            return;
        }
        if (task == 2) {
            f.symbols = std::make_unique<SymbolLayer>(doc, zoom, area, scale, f.strips);
            if (options.snapMarks.value_or(doc.showSnapMarks != 0))
                f.snapMarks = StretchedSnapMarks(doc, zoom);
            return;
        }
        constexpr int kObjectsPerTask = 1024;
        f.objectBounds.resize(doc.objects.size());
        ParallelFor(int((doc.objects.size() + kObjectsPerTask - 1) / kObjectsPerTask), [&](int c) {
            const size_t end = std::min(doc.objects.size(), size_t(c + 1) * kObjectsPerTask);
            for (size_t i = size_t(c) * kObjectsPerTask; i < end; ++i)
                f.objectBounds[i] = ObjectBounds(*doc.objects[i], zoom);
        });
        if (scale == 1) {
            f.areas = std::make_unique<AreaMasks>();
            f.areas->Prepare(doc, zoom, f.objectBounds, area);
        }
    });

    // Each strip is painted with a margin around it, as PaintThroughPool
    // paints the whole, then its own rows are copied into place.
    const int margin = SymbolCutMargin(zoom);
    ParallelFor(int(f.strips.size()), [&](int i) {
        const QRect& strip = f.strips[size_t(i)];
        const QRect painted = strip.adjusted(-margin, -margin, margin, margin);
        uchar* first = target->bits + qsizetype(strip.top() - area.top()) * scale * target->bytesPerLine +
                       qsizetype(strip.left() - area.left()) * scale * 4;
        QImage image = scratch.Image(i + 1, painted.size() * scale, target->format);
        if (image.isNull()) {
            // No memory for the margin: the strip alone, in place.
            QImage in(first, strip.width() * scale, strip.height() * scale, target->bytesPerLine, target->format);
            in.setDevicePixelRatio(scale);
            QPainter p(&in);
            p.translate(-strip.topLeft());
            PaintStrip(p, in, strip.topLeft(), f, i, 0);
            return;
        }
        image.setDevicePixelRatio(scale);
        {
            QPainter p(&image);
            p.translate(-painted.topLeft());
            PaintStrip(p, image, painted.topLeft(), f, i, margin);
        }
        const qsizetype rowBytes = qsizetype(strip.width()) * scale * 4;
        for (int y = 0; y < strip.height() * scale; ++y)
            std::memcpy(first + y * target->bytesPerLine, image.constScanLine(y + margin * scale) + margin * scale * 4,
                        size_t(rowBytes));
    });
    if (!buffer.isNull()) {
        buffer.setDevicePixelRatio(scale);
        if (parts) {
            // Only what was painted: the strips need not cover the area.
            for (const QRect& strip : f.strips)
                painter.drawImage(QRectF(strip), buffer,
                                  QRectF(QPointF(strip.topLeft() - area.topLeft()) * scale, QSizeF(strip.size()) * scale));
        } else {
            painter.drawImage(QPointF(area.topLeft()), buffer);
        }
    }
    return true;
}

} // namespace

void PaintLayout(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& clip,
                 const ViewPaintOptions& options)
{
    const QRect area = clip.isNull() ? LayoutPaintRect(doc) : clip.normalized();
    if (area.isEmpty())
        return;
    if (!PaintInStrips(painter, doc, zoom, area, options))
        PaintSteps(painter, doc, zoom, area, options);
}

void PaintLayoutParts(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRegion& parts,
                      const ViewPaintOptions& options)
{
    if (parts.isEmpty())
        return;
    // Each part in bands, so that the threads share a large part as well.
    const int perPart = std::max(1, PoolThreads() * 4 / int(parts.rectCount()));
    std::vector<QRect> strips;
    for (const QRect& r : parts)
        AppendStrips(r, perPart, strips);
    if (PaintInStrips(painter, doc, zoom, parts.boundingRect(), options, std::move(strips)))
        return;
    for (const QRect& r : parts) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        PaintSteps(painter, doc, zoom, r, options);
        painter.restore();
    }
}

void PaintLayoutDirect(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& clip,
                       const ViewPaintOptions& options)
{
    const QRect area = clip.isNull() ? LayoutPaintRect(doc) : clip.normalized();
    if (area.isEmpty())
        return;
    if (!PaintThroughPool(painter, doc, zoom, area, options))
        PaintSteps(painter, doc, zoom, area, options);
}

QSize LayoutFullSize(const CHalvoEditorDoc& doc)
{
    if (!doc.layout)
        return {10, 10};
    const LayoutRect& e = doc.layout->extent;
    auto side = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, int64_t(1) << 30)); };
    return {side(int64_t(e.right) - e.left), side(int64_t(e.bottom) - e.top)};
}

void PaintLayoutAtFullSize(QPainter& painter, const CHalvoEditorDoc& doc, const QRect& area,
                           const ViewPaintOptions& options)
{
    const QSize size = LayoutFullSize(doc);
    const QRect painted = area.isNull() ? QRect(0, 0, size.width() + 1, size.height() + 1) : area.normalized();
    if (painted.isEmpty())
        return;
    PaintSteps(painter, doc, 100.0, painted, options, 0, size);
}

} // namespace halvo
