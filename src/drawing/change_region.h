#pragma once

#include <QRegion>

#include <cstdint>
#include <optional>

namespace halvo {

class CHalvoEditorDoc;
struct DocumentChange;

// What a change of the document changes in the view's picture, in logical
// pixels at the zoom: for symbols, the places of each record the change
// names (both places of a change in place) with their highlights; for an
// area that joined or left, its bounds. Empty optional when the change can
// reach anywhere (an area's new shape, the scale, the grid, or symbols
// without their records, or thousands of them): the caller repaints
// everything. Many records give their bounding rectangle instead of a
// rectangle each.
std::optional<QRegion> ChangeRegion(const CHalvoEditorDoc& doc, const DocumentChange& change, double zoom);

} // namespace halvo
