#include "tools/undo/cmd_design_data.h"

namespace halvo {

CDesignDataCommand::CDesignDataCommand(CHalvoEditorDoc& doc, DesignData after, const QString& text)
    : QUndoCommand(text), m_doc(doc), m_before(doc.designData()), m_after(std::move(after))
{
}

void CDesignDataCommand::redo()
{
    m_doc.setDesignData(m_after);
}

void CDesignDataCommand::undo()
{
    m_doc.setDesignData(m_before);
}

} // namespace halvo
