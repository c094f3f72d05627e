// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/selection_paint.h"

#include "drawing/symbol_draw.h"
#include "drawing/symbol_shape.h"
#include "model/document.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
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

} // namespace

int SymbolHighlightReach(double zoom) { return SymbolPenWidth(zoom) + 8; }

QRect SymbolHighlightBounds(const CItem_Symbol& s, int32_t unitsPerMetre, double zoom)
{
    const QRect shape = SymbolBounds(s, SymbolBase(unitsPerMetre), zoom);
    if (shape.isNull())
        return {};
    const int grow = SymbolHighlightReach(zoom);
    return shape.adjusted(-grow, -grow, grow, grow);
}

void PaintSymbolHighlights(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                           double zoom, const QRect& visible, bool withShapes)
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
        for (const auto& [shape, colour] : shown)
            draw.Draw(shape, colour, false);
        painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const QTransform plain = painter.worldTransform();
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(pass == 0 ? QPen(kHalo, 4.0) : QPen(kHighlight, 2.0));
        for (const auto& entry : shown) {
            const SymbolShape& shape = entry.first;
            const QRectF r = HighlightBox(shape, pen);
            if (shape.rotated) {
                const QPoint pivot = SymbolPivot(shape.box);
                QTransform t = QTransform::fromTranslate(pivot.x() + 0.5, pivot.y() + 0.5);
                t.rotate(shape.angle);
                painter.setWorldTransform(t.translate(-pivot.x(), -pivot.y()) * plain);
            } else {
                painter.setWorldTransform(QTransform::fromTranslate(0.5, 0.5) * plain);
            }
            if (shape.type <= 2)
                painter.drawEllipse(r);
            else
                painter.drawRect(r);
        }
    }
    painter.restore();
}

} // namespace halvo
