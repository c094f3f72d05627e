// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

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
// highlight lies wholly outside visible are skipped.
void PaintSymbolHighlights(QPainter& painter, std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre,
                           double zoom, const QRect& visible, bool withShapes);

// The logical rectangle a symbol's highlight paints in; null for types
// that draw nothing.
QRect SymbolHighlightBounds(const CItem_Symbol& s, int32_t unitsPerMetre, double zoom);
// How far a highlight reaches beyond its shape, in logical pixels.
int SymbolHighlightReach(double zoom);

} // namespace halvo
