// SPDX-License-Identifier: GPL-3.0-or-later
#include "document.h"

#include "layout_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace halvo {

CHalvoEditorDoc::CHalvoEditorDoc(QObject* parent) : QObject(parent) {}

CHalvoEditorDoc::~CHalvoEditorDoc() = default;

LoadResult CHalvoEditorDoc::OnOpenDocument(const QString& path, bool standardInput,
                                           DamagedDesignData damagedDesignData)
{
    QByteArray bytes;
    const FileResult read = standardInput && path == u"-" ? ReadStandardInput(bytes) : ReadRegularFile(path, bytes);
    if (!read)
        return {ArchiveError::FileOpen, read.reason};
    // An empty file is a new layout; empty standard input is nothing at all
    // (a command before the pipe that failed), and taking it for a layout
    // would let a resave replace a good file with an empty layout.
    if (bytes.isEmpty() && standardInput && path == u"-")
        return {ArchiveError::FileOpen, QCoreApplication::translate("Document", "標準入力が空です。")};
    LoadResult result;
    if (!bytes.isEmpty()) {
        result = ReadLayout(bytes, *this);
        if (!result.ok())
            return result;
    }
    if (!(standardInput && path == u"-")) {
        DesignDataLoad design = LoadDesignData(path, damagedDesignData);
        m_designData = std::move(design.data);
        m_designDataWarning = std::move(design.warning);
    }
    SetModifiedFlag(false);
    SetTitle(QFileInfo(path).fileName());
    return result;
}

bool CHalvoEditorDoc::OnSaveDocument(const QString& path, QString* error)
{
    if (!m_modified)
        return true;
    if (!WriteFileAtomically(path, WriteLayout(*this), error))
        return false;
    // The layout first, then its design data beside it.
    if (const FileResult design = SaveDesignData(path, m_designData); !design) {
        if (error)
            *error = design.message;
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CHalvoEditorDoc::OnCloseDocument()
{
    if (CItem_Layout* l = layout) {
        l->document = nullptr;
        layout = nullptr;
        emit aboutToClose(l);
    }
}

void CHalvoEditorDoc::MarkModified()
{
    if (!m_modified)
        SetTitle(QStringLiteral("%1.%2 *").arg(layout ? layout->name : QString(), u"hed"));
    SetModifiedFlag(true);
    emit modificationMarked();
}

void CHalvoEditorDoc::MarkUnmodified()
{
    SetModifiedFlag(false);
    // The title that saving gives, from the layout's name, as the mark's is.
    if (layout)
        SetTitle(QStringLiteral("%1.%2").arg(layout->name, u"hed"));
}

bool CHalvoEditorDoc::SaveLayout(QString* error)
{
    if (!layout) {
        if (error)
            *error = QStringLiteral("the document has no layout");
        return false;
    }
    if (!OnSaveDocument(layout->filePath, error))
        return false;
    SetTitle(QStringLiteral("%1.%2").arg(layout->name, u"hed"));
    return true;
}

void CHalvoEditorDoc::UpdateExtent()
{
    int32_t width = 10;
    int32_t height = 10;
    if (layout) {
        width = int32_t(layout->extent.width());
        height = int32_t(layout->extent.height());
    }
    if (width == extentWidth && height == extentHeight)
        return;
    SetExtent(width, height);
}

void CHalvoEditorDoc::SetExtent(int32_t width, int32_t height)
{
    extentWidth = width;
    extentHeight = height;
    if (m_hasView) {
        emit scrollSizesChanged(width + 1, height + 1);
        emit viewsUpdateRequested();
    }
}

CDrawObj* CHalvoEditorDoc::AddObject(std::unique_ptr<CDrawObj> obj)
{
    if (IsAreaKind(obj->kind)) {
        // The next number whose name no object has (a renamed area may hold
        // one ahead of the counter). The counter wraps instead of
        // overflowing, so the search always ends. The counter's own number
        // is nearly always free: one pass of comparisons tells, and only when
        // it is taken are the names gathered for the search.
        obj->name = QString::asprintf("Area_%04d", nextAreaNumber);
        nextAreaNumber = int32_t(uint32_t(nextAreaNumber) + 1u);
        const bool free = std::none_of(objects.begin(), objects.end(),
                                       [&](const auto& other) { return other->name == obj->name; });
        if (!free) {
            QSet<QString> taken;
            taken.reserve(qsizetype(objects.size()));
            for (const auto& other : objects)
                taken.insert(other->name);
            do {
                obj->name = QString::asprintf("Area_%04d", nextAreaNumber);
                nextAreaNumber = int32_t(uint32_t(nextAreaNumber) + 1u);
            } while (taken.contains(obj->name));
        }
        MarkModified();
    } else {
        obj->name.clear();
    }
    objects.push_back(std::move(obj));
    CDrawObj* added = objects.back().get();
    emit changed({DocumentChange::ObjectInserted, added, int(objects.size() - 1)});
    return added;
}

void CHalvoEditorDoc::InsertObject(std::size_t index, std::unique_ptr<CDrawObj> obj)
{
    Q_ASSERT(index <= objects.size());
    CDrawObj* raw = obj.get();
    objects.insert(objects.begin() + std::ptrdiff_t(index), std::move(obj));
    emit changed({DocumentChange::ObjectInserted, raw, int(index)});
}

std::unique_ptr<CDrawObj> CHalvoEditorDoc::TakeObjectAt(std::size_t index)
{
    if (index >= objects.size())
        return nullptr;
    std::unique_ptr<CDrawObj> owned = std::move(objects[index]);
    objects.erase(objects.begin() + std::ptrdiff_t(index));
    emit changed({DocumentChange::ObjectRemoved, owned.get(), int(index)});
    return owned;
}

int CHalvoEditorDoc::IndexOfObject(const CDrawObj* obj) const
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == obj)
            return int(i);
    }
    return -1;
}

