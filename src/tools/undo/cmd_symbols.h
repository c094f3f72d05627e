// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"
#include "tools/undo/step_memory.h"

#include <QUndoCommand>

#include <vector>

namespace halvo {

// Inserts or removes a set of placed symbols at their indices; undo does
// the opposite. The records travel between the document and the command.
class CSymbolsCommand : public QUndoCommand, public CStepMemory {
public:
    enum Direction {
        Insert,
        Remove
    };

    // items: ascending indices, counted from the head of the list in which
    // the symbols are present (after an insertion, before a removal).
    CSymbolsCommand(CHalvoEditorDoc& doc, Direction direction, std::vector<IndexedSymbol> items,
                    const QString& text);

    void redo() override;
    void undo() override;
    std::size_t bytes() const override
    {
        return sizeof(*this) + m_items.capacity() * sizeof(IndexedSymbol) + m_indices.capacity() * sizeof(std::size_t);
    }
    void Release() override
    {
        FreeMemory(m_items);
        FreeMemory(m_indices);
    }

private:
    void Apply(bool insert);

    CHalvoEditorDoc& m_doc;
    Direction m_direction;
    std::vector<IndexedSymbol> m_items;
    std::vector<std::size_t> m_indices;
};

} // namespace halvo
