#pragma once

#include "model/document.h"
#include "tools/select/position_box.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QMimeData;

namespace halvo {

// The clipboard form of copied symbols: a small binary form of our own under
// kSymbolMimeType and, as text, one line per symbol
// ("x<TAB>y<TAB>type<TAB>#RRGGBB<TAB>angle"). What comes back from the
// clipboard may come from another program: both readers check sizes,
// counts, types and ranges and refuse the whole content on any fault.

inline constexpr char kSymbolMimeType[] = "application/x-halvo-symbols";
// The most symbols one paste accepts, and the longest text read for it.
inline constexpr std::size_t kMaxClipboardSymbols = 200000;
inline constexpr qsizetype kMaxClipboardText = qsizetype(16) << 20;
// Positions read from the clipboard lie within this distance of 0.
inline constexpr int32_t kMaxClipboardCoordinate = int32_t(1) << 30;

QByteArray EncodeSymbols(std::span<const CItem_Symbol> symbols);
QString SymbolsText(std::span<const CItem_Symbol> symbols);
std::optional<std::vector<CItem_Symbol>> DecodeSymbols(const QByteArray& data);
std::optional<std::vector<CItem_Symbol>> ParseSymbolsText(const QString& text);

// Clipboard content with both forms, and the symbols read back from either
// (our own form first); empty when neither holds valid symbols, and then
// *refusal (when given) says why, for users.
QMimeData* SymbolsToMime(std::span<const CItem_Symbol> symbols);
std::optional<std::vector<CItem_Symbol>> SymbolsFromMime(const QMimeData* data, QString* refusal = nullptr);

// Why these symbols cannot be copied: the reader would refuse them (more
// than kMaxClipboardSymbols, a position beyond kMaxClipboardCoordinate, a
// type or colour out of range), so a cut would lose them. Empty when they
// can. Copy and cut check it first and leave everything as it was.
QString CopyRefusal(std::span<const CItem_Symbol> symbols);

// The group moved so that the centre of its positions' bounding box lies
// at `at`, keeping its shape; empty when a position would leave the range.
std::optional<std::vector<CItem_Symbol>> PlaceGroupAt(std::vector<CItem_Symbol> group, QPoint at);
// What users are told when PlaceGroupAt cannot place a pasted group.
QString PlaceGroupRefusal();

} // namespace halvo
