// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace halvo {

// The number of symbol types (codes 0 to 15).
constexpr int kSymbolTypeCount = 16;

// The palette's text of a symbol type ("Φ 100", "40W 1灯 (1.2M)", ...),
// empty for a code outside 0 to 15.
QString SymbolTypeName(int type);

} // namespace halvo
