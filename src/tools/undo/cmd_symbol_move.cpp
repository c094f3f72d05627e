#include "tools/undo/cmd_symbol_move.h"

namespace halvo {

CSymbolMoveCommand::CSymbolMoveCommand(CHalvoEditorDoc& doc, const std::vector<std::size_t>& indices, QPoint delta,
                                       const QString& text)
    : QUndoCommand(text), m_doc(doc), m_count(indices.size()), m_delta(delta)
{
    const bool all = indices.size() == doc.symbols.size() && !indices.empty() && indices.front() == 0 &&
                     indices.back() == indices.size() - 1;
    if (!all)
        m_indices.assign(indices.begin(), indices.end());
}

void CSymbolMoveCommand::Shift(QPoint by)
{
    // The records before and after go with the notice only: the view
    // repaints both places, the selection's index follows.
    std::vector<IndexedSymbol> before, after;
    before.reserve(m_count);
    after.reserve(m_count);
    auto shift = [&](std::size_t i) {
        CItem_Symbol s = m_doc.symbols[i];
        before.push_back({i, s});
        s.x += by.x();
        s.y += by.y();
        after.push_back({i, s});
    };
    if (m_indices.empty()) {
        for (std::size_t i = 0; i < m_count && i < m_doc.symbols.size(); ++i)
            shift(i);
    } else {
        for (uint32_t i : m_indices)
            shift(i);
    }
    m_doc.WriteSymbols(after, before);
}

void CSymbolMoveCommand::redo() { Shift(m_delta); }

void CSymbolMoveCommand::undo() { Shift(-m_delta); }

} // namespace halvo
