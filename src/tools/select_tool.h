#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// The tool of the default mode. It selects nothing in the view (areas are
// selected from the area list); it only tracks the mouse.
class CSelectTool : public CDrawTool {
public:
    explicit CSelectTool(CToolShared& shared);
    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;
};

} // namespace halvo
