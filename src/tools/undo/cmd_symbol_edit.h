#pragma once

#include "model/document.h"
#include "tools/undo/step_memory.h"

#include <QUndoCommand>

#include <cstddef>
#include <vector>

namespace halvo {

// Changes placed symbols in place (position, type, colour, angle): redo
// writes the new records at their indices, undo the old ones. The list's
// order and length stay as they are.
//
// A command with a merge id (not -1) takes in the next one with the same id
// and scope, pushed right after it: one step from the records before the
// first to those after the last (a step that comes back to where it began
// goes). The palette's repeated changes of one selection use this.
class CSymbolEditCommand : public QUndoCommand, public CStepMemory {
public:
    // after: the new records with their head indices, ascending.
    CSymbolEditCommand(CHalvoEditorDoc& doc, std::vector<IndexedSymbol> after, const QString& text,
                       int mergeId = -1, std::vector<std::size_t> scope = {});

    void redo() override;
    void undo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;
    std::size_t bytes() const override
    {
        return sizeof(*this) + (m_before.capacity() + m_after.capacity()) * sizeof(IndexedSymbol) +
               m_scope.capacity() * sizeof(std::size_t);
    }
    void Release() override
    {
        m_before = {};
        m_after = {};
        m_scope = {};
    }

private:
    // Writes records over previous (the same indices).
    void Write(const std::vector<IndexedSymbol>& records, const std::vector<IndexedSymbol>& previous);

    CHalvoEditorDoc& m_doc;
    std::vector<IndexedSymbol> m_before;
    std::vector<IndexedSymbol> m_after;
    int m_mergeId;
    std::vector<std::size_t> m_scope;
};

} // namespace halvo
