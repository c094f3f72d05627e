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

void AddRecords(std::span<const IndexedSymbol> records, const CHalvoEditorDoc& doc, double zoom,
                std::vector<QRect>& rects, QRect& bounds)
{
    // The snap mark (42 units square at any scale) reaches beyond small symbols.
    const bool marks = doc.showSnapMarks != 0;
    for (const IndexedSymbol& item : records) {
        QRect r = SymbolHighlightBounds(item.symbol, doc.unitsPerMetre, zoom);
        if (marks) {
            const CItem_Symbol& s = item.symbol;
            const QPoint a(ToLogical(int64_t(s.x) - kSnapReach, zoom), ToLogical(int64_t(s.y) - kSnapReach, zoom));
            const QPoint b(ToLogical(int64_t(s.x) + kSnapReach, zoom), ToLogical(int64_t(s.y) + kSnapReach, zoom));
            r |= QRect(a, b).adjusted(-1, -1, 1, 1);
        }
        if (r.isNull())
            continue;
        bounds |= r;
        if (rects.size() <= kRectsPerRegion)
            rects.push_back(r);
    }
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
        if (rects.size() > kRectsPerRegion)
            return QRegion(bounds);
        QRegion region;
        for (const QRect& r : rects)
            region += r;
        return region;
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

} // namespace halvo
