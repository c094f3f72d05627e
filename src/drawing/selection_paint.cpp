// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/selection_paint.h"

#include "drawing/highlight_shape.h"
#include "drawing/parallel.h"
#include "drawing/symbol_draw.h"
#include "drawing/symbol_shape.h"
#include "drawing/symbol_sprites.h"
#include "drawing/view_images.h"
#include "model/document.h"

#include <QPainter>
#include <QPen>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace halvo {

namespace {

const QColor kHighlight(0, 120, 215);
const QColor kHalo(255, 255, 255, 230);
// The smallest highlight, in pixels, so that a symbol of a pixel shows it.
constexpr double kMinSide = 8.0;

// The shape's unrotated box grown by the gap, at least kMinSide wide and high.
QRectF HighlightBox(const SymbolShape& shape, int pen)
{
    const SymbolBox& b = shape.box;
    QRectF r(QPointF(b.left, b.top), QPointF(b.right, b.bottom));
    const double gap = pen * 0.5 + 3.0;
    r.adjust(-gap, -gap, gap, gap);
    if (r.width() < kMinSide)
        r.adjust(-(kMinSide - r.width()) / 2, 0, (kMinSide - r.width()) / 2, 0);
    if (r.height() < kMinSide)
        r.adjust(0, -(kMinSide - r.height()) / 2, 0, (kMinSide - r.height()) / 2);
    return r;
}

QTransform RingTransform(const SymbolShape& shape)
{
    if (!shape.rotated)
        return QTransform::fromTranslate(0.5, 0.5);
    const QPoint pivot = SymbolPivot(shape.box);
    QTransform t = QTransform::fromTranslate(pivot.x() + 0.5, pivot.y() + 0.5);
    t.rotate(shape.angle);
    return t.translate(-pivot.x(), -pivot.y());
}

// The painter's transform is a whole-pixel shift on a device of 1, 2 or 3
// pixels per logical pixel: the highlights can be copied from sprites.
std::optional<int> SpriteScale(const QPainter& painter)
{
    const QTransform t = painter.worldTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio != std::floor(ratio) || ratio < 1 || ratio > 3)
        return std::nullopt;
    if (!QThreadPool::globalInstance() || !SymbolPicturesAvailable())
        return std::nullopt;
    return int(ratio);
}

// The highlights (and with withShapes the symbols under them) painted in
// strips on the pool into a transparent layer over area, which is then
// drawn over the painter.
bool PaintThroughLayer(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                       double zoom, const QRect& area, bool withShapes, bool crowded)
{
    const std::optional<int> scaled = SpriteScale(painter);
    if (!scaled)
        return false;
    const int scale = *scaled;
    constexpr int kMinRows = 16;
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const int count = std::clamp(area.height() / kMinRows, 1, threads);
    const int rows = (area.height() + count - 1) / count;
    std::vector<QRect> strips;
    for (int top = area.top(); top <= area.bottom(); top += rows)
        strips.emplace_back(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
    // Slot 0 the layer, then one per strip.
    PixelScratch scratch(PixelScratch::Layer, int(strips.size()) + 1);
    QImage layer = scratch.Image(0, area.size() * scale, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return false;

    std::optional<SymbolLayer> shapes;
    if (withShapes)
        shapes.emplace(symbols, unitsPerMetre, zoom, area, scale, strips);
    const HighlightLayer rings(symbols, unitsPerMetre, zoom, area, scale, strips, crowded);
    // Shapes drawn one by one may be cut short near a strip's edge: each
    // strip is painted with a margin that is not shown.
    const int margin = withShapes ? SymbolCutMargin(zoom) : 0;
    ParallelFor(int(strips.size()), [&](int i) {
        const QRect& strip = strips[size_t(i)];
        uchar* first = layer.bits() + qsizetype(strip.top() - area.top()) * scale * layer.bytesPerLine();
        if (margin == 0) {
            QImage in(first, strip.width() * scale, strip.height() * scale, layer.bytesPerLine(), layer.format());
            // Each strip clears its own rows of the kept layer.
            in.fill(Qt::transparent);
            in.setDevicePixelRatio(scale);
            QPainter p(&in);
            p.translate(-strip.topLeft());
            rings.Paint(i, p, in, strip.topLeft());
            return;
        }
        const QRect painted = strip.adjusted(-margin, -margin, margin, margin);
        QImage image = scratch.Image(i + 1, painted.size() * scale, layer.format());
        if (image.isNull()) {
            QImage(first, strip.width() * scale, strip.height() * scale, layer.bytesPerLine(), layer.format())
                .fill(Qt::transparent);
            return;
        }
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(scale);
        {
            QPainter p(&image);
            p.translate(-painted.topLeft());
            shapes->Paint(i, p, image, painted.topLeft());
            rings.Paint(i, p, image, painted.topLeft());
        }
        const qsizetype rowBytes = qsizetype(strip.width()) * scale * 4;
        for (int y = 0; y < strip.height() * scale; ++y)
            std::memcpy(first + y * layer.bytesPerLine(), image.constScanLine(y + margin * scale) + margin * scale * 4,
                        size_t(rowBytes));
    });
    layer.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(area.topLeft()), layer);
    return true;
}

} // namespace

