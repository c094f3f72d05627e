// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/select/symbol_index.h"

#include "model/document.h"
#include "tools/select/position_box.h"

#include <cmath>

namespace halvo {

namespace {

// Cells on the side of the grid at most, whatever the spread of positions;
// symbols far outside the bulk share the border cells.
constexpr int kMaxSide = 2048;
// Past this many runs a query's mapping of handles slows and an edit's
// rewrite of the runs costs more than renumbering the handles once.
constexpr std::size_t kMaxRuns = 4096;

} // namespace

int CSymbolIndex::Column(int64_t x) const
{
    return int(std::clamp<int64_t>((x - m_left) / m_cell - (x < m_left ? 1 : 0), 0, m_cols - 1));
}

int CSymbolIndex::Row(int64_t y) const
{
    return int(std::clamp<int64_t>((y - m_top) / m_cell - (y < m_top ? 1 : 0), 0, m_rows - 1));
}

std::size_t CSymbolIndex::CellOf(const CItem_Symbol& s) const
{
    return std::size_t(Row(s.y)) * m_cols + Column(s.x);
}

void CSymbolIndex::Sync(const CHalvoEditorDoc& doc)
{
    if (m_stale || m_size != doc.symbols.size())
        Build(doc);
}

uint32_t CSymbolIndex::HandleAt(std::size_t storage) const
{
    if (Direct())
        return uint32_t(storage);
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), storage,
                               [](std::size_t s, const Run& r) { return s < r.storage; });
    --it;
    return it->handle + uint32_t(storage - it->storage);
}

bool CSymbolIndex::Place(const CItem_Symbol& s, uint32_t& cell)
{
    // A position outside the grid piles up in a border cell, which a query
    // still finds but slowly: past a few of them the grid is built anew.
    const int64_t right = m_left + int64_t(m_cols) * m_cell, bottom = m_top + int64_t(m_rows) * m_cell;
    if (s.x < m_left || s.x >= right || s.y < m_top || s.y >= bottom) {
        if (++m_outside > std::max<std::size_t>(64, m_size / 16))
            return false;
    }
    cell = uint32_t(CellOf(s));
    return true;
}

void CSymbolIndex::Unfile(uint32_t handle)
{
    std::vector<uint32_t>& from = m_cells[m_cellOf[handle]];
    auto it = std::find(from.begin(), from.end(), handle);
    if (it != from.end()) {
        *it = from.back();
        from.pop_back();
    }
    m_cellOf[handle] = kGone;
}

void CSymbolIndex::Move(std::size_t storage, const CItem_Symbol& now)
{
    uint32_t cell = 0;
    if (!Place(now, cell))
        return Invalidate();
    const uint32_t handle = HandleAt(storage);
    if (m_cellOf[handle] == cell)
        return;
    Unfile(handle);
    m_cells[cell].push_back(handle);
    m_cellOf[handle] = cell;
}

void CSymbolIndex::Insert(std::span<const std::size_t> storage, std::span<const CItem_Symbol* const> records)
{
    const uint32_t first = uint32_t(m_cellOf.size());
    for (std::size_t k = 0; k < storage.size(); ++k) {
        uint32_t cell = 0;
        if (!Place(*records[k], cell))
            return Invalidate();
        m_cells[cell].push_back(first + uint32_t(k));
        m_cellOf.push_back(cell);
    }
    // The k-th new record (ascending) comes before old position
    // storage[k] - k; the old runs move up by the new records below them.
    std::vector<Run> runs;
    runs.reserve(m_runs.size() + 2 * storage.size() + 1);
    std::size_t k = 0;
    auto insertBefore = [&](std::size_t old) {
        for (; k < storage.size() && storage[k] - k <= old; ++k)
            runs.push_back({uint32_t(storage[k]), first + uint32_t(k), 1});
    };
    for (const Run& run : m_runs) {
        std::size_t at = run.storage;
        const std::size_t end = std::size_t(run.storage) + run.length;
        insertBefore(at);
        while (k < storage.size() && storage[k] - k < end) {
            const std::size_t cut = storage[k] - k;
            runs.push_back({uint32_t(at + k), run.handle + uint32_t(at - run.storage), uint32_t(cut - at)});
            at = cut;
            insertBefore(at);
        }
        runs.push_back({uint32_t(at + k), run.handle + uint32_t(at - run.storage), uint32_t(end - at)});
    }
    insertBefore(SIZE_MAX);
    m_size += storage.size();
    SettleRuns(std::move(runs));
}

void CSymbolIndex::Remove(std::span<const std::size_t> storage)
{
    for (std::size_t s : storage)
        Unfile(HandleAt(s));
    // Each run loses the removed positions within it and moves down by the
    // removed ones below it.
    std::vector<Run> runs;
    runs.reserve(m_runs.size() + storage.size());
    std::size_t k = 0;
    for (const Run& run : m_runs) {
        std::size_t at = run.storage;
        const std::size_t end = std::size_t(run.storage) + run.length;
        for (; k < storage.size() && storage[k] < end; ++k) {
            runs.push_back({uint32_t(at - k), run.handle + uint32_t(at - run.storage), uint32_t(storage[k] - at)});
            at = storage[k] + 1;
        }
        runs.push_back({uint32_t(at - k), run.handle + uint32_t(at - run.storage), uint32_t(end - at)});
    }
    m_size -= storage.size();
    SettleRuns(std::move(runs));
}

