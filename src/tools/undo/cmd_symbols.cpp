#include "tools/undo/cmd_symbols.h"

namespace halvo {

CSymbolsCommand::CSymbolsCommand(CHalvoEditorDoc& doc, Direction direction,
                                 std::vector<IndexedSymbol> items, const QString& text)
    : QUndoCommand(text), m_doc(doc), m_direction(direction), m_items(std::move(items))
{
    m_indices.reserve(m_items.size());
    for (const IndexedSymbol& item : m_items)
        m_indices.push_back(item.index);
}

void CSymbolsCommand::Apply(bool insert)
{
    if (insert)
        m_doc.InsertSymbols(m_items);
    else
        m_items = m_doc.TakeSymbols(m_indices);
}

void CSymbolsCommand::redo()
{
    Apply(m_direction == Insert);
}

void CSymbolsCommand::undo()
{
    Apply(m_direction != Insert);
}

} // namespace halvo
