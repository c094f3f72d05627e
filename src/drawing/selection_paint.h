// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <span>

class QPainter;

namespace halvo {

struct CItem_Symbol;

// The highlight of selected symbols, painted over the finished picture of
// the layout (logical pixels, the painter already shifted by the origin):
// a blue line on a white halo around each drawn shape, a few pixels
// outside it, so that the symbol itself keeps its look. withShapes also
// draws the symbols themselves first (the preview of a move). Symbols whose
// highlight lies wholly outside visible are skipped. Painted like the
// symbols: each highlight copied from a sprite cached per shape, angle and
// zoom, in strips on threads of the global pool into a layer over visible,
// which is then drawn over the painter (when its transform is a whole-pixel
// shift). crowded: every highlight is the line alone, without its halo —
// the cheaper mark for more than kManyHighlights in view, which crowd each
// other. The caller decides it for the whole view, so that a repaint of a
// part looks as the whole does there.
void PaintSymbolHighlights(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                           double zoom, const QRect& visible, bool withShapes, bool crowded);
// The same picture drawn ring by ring on the calling thread: the reference
// that the sprites are checked against, and the way for other transforms.
void PaintSymbolHighlightsDirect(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                                 double zoom, const QRect& visible, bool withShapes, bool crowded);
constexpr std::size_t kManyHighlights = 4096;

// The logical rectangle a symbol's highlight paints in; null for types
// that draw nothing.
QRect SymbolHighlightBounds(const CItem_Symbol& s, int32_t unitsPerMetre, double zoom);
// How far a highlight reaches beyond its shape, in logical pixels.
int SymbolHighlightReach(double zoom);

} // namespace halvo
