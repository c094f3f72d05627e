#include "tools/mouse_dispatch.h"

#include "model/draw_obj.h"
#include "tools/draw_tool.h"
#include "tools/edit_state.h"
#include "tools/tool_registry.h"
#include "tools/tool_view.h"

namespace halvo {

void CViewMouseDispatcher::OnLButtonDown(unsigned flags, QPoint client)
{
    CViewEditState& s = m_view.editState();
    if (flags & MK_CONTROL) {
        if (CDrawTool* move = m_registry.FindTool(DrawShape::move))
            move->OnLButtonDown(m_view, flags, client);
        s.panning = 1;
        return;
    }
    s.panning = 0;
    s.leftDown = 1;
    if (CDrawTool* tool = m_registry.currentTool())
        tool->OnLButtonDown(m_view, flags, client);
}

void CViewMouseDispatcher::OnLButtonUp(unsigned flags, QPoint client)
{
    CViewEditState& s = m_view.editState();
    if (s.panning == 1) {
        s.panning = 0;
        if (flags & MK_CONTROL) {
            if (CDrawTool* move = m_registry.FindTool(DrawShape::move))
                move->OnLButtonUp(m_view, flags, client);
            return;
        }
    }
    if (s.leftDown == 1) {
        s.leftDown = 0;
        if (CDrawTool* tool = m_registry.currentTool())
            tool->OnLButtonUp(m_view, flags, client);
    }
}

void CViewMouseDispatcher::OnLButtonDblClk(unsigned flags, QPoint client)
{
    // A double click with Ctrl belongs to a pan; every other one goes to
    // the current tool (the second press of the click it replaces is not
    // sent).
    if (flags & MK_CONTROL)
        return;
    if (CDrawTool* tool = m_registry.currentTool())
        tool->OnLButtonDblClk(m_view, flags, client);
}

void CViewMouseDispatcher::OnRButtonDown(unsigned flags, QPoint client)
{
    if (CDrawTool* tool = m_registry.currentTool())
        tool->OnRButtonDown(m_view, flags, client);
}

void CViewMouseDispatcher::OnMouseMove(unsigned flags, QPoint client)
{
    CViewEditState& s = m_view.editState();
    if (s.panning == 1) {
        if (flags & MK_CONTROL) {
            if (CDrawTool* move = m_registry.FindTool(DrawShape::move))
                move->OnMouseMove(m_view, flags, client);
            return;
        }
        s.panning = 0;
    }
    if (CDrawTool* tool = m_registry.currentTool())
        tool->OnMouseMove(m_view, flags, client);
}

void CViewMouseDispatcher::OnEscape()
{
    if (CDrawTool* tool = m_registry.currentTool())
        tool->OnEscape(m_view);
}

} // namespace halvo
