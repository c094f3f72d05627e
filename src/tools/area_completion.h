// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace halvo {

class CDrawObj;
class CToolView;

// The end of drawing an area (outline or rectangle), shared by both tools:
// the area is selected, the area dialog asks for its name and colour; OK
// keeps it as one undo step, Cancel removes it (its number is not given
// back). The caller has already cleared the view's pending pointer.
void CompleteArea(CToolView& view, CDrawObj* area);

} // namespace halvo
