// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

namespace halvo {

// Key-state flags of a mouse message, as the tools read them.
enum MouseKeyFlags : unsigned {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
    MK_XBUTTON1 = 0x0020,
    MK_XBUTTON2 = 0x0040,
};

// Receives the mouse input of a layout view: client point in device pixels
// and the key-state flags, passed on unchanged. The editing tools plug in
// here; every call defaults to nothing.
class CViewInputHandler {
public:
    virtual ~CViewInputHandler() = default;
    virtual void OnLButtonDown(unsigned /*flags*/, QPoint /*client*/) {}
    virtual void OnLButtonUp(unsigned /*flags*/, QPoint /*client*/) {}
    virtual void OnLButtonDblClk(unsigned /*flags*/, QPoint /*client*/) {}
    virtual void OnRButtonDown(unsigned /*flags*/, QPoint /*client*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, QPoint /*client*/) {}
    // The Esc command in the area mode.
    virtual void OnEscape() {}
};

} // namespace halvo
