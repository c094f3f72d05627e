#pragma once

#include <QString>

namespace halvo {

// The number of symbol types (codes 0 to 15).
constexpr int kSymbolTypeCount = 16;

// The palette's text of a symbol type ("Φ 100", "40W 1灯 (1.2M)", ...),
// empty for a code outside 0 to 15.
QString SymbolTypeName(int type);

// The fixture schedule's text of a symbol type, which tells apart the types
// that share a palette text: the tube fittings along x end in " 横" and their
// twins along y in " 縦"; types 0 and 1, which are drawn alike and differ only
// in their code, end in " (タイプ 0)" and " (タイプ 1)". Other types keep the
// palette's text; a code outside 0 to 15 gives "タイプ N".
QString SymbolScheduleText(int type);

} // namespace halvo