void CSymbolIndex::SettleRuns(std::vector<Run> runs)
{
    m_runs.clear();
    for (const Run& run : runs) {
        if (run.length == 0)
            continue;
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            if (last.handle + last.length == run.handle) {
                last.length += run.length;
                continue;
            }
        }
        m_runs.push_back(run);
    }
    if (m_runs.empty())
        m_runs.push_back({0, uint32_t(m_cellOf.size()), 0});
    // Handles no symbol has any more, or many runs: renumber.
    if (m_runs.size() > kMaxRuns || m_cellOf.size() - m_size > std::max<std::size_t>(kMaxRuns, m_size)) {
        Renumber();
        return;
    }
    m_byHandle = m_runs;
    std::sort(m_byHandle.begin(), m_byHandle.end(), [](const Run& a, const Run& b) { return a.handle < b.handle; });
}

void CSymbolIndex::Renumber()
{
    std::vector<uint32_t> storageOf(m_cellOf.size(), kGone);
    std::vector<uint32_t> cellOf(m_size);
    for (const Run& run : m_runs) {
        for (uint32_t i = 0; i < run.length; ++i) {
            storageOf[run.handle + i] = run.storage + i;
            cellOf[run.storage + i] = m_cellOf[run.handle + i];
        }
    }
    for (std::vector<uint32_t>& cell : m_cells)
        for (uint32_t& h : cell)
            h = storageOf[h];
    m_cellOf = std::move(cellOf);
    m_runs.assign(1, Run{0, 0, uint32_t(m_size)});
    m_byHandle = m_runs;
}

void CSymbolIndex::Build(const CHalvoEditorDoc& doc)
{
    const auto& v = doc.symbols.storage();
    m_stale = false;
    m_cells.clear();
    if (v.empty()) {
        m_cols = m_rows = 0;
        Refill(doc);
        return;
    }
    const PositionBox box = PositionBoxOf(v);
    const int64_t l = box.left, r = box.right, t = box.top, b = box.bottom;
    // About two symbols a cell, and no cell smaller than a typical fitting.
    const double area = double(r - l + 1) * double(b - t + 1);
    const double wanted = std::sqrt(area / std::max<double>(1.0, double(v.size()) / 2.0));
    const double side = std::max({16.0, wanted, double(r - l + 1) / kMaxSide, double(b - t + 1) / kMaxSide});
    m_cell = int32_t(std::min(side, 1.0e9));
    // Room around the bulk, so that small moves stay inside the grid.
    m_left = l - m_cell;
    m_top = t - m_cell;
    m_cols = int(std::min<int64_t>((r - m_left) / m_cell + 2, kMaxSide + 2));
    m_rows = int(std::min<int64_t>((b - m_top) / m_cell + 2, kMaxSide + 2));
    Refill(doc);
}

void CSymbolIndex::Refill(const CHalvoEditorDoc& doc)
{
    const auto& v = doc.symbols.storage();
    m_size = v.size();
    m_outside = 0;
    m_cellOf.assign(v.size(), 0);
    m_runs.assign(1, Run{0, 0, uint32_t(v.size())});
    m_byHandle = m_runs;
    m_cells.assign(std::size_t(m_cols) * m_rows, {});
    if (m_cols == 0)
        return;
    // Two passes: count, then fill cells of exactly their size.
    std::vector<uint32_t> counts(m_cells.size(), 0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const uint32_t c = uint32_t(CellOf(v[i]));
        m_cellOf[i] = c;
        ++counts[c];
    }
    for (std::size_t c = 0; c < counts.size(); ++c)
        m_cells[c].reserve(counts[c]);
    for (std::size_t i = 0; i < v.size(); ++i)
        m_cells[m_cellOf[i]].push_back(uint32_t(i));
}

std::vector<std::vector<uint32_t>> CSymbolIndex::Cells() const
{
    std::vector<std::vector<uint32_t>> cells(m_cells.size());
    const bool direct = Direct();
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        for (uint32_t h : m_cells[c])
            cells[c].push_back(uint32_t(direct ? h : StorageOf(h)));
        std::sort(cells[c].begin(), cells[c].end());
    }
    return cells;
}

void CSymbolIndex::OnDocumentChanged(const CHalvoEditorDoc& doc, const DocumentChange& change)
{
    if (change.kind != DocumentChange::SymbolsChanged && change.kind != DocumentChange::SymbolsInserted &&
        change.kind != DocumentChange::SymbolsRemoved)
        return;
    if (m_stale)
        return;
    const std::size_t size = doc.symbols.size();
    const std::size_t count = std::size_t(std::max(0, change.count));
    const auto& items = change.symbols;
    // Without its records, or against a grid that missed a change: built
    // anew at the next query.
    const std::size_t before = change.kind == DocumentChange::SymbolsInserted  ? size - count
                               : change.kind == DocumentChange::SymbolsRemoved ? size + count
                                                                               : size;
    if (items.size() != count || m_size != before || (m_cols == 0 && !items.empty()))
        return Invalidate();
    if (items.empty())
        return;
    switch (change.kind) {
    case DocumentChange::SymbolsChanged:
        for (const IndexedSymbol& item : items) {
            Move(size - 1 - item.index, item.symbol);
            if (m_stale)
                return;
        }
        break;
    case DocumentChange::SymbolsInserted:
    case DocumentChange::SymbolsRemoved: {
        // Ascending head indices are descending storage positions.
        const std::size_t last = (change.kind == DocumentChange::SymbolsInserted ? size : before) - 1;
        std::vector<std::size_t> storage;
        std::vector<const CItem_Symbol*> records;
        storage.reserve(items.size());
        records.reserve(items.size());
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            storage.push_back(last - it->index);
            records.push_back(&it->symbol);
        }
        if (change.kind == DocumentChange::SymbolsInserted)
            Insert(storage, records);
        else
            Remove(storage);
        break;
    }
    default:
        break;
    }
}

} // namespace halvo
