// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dialogs' share of an application look: the title strip's gradient and
// text, the face, the frame and the shaded buttons, and the palette of the
// dialog's body.

#include "shell/rules/app_look.h"

#include <QColor>
#include <QPalette>

namespace halvo {

struct DialogLookColours {
    QColor captionStart; // the look's active caption
    QColor captionEnd;   // the look's button face
    QColor captionText;
    QColor face; // dialog background
    QColor border;
    QColor buttonTop;
    QColor buttonBottom;
    QColor buttonBorder;
    QColor buttonText;
};

DialogLookColours DialogLookColoursOf(AppLook look);
QPalette DialogLookPalette(AppLook look);

} // namespace halvo
