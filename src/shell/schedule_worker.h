// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "model/document.h"

#include <memory>
#include <span>
#include <vector>

namespace halvo {

// A change of a layout's document as the schedule needs it told again: the
// symbols' records, or a copy of the object concerned.
struct ScheduleEdit {
    DocumentChange::Kind kind = DocumentChange::SymbolsChanged;
    std::vector<IndexedSymbol> symbols;     // as the change names them
    int index = -1;                         // the object's
    std::shared_ptr<const CDrawObj> object; // a copy of the object inserted or changed
    std::size_t symbolCount = 0;            // the document's symbols after the change
};

// What the schedule reads of a document besides its symbols and objects.
struct ScheduleState {
    DesignData data;
    int32_t unitsPerMetre = 40;
    std::vector<int> skipped; // objects left out (areas still being drawn), by index
};

// The schedule and figures of one build.
struct ScheduleBuild {
    FixtureSchedule schedule;
    bool figuresChanged = false;
    LightingFigures figures; // when changed
};

// A copy of a document's object, as the schedule reads it (class, kind,
// place, outline, name, colour).
std::unique_ptr<CDrawObj> CopyForSchedule(const CDrawObj& obj);

// The counts and lighting figures of a document, kept on a copy of it (its
// symbols, objects, design data and scale) that follows the document's
// changes as they are told again. Because it owns everything it reads, it
// may work on any thread; one thread at a time uses it. A full build (an
// open, a change of the areas) and a small change cost as in the document's
// own counts (CFixtureCounts, CLightingFiguresCache), which it uses.
class CScheduleEngine {
public:
    CScheduleEngine();
    ~CScheduleEngine();
    CScheduleEngine(const CScheduleEngine&) = delete;
    CScheduleEngine& operator=(const CScheduleEngine&) = delete;

    // Starts over from a copy of the document's symbols (as stored, tail
    // first) and objects; the memory of the last copy is reused.
    void Reset(std::span<const CItem_Symbol> storage, std::vector<std::unique_ptr<CDrawObj>> objects);
    // Takes in changes told since; false when one does not fit the copy
    // (the caller starts over).
    bool Apply(const std::vector<ScheduleEdit>& edits);
    // The schedule now, with the state of the moment.
    ScheduleBuild Build(const ScheduleState& state);
    // The figures are worked out afresh at the next build (their notes in
    // the language of the moment).
    void ForgetFigures();
    bool valid() const { return m_doc != nullptr; }

private:
    bool ApplyOne(const ScheduleEdit& edit);

    std::unique_ptr<CHalvoEditorDoc> m_doc; // the copy
    CFixtureCounts m_counts;
    bool m_countsValid = false;
    CLightingFiguresCache m_lighting;
    bool m_figuresKnown = false;
    std::vector<const CDrawObj*> m_skip;
    // Kept from one build to the next (a build follows every edit; with each
    // of these made afresh a move of all symbols asked for megabytes each
    // time, which the allocator of the building thread then kept).
    std::vector<IndexedSymbol> m_before; // the records a change replaces
    std::vector<std::size_t> m_indices;  // the symbols a change removes
    std::vector<int> m_homes;            // each symbol's area, for the figures
};

} // namespace halvo
