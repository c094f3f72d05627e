// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

#include <cstdint>
#include <optional>
#include <span>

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

// Where the selection highlights of the symbols at these head indices lie
// (logical pixels at the zoom): what a change of the selection by them
// paints again over the kept picture. Empty optional past a few thousand.
std::optional<QRegion> HighlightRegion(const CHalvoEditorDoc& doc, std::span<const std::size_t> indices, double zoom);

} // namespace halvo
