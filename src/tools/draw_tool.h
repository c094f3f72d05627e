#pragma once

#include "model/geometry.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

namespace halvo {

class CDrawObj;
class CToolRegistry;
class CToolView;

// A layout point as a QPoint, the form the tools keep points in.
inline QPoint ToQPoint(LayoutPoint p)
{
    return {p.x, p.y};
}

// The protocol of every mouse tool. The view hands each mouse message to
// the current tool with the client point (device pixels) and the key-state
// flags unchanged (tools/view_input.h); a tool reaches the view only through
// CToolView. Base behaviour: OnLButtonDown records the down point,
// OnMouseMove applies the cursor rule, the other four do nothing.
class CDrawTool {
public:
    CDrawTool(CToolRegistry& registry, int32_t shape) : m_registry(registry), m_drawShape(shape) {}
    virtual ~CDrawTool() = default;
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    // The DrawShape code that finds this tool in the registry.
    int32_t drawShape() const { return m_drawShape; }
    CToolRegistry& registry() const { return m_registry; }

    // The six slots, in slot order.
    virtual void OnRButtonDown(CToolView& view, unsigned flags, QPoint point);
    virtual void OnLButtonDown(CToolView& view, unsigned flags, QPoint point);
    virtual void OnLButtonDblClk(CToolView& view, unsigned flags, QPoint point);
    virtual void OnLButtonUp(CToolView& view, unsigned flags, QPoint point);
    virtual void OnMouseMove(CToolView& view, unsigned flags, QPoint point);
    virtual void OnEscape(CToolView& view);

    // The cursor rule: the cross while the view's two-click operation is
    // pending, else the arrow.
    static void ApplyCursorRule(CToolView& view);

protected:
    // Keeps the registry's last point (layout units) at the mouse: the
    // selection tool's tracking, which the line tool shares.
    void TrackLastPoint(CToolView& view, QPoint point);
    // Repaints only what an object covered before a change (before: its
    // bounds then, logical pixels) and what it covers now.
    static void RepaintChange(CToolView& view, const CDrawObj& obj, const QRect& before);
    // Gives a pending object a new position, repainted that way.
    static void SetPosition(CToolView& view, CDrawObj& obj, const LayoutRect& position);

private:
    CToolRegistry& m_registry;
    int32_t m_drawShape;
};

} // namespace halvo
