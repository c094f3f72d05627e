// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"

#include <QUndoCommand>

#include <cstdint>
#include <memory>
#include <optional>

namespace halvo {

// Puts an area into the object list at its index, or takes it out; undo does
// the opposite. The object travels between the document and the command, so
// every pointer to it stays valid while either holds it. The area counter
// goes with it: undoing a completed area gives its number back, so that the
// layout returns to exactly what it was before. So does the area's room data.
class CAreaListCommand : public QUndoCommand {
public:
    enum Direction {
        Insert,
        Remove
    };

    // Insert: area is the object to insert (held until the first redo).
    // Remove: area is null; the object at index is taken at the first redo.
    CAreaListCommand(CHalvoEditorDoc& doc, Direction direction, std::size_t index,
                     std::unique_ptr<CDrawObj> area, int32_t counterBefore, int32_t counterAfter,
                     const QString& text);

    void redo() override;
    void undo() override;

private:
    void Apply(bool insert, int32_t counter);

    CHalvoEditorDoc& m_doc;
    Direction m_direction;
    std::size_t m_index;
    std::unique_ptr<CDrawObj> m_held;
    std::optional<RoomData> m_heldRoom;
    int32_t m_counterBefore;
    int32_t m_counterAfter;
};

// Gives an area a new name and colour; undo gives back the old ones. The
// area's room data follows the name.
class CAreaChangeCommand : public QUndoCommand {
public:
    CAreaChangeCommand(CHalvoEditorDoc& doc, CDrawObj* area, QString name, uint32_t colour);

    void redo() override;
    void undo() override;

private:
    void Apply(const QString& name, uint32_t colour);

    CHalvoEditorDoc& m_doc;
    CDrawObj* m_area;
    QString m_oldName;
    uint32_t m_oldColour;
    QString m_newName;
    uint32_t m_newColour;
};

// Sets the document's scale (layout units per metre); undo sets the old one.
class CScaleCommand : public QUndoCommand {
public:
    CScaleCommand(CHalvoEditorDoc& doc, int32_t unitsPerMetre);

    void redo() override;
    void undo() override;

private:
    void Apply(int32_t value);

    CHalvoEditorDoc& m_doc;
    int32_t m_old;
    int32_t m_new;
};

} // namespace halvo
