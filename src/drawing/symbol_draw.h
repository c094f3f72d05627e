// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>

class QPainter;

namespace halvo {

class CHalvoEditorDoc;
struct CItem_Symbol;

// Paints every symbol of the document, head to tail, at the zoom, in logical
// pixels. Symbols whose box lies wholly outside visible (logical pixels) are
// skipped; a null rectangle means everything is visible.
void DrawSymbols(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& visible = QRect());
// The same, for a caller that does not show the outermost hiddenMargin
// pixels inside visible and the painter's clip: shapes may be drawn in a way
// that is faster but can be cut short within that margin of the clip.
void DrawSymbols(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& visible, int hiddenMargin);
// The hidden margin that lets DrawSymbols draw every shape the fast way.
int SymbolCutMargin(double zoom);

// Outline width of symbols: floor(zoom / 100 + 0.5), at least 1.
int SymbolPenWidth(double zoom);
// Layout units per metre used for sizes: unitsPerMetre, at least 6.
int SymbolBase(int32_t unitsPerMetre);

// A box with plain left, top, right and bottom coordinates (logical pixels):
// the shape spans right - left by bottom - top.
struct SymbolBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const SymbolBox&, const SymbolBox&) = default;
};

// The unrotated box of a symbol of types 0 to 12, 14 and 15, in logical
// pixels; empty for the triangle (13) and for types that draw nothing.
std::optional<SymbolBox> SymbolBoxOf(const CItem_Symbol& s, int base, double zoom);

// The triangle of type 13 in logical pixels, unrotated: base left, base
// right, apex. Empty for every other type.
std::optional<std::array<QPoint, 3>> SymbolTriangleOf(const CItem_Symbol& s, int base, double zoom);

// The point a rotated symbol turns about, in logical pixels.
QPoint SymbolPivot(const SymbolBox& box);
// The box whose SymbolPivot a symbol turns about: its box, or the
// triangle's bounding box in layout units turned into logical pixels.
// Empty for types that draw nothing.
std::optional<SymbolBox> SymbolPivotBoxOf(const CItem_Symbol& s, int base, double zoom);

// A conservative box of everything a symbol paints, in logical pixels,
// outline included; a rotated shape is covered by the square around the
// circle through its corners. Null for types that draw nothing.
QRect SymbolBounds(const CItem_Symbol& s, int base, double zoom);

// Whether both pictures decoded; without them no symbol is drawn.
bool SymbolPicturesAvailable();

} // namespace halvo
