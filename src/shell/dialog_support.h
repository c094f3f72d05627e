// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/colour_list.h"

#include <QList>

namespace halvo {

// Gives every dialog made from now on the colours of a look (the frame calls
// it whenever its look changes).
void ApplyDialogLook(int lookId);

// The sixteen named colours as the colour lists show them: the name, a
// swatch and the COLORREF value.
QList<CColourList::Entry> NamedColourEntries();
void FillNamedColourList(CColourList* list);

} // namespace halvo
