#pragma once

#include "model/document.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace halvo {

// The clipboard form of copied areas with their symbols: a small binary
// form of our own under kAreaMimeType (the symbols also in the symbols'
// own forms, so that a paste of symbols alone takes them). What comes back
// may come from another program: the reader checks the size, the counts,
// the lengths and the ranges and refuses the whole content on any fault.
// The form is flat (records in a row, no nesting), so its depth is one.
//
//   "HVAR", uint32 version 1, uint32 area count,
//   per area: uint8 class (1 rectangle, 2 outline), uint32 colour,
//             uint32 name length (UTF-16 units) and the units,
//             int32 left, top, right, bottom,
//             uint32 piece count, per piece: uint16 endFixed, uint16 isArc,
//             int32 start x, y, end x, y, through x, y;
//   uint32 symbol count, per symbol: int32 y, x, uint32 colour, int32 type, angle.
//   All big-endian.

inline constexpr char kAreaMimeType[] = "application/x-halvo-areas";
// Caps of what a paste reads.
inline constexpr qsizetype kMaxAreaClipboardBytes = qsizetype(64) << 20;
inline constexpr uint32_t kMaxClipboardAreas = 20000;
inline constexpr uint32_t kMaxClipboardPieces = 1000000; // all areas together
inline constexpr uint32_t kMaxClipboardNameUnits = 1024;

struct AreaGroup {
    std::vector<std::unique_ptr<CDrawObj>> areas;
    std::vector<CItem_Symbol> symbols;
};

QByteArray EncodeAreaGroup(const std::vector<const CDrawObj*>& areas, const std::vector<CItem_Symbol>& symbols);
std::optional<AreaGroup> DecodeAreaGroup(const QByteArray& data);

// Why these areas and symbols cannot be copied: a paste would refuse them
// (beyond a cap above or the symbols' caps), so a cut would lose them.
// Empty when they can.
QString AreaCopyRefusal(const std::vector<const CDrawObj*>& areas, const std::vector<CItem_Symbol>& symbols);
// What users are told when the clipboard's areas cannot be read.
QString AreaPasteRefusal();

QMimeData* AreaGroupToMime(const std::vector<const CDrawObj*>& areas, const std::vector<CItem_Symbol>& symbols);
std::optional<AreaGroup> AreaGroupFromMime(const QMimeData* data);

// A name that no object of the document has, nor any of taken: the name
// itself when it is free, else "<name> (2)", "(3)", ... (a name that ends
// in " (n)" counts on from its stem).
QString FreeAreaName(const CHalvoEditorDoc& doc, const QString& name, const std::vector<QString>& taken = {});

} // namespace halvo