void CHalvoEditorDoc::InsertSymbols(std::span<const IndexedSymbol> items)
{
    if (items.empty())
        return;
    // The records lie tail first: head index i of the new list is storage
    // position newSize - 1 - i. Walk down from the end, moving each stretch
    // of old records up (one block move) by the number of new ones above
    // them; below the lowest new one nothing moves.
    auto& v = symbols.storage();
    const std::size_t newSize = v.size() + items.size();
    std::size_t read = v.size();
    std::size_t write = newSize;
    v.resize(newSize);
    for (const IndexedSymbol& item : items) {
        Q_ASSERT(item.index < newSize && newSize - 1 - item.index < write);
        const std::size_t target = newSize - 1 - item.index;
        const std::size_t moved = write - (target + 1);
        std::copy_backward(v.begin() + std::ptrdiff_t(read - moved), v.begin() + std::ptrdiff_t(read),
                           v.begin() + std::ptrdiff_t(write));
        read -= moved;
        write = target;
        v[write] = item.symbol;
    }
    emit changed({DocumentChange::SymbolsInserted, nullptr, int(items.front().index),
                  int(items.size()), items});
}

std::vector<IndexedSymbol> CHalvoEditorDoc::TakeSymbols(std::span<const std::size_t> indices)
{
    std::vector<IndexedSymbol> taken(indices.size());
    if (indices.empty())
        return taken;
    auto& v = symbols.storage();
    const std::size_t size = v.size();
    // Storage positions ascend as the head indices descend: one compacting
    // pass from the lowest taken one, a block move per stretch between two.
    std::size_t write = size - 1 - indices.back();
    for (std::size_t k = indices.size(); k-- > 0;) {
        const std::size_t at = size - 1 - indices[k];
        const std::size_t end = k > 0 ? size - 1 - indices[k - 1] : size;
        Q_ASSERT(at < end);
        taken[k] = {indices[k], v[at]};
        write = std::size_t(std::copy(v.begin() + std::ptrdiff_t(at + 1), v.begin() + std::ptrdiff_t(end),
                                      v.begin() + std::ptrdiff_t(write)) -
                            v.begin());
    }
    v.resize(write);
    emit changed({DocumentChange::SymbolsRemoved, nullptr, int(indices.front()),
                  int(indices.size()), taken});
    return taken;
}

