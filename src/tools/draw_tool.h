#pragma once

#include "model/geometry.h"

#include <QPoint>
#include <QRect>
#include <Qt>

#include <cstdint>

class QPainter;
class QRegion;

namespace halvo {

class CDrawObj;
class CToolView;
struct ChoiceEdit;

// A layout point as a QPoint, the form the tools keep points in.
inline QPoint ToQPoint(LayoutPoint p)
{
    return {p.x, p.y};
}

// The state the tools share across views and documents. The tool registry
// holds it; each tool reaches it without knowing the registry.
struct CToolShared {
    // The code of the current tool, one for all views; each view derives it
    // from its own mode when its frame is activated.
    int32_t currentShape = 0;
    // Client point of the latest left press that reached a tool.
    QPoint downPoint;
    // The layout point last seen by the selection tool, or the scroll
    // position at the start of a pan (device pixels).
    QPoint lastPoint;
};

// The protocol of every mouse tool. The view hands each mouse message to
// the current tool with the client point (device pixels) and the key-state
// flags unchanged (tools/view_input.h); a tool reaches the view only through
// CToolView. Base behaviour: OnLButtonDown records the down point,
// OnMouseMove applies the cursor rule, the other four do nothing.
//
// Beside the mouse, a view hands the tool of its own mode the keys pressed
// over it (while that tool is the current one), the palette's changes, and
// a chance to paint over the finished picture; by default a tool takes no
// key, ignores the palette and paints nothing.
class CDrawTool {
public:
    CDrawTool(CToolShared& shared, int32_t shape) : m_shared(shared), m_drawShape(shape) {}
    virtual ~CDrawTool() = default;
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    // The DrawShape code that finds this tool in the registry.
    int32_t drawShape() const { return m_drawShape; }
    CToolShared& shared() const { return m_shared; }

    // The six slots, in slot order.
    virtual void OnRButtonDown(CToolView& view, unsigned flags, QPoint point);
    virtual void OnLButtonDown(CToolView& view, unsigned flags, QPoint point);
    virtual void OnLButtonDblClk(CToolView& view, unsigned flags, QPoint point);
    virtual void OnLButtonUp(CToolView& view, unsigned flags, QPoint point);
    virtual void OnMouseMove(CToolView& view, unsigned flags, QPoint point);
    virtual void OnEscape(CToolView& view);

    // A key over the view; true when the tool used it.
    virtual bool OnKey(CToolView& view, int key, Qt::KeyboardModifiers modifiers);
    // The user changed the palette's type, colour or angle.
    virtual void OnChoiceEdited(CToolView& view, const ChoiceEdit& edit);
    // Paints what the tool shows over the picture (a highlight, a preview)
    // with a painter on the view's client pixels, limited to region.
    virtual void PaintOverlay(CToolView& view, QPainter& painter, const QRegion& region);

    // The cursor rule: the cross while the view's two-click operation is
    // pending, else the arrow.
    static void ApplyCursorRule(CToolView& view);

protected:
    // Keeps the shared last point (layout units) at the mouse: the
    // selection tool's tracking, which the line tool shares.
    void TrackLastPoint(CToolView& view, QPoint point);
    // Repaints only what an object covered before a change (before: its
    // bounds then, logical pixels) and what it covers now.
    static void RepaintChange(CToolView& view, const CDrawObj& obj, const QRect& before);
    // Gives a pending object a new position, repainted that way.
    static void SetPosition(CToolView& view, CDrawObj& obj, const LayoutRect& position);

private:
    CToolShared& m_shared;
    int32_t m_drawShape;
};

} // namespace halvo
