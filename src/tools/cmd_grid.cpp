#include "tools/cmd_grid.h"

#include "model/document.h"

namespace halvo {

CGridCommand::CGridCommand(CHalvoEditorDoc& doc, const GridValues& values)
    : QUndoCommand(QStringLiteral("グリッド設定")), m_doc(doc), m_old(GridValuesOf(doc)), m_new(values)
{
}

void CGridCommand::redo()
{
    Apply(m_new);
}

void CGridCommand::undo()
{
    Apply(m_old);
}

void CGridCommand::Apply(const GridValues& v)
{
    m_doc.gridSizeX = v.sizeX;
    m_doc.gridSizeY = v.sizeY;
    m_doc.gridColour = v.colour;
    m_doc.gridLineType = v.lineType;
    m_doc.NotifyChanged({DocumentChange::GridChanged});
}

} // namespace halvo
