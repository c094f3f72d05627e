#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// Ctrl and the left button drag the layout under the mouse, in every mode.
// A pan never scrolls below 0 and leaves alone an axis on which the whole
// layout fits into the window.
class CMoveTool : public CDrawTool {
public:
    explicit CMoveTool(CToolShared& shared);
    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;
};

} // namespace halvo
