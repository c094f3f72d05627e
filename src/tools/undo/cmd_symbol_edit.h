#pragma once

#include "model/document.h"
#include "tools/undo/step_memory.h"

#include <QUndoCommand>

#include <array>
#include <cstddef>
#include <cstdint>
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
//
// Sealed (once another step is on top), the step keeps only the fields that
// it changes, each as one value when it is the same for all its symbols:
// a retype keeps four bytes of index and four of old type a symbol.
class CSymbolEditCommand : public QUndoCommand, public CStepMemory {
public:
    // after: the new records with their head indices, ascending.
    CSymbolEditCommand(CHalvoEditorDoc& doc, std::vector<IndexedSymbol> after, const QString& text,
                       int mergeId = -1, std::vector<std::size_t> scope = {});

    void redo() override;
    void undo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;
    std::size_t bytes() const override;
    void Release() override;
    void Seal() override;

private:
    // Writes records over previous (the same indices).
    void Write(const std::vector<IndexedSymbol>& records, const std::vector<IndexedSymbol>& previous);
    // Sealed: writes the kept fields of one side.
    void WriteFields(bool after);

    // The fields of a record, as the sealed step keeps them.
    static constexpr int kFields = 5;
    // One field of every symbol: empty when not kept, one value when the
    // same for all, else a value per symbol.
    using Column = std::vector<int32_t>;

    CHalvoEditorDoc& m_doc;
    std::vector<IndexedSymbol> m_before;
    std::vector<IndexedSymbol> m_after;
    int m_mergeId;
    std::vector<std::size_t> m_scope;
    bool m_sealed = false;
    std::vector<uint32_t> m_indices;
    std::array<Column, kFields> m_old, m_new;
};

} // namespace halvo
