#pragma once

#include "tools/draw_tool.h"

namespace halvo {

// Places and deletes symbols in the symbol mode, by the view's placement
// mode: a single symbol at the click (placement 1 and any unknown value),
// n symbols evenly along a guide line (2), a grid of rows and columns over a
// dragged rectangle (3), or the deletion of every symbol inside a dragged
// rectangle (4). The two-click modes complete at the second left click or
// at a right click, whose position is not used. The guide line joins the
// document while it is drawn and is always removed; only the placed or
// deleted symbols are a step of the edit session.
class CSymbolTool : public CDrawTool {
public:
    explicit CSymbolTool(CToolShared& shared);

    void OnRButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;

private:
    void Complete(CToolView& view);
    void CompleteLine(CToolView& view);
    void CompleteRectangle(CToolView& view);
};

} // namespace halvo
