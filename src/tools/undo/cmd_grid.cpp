#include "tools/undo/cmd_grid.h"

#include "model/document.h"

namespace halvo {

CGridCommand::CGridCommand(CHalvoEditorDoc& doc, const GridValues& values)
    : QUndoCommand(QStringLiteral("グリッド設定")), m_doc(doc), m_old(GridValuesOf(doc)),
      m_new(values)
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

void CGridCommand::Apply(const GridValues& values)
{
    m_doc.SetGridStyle(values.sizeX, values.sizeY, values.colour, values.lineType);
}

} // namespace halvo
