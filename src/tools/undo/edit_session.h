// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/document.h"
#include "tools/dialogs/grid_settings.h"
#include "tools/select/area_edit.h"
#include "tools/select/symbol_index.h"

#include <QObject>
#include <QPoint>
#include <QUndoStack>

#include <cstddef>
#include <memory>
#include <vector>

class QUndoCommand;

namespace halvo {
struct AreaAnswer;
struct GridValues;
} // namespace halvo

namespace halvo {

// The edits of one document and their undo. It owns the document's undo
// stack and offers the edit verbs: tools, dialogs and panes call a verb,
// which pushes one command; nothing else pushes commands. Each command
// family lives in a small file of its own (cmd_*.h) whose redo() sets the
// new state through the document's index-based operations and whose undo()
// puts the old one back.
//
// The session keeps the document's modified state in step with the stack:
// back at the saved step the document is unmodified (its title loses the
// " *"), anywhere else modified; saving makes the current step the saved
// one. A change that marks the document modified outside the stack (a
// pending area joins the document, for instance) makes the saved step
// unreachable until the next save.
class CEditSession : public QObject {
    Q_OBJECT
public:
    explicit CEditSession(CHalvoEditorDoc& doc, QObject* parent = nullptr);
    ~CEditSession() override;

    CHalvoEditorDoc& document() const { return m_doc; }
    QUndoStack& undoStack() { return m_stack; }
    const QUndoStack& undoStack() const { return m_stack; }
    // The spatial index of the document's symbols, for hit-tests and rubber
    // bands; it follows every change of the document.
    CSymbolIndex& symbolIndex() { return m_symbolIndex; }

    // Steps below the floor were dropped for the byte budget: they can no
    // longer be undone.
    bool CanUndo() const { return m_stack.canUndo() && m_stack.index() > m_floor; }
    bool CanRedo() const { return m_stack.canRedo(); }
    void Undo()
    {
        if (CanUndo())
            m_stack.undo();
    }
    void Redo() { m_stack.redo(); }

    // The memory the steps may keep together (default kDefaultUndoBytes):
    // past it, the oldest steps are dropped, never the newest. 0: no limit.
    static constexpr std::size_t kDefaultUndoBytes = std::size_t(256) << 20;
    void SetByteBudget(std::size_t bytes);
    std::size_t byteBudget() const { return m_budget; }
    // The memory the steps that can still be undone or redone keep.
    std::size_t stepBytes() const;
    // The first step that can be undone.
    int floor() const { return m_floor; }

    // ---- symbols ----------------------------------------------------------
    // Inserts the symbols at the head of the list one after the other, so
    // that the last one ends up first. One step; nothing for an empty list.
    void PlaceSymbols(const std::vector<CItem_Symbol>& placed);
    // Deletes the symbols at these indices (ascending, counted from the
    // head). One step; nothing for an empty list.
    void DeleteSymbols(const std::vector<std::size_t>& indices);

    // ---- areas and scale --------------------------------------------------
    // A new area joins the document while it is drawn: AddObject names it
    // and marks the document modified. Not a step.
    CDrawObj* StartArea(std::unique_ptr<CDrawObj> area);
    // The area started last, confirmed with its final name and colour: one
    // step, whose undo takes the area out and gives its number back.
    void CompleteArea(CDrawObj* area);
    // The area started last, given up (its dialog cancelled, Esc while it
    // is drawn): it leaves the document, its number is given back, and the
    // document is as modified as it was before the area was started. Not a
    // step.
    void AbandonArea(CDrawObj* area);
    // New name and colour of an area; nothing when both are unchanged.
    void ChangeArea(CDrawObj* area, const QString& name, uint32_t colour);
    // The area dialog's answer for an existing area: name, colour and room
    // data (none: left alone) as one step; nothing when none changes.
    void EditArea(CDrawObj* area, const AreaAnswer& answer);
    void DeleteArea(CDrawObj* area);
    // The document's scale; nothing when it is unchanged.
    void SetScale(int32_t unitsPerMetre);

    // Whether an object is still being drawn in the document's view (an
    // outline, a rectangle, a guide or a reference line): the panes leave it
    // out until it is completed, as saving and exporting do.
    bool pendingArea(const CDrawObj* obj) const { return m_doc.IsPending(obj); }

    // ---- grid -------------------------------------------------------------
    // The four grid settings: one step when any of them changes, else
    // nothing; true when it was a change.
    bool SetGrid(const GridValues& values);

    // ---- selection --------------------------------------------------------
    // Moves the symbols at these head indices (ascending) by delta layout
    // units (positions saturate at the 32-bit range). One step; nothing for
    // no symbols or a zero delta.
    void MoveSymbols(const std::vector<std::size_t>& indices, QPoint delta);
    // Writes new records over the symbols at their head indices (ascending):
    // a turn or a change of type, colour or angle. One step; nothing when no
    // record differs. With a merge id (not -1), a change right after one with
    // the same id and scope joins its step.
    void ChangeSymbols(std::vector<IndexedSymbol> after, const QString& text, int mergeId = -1,
                       std::vector<std::size_t> scope = {});
    // Inserts pasted symbols at the head, keeping their order: group[i]
    // becomes head index i. One step; nothing for an empty group.
    void PasteSymbols(const std::vector<CItem_Symbol>& group);

    // ---- area editing -------------------------------------------------------
    // New shapes of areas (a move or a reshape) with the new records of the
    // symbols that go with them: one step named text; nothing when no shape
    // and no symbol changes.
    void EditAreas(std::vector<AreaChange> changes, std::vector<IndexedSymbol> symbols, const QString& text);
    // Pasted areas (named already) join the tail of the object list and
    // their symbols the head of the symbol list (group[i] becomes head index
    // i): one step named text. Nothing for no areas and no symbols.
    void PasteAreas(std::vector<std::unique_ptr<CDrawObj>> areas, const std::vector<CItem_Symbol>& symbols,
                    const QString& text);
    // Deletes the areas and the symbols at these head indices (ascending):
    // one step. Nothing for neither.
    void DeleteAreas(const std::vector<CDrawObj*>& areas, const std::vector<std::size_t>& symbols);

    // ---- design data ------------------------------------------------------
    // The document's design data replaced by data (an edit of fixture, room
    // or title-block data): one step named text; nothing when unchanged.
    void SetDesignData(const DesignData& data, const QString& text);

    // Pushes one step and runs it (the verbs' common end).
    void Push(std::unique_ptr<QUndoCommand> command);

private:
    void SyncModified();
    // Drops the oldest steps while the stack keeps more than the budget.
    void KeepToBudget();
    // One insertion step of records at their head indices (ascending);
    // nothing for none.
    void InsertAtHead(std::vector<IndexedSymbol> items, const QString& text);

    CHalvoEditorDoc& m_doc;
    QUndoStack m_stack;
    CSymbolIndex m_symbolIndex;
    bool m_syncing = false;
    std::size_t m_budget = kDefaultUndoBytes;
    int m_floor = 0;
    // The area started last: the counter before it, and whether the layout
    // was saved while it was drawn.
    int32_t m_areaCounter = 1;
    bool m_savedWhilePending = false;
    QMetaObject::Connection m_areaWatch;
};

} // namespace halvo