QColor HighlightColour(HighlightPass pass) { return pass == HighlightPass::Halo ? kHalo : kHighlight; }
double HighlightPenWidth(HighlightPass pass) { return pass == HighlightPass::Halo ? 4.0 : 2.0; }

void DrawHighlightRing(QPainter& painter, const QTransform& plain, const SymbolShape& shape, int pen)
{
    painter.setWorldTransform(RingTransform(shape) * plain);
    const QRectF r = HighlightBox(shape, pen);
    if (shape.type <= 2)
        painter.drawEllipse(r);
    else
        painter.drawRect(r);
}

QRectF HighlightRingBounds(const SymbolShape& shape, int pen)
{
    const double reach = HighlightPenWidth(HighlightPass::Halo) / 2 + 1;
    return RingTransform(shape).mapRect(HighlightBox(shape, pen)).adjusted(-reach, -reach, reach, reach);
}

int SymbolHighlightReach(double zoom) { return SymbolPenWidth(zoom) + 8; }

QRect SymbolHighlightBounds(const CItem_Symbol& s, int32_t unitsPerMetre, double zoom)
{
    const std::optional<SymbolShape> shape = ShapeOf(s, SymbolBase(unitsPerMetre), zoom);
    if (!shape)
        return {};
    const int grow = SymbolHighlightReach(zoom);
    // A small shape's ring keeps a least size in pixels and may reach
    // beyond the grown shape.
    const QRect ring = HighlightRingBounds(*shape, SymbolPenWidth(zoom)).toAlignedRect().adjusted(-1, -1, 1, 1);
    return SymbolBounds(s, SymbolBase(unitsPerMetre), zoom).adjusted(-grow, -grow, grow, grow) | ring;
}

void PaintSymbolHighlights(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                           double zoom, const QRect& visible, bool withShapes, bool crowded)
{
    if (symbols.empty() || visible.isEmpty())
        return;
    if (PaintThroughLayer(painter, symbols, unitsPerMetre, zoom, visible, withShapes, crowded))
        return;
    PaintSymbolHighlightsDirect(painter, symbols, unitsPerMetre, zoom, visible, withShapes, crowded);
}

void PaintSymbolHighlightsDirect(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                                 double zoom, const QRect& visible, bool withShapes, bool crowded)
{
    if (symbols.empty())
        return;
    const int base = SymbolBase(unitsPerMetre);
    const int pen = SymbolPenWidth(zoom);
    // The shapes (and colours) of the highlights that reach into visible,
    // worked out once for the three passes below.
    std::vector<std::pair<SymbolShape, uint32_t>> shown;
    for (const CItem_Symbol& s : symbols) {
        const std::optional<SymbolShape> shape = ShapeOf(s, base, zoom);
        if (shape && SymbolHighlightBounds(s, unitsPerMetre, zoom).intersects(visible))
            shown.emplace_back(*shape, s.colour);
    }
    if (shown.empty())
        return;
    painter.save();
    if (withShapes && SymbolPicturesAvailable()) {
        painter.save();
        SymbolPainter draw(painter, pen);
        // As the sprites draw them; a preview may be cut short by half the
        // outline at the clip's edge.
        for (const auto& [shape, colour] : shown)
            draw.Draw(shape, colour, true);
        painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const QTransform plain = painter.worldTransform();
    for (HighlightPass pass : {HighlightPass::Halo, HighlightPass::Line}) {
        if (crowded && pass == HighlightPass::Halo)
            continue;
        painter.setPen(QPen(HighlightColour(pass), HighlightPenWidth(pass)));
        for (const auto& entry : shown)
            DrawHighlightRing(painter, plain, entry.first, pen);
    }
    painter.restore();
}

} // namespace halvo
