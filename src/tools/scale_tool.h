#pragma once

#include "model/geometry.h"
#include "tools/draw_tool.h"

#include <cstdint>
#include <optional>

namespace halvo {

// Draws the reference line that sets the document's scale: the first click
// starts it, its second end follows the mouse horizontally (with Shift held,
// in any direction: a vertical wall serves as well), the second click or a
// right click asks for its real length. Its length is what counts.
class CScaleTool : public CDrawTool {
public:
    explicit CScaleTool(CToolShared& shared);

    void OnRButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnLButtonDown(CToolView& view, unsigned flags, QPoint point) override;
    void OnMouseMove(CToolView& view, unsigned flags, QPoint point) override;

    // Layout units per metre for a line of this many layout units (either
    // sign: the direction it was drawn in does not matter) that is
    // lengthMm millimetres long. Empty for a line of no length; at least 1,
    // at most the largest stored value.
    static std::optional<int32_t> UnitsPerMetre(int64_t lineLength, int lengthMm);

    // The length of a reference line in layout units: its distance from end
    // to end, rounded to a whole unit.
    static int64_t LineLength(const LayoutRect& position);

private:
    static void Complete(CToolView& view);
};

} // namespace halvo
