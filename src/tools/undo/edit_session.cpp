#include "tools/undo/edit_session.h"

#include "tools/undo/cmd_area_edit.h"
#include "tools/undo/cmd_areas.h"
#include "tools/undo/cmd_design_data.h"
#include "tools/undo/cmd_grid.h"
#include "tools/undo/cmd_symbol_edit.h"
#include "tools/undo/cmd_symbol_move.h"
#include "tools/undo/cmd_symbols.h"
#include "tools/tool_view.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace halvo {

CEditSession::CEditSession(CHalvoEditorDoc& doc, QObject* parent)
    : QObject(parent), m_doc(doc)
{
    if (m_doc.IsModified())
        m_stack.resetClean();
    connect(&m_doc, &CHalvoEditorDoc::changed, this,
            [this](const DocumentChange& change) { m_symbolIndex.OnDocumentChanged(m_doc, change); });
    connect(&m_stack, &QUndoStack::indexChanged, this, &CEditSession::SyncModified);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &CEditSession::SyncModified);
    connect(&m_doc, &CHalvoEditorDoc::modificationMarked, this, [this] {
        if (!m_syncing)
            m_stack.resetClean();
    });
    connect(&m_doc, &CHalvoEditorDoc::modifiedChanged, this, [this](bool modified) {
        // Only a save (or a load) makes the document unmodified from outside.
        if (!m_syncing && !modified)
            m_stack.setClean();
    });
}

CEditSession::~CEditSession()
{
    m_doc.disconnect(this);
    m_stack.disconnect(this);
}

void CEditSession::SyncModified()
{
    m_syncing = true;
    if (m_stack.isClean())
        m_doc.MarkUnmodified();
    else
        m_doc.MarkModified();
    m_syncing = false;
}

void CEditSession::Push(std::unique_ptr<QUndoCommand> command)
{
    // The step on top may take the new one into itself; any other below it
    // never will again.
    const int top = m_stack.index() - 1;
    m_stack.push(command.release());
    for (int i = std::max(m_floor, top - 1); i >= 0 && i < m_stack.index() - 1; ++i) {
        if (auto* memory = dynamic_cast<CStepMemory*>(const_cast<QUndoCommand*>(m_stack.command(i))))
            memory->Seal();
    }
    // A new step cut off the steps that could be redone.
    m_floor = std::min(m_floor, m_stack.index());
    KeepToBudget();
}

namespace {

// What a step keeps: its own count where it has one, else a small constant
// (areas, the grid, the scale and the design data keep little or share it).
std::size_t BytesOf(const QUndoCommand* step)
{
    if (const auto* memory = dynamic_cast<const CStepMemory*>(step))
        return memory->bytes();
    return 256;
}

} // namespace

void CEditSession::SetByteBudget(std::size_t bytes)
{
    m_budget = bytes;
    KeepToBudget();
}

std::size_t CEditSession::stepBytes() const
{
    std::size_t total = 0;
    for (int i = m_floor; i < m_stack.count(); ++i)
        total += BytesOf(m_stack.command(i));
    return total;
}

void CEditSession::KeepToBudget()
{
    if (m_budget == 0)
        return;
    std::size_t total = stepBytes();
    // The newest step stays whatever it costs; Qt's stack cannot drop its
    // oldest steps, so they are emptied and put below the floor.
    while (total > m_budget && m_floor < m_stack.index() - 1) {
        auto* step = const_cast<QUndoCommand*>(m_stack.command(m_floor));
        total -= BytesOf(step);
        if (auto* memory = dynamic_cast<CStepMemory*>(step))
            memory->Release();
        ++m_floor;
    }
}

namespace {

// The records of a range numbered from the head: the first becomes index 0.
template <typename It>
std::vector<IndexedSymbol> FromHead(It first, It last)
{
    std::vector<IndexedSymbol> items;
    items.reserve(std::size_t(std::distance(first, last)));
    for (std::size_t i = 0; first != last; ++first, ++i)
        items.push_back({i, *first});
    return items;
}

} // namespace

void CEditSession::InsertAtHead(std::vector<IndexedSymbol> items, const QString& text)
{
    if (items.empty())
        return;
    Push(std::make_unique<CSymbolsCommand>(m_doc, CSymbolsCommand::Insert, std::move(items), text));
}

void CEditSession::PlaceSymbols(const std::vector<CItem_Symbol>& placed)
{
    // Inserted one by one at the head: the last one ends up at index 0.
    InsertAtHead(FromHead(placed.rbegin(), placed.rend()), QStringLiteral("シンボル配置"));
}

