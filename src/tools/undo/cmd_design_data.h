#pragma once

#include "model/document.h"

#include <QUndoCommand>

namespace halvo {

// Replaces the document's design data (fixture, room or title-block data);
// undo puts the earlier data back.
class CDesignDataCommand : public QUndoCommand {
public:
    CDesignDataCommand(CHalvoEditorDoc& doc, DesignData after, const QString& text);

    void redo() override;
    void undo() override;

private:
    CHalvoEditorDoc& m_doc;
    DesignData m_before;
    DesignData m_after;
};

} // namespace halvo
