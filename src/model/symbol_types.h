// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace halvo {

// The number of symbol types (codes 0 to 15).
constexpr int kSymbolTypeCount = 16;

// The palette's text of a symbol type ("Φ 100", "40W 1灯 (1.2M)", ...),
// empty for a code outside 0 to 15.
// The palette text of a type (0 to 15), empty for any other: the text the
// files hold (the fixture list's CSV, a fixture's default name), Japanese in
// every language.
QString SymbolTypeName(int type);
// The same text as the interface shows it, in the language of the moment.
QString SymbolTypeShownName(int type);

} // namespace halvo
