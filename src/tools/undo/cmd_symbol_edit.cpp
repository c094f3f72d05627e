#include "tools/undo/cmd_symbol_edit.h"

#include <algorithm>

namespace halvo {

namespace {

// The records of both lists by index (ascending); where both have an index,
// first's record.
std::vector<IndexedSymbol> Union(const std::vector<IndexedSymbol>& first, const std::vector<IndexedSymbol>& second)
{
    std::vector<IndexedSymbol> out;
    out.reserve(first.size() + second.size());
    auto a = first.begin(), b = second.begin();
    while (a != first.end() || b != second.end()) {
        if (b == second.end() || (a != first.end() && a->index <= b->index)) {
            if (b != second.end() && b->index == a->index)
                ++b;
            out.push_back(*a++);
        } else {
            out.push_back(*b++);
        }
    }
    return out;
}

int32_t& Field(CItem_Symbol& s, int f)
{
    switch (f) {
    case 0:
        return s.y;
    case 1:
        return s.x;
    case 2:
        return reinterpret_cast<int32_t&>(s.colour);
    case 3:
        return s.type;
    default:
        return s.angle;
    }
}

int32_t FieldOf(CItem_Symbol s, int f) { return Field(s, f); }

// The column of field f over records: one value when all agree.
std::vector<int32_t> ColumnOf(const std::vector<IndexedSymbol>& records, int f)
{
    std::vector<int32_t> values;
    values.reserve(records.size());
    for (const IndexedSymbol& r : records)
        values.push_back(FieldOf(r.symbol, f));
    if (std::all_of(values.begin(), values.end(), [&](int32_t v) { return v == values.front(); }))
        values.resize(1);
    values.shrink_to_fit();
    return values;
}

} // namespace

CSymbolEditCommand::CSymbolEditCommand(CHalvoEditorDoc& doc, std::vector<IndexedSymbol> after,
                                       const QString& text, int mergeId, std::vector<std::size_t> scope)
    : QUndoCommand(text), m_doc(doc), m_after(std::move(after)), m_mergeId(mergeId), m_scope(std::move(scope))
{
    m_before.reserve(m_after.size());
    for (const IndexedSymbol& item : m_after)
        m_before.push_back({item.index, m_doc.symbols[item.index]});
}

void CSymbolEditCommand::Write(const std::vector<IndexedSymbol>& records, const std::vector<IndexedSymbol>& previous)
{
    m_doc.WriteSymbols(records, previous);
}

void CSymbolEditCommand::WriteFields(bool after)
{
    const auto& columns = after ? m_new : m_old;
    std::vector<IndexedSymbol> records, previous;
    records.reserve(m_indices.size());
    previous.reserve(m_indices.size());
    for (std::size_t k = 0; k < m_indices.size(); ++k) {
        CItem_Symbol s = m_doc.symbols[m_indices[k]];
        previous.push_back({m_indices[k], s});
        for (int f = 0; f < kFields; ++f) {
            const Column& c = columns[size_t(f)];
            if (!c.empty())
                Field(s, f) = c.size() == 1 ? c.front() : c[k];
        }
        records.push_back({m_indices[k], s});
    }
    m_doc.WriteSymbols(records, previous);
}

void CSymbolEditCommand::redo()
{
    if (m_sealed)
        WriteFields(true);
    else
        Write(m_after, m_before);
}

void CSymbolEditCommand::undo()
{
    if (m_sealed)
        WriteFields(false);
    else
        Write(m_before, m_after);
}

void CSymbolEditCommand::Seal()
{
    if (m_sealed)
        return;
    m_sealed = true;
    m_indices.reserve(m_after.size());
    for (const IndexedSymbol& r : m_after)
        m_indices.push_back(uint32_t(r.index));
    for (int f = 0; f < kFields; ++f) {
        bool changes = false;
        for (std::size_t k = 0; k < m_after.size() && !changes; ++k)
            changes = FieldOf(m_after[k].symbol, f) != FieldOf(m_before[k].symbol, f);
        if (!changes)
            continue;
        m_old[size_t(f)] = ColumnOf(m_before, f);
        m_new[size_t(f)] = ColumnOf(m_after, f);
    }
    FreeMemory(m_before);
    FreeMemory(m_after);
    FreeMemory(m_scope);
}

std::size_t CSymbolEditCommand::bytes() const
{
    std::size_t total = sizeof(*this) + (m_before.capacity() + m_after.capacity()) * sizeof(IndexedSymbol) +
                        m_scope.capacity() * sizeof(std::size_t) + m_indices.capacity() * sizeof(uint32_t);
    for (int f = 0; f < kFields; ++f)
        total += (m_old[size_t(f)].capacity() + m_new[size_t(f)].capacity()) * sizeof(int32_t);
    return total;
}

void CSymbolEditCommand::Release()
{
    FreeMemory(m_before);
    FreeMemory(m_after);
    FreeMemory(m_scope);
    FreeMemory(m_indices);
    FreeMemory(m_old);
    FreeMemory(m_new);
}

bool CSymbolEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const CSymbolEditCommand*>(other);
    if (m_sealed || next->m_sealed || next->m_mergeId != m_mergeId || next->m_scope != m_scope)
        return false;
    // The earliest record before and the latest after, for every index either touched.
    m_before = Union(m_before, next->m_before);
    m_after = Union(next->m_after, m_after);
    setObsolete(m_before == m_after);
    return true;
}

} // namespace halvo
