#include "tools/edit_session.h"

#include "tools/cmd_symbol_edit.h"
#include "tools/cmd_symbols.h"

#include <algorithm>
#include <limits>

namespace halvo {

CEditSession::CEditSession(CHalvoEditorDoc& doc, QObject* parent)
    : QObject(parent), m_doc(doc)
{
    if (m_doc.IsModified())
        m_stack.resetClean();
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
    m_stack.push(command.release());
}

void CEditSession::PlaceSymbols(const std::vector<CItem_Symbol>& placed)
{
    if (placed.empty())
        return;
    // Inserted one by one at the head: the last one ends up at index 0.
    std::vector<IndexedSymbol> items;
    items.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        items.push_back({i, placed[placed.size() - 1 - i]});
    Push(std::make_unique<CSymbolsCommand>(m_doc, CSymbolsCommand::Insert, std::move(items),
                                           QStringLiteral("シンボル配置")));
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

// ---- selection ----------------------------------------------------------

void CEditSession::MoveSymbols(const std::vector<std::size_t>& indices, QPoint delta)
{
    if (indices.empty() || delta.isNull())
        return;
    auto moved = [](int32_t v, int d) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + d, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    };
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

void CEditSession::ChangeSymbols(std::vector<IndexedSymbol> after, const QString& text)
{
    std::erase_if(after, [this](const IndexedSymbol& item) { return m_doc.symbols[item.index] == item.symbol; });
    if (after.empty())
        return;
    Push(std::make_unique<CSymbolEditCommand>(m_doc, std::move(after), text));
}

void CEditSession::PasteSymbols(const std::vector<CItem_Symbol>& group)
{
    if (group.empty())
        return;
    std::vector<IndexedSymbol> items;
    items.reserve(group.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        items.push_back({i, group[i]});
    Push(std::make_unique<CSymbolsCommand>(m_doc, CSymbolsCommand::Insert, std::move(items),
                                           QStringLiteral("貼り付け")));
}

} // namespace halvo
