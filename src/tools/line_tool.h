#pragma once

#include "tools/draw_tool.h"

namespace halvo {

class CDrawLine;

// Draws an area outline of straight, axis-parallel and arc pieces. The
// outline's last piece is the live piece that follows the mouse; a right
// click closes the outline, Esc takes back the last piece.
class CLineTool : public CDrawTool {
public:
    explicit CLineTool(CToolShared& shared);

    void OnRButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;
    void OnEscape(CToolView& view) override;

private:
    // The outline being drawn, or null.
    static CDrawLine* Pending(CToolView& view);
};

} // namespace halvo
