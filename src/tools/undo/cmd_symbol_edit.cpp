#include "tools/undo/cmd_symbol_edit.h"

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

} // namespace

CSymbolEditCommand::CSymbolEditCommand(CHalvoEditorDoc& doc, std::vector<IndexedSymbol> after,
                                       const QString& text, int mergeId, std::vector<std::size_t> scope)
    : QUndoCommand(text), m_doc(doc), m_after(std::move(after)), m_mergeId(mergeId), m_scope(std::move(scope))
{
    m_before.reserve(m_after.size());
    for (const IndexedSymbol& item : m_after)
        m_before.push_back({item.index, m_doc.symbols[item.index]});
}

void CSymbolEditCommand::Write(const std::vector<IndexedSymbol>& records)
{
    m_doc.WriteSymbols(records);
}

void CSymbolEditCommand::redo()
{
    Write(m_after);
}

void CSymbolEditCommand::undo()
{
    Write(m_before);
}

bool CSymbolEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const CSymbolEditCommand*>(other);
    if (next->m_mergeId != m_mergeId || next->m_scope != m_scope)
        return false;
    // The earliest record before and the latest after, for every index either touched.
    m_before = Union(m_before, next->m_before);
    m_after = Union(next->m_after, m_after);
    setObsolete(m_before == m_after);
    return true;
}

} // namespace halvo
