#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;
struct CItem_Symbol;
struct DocumentChange;

// A uniform grid over the positions of a document's symbols, for hit-tests
// and rubber bands on large layouts. Each symbol sits in the one cell of its
// position; a query names the rectangle of positions to look at (the caller
// widens its area by how far a shape reaches). Entries are storage positions
// of the symbol list (tail first), which insertions at the head leave alone.
//
// The edit session of the document owns its index. The grid follows the
// document lazily: Invalidate marks it stale (every
// change of the symbols does), Sync rebuilds it when stale, or when the list
// changed size behind its back.
class CSymbolIndex {
public:
    void Invalidate() { m_stale = true; }
    // A symbol at this storage position was changed in place or appended at
    // the head: moved into its new cell when the grid can take it, else the
    // grid goes stale.
    void Update(std::size_t storage, const CItem_Symbol& now);
    void Sync(const CHalvoEditorDoc& doc);
    // Follows one change of the document's symbols: records changed in
    // place or inserted at the head are moved into their cells, anything
    // else marks the grid stale.
    void OnDocumentChanged(const CHalvoEditorDoc& doc, const DocumentChange& change);

    // Calls fn(storage position) for every symbol whose position lies in
    // [left, right] x [top, bottom] (layout units), and possibly for a few
    // near it; the caller tests each candidate itself.
    template <typename Fn>
    void Query(int64_t left, int64_t top, int64_t right, int64_t bottom, Fn&& fn) const
    {
        if (m_cols == 0 || left > right || top > bottom)
            return;
        const int c0 = Column(left), c1 = Column(right);
        const int r0 = Row(top), r1 = Row(bottom);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::vector<uint32_t>& cell = m_cells[std::size_t(r) * m_cols + c];
                for (uint32_t s : cell)
                    fn(std::size_t(s));
            }
        }
    }

    std::size_t size() const { return m_cellOf.size(); }
    int32_t cellSize() const { return m_cell; }

private:
    void Build(const CHalvoEditorDoc& doc);
    int Column(int64_t x) const;
    int Row(int64_t y) const;
    std::size_t CellOf(const CItem_Symbol& s) const;

    bool m_stale = true;
    int32_t m_cell = 64;
    int64_t m_left = 0, m_top = 0;
    int m_cols = 0, m_rows = 0;
    std::vector<std::vector<uint32_t>> m_cells;
    std::vector<uint32_t> m_cellOf; // by storage position
};

} // namespace halvo
