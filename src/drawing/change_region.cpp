// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/change_region.h"

#include "drawing/logical.h"
#include "drawing/object_draw.h"
#include "drawing/selection_paint.h"
#include "model/document.h"

#include <span>
#include <vector>

namespace halvo {

namespace {

// Past this many records a region of a rectangle each costs more to build
// and to paint in parts than their bounding rectangle.
constexpr std::size_t kRectsPerRegion = 256;
constexpr std::size_t kRecordsForBounds = 8192;
// Half a snap mark and more, in layout units.
constexpr int64_t kSnapReach = 24;

void AddRecord(const CItem_Symbol& s, const CHalvoEditorDoc& doc, double zoom, std::vector<QRect>& rects,
               QRect& bounds)
{
    QRect r = SymbolHighlightBounds(s, doc.unitsPerMetre, zoom);
    // The snap mark (42 units square at any scale) reaches beyond small symbols.
    if (doc.showSnapMarks != 0) {
        const QPoint a(ToLogical(int64_t(s.x) - kSnapReach, zoom), ToLogical(int64_t(s.y) - kSnapReach, zoom));
        const QPoint b(ToLogical(int64_t(s.x) + kSnapReach, zoom), ToLogical(int64_t(s.y) + kSnapReach, zoom));
        r |= QRect(a, b).adjusted(-1, -1, 1, 1);
    }
    if (r.isNull())
        return;
    bounds |= r;
    if (rects.size() <= kRectsPerRegion)
        rects.push_back(r);
}

void AddRecords(std::span<const IndexedSymbol> records, const CHalvoEditorDoc& doc, double zoom,
                std::vector<QRect>& rects, QRect& bounds)
{
    for (const IndexedSymbol& item : records)
        AddRecord(item.symbol, doc, zoom, rects, bounds);
}

QRegion RegionOf(const std::vector<QRect>& rects, const QRect& bounds)
{
    if (rects.size() > kRectsPerRegion)
        return QRegion(bounds);
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    return region;
}

} // namespace

std::optional<QRegion> ChangeRegion(const CHalvoEditorDoc& doc, const DocumentChange& change, double zoom)
{
    switch (change.kind) {
    case DocumentChange::SymbolsInserted:
    case DocumentChange::SymbolsRemoved:
    case DocumentChange::SymbolsChanged: {
        const std::size_t given = change.symbols.size() + change.before.size();
        const std::size_t wanted =
            std::size_t(std::max(0, change.count)) * (change.kind == DocumentChange::SymbolsChanged ? 2 : 1);
        // Past a few thousand records the bounds cost more to work out than
        // the whole view takes to repaint, and they cover most of it anyway.
        if (given != wanted || given > kRecordsForBounds)
            return std::nullopt;
        std::vector<QRect> rects;
        QRect bounds;
        AddRecords(change.symbols, doc, zoom, rects, bounds);
        AddRecords(change.before, doc, zoom, rects, bounds);
        return RegionOf(rects, bounds);
    }
    case DocumentChange::ObjectInserted:
    case DocumentChange::ObjectRemoved: {
        if (!change.object)
            return std::nullopt;
        return QRegion(ObjectBounds(*change.object, zoom));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QRegion> HighlightRegion(const CHalvoEditorDoc& doc, std::span<const std::size_t> indices, double zoom)
{
    if (indices.size() > kRecordsForBounds)
        return std::nullopt;
    std::vector<QRect> rects;
    QRect bounds;
    for (std::size_t i : indices) {
        if (i < doc.symbols.size())
            AddRecord(doc.symbols[i], doc, zoom, rects, bounds);
    }
    return RegionOf(rects, bounds);
}

} // namespace halvo
