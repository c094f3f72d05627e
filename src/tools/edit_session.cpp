#include "tools/edit_session.h"

#include "tools/cmd_symbols.h"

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

} // namespace halvo
