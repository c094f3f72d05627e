// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/schedule_worker.h"

namespace halvo {

std::unique_ptr<CDrawObj> CopyForSchedule(const CDrawObj& obj)
{
    std::unique_ptr<CDrawObj> copy = CreateDrawObject(obj.drawClass());
    if (!copy)
        copy = std::make_unique<CDrawObj>();
    copy->position = obj.position;
    copy->name = obj.name;
    copy->kind = obj.kind;
    copy->colour = obj.colour;
    if (const auto* line = dynamic_cast<const CDrawLine*>(&obj))
        static_cast<CDrawLine&>(*copy).items = line->items;
    return copy;
}

CScheduleEngine::CScheduleEngine() = default;
CScheduleEngine::~CScheduleEngine() = default;

void CScheduleEngine::Reset(std::span<const CItem_Symbol> storage, std::vector<std::unique_ptr<CDrawObj>> objects)
{
    if (!m_doc) {
        m_doc = std::make_unique<CHalvoEditorDoc>();
        // The copy is used on whichever thread builds; it takes no events.
        m_doc->moveToThread(nullptr);
        // The copy's own notices of the changes told again keep the counts and
        // the figures following, as they follow a document.
        QObject::connect(m_doc.get(), &CHalvoEditorDoc::changed, [this](const DocumentChange& change) {
            if (m_countsValid && !m_counts.Follow(*m_doc, change))
                m_countsValid = false;
            m_lighting.Follow(change);
        });
    }
    // Into the memory of the last copy: a layout copied again (edits told
    // faster than the builds take them) reuses it.
    m_doc->symbols.storage().assign(storage.begin(), storage.end());
    m_doc->objects = std::move(objects);
    m_countsValid = false;
    m_lighting.Clear();
    m_figuresKnown = false;
}

void CScheduleEngine::ForgetFigures()
{
    m_lighting.Clear();
    m_figuresKnown = false;
}

namespace {

// Whether head indices ascend strictly and stay below size.
bool Ascending(const std::vector<IndexedSymbol>& items, std::size_t size)
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k].index >= size || (k > 0 && items[k].index <= items[k - 1].index))
            return false;
    }
    return true;
}

} // namespace

bool CScheduleEngine::ApplyOne(const ScheduleEdit& edit)
{
    CHalvoEditorDoc& doc = *m_doc;
    const std::size_t objects = doc.objects.size();
    switch (edit.kind) {
    case DocumentChange::SymbolsInserted:
        if (edit.symbols.empty() || !Ascending(edit.symbols, doc.symbols.size() + edit.symbols.size()))
            return false;
        doc.InsertSymbols(edit.symbols);
        break;
    case DocumentChange::SymbolsRemoved: {
        if (!Ascending(edit.symbols, doc.symbols.size()))
            return false;
        m_indices.clear();
        for (const IndexedSymbol& s : edit.symbols)
            m_indices.push_back(s.index);
        if (!m_indices.empty())
            doc.TakeSymbols(m_indices);
        break;
    }
    case DocumentChange::SymbolsChanged: {
        if (!Ascending(edit.symbols, doc.symbols.size()))
            return false;
        // The records replaced, as the copy holds them; not needed by a
        // change that the counts take by counting all again (and the figures
        // by gathering all again).
        if (CFixtureCounts::CountsAllAgain(edit.symbols.size(), doc.symbols.size())) {
            doc.WriteSymbols(edit.symbols, {});
            break;
        }
        m_before.clear();
        for (const IndexedSymbol& s : edit.symbols)
            m_before.push_back({s.index, doc.symbols[s.index]});
        doc.WriteSymbols(edit.symbols, m_before);
        break;
    }
    case DocumentChange::ObjectInserted:
        if (!edit.object || edit.index < 0 || std::size_t(edit.index) > objects)
            return false;
        doc.InsertObject(std::size_t(edit.index), CopyForSchedule(*edit.object));
        break;
    case DocumentChange::ObjectRemoved:
        if (edit.index < 0 || std::size_t(edit.index) >= objects)
            return false;
        doc.TakeObjectAt(std::size_t(edit.index));
        break;
    case DocumentChange::ObjectChanged:
        if (!edit.object || edit.index < 0 || std::size_t(edit.index) >= objects)
            return false;
        doc.TakeObjectAt(std::size_t(edit.index));
        doc.InsertObject(std::size_t(edit.index), CopyForSchedule(*edit.object));
        break;
    case DocumentChange::ScaleChanged:
    case DocumentChange::GridChanged:
        break;
    }
    return doc.symbols.size() == edit.symbolCount;
}

bool CScheduleEngine::Apply(const std::vector<ScheduleEdit>& edits)
{
    if (!m_doc)
        return false;
    for (const ScheduleEdit& edit : edits) {
        if (!ApplyOne(edit)) {
            m_doc.reset();
            return false;
        }
    }
    return true;
}

ScheduleBuild CScheduleEngine::Build(const ScheduleState& state)
{
    ScheduleBuild out;
    if (!m_doc)
        return out;
    CHalvoEditorDoc& doc = *m_doc;
    doc.unitsPerMetre = state.unitsPerMetre;
    if (!(doc.designData() == state.data))
        doc.setDesignData(state.data);
    m_skip.clear();
    for (int index : state.skipped) {
        if (index >= 0 && std::size_t(index) < doc.objects.size())
            m_skip.push_back(doc.objects[std::size_t(index)].get());
    }
    if (!m_countsValid || m_skip != m_counts.skipped() || m_counts.symbolCount() != doc.symbols.size()) {
        m_counts.Rebuild(doc, m_skip);
        m_countsValid = true;
    }
    out.schedule = m_counts.Schedule(doc);
    m_counts.SymbolHomes(m_homes);
    const bool changed = m_lighting.Update(doc, m_skip, m_homes);
    out.figuresChanged = changed || !m_figuresKnown;
    if (out.figuresChanged)
        out.figures = m_lighting.figures();
    m_figuresKnown = true;
    return out;
}

} // namespace halvo
