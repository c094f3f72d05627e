// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Symbol records for tests of the document's list and of the edits on it.

#include "model/document.h"

#include <vector>

namespace halvo::test {

// A red symbol of the type at (x, y).
inline CItem_Symbol Sym(int x, int y, int type = 0)
{
    CItem_Symbol s;
    s.x = x;
    s.y = y;
    s.type = type;
    s.colour = 0x00FF0000;
    return s;
}

// The x of every symbol, in the list's order.
inline std::vector<int> Xs(const CHalvoEditorDoc& doc)
{
    std::vector<int> xs;
    for (const CItem_Symbol& s : doc.symbols)
        xs.push_back(s.x);
    return xs;
}

} // namespace halvo::test
