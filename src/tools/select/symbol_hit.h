#pragma once

#include <QPointF>
#include <QRectF>

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;
class CSymbolIndex;
struct CItem_Symbol;

// Hit-tests of one placed symbol by the shape it is drawn with, rotation
// included, in logical pixels at a zoom (as the view paints it).

// Whether the logical point lies on the symbol's drawn shape or within
// tolerance pixels of it. Types that draw nothing are never hit.
bool SymbolHit(const CItem_Symbol& s, int base, double zoom, QPointF logical, double tolerance);

// The smallest axis-parallel rectangle around the drawn shape (its outline
// excluded), logical pixels; empty for types that draw nothing.
std::optional<QRectF> SymbolShapeExtent(const CItem_Symbol& s, int base, double zoom);

// The click tolerance of the view at a zoom: half the outline and two
// pixels more, so that a symbol a pixel wide can still be picked.
double SymbolHitTolerance(double zoom);

// The farthest any drawn shape reaches from its symbol's position, in
// layout units, for the given base (layout units per metre): up to 1.22
// times the base, beyond 32 bits for the largest scales a file may store.
int64_t SymbolReachUnits(int base);

// The topmost symbol (the last one drawn: the highest head index) whose
// drawn shape is under the logical point, through the index (synced here).
std::optional<std::size_t> FindTopSymbol(const CHalvoEditorDoc& doc, CSymbolIndex& index, double zoom,
                                         QPoint logical);
// The head indices (ascending) of the symbols whose drawn shape lies wholly
// inside the logical rectangle (edges included).
std::vector<std::size_t> FindSymbolsInside(const CHalvoEditorDoc& doc, CSymbolIndex& index, double zoom,
                                           const QRect& logical);

} // namespace halvo
