#pragma once

#include "tools/dialogs/grid_settings.h"

#include <QUndoCommand>

namespace halvo {

class CHalvoEditorDoc;

// Sets the document's four grid settings; undo puts the old ones back.
class CGridCommand : public QUndoCommand {
public:
    CGridCommand(CHalvoEditorDoc& doc, const GridValues& values);

    void redo() override;
    void undo() override;

private:
    void Apply(const GridValues& values);

    CHalvoEditorDoc& m_doc;
    GridValues m_old;
    GridValues m_new;
};

} // namespace halvo
