// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/select/selected_symbols.h"

#include "tools/select/symbol_selection.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

// Symbols per cell, about: few enough that a part's gathering stays near
// what it paints, many enough that the cells stay few.
constexpr double kPerCell = 8.0;

} // namespace

void CSelectedSymbols::Clear()
{
    m_valid = false;
    m_records = {};
    m_start = {};
    m_entries = {};
    m_colOf = {};
    m_rowOf = {};
    m_near = {};
    m_shown = {};
}

int CSelectedSymbols::Column(int64_t x) const
{
    return int(std::clamp<int64_t>((x - m_left) / m_cell, 0, m_cols - 1));
}

int CSelectedSymbols::Row(int64_t y) const
{
    return int(std::clamp<int64_t>((y - m_top) / m_cell, 0, m_rows - 1));
}

void CSelectedSymbols::Gather(const CHalvoEditorDoc& doc, const CSymbolSelection& selection)
{
    ++m_gatherings;
    m_doc = &doc;
    m_selection = &selection;
    m_revision = selection.revision();

    m_size = doc.symbols.size();
    m_valid = true;

    m_records.clear();
    m_records.reserve(selection.count());
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (std::size_t i : selection.indices()) {
        if (i >= m_size)
            break; // ascending
        const CItem_Symbol& s = doc.symbols[i];
        m_records.push_back(s);
        x0 = std::min<int64_t>(x0, s.x);
        y0 = std::min<int64_t>(y0, s.y);
        x1 = std::max<int64_t>(x1, s.x);
        y1 = std::max<int64_t>(y1, s.y);
    }
    m_entries.clear();
    m_start.clear();
    if (m_records.empty()) {
        m_cols = m_rows = 0;
        return;
    }
    const double w = double(x1 - x0), h = double(y1 - y0);
    const double cells = std::max(1.0, double(m_records.size()) / kPerCell);
    // At most about three times the cells wanted, also when the positions
    // lie on a line.
    const double side = std::max({std::sqrt(w * h / cells), std::max(w, h) / cells, 1.0});
    m_cell = int64_t(std::ceil(side));
    m_left = x0;
    m_top = y0;
    m_cols = int((x1 - x0) / m_cell) + 1;
    m_rows = int((y1 - y0) / m_cell) + 1;

    // Filed by counting: the entries of each cell stay ascending.
    const std::size_t count = std::size_t(m_cols) * std::size_t(m_rows);
    m_start.assign(count + 1, 0);
    std::vector<uint32_t> cellOf(m_records.size());
    m_colOf.resize(m_records.size());
    m_rowOf.resize(m_records.size());
    for (std::size_t k = 0; k < m_records.size(); ++k) {
        const CItem_Symbol& s = m_records[k];
        m_colOf[k] = uint32_t(Column(s.x));
        m_rowOf[k] = uint32_t(Row(s.y));
        cellOf[k] = uint32_t(std::size_t(m_rowOf[k]) * std::size_t(m_cols) + m_colOf[k]);
        ++m_start[cellOf[k] + 1];
    }
    for (std::size_t c = 0; c < count; ++c)
        m_start[c + 1] += m_start[c];
    m_entries.resize(m_records.size());
    std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
    for (std::size_t k = 0; k < m_records.size(); ++k)
        m_entries[next[cellOf[k]]++] = uint32_t(k);
}

void CSelectedSymbols::Follow(const CHalvoEditorDoc& doc, const CSymbolSelection& selection)
{
    if (!m_valid || m_doc != &doc || m_selection != &selection || m_revision != selection.revision() ||
        m_size != doc.symbols.size())
        Gather(doc, selection);
}

bool CSelectedSymbols::Cells(int64_t left, int64_t top, int64_t right, int64_t bottom, QPoint offset, int& c0,
                             int& c1, int& r0, int& r1) const
{
    if (m_records.empty())
        return false;
    // Asked where the symbols lie before the move.
    left -= offset.x();
    right -= offset.x();
    top -= offset.y();
    bottom -= offset.y();
    const int64_t x1 = m_left + int64_t(m_cols) * m_cell, y1 = m_top + int64_t(m_rows) * m_cell;
    if (left > right || top > bottom || right < m_left || bottom < m_top || left >= x1 || top >= y1)
        return false;
    c0 = Column(left);
    c1 = Column(right);
    r0 = Row(top);
    r1 = Row(bottom);
    return true;
}

std::size_t CSelectedSymbols::CountIn(int c0, int c1, int r0, int r1) const
{
    std::size_t found = 0;
    for (int r = r0; r <= r1; ++r) {
        const std::size_t row = std::size_t(r) * std::size_t(m_cols);
        found += m_start[row + std::size_t(c1) + 1] - m_start[row + std::size_t(c0)];
    }
    return found;
}

std::size_t CSelectedSymbols::CountNear(const CHalvoEditorDoc& doc, const CSymbolSelection& selection, int64_t left,
                                        int64_t top, int64_t right, int64_t bottom, QPoint offset)
{
    Follow(doc, selection);
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    return Cells(left, top, right, bottom, offset, c0, c1, r0, r1) ? CountIn(c0, c1, r0, r1) : 0;
}

std::span<const CItem_Symbol> CSelectedSymbols::Near(const CHalvoEditorDoc& doc, const CSymbolSelection& selection,
                                                     int64_t left, int64_t top, int64_t right, int64_t bottom,
                                                     QPoint offset)
{
    Follow(doc, selection);
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!Cells(left, top, right, bottom, offset, c0, c1, r0, r1))
        return {};
    const bool whole = c0 == 0 && r0 == 0 && c1 == m_cols - 1 && r1 == m_rows - 1;
    if (whole && offset.isNull())
        return m_records;

    m_shown.clear();
    auto add = [&](const CItem_Symbol& s) {
        CItem_Symbol moved = s;
        moved.x += offset.x();
        moved.y += offset.y();
        m_shown.push_back(moved);
    };
    if (whole) {
        m_shown.reserve(m_records.size());
        for (const CItem_Symbol& s : m_records)
            add(s);
        return m_shown;
    }
    const std::size_t found = CountIn(c0, c1, r0, r1);
    m_near.clear();
    if (found > m_records.size() / 4) {
        // Most of them: a walk over all in order is cheaper than a sort.
        m_near.reserve(found);
        const uint32_t cl = uint32_t(c0), cw = uint32_t(c1 - c0), rt = uint32_t(r0), rh = uint32_t(r1 - r0);
        for (std::size_t k = 0; k < m_records.size(); ++k) {
            if (m_colOf[k] - cl <= cw && m_rowOf[k] - rt <= rh)
                m_near.push_back(uint32_t(k));
        }
    } else {
        // The cells of one row of the part are neighbours in the list.
        for (int r = r0; r <= r1; ++r) {
            const std::size_t row = std::size_t(r) * std::size_t(m_cols);
            m_near.insert(m_near.end(), m_entries.begin() + m_start[row + std::size_t(c0)],
                          m_entries.begin() + m_start[row + std::size_t(c1) + 1]);
        }
        // In drawing order, head first.
        std::sort(m_near.begin(), m_near.end());
    }
    m_shown.reserve(m_near.size());
    for (uint32_t k : m_near)
        add(m_records[k]);
    return m_shown;
}

} // namespace halvo
