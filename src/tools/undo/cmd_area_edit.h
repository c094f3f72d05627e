#pragma once

#include "model/document.h"
#include "tools/select/area_edit.h"

#include <QUndoCommand>

#include <memory>
#include <vector>

namespace halvo {

class CSymbolEditCommand;

// Gives areas new shapes (a move or a reshape): redo writes the new pieces
// or position, undo the old ones. The symbols that a move takes along are
// written by an inner symbol edit in the same step.
class CAreaEditCommand : public QUndoCommand {
public:
    using Change = AreaChange;
    // symbols: the new records of the symbols that move with the areas
    // (ascending head indices); may be empty.
    CAreaEditCommand(CHalvoEditorDoc& doc, std::vector<Change> changes, std::vector<IndexedSymbol> symbols,
                     const QString& text);
    ~CAreaEditCommand() override;

    void redo() override;
    void undo() override;

private:
    void Apply(bool after);

    CHalvoEditorDoc& m_doc;
    std::vector<Change> m_changes;
    std::unique_ptr<CSymbolEditCommand> m_symbols;
};

// Steps run as one: redo in order, undo in the reverse order.
class CCompositeCommand : public QUndoCommand {
public:
    CCompositeCommand(std::vector<std::unique_ptr<QUndoCommand>> parts, const QString& text);

    void redo() override;
    void undo() override;

private:
    std::vector<std::unique_ptr<QUndoCommand>> m_parts;
};

} // namespace halvo