void CEditSession::DeleteSymbols(const std::vector<std::size_t>& indices)
{
    if (indices.empty())
        return;
    std::vector<IndexedSymbol> items;
    items.reserve(indices.size());
    for (std::size_t i : indices)
        items.push_back({i, m_doc.symbols[i]});
    Push(std::make_unique<CSymbolsCommand>(m_doc, CSymbolsCommand::Remove, std::move(items),
                                           QStringLiteral("シンボル削除")));
}

// ---- areas and scale ------------------------------------------------------

CDrawObj* CEditSession::StartArea(std::unique_ptr<CDrawObj> area)
{
    disconnect(m_areaWatch);
    m_areaCounter = m_doc.nextAreaNumber;
    m_savedWhilePending = false;
    // AddObject marks the document modified. That mark alone must not make
    // the saved step unreachable: completing the area takes it out again and
    // gives its number back before the step is pushed. Cancelling it marks
    // the document once more, and that mark counts.
    m_syncing = true;
    CDrawObj* added = m_doc.AddObject(std::move(area));
    m_syncing = false;
    m_areaWatch = connect(&m_doc, &CHalvoEditorDoc::modifiedChanged, this, [this](bool modified) {
        if (!m_syncing && !modified)
            m_savedWhilePending = true;
    });
    return added;
}

void CEditSession::CompleteArea(CDrawObj* area)
{
    disconnect(m_areaWatch);
    const int index = m_doc.IndexOfObject(area);
    if (index < 0)
        return;
    const int32_t after = m_doc.nextAreaNumber;
    std::unique_ptr<CDrawObj> owned = m_doc.TakeObjectAt(std::size_t(index));
    m_doc.nextAreaNumber = m_areaCounter;
    // Saved while it was drawn, the file holds the area counter that the
    // pending area took (though not the area): the layout before the area no
    // longer matches any saved step.
    if (m_savedWhilePending)
        m_stack.resetClean();
    Push(std::make_unique<CAreaListCommand>(m_doc, CAreaListCommand::Insert, std::size_t(index),
                                            std::move(owned), m_areaCounter, after,
                                            QStringLiteral("エリア追加")));
}

void CEditSession::AbandonArea(CDrawObj* area)
{
    disconnect(m_areaWatch);
    if (m_doc.IndexOfObject(area) < 0)
        return;
    m_syncing = true;
    m_doc.TakeObject(area);
    m_syncing = false;
    m_doc.nextAreaNumber = m_areaCounter;
    // Saved while it was drawn, the file holds the area: the layout without
    // it differs from the file.
    if (m_savedWhilePending)
        m_stack.resetClean();
    SyncModified();
}

void CEditSession::ChangeArea(CDrawObj* area, const QString& name, uint32_t colour)
{
    if (m_doc.IndexOfObject(area) < 0 || (area->name == name && area->colour == colour))
        return;
    Push(std::make_unique<CAreaChangeCommand>(m_doc, area, name, colour));
}

void CEditSession::EditArea(CDrawObj* area, const AreaAnswer& answer)
{
    if (m_doc.IndexOfObject(area) < 0)
        return;
    const bool shape = area->name != answer.name || area->colour != answer.colour;
    const bool room = answer.room && answer.room != m_doc.designData().room(area->name);
    if (!shape && !room)
        return;
    m_stack.beginMacro(QStringLiteral("エリア編集"));
    ChangeArea(area, answer.name, answer.colour); // the room data follows the name
    if (room) {
        DesignData data = m_doc.designData();
        data.setRoom(answer.name, *answer.room);
        SetDesignData(data, QStringLiteral("部屋データ"));
    }
    m_stack.endMacro();
}

void CEditSession::DeleteArea(CDrawObj* area)
{
    const int index = m_doc.IndexOfObject(area);
    if (index < 0)
        return;
    Push(std::make_unique<CAreaListCommand>(m_doc, CAreaListCommand::Remove, std::size_t(index), nullptr,
                                            m_doc.nextAreaNumber, m_doc.nextAreaNumber,
                                            QStringLiteral("エリア削除")));
}

void CEditSession::SetScale(int32_t unitsPerMetre)
{
    if (unitsPerMetre == m_doc.unitsPerMetre)
        return;
    Push(std::make_unique<CScaleCommand>(m_doc, unitsPerMetre));
}

void CEditSession::SetDesignData(const DesignData& data, const QString& text)
{
    if (data == m_doc.designData())
        return;
    Push(std::make_unique<CDesignDataCommand>(m_doc, data, text));
}

bool CEditSession::SetGrid(const GridValues& values)
{
    if (GridValuesOf(m_doc) == values)
        return false;
    Push(std::make_unique<CGridCommand>(m_doc, values));
    return true;
}

// ---- selection ----------------------------------------------------------

