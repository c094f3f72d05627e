// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/select/symbol_selection.h"

#include "model/document.h"

#include <algorithm>

namespace halvo {

bool CSymbolSelection::Contains(std::size_t index) const
{
    return std::binary_search(m_indices.begin(), m_indices.end(), index);
}

bool CSymbolSelection::Clear()
{
    if (m_indices.empty())
        return false;
    m_indices.clear();
    ++m_revision;
    return true;
}

bool CSymbolSelection::Set(std::vector<std::size_t> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices == m_indices)
        return false;
    m_indices = std::move(indices);
    ++m_revision;
    return true;
}

bool CSymbolSelection::Toggle(std::size_t index)
{
    auto it = std::lower_bound(m_indices.begin(), m_indices.end(), index);
    if (it != m_indices.end() && *it == index)
        m_indices.erase(it);
    else
        m_indices.insert(it, index);
    ++m_revision;
    return true;
}

bool CSymbolSelection::Add(const std::vector<std::size_t>& indices)
{
    if (indices.empty())
        return false;
    std::vector<std::size_t> all = m_indices;
    all.insert(all.end(), indices.begin(), indices.end());
    return Set(std::move(all));
}

void CSymbolSelection::Validate(const CHalvoEditorDoc& doc)
{
    const std::size_t n = doc.symbols.size();
    auto end = std::lower_bound(m_indices.begin(), m_indices.end(), n);
    if (end != m_indices.end())
        ++m_revision;
    m_indices.erase(end, m_indices.end());
}

void CSymbolSelection::OnDocumentChanged(const CHalvoEditorDoc& doc, const DocumentChange& change)
{
    switch (change.kind) {
    case DocumentChange::SymbolsChanged:
        // Records changed in place: the selection stays on them.
        break;
    case DocumentChange::SymbolsInserted: {
        const auto& items = change.symbols;
        if (items.empty()) {
            m_indices.clear();
            break;
        }
        // Every old index moves up by the number of new records at or below
        // its new place: walk both ascending lists.
        std::size_t k = 0;
        for (std::size_t& i : m_indices) {
            while (k < items.size() && items[k].index <= i + k)
                ++k;
            i += k;
        }
        break;
    }
    case DocumentChange::SymbolsRemoved: {
        const auto& items = change.symbols;
        if (items.empty()) {
            m_indices.clear();
            break;
        }
        std::vector<std::size_t> kept;
        kept.reserve(m_indices.size());
        std::size_t k = 0;
        for (std::size_t i : m_indices) {
            while (k < items.size() && items[k].index < i)
                ++k;
            if (k < items.size() && items[k].index == i)
                continue;
            kept.push_back(i - k);
        }
        m_indices = std::move(kept);
        break;
    }
    case DocumentChange::ScaleChanged:
        break;
    default:
        return;
    }
    // The records may have moved or changed even where the indices did not.
    ++m_revision;
    Validate(doc);
}

} // namespace halvo
