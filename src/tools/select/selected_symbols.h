// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace halvo {

class CSymbolSelection;

// The selected symbols of a view as the highlight paints them, kept from one
// paint to the next: copies of the selected records in drawing order (head
// first), filed in a grid over their positions. A paint asks for those near
// the part it paints and gets them without a pass over the selection; the
// copies are made again only when the document or the selection changed
// (the selection's revision counts both), never for a scroll or a zoom.
class CSelectedSymbols {
public:
    // The selected symbols whose positions lie in [left, right] x [top,
    // bottom] (layout units), and possibly some near them, in drawing order,
    // each moved by offset. Valid until the next call.
    std::span<const CItem_Symbol> Near(const CHalvoEditorDoc& doc, const CSymbolSelection& selection, int64_t left,
                                       int64_t top, int64_t right, int64_t bottom, QPoint offset);
    // How many selected symbols lie in the cells that [left, right] x [top,
    // bottom] touches: a count that depends on the rectangle only, not on
    // the part a paint repaints.
    std::size_t CountNear(const CHalvoEditorDoc& doc, const CSymbolSelection& selection, int64_t left, int64_t top,
                          int64_t right, int64_t bottom, QPoint offset);
    // Forgets the copies; the next call gathers anew.
    void Clear();

    // How many times the copies were made (for tests and benchmarks).
    std::size_t gatherings() const { return m_gatherings; }

private:
    void Gather(const CHalvoEditorDoc& doc, const CSymbolSelection& selection);
    // The copies up to date.
    void Follow(const CHalvoEditorDoc& doc, const CSymbolSelection& selection);
    // The cells [c0, c1] x [r0, r1] that the rectangle (before the offset)
    // touches; false when it touches none.
    bool Cells(int64_t left, int64_t top, int64_t right, int64_t bottom, QPoint offset, int& c0, int& c1, int& r0,
               int& r1) const;
    std::size_t CountIn(int c0, int c1, int r0, int r1) const;
    int Column(int64_t x) const;
    int Row(int64_t y) const;

    // What the copies were made from.
    const CHalvoEditorDoc* m_doc = nullptr;
    const CSymbolSelection* m_selection = nullptr;
    uint64_t m_revision = 0;
    std::size_t m_size = 0;
    bool m_valid = false;

    std::vector<CItem_Symbol> m_records; // the selected, head first
    int64_t m_left = 0, m_top = 0, m_cell = 1;
    int m_cols = 0, m_rows = 0;
    // Cells row by row; cell k holds m_entries[m_start[k] .. m_start[k + 1]),
    // positions in m_records, ascending.
    std::vector<uint32_t> m_start;
    std::vector<uint32_t> m_entries;
    // The cell of each record: its column and row.
    std::vector<uint32_t> m_colOf, m_rowOf;

    // The answer of a part, or of a moved selection.
    std::vector<uint32_t> m_near;
    std::vector<CItem_Symbol> m_shown;
    std::size_t m_gatherings = 0;
};

} // namespace halvo