void CEditSession::MoveSymbols(const std::vector<std::size_t>& indices, QPoint delta)
{
    if (indices.empty() || delta.isNull())
        return;
    auto moved = [](int32_t v, int d) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + d, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    };
    // A move that no coordinate saturates is kept as its offset alone.
    const bool exact = std::all_of(indices.begin(), indices.end(), [&](std::size_t i) {
        const CItem_Symbol& s = m_doc.symbols[i];
        return moved(s.x, delta.x()) == int64_t(s.x) + delta.x() && moved(s.y, delta.y()) == int64_t(s.y) + delta.y();
    });
    if (exact) {
        Push(std::make_unique<CSymbolMoveCommand>(m_doc, indices, delta, QStringLiteral("シンボル移動")));
        return;
    }
    std::vector<IndexedSymbol> after;
    after.reserve(indices.size());
    for (std::size_t i : indices) {
        CItem_Symbol s = m_doc.symbols[i];
        s.x = moved(s.x, delta.x());
        s.y = moved(s.y, delta.y());
        after.push_back({i, s});
    }
    Push(std::make_unique<CSymbolEditCommand>(m_doc, std::move(after), QStringLiteral("シンボル移動")));
}

void CEditSession::ChangeSymbols(std::vector<IndexedSymbol> after, const QString& text, int mergeId,
                                 std::vector<std::size_t> scope)
{
    std::erase_if(after, [this](const IndexedSymbol& item) { return m_doc.symbols[item.index] == item.symbol; });
    if (after.empty())
        return;
    Push(std::make_unique<CSymbolEditCommand>(m_doc, std::move(after), text, mergeId, std::move(scope)));
}

void CEditSession::PasteSymbols(const std::vector<CItem_Symbol>& group)
{
    InsertAtHead(FromHead(group.begin(), group.end()), QStringLiteral("貼り付け"));
}

// ---- area editing ---------------------------------------------------------

void CEditSession::EditAreas(std::vector<AreaChange> changes, std::vector<IndexedSymbol> symbols,
                             const QString& text)
{
    std::erase_if(changes, [this](const AreaChange& c) {
        return c.before == c.after || m_doc.IndexOfObject(c.area) < 0;
    });
    std::erase_if(symbols, [this](const IndexedSymbol& item) { return m_doc.symbols[item.index] == item.symbol; });
    if (changes.empty() && symbols.empty())
        return;
    Push(std::make_unique<CAreaEditCommand>(m_doc, std::move(changes), std::move(symbols), text));
}

void CEditSession::PasteAreas(std::vector<std::unique_ptr<CDrawObj>> areas, const std::vector<CItem_Symbol>& symbols,
                              const QString& text)
{
    if (areas.empty() && symbols.empty())
        return;
    std::vector<std::unique_ptr<QUndoCommand>> parts;
    std::size_t at = m_doc.objects.size();
    for (auto& area : areas)
        parts.push_back(std::make_unique<CAreaListCommand>(m_doc, CAreaListCommand::Insert, at++, std::move(area),
                                                           m_doc.nextAreaNumber, m_doc.nextAreaNumber, text));
    if (!symbols.empty())
        parts.push_back(std::make_unique<CSymbolsCommand>(m_doc, CSymbolsCommand::Insert,
                                                          FromHead(symbols.begin(), symbols.end()), text));
    Push(std::make_unique<CCompositeCommand>(std::move(parts), text));
}

void CEditSession::DeleteAreas(const std::vector<CDrawObj*>& areas, const std::vector<std::size_t>& symbols)
{
    std::vector<int> indices;
    for (CDrawObj* area : areas) {
        if (const int i = m_doc.IndexOfObject(area); i >= 0)
            indices.push_back(i);
    }
    if (indices.empty() && symbols.empty())
        return;
    // From the tail, so that each index still names its area.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    const QString text = QStringLiteral("エリア削除");
    std::vector<std::unique_ptr<QUndoCommand>> parts;
    for (int i : indices)
        parts.push_back(std::make_unique<CAreaListCommand>(m_doc, CAreaListCommand::Remove, std::size_t(i), nullptr,
                                                           m_doc.nextAreaNumber, m_doc.nextAreaNumber, text));
    if (!symbols.empty()) {
        std::vector<IndexedSymbol> items;
        items.reserve(symbols.size());
        for (std::size_t i : symbols)
            items.push_back({i, m_doc.symbols[i]});
        parts.push_back(std::make_unique<CSymbolsCommand>(m_doc, CSymbolsCommand::Remove, std::move(items), text));
    }
    Push(std::make_unique<CCompositeCommand>(std::move(parts), text));
}

} // namespace halvo
