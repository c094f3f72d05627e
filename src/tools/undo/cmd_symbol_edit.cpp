#include "tools/undo/cmd_symbol_edit.h"

namespace halvo {

CSymbolEditCommand::CSymbolEditCommand(CHalvoEditorDoc& doc, std::vector<IndexedSymbol> after,
                                       const QString& text)
    : QUndoCommand(text), m_doc(doc), m_after(std::move(after))
{
    m_before.reserve(m_after.size());
    for (const IndexedSymbol& item : m_after)
        m_before.push_back({item.index, m_doc.symbols[item.index]});
}

void CSymbolEditCommand::Write(const std::vector<IndexedSymbol>& records)
{
    for (const IndexedSymbol& item : records)
        m_doc.symbols[item.index] = item.symbol;
    DocumentChange change{DocumentChange::SymbolsChanged, nullptr,
                          records.empty() ? -1 : int(records.front().index), int(records.size())};
    change.symbols = records;
    m_doc.NotifyChanged(change);
}

void CSymbolEditCommand::redo()
{
    Write(m_after);
}

void CSymbolEditCommand::undo()
{
    Write(m_before);
}

} // namespace halvo
