// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace halvo {

// A popup (a button's menu, a collapsed panel) takes the mouse while it is
// open, so the button it came from never hears that the pointer left it and
// keeps its hover highlight. Once `popup` closes, `owner` is told that the
// pointer left, unless the pointer is over it right then.
void EndHoverWhenPopupCloses(QWidget* popup, QWidget* owner);

// Tells `widget` that the pointer is no longer over it, when it is not.
void EndStaleHover(QWidget* widget);

} // namespace halvo
