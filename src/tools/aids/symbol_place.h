#pragma once

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;
struct CItem_Symbol;
struct SymbolChoice;

// The positions of symbol placement and deletion, without a view.

// n symbols (1 to 100) evenly from start to end, layout units, in placing
// order. The branch is chosen by the signed differences dx = end.x - start.x
// and dy = end.y - start.y: along y when dx = 0, along x when dy = 0, stepped
// along x with y on the line when dx > dy, else stepped along y with x on the
// line. Positions are rounded as floor(v + 0.5); one symbol lies at start.
std::vector<QPoint> LinePlacement(QPoint start, QPoint end, int n);

// A grid of rows x columns between two corners in logical pixels (first the
// down point, then the other corner, not normalised): offsets truncated
// toward zero, then each position read back in layout units at the zoom.
// Rows in the outer loop, in placing order.
std::vector<QPoint> GridPlacement(QPoint corner0, QPoint corner1, int rows, int columns, double zoom);

// Half-width and half-height in layout units of a symbol's box for deletion:
// scale x size x 0.5 in single precision, truncated toward zero, at least 0.
QPoint SymbolHalfSize(int32_t type, int32_t unitsPerMetre);

// The indices (from the head, ascending) of the symbols whose boxes lie
// inside the rectangle left/top/right/bottom (layout units), edges included.
std::vector<std::size_t> SymbolsInside(const CHalvoEditorDoc& doc, int32_t left, int32_t top,
                                       int32_t right, int32_t bottom);

// A new symbol at a layout position with the palette's choice.
CItem_Symbol NewSymbol(QPoint at, const SymbolChoice& choice);
// New symbols at these layout positions, in their order.
std::vector<CItem_Symbol> NewSymbols(const std::vector<QPoint>& positions, const SymbolChoice& choice);

} // namespace halvo
