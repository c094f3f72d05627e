// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/tool_view.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace halvo {

class CDrawObj;
class CHalvoEditorDoc;

// The rules of the area dialog, without widgets: what it shows when it
// opens and what its OK accepts.
namespace area_dialog {

enum Mode {
    Edit = 0,
    Add = 1
};

inline constexpr int kNameLimit = 30;

struct Opening {
    QString title;
    QString name;
    // The name field's limit: 30 characters, or the length of a longer name
    // that an area already has, so that opening the dialog never cuts it.
    int nameLimit = kNameLimit;
    int colourIndex = 0; // entry of the named colour list
};

Opening Open(const CDrawObj& area, Mode mode);

// What OK does with the entered name and the chosen list colour (COLORREF):
// an answer, or a warning while the dialog stays open.
struct Outcome {
    std::optional<AreaAnswer> answer;
    QString warning;
    // The answer differs from the area's name or colour.
    bool changed = false;
};

// room is the room data of the second tab (none: left as it opened).
Outcome Accept(const CHalvoEditorDoc& doc, const CDrawObj& area, const QString& entered,
               uint32_t colorRef, const std::optional<RoomData>& room = std::nullopt);

// Applies an answer to an area that is not yet an undo step (a new area),
// the name through the document's RenameObject.
void ApplyToNewArea(CHalvoEditorDoc& doc, CDrawObj& area, const AreaAnswer& answer);

// True when another object of the document carries the name (exact,
// case-sensitive comparison; the area itself is skipped): the test of
// RenameObject, without renaming.
bool NameTaken(const CHalvoEditorDoc& doc, const CDrawObj& area, const QString& name);

} // namespace area_dialog

} // namespace halvo
