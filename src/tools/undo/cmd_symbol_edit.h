#pragma once

#include "model/document.h"

#include <QUndoCommand>

#include <vector>

namespace halvo {

// Changes placed symbols in place (position, type, colour, angle): redo
// writes the new records at their indices, undo the old ones. The list's
// order and length stay as they are.
class CSymbolEditCommand : public QUndoCommand {
public:
    // after: the new records with their head indices, ascending.
    CSymbolEditCommand(CHalvoEditorDoc& doc, std::vector<IndexedSymbol> after, const QString& text);

    void redo() override;
    void undo() override;

private:
    void Write(const std::vector<IndexedSymbol>& records);

    CHalvoEditorDoc& m_doc;
    std::vector<IndexedSymbol> m_before;
    std::vector<IndexedSymbol> m_after;
};

} // namespace halvo
