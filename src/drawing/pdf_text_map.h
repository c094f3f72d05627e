#pragma once

#include <QByteArray>

namespace halvo {

// Mends the text maps (ToUnicode) of a PDF that Qt wrote, so that text
// extraction gives back the characters that were drawn. Qt names each glyph
// by the lowest code point that the font maps to it; a Japanese face maps
// the Kangxi radicals (U+2F00 to U+2FD5) to the glyphs of the ideographs they
// look like, so "文" came out as "⽂" and "山田" as "⼭⽥"; a tab shares the
// space's glyph and came out for every space. Each such glyph is named by
// its ideograph (the radical's compatibility decomposition) or by the space.
// The maps are written again as single-glyph entries and the cross-reference
// table is moved to match. A document whose maps need nothing, or that is
// not laid out as Qt writes it (one classic cross-reference table), is
// returned as it came.
QByteArray MendPdfTextMaps(const QByteArray& pdf);

} // namespace halvo
