#include "tools/undo/cmd_area_edit.h"

#include "tools/undo/cmd_symbol_edit.h"

namespace halvo {

CAreaEditCommand::CAreaEditCommand(CHalvoEditorDoc& doc, std::vector<Change> changes,
                                   std::vector<IndexedSymbol> symbols, const QString& text)
    : QUndoCommand(text), m_doc(doc), m_changes(std::move(changes))
{
    if (!symbols.empty())
        m_symbols = std::make_unique<CSymbolEditCommand>(doc, std::move(symbols), text);
}

CAreaEditCommand::~CAreaEditCommand() = default;

void CAreaEditCommand::redo()
{
    Apply(true);
    if (m_symbols)
        m_symbols->redo();
}

void CAreaEditCommand::undo()
{
    if (m_symbols)
        m_symbols->undo();
    Apply(false);
}

void CAreaEditCommand::Apply(bool after)
{
    for (const Change& c : m_changes) {
        const AreaGeometry& g = after ? c.after : c.before;
        m_doc.SetAreaShape(c.area, g.position, g.items);
    }
}

CCompositeCommand::CCompositeCommand(std::vector<std::unique_ptr<QUndoCommand>> parts, const QString& text)
    : QUndoCommand(text), m_parts(std::move(parts))
{
}

void CCompositeCommand::redo()
{
    for (auto& part : m_parts)
        part->redo();
}

void CCompositeCommand::undo()
{
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it)
        (*it)->undo();
}

} // namespace halvo
