#pragma once

#include "model/document.h"
#include "tools/undo/step_memory.h"

#include <QPoint>
#include <QUndoCommand>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

// Moves placed symbols by one offset: redo adds it, undo takes it off. Only
// the indices are kept (four bytes a symbol), and none when every symbol of
// the list moves; the caller makes sure no coordinate saturates either way.
class CSymbolMoveCommand : public QUndoCommand, public CStepMemory {
public:
    // indices: head indices, ascending.
    CSymbolMoveCommand(CHalvoEditorDoc& doc, const std::vector<std::size_t>& indices, QPoint delta,
                       const QString& text);

    void redo() override;
    void undo() override;

    std::size_t bytes() const override { return sizeof(*this) + m_indices.capacity() * sizeof(uint32_t); }
    void Release() override
    {
        FreeMemory(m_indices);
        m_count = 0;
    }

private:
    void Shift(QPoint by);

    CHalvoEditorDoc& m_doc;
    std::vector<uint32_t> m_indices; // empty: all symbols
    std::size_t m_count;
    QPoint m_delta;
};

} // namespace halvo
