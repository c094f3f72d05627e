// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;
struct CItem_Symbol;
struct DocumentChange;

// A uniform grid over the positions of a document's symbols, for hit-tests
// and rubber bands on large layouts. Each symbol sits in the one cell of its
// position; a query names the rectangle of positions to look at (the caller
// widens its area by how far a shape reaches) and is answered with storage
// positions of the symbol list (tail first).
//
// The cells hold handles, not storage positions, so that an insertion or a
// removal in the middle of the list costs the symbols it names and the runs
// below, never a pass over all symbols: a handle is a symbol's storage
// position at the last build, or a new number for a symbol inserted since.
// The list since then is a sequence of runs, each a stretch of consecutive
// storage positions whose handles are consecutive too; a query maps each
// handle through them. When the runs grow many, the handles are renumbered
// to the storage positions again (one pass, seldom).
//
// The edit session of the document owns its index and hands it every change
// of the symbols; Sync builds it anew when it went stale (a change it cannot
// follow, or one without its records) or the list changed size behind its
// back.
class CSymbolIndex {
public:
    void Invalidate() { m_stale = true; }
    bool stale() const { return m_stale; }
    void Sync(const CHalvoEditorDoc& doc);
    // Follows one change of the document's symbols: the records it names
    // are moved, inserted or removed; a change without them makes the grid
    // stale.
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
        const bool direct = Direct();
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::vector<uint32_t>& cell = m_cells[std::size_t(r) * m_cols + c];
                for (uint32_t h : cell)
                    fn(direct ? std::size_t(h) : StorageOf(h));
            }
        }
    }

    std::size_t size() const { return m_size; }
    int32_t cellSize() const { return m_cell; }
    // The storage positions in each cell, sorted: what a fresh build on the
    // same grid holds (see Refill).
    std::vector<std::vector<uint32_t>> Cells() const;
    // Puts every symbol of doc into the cells anew, on the grid as it is.
    void Refill(const CHalvoEditorDoc& doc);

private:
    // A stretch of the list: length symbols from storage position storage,
    // with the handles from handle on.
    struct Run {
        uint32_t storage;
        uint32_t handle;
        uint32_t length;
    };
    static constexpr uint32_t kGone = UINT32_MAX;

    void Build(const CHalvoEditorDoc& doc);
    int Column(int64_t x) const;
    int Row(int64_t y) const;
    std::size_t CellOf(const CItem_Symbol& s) const;
    // Handles are storage positions (one run from handle 0).
    bool Direct() const { return m_runs.size() == 1 && m_runs[0].handle == 0; }
    std::size_t StorageOf(uint32_t handle) const
    {
        auto it = std::upper_bound(m_byHandle.begin(), m_byHandle.end(), handle,
                                   [](uint32_t h, const Run& r) { return h < r.handle; });
        --it;
        return std::size_t(it->storage) + (handle - it->handle);
    }
    uint32_t HandleAt(std::size_t storage) const;
    // The cell of a new or moved position; false when the grid should be
    // built anew instead (too many outside it).
    bool Place(const CItem_Symbol& s, uint32_t& cell);
    void Unfile(uint32_t handle);
    // Changes named by ascending storage positions.
    void Move(std::size_t storage, const CItem_Symbol& now);
    void Insert(std::span<const std::size_t> storage, std::span<const CItem_Symbol* const> records);
    void Remove(std::span<const std::size_t> storage);
    // Joins neighbouring runs, sorts the runs by handle and renumbers the
    // handles when the runs grew many.
    void SettleRuns(std::vector<Run> runs);
    void Renumber();

    bool m_stale = true;
    int32_t m_cell = 64;
    int64_t m_left = 0, m_top = 0;
    int m_cols = 0, m_rows = 0;
    std::size_t m_size = 0;
    // Symbols filed outside the grid (in its border cells) since the build.
    std::size_t m_outside = 0;
    std::vector<std::vector<uint32_t>> m_cells; // handles
    std::vector<uint32_t> m_cellOf;             // by handle; kGone once removed
    std::vector<Run> m_runs;                    // by storage position
    std::vector<Run> m_byHandle;                // the same runs by handle
};

} // namespace halvo