bool CHalvoEditorDoc::RenameObject(CDrawObj* obj, const QString& newName)
{
    for (const auto& other : objects) {
        if (other.get() != obj && other->name == newName)
            return false;
    }
    RenameRoomData(obj->name, newName);
    obj->name = newName;
    return true;
}

void CHalvoEditorDoc::WriteSymbols(std::span<const IndexedSymbol> records, std::span<const IndexedSymbol> before)
{
    for (const IndexedSymbol& item : records)
        symbols[item.index] = item.symbol;
    DocumentChange change{DocumentChange::SymbolsChanged, nullptr,
                          records.empty() ? -1 : int(records.front().index), int(records.size())};
    change.symbols = records;
    change.before = before;
    emit changed(change);
}

void CHalvoEditorDoc::SetAreaLook(CDrawObj* area, const QString& name, uint32_t colour)
{
    RenameRoomData(area->name, name);
    area->name = name;
    area->colour = colour;
    emit changed({DocumentChange::ObjectChanged, area, IndexOfObject(area)});
}

void CHalvoEditorDoc::SetAreaShape(CDrawObj* area, const LayoutRect& position, std::span<const CDrawLineItem> items)
{
    area->position = position;
    if (auto* line = dynamic_cast<CDrawLine*>(area)) {
        line->items.clear();
        for (const CDrawLineItem& item : items)
            line->items.append(item);
    }
    emit changed({DocumentChange::ObjectChanged, area, IndexOfObject(area)});
}

void CHalvoEditorDoc::SetUnitsPerMetre(int32_t value)
{
    unitsPerMetre = value;
    emit changed({DocumentChange::ScaleChanged});
}

void CHalvoEditorDoc::SetGridStyle(int32_t sizeX, int32_t sizeY, uint32_t colour, int32_t lineType)
{
    gridSizeX = sizeX;
    gridSizeY = sizeY;
    gridColour = colour;
    gridLineType = lineType;
    emit changed({DocumentChange::GridChanged});
}

void CHalvoEditorDoc::RenameRoomData(const QString& from, const QString& to)
{
    if (from == to || !m_designData.room(from))
        return;
    DesignData data = m_designData;
    data.renameRoom(from, to);
    setDesignData(data);
}

void CHalvoEditorDoc::setDesignData(const DesignData& data)
{
    if (data == m_designData)
        return;
    m_designData = data;
    emit designDataChanged();
}

void CHalvoEditorDoc::SelectOnly(CDrawObj* obj)
{
    if (!m_hasView)
        return;
    for (const auto& o : objects)
        o->selected = 0;
    obj->selected = 1;
    emit viewsUpdateRequested();
}

std::unique_ptr<CDrawObj> CHalvoEditorDoc::TakeObject(CDrawObj* obj)
{
    const int index = IndexOfObject(obj);
    return index < 0 ? nullptr : TakeObjectAt(std::size_t(index));
}

void CHalvoEditorDoc::DiscardObject(CDrawObj* obj)
{
    std::unique_ptr<CDrawObj> owned = TakeObject(obj);
    if (owned && IsAreaKind(owned->kind))
        MarkModified();
}

void CHalvoEditorDoc::RemoveObject(CDrawObj* obj)
{
    DiscardObject(obj);
    if (m_hasView)
        emit viewsUpdateRequested();
}

void CHalvoEditorDoc::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void CHalvoEditorDoc::SetTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(title);
}

} // namespace halvo
