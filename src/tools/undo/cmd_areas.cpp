#include "tools/undo/cmd_areas.h"

#include <algorithm>

namespace halvo {

CAreaListCommand::CAreaListCommand(CHalvoEditorDoc& doc, Direction direction, std::size_t index,
                                   std::unique_ptr<CDrawObj> area, int32_t counterBefore,
                                   int32_t counterAfter, const QString& text)
    : QUndoCommand(text), m_doc(doc), m_direction(direction), m_index(index), m_held(std::move(area)),
      m_counterBefore(counterBefore), m_counterAfter(counterAfter)
{
}

void CAreaListCommand::redo()
{
    Apply(m_direction == Insert, m_counterAfter);
}

void CAreaListCommand::undo()
{
    Apply(m_direction != Insert, m_counterBefore);
}

void CAreaListCommand::Apply(bool insert, int32_t counter)
{
    m_doc.nextAreaNumber = counter;
    if (insert) {
        if (!m_held)
            return;
        // The room data of the area comes back with it.
        if (m_heldRoom) {
            DesignData data = m_doc.designData();
            data.setRoom(m_held->name, *m_heldRoom);
            m_doc.setDesignData(data);
            m_heldRoom.reset();
        }
        m_doc.InsertObject(std::min(m_index, m_doc.objects.size()), std::move(m_held));
    } else {
        m_held = m_doc.TakeObjectAt(m_index);
        // An area taken out takes its room data along, so that a later
        // area of the same name does not inherit it.
        if (m_held) {
            m_heldRoom = m_doc.designData().room(m_held->name);
            if (m_heldRoom) {
                DesignData data = m_doc.designData();
                data.removeRoom(m_held->name);
                m_doc.setDesignData(data);
            }
        }
    }
}

CAreaChangeCommand::CAreaChangeCommand(CHalvoEditorDoc& doc, CDrawObj* area, QString name,
                                       uint32_t colour)
    : QUndoCommand(QStringLiteral("エリア編集")), m_doc(doc), m_area(area), m_oldName(area->name),
      m_oldColour(area->colour), m_newName(std::move(name)), m_newColour(colour)
{
}

void CAreaChangeCommand::redo()
{
    Apply(m_newName, m_newColour);
}

void CAreaChangeCommand::undo()
{
    Apply(m_oldName, m_oldColour);
}

void CAreaChangeCommand::Apply(const QString& name, uint32_t colour)
{
    m_doc.SetAreaLook(m_area, name, colour);
}

CScaleCommand::CScaleCommand(CHalvoEditorDoc& doc, int32_t unitsPerMetre)
    : QUndoCommand(QStringLiteral("スケール設定")), m_doc(doc), m_old(doc.unitsPerMetre),
      m_new(unitsPerMetre)
{
}

void CScaleCommand::redo()
{
    Apply(m_new);
}

void CScaleCommand::undo()
{
    Apply(m_old);
}

void CScaleCommand::Apply(int32_t value)
{
    m_doc.SetUnitsPerMetre(value);
}

} // namespace halvo
