#pragma once

#include "tools/draw_tool.h"

namespace halvo {

class CDrawObj;

// Draws a rectangular area by two clicks: the first sets one corner, the
// opposite corner follows the mouse, the second click or a right click
// completes it; Esc drops it.
class CRectTool : public CDrawTool {
public:
    explicit CRectTool(CToolShared& shared);

    void OnRButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;
    // Drops the rectangle being drawn, as if it was never begun.
    void OnEscape(CToolView& view) override;

private:
    static void Complete(CToolView& view);
};

} // namespace halvo
