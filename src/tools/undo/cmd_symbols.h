#pragma once

#include "model/document.h"

#include <QUndoCommand>

#include <vector>

namespace halvo {

// Inserts or removes a set of placed symbols at their indices; undo does
// the opposite. The records travel between the document and the command.
class CSymbolsCommand : public QUndoCommand {
public:
    enum Direction { Insert, Remove };

    // items: ascending indices, counted from the head of the list in which
    // the symbols are present (after an insertion, before a removal).
    CSymbolsCommand(CHalvoEditorDoc& doc, Direction direction, std::vector<IndexedSymbol> items,
                    const QString& text);

    void redo() override;
    void undo() override;

private:
    void Apply(bool insert);

    CHalvoEditorDoc& m_doc;
    Direction m_direction;
    std::vector<IndexedSymbol> m_items;
    std::vector<std::size_t> m_indices;
};

} // namespace halvo
