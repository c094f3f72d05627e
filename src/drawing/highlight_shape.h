// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One selected symbol's highlight at a zoom: a line on a halo around its
// drawn shape. Shared by the highlight painted ring by ring and its cached
// sprites (symbol_sprites.cpp), so that both draw it with the same calls.
#include "drawing/symbol_shape.h"

#include <QColor>
#include <QRectF>

class QPainter;
class QTransform;

namespace halvo {

// The halo is painted under the line of every highlight first.
enum class HighlightPass {
    Halo,
    Line
};

QColor HighlightColour(HighlightPass pass);
double HighlightPenWidth(HighlightPass pass);

// Strokes the ring of one pass, anti-aliased, from the painter's transform
// plain (logical pixels) with the pass's pen already set.
void DrawHighlightRing(QPainter& painter, const QTransform& plain, const SymbolShape& shape, int pen);

// A conservative logical box of everything the ring of either pass paints.
QRectF HighlightRingBounds(const SymbolShape& shape, int pen);

} // namespace halvo
