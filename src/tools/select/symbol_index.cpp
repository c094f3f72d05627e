#include "tools/select/symbol_index.h"

#include "model/document.h"
#include "tools/select/position_box.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

// Cells on the side of the grid at most, whatever the spread of positions;
// symbols far outside the bulk share the border cells.
constexpr int kMaxSide = 2048;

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
    if (m_stale || size() != doc.symbols.size())
        Build(doc);
}

void CSymbolIndex::Update(std::size_t storage, const CItem_Symbol& now)
{
    if (m_stale || m_cols == 0 || storage > m_cellOf.size())
        return Invalidate();
    // A position outside the grid would pile up in a border cell: rebuild.
    const int64_t right = m_left + int64_t(m_cols) * m_cell, bottom = m_top + int64_t(m_rows) * m_cell;
    if (now.x < m_left || now.x >= right || now.y < m_top || now.y >= bottom)
        return Invalidate();
    const uint32_t cell = uint32_t(CellOf(now));
    if (storage == m_cellOf.size()) { // appended at the head
        m_cells[cell].push_back(uint32_t(storage));
        m_cellOf.push_back(cell);
        return;
    }
    const uint32_t old = m_cellOf[storage];
    if (old == cell)
        return;
    std::vector<uint32_t>& from = m_cells[old];
    auto it = std::find(from.begin(), from.end(), uint32_t(storage));
    if (it != from.end()) {
        *it = from.back();
        from.pop_back();
    }
    m_cells[cell].push_back(uint32_t(storage));
    m_cellOf[storage] = cell;
}

void CSymbolIndex::Build(const CHalvoEditorDoc& doc)
{
    const auto& v = doc.symbols.storage();
    m_stale = false;
    m_cells.clear();
    m_cellOf.assign(v.size(), 0);
    if (v.empty()) {
        m_cols = m_rows = 0;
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
    // Two passes: count, then fill cells of exactly their size.
    std::vector<uint32_t> counts(std::size_t(m_cols) * m_rows, 0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const uint32_t c = uint32_t(CellOf(v[i]));
        m_cellOf[i] = c;
        ++counts[c];
    }
    m_cells.resize(counts.size());
    for (std::size_t c = 0; c < counts.size(); ++c)
        m_cells[c].reserve(counts[c]);
    for (std::size_t i = 0; i < v.size(); ++i)
        m_cells[m_cellOf[i]].push_back(uint32_t(i));
}

void CSymbolIndex::OnDocumentChanged(const CHalvoEditorDoc& doc, const DocumentChange& change)
{
    const std::size_t size = doc.symbols.size();
    switch (change.kind) {
    case DocumentChange::SymbolsChanged:
        if (change.symbols.empty()) {
            Invalidate();
            break;
        }
        for (const IndexedSymbol& item : change.symbols) {
            if (item.index < size)
                Update(size - 1 - item.index, item.symbol);
        }
        break;
    case DocumentChange::SymbolsInserted: {
        const auto& items = change.symbols;
        // At the head only: the storage positions of the old records stay,
        // and the new ones are appended to the grid.
        if (items.empty() || items.back().index + 1 != items.size()) {
            Invalidate();
            break;
        }
        // Ascending storage positions: from the last new record to the first.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            Update(size - 1 - it->index, it->symbol);
        break;
    }
    case DocumentChange::SymbolsRemoved:
        Invalidate();
        break;
    default:
        break;
    }
}

} // namespace halvo
