// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/fixture_schedule.h"

#include "drawing/area_geometry.h"
#include "drawing/parallel.h"
#include "model/document.h"
#include "model/symbol_types.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace halvo {

namespace {

struct IndexedShape {
    int objectIndex = 0;
    CAreaShape shape;
};

// Whether area a is the better home than b for a symbol inside both.
bool Better(const IndexedShape& a, const IndexedShape& b)
{
    if (a.shape.boxArea() != b.shape.boxArea())
        return a.shape.boxArea() < b.shape.boxArea();
    return a.objectIndex > b.objectIndex;
}

// Symbols sorted into the cells of a grid over their box, so that an area
// visits only the symbols near it.
class SymbolGrid {
public:
    explicit SymbolGrid(const std::vector<CItem_Symbol>& symbols) : m_symbols(symbols)
    {
        if (symbols.empty())
            return;
        m_left = m_right = symbols.front().x;
        m_top = m_bottom = symbols.front().y;
        for (const CItem_Symbol& s : symbols) {
            m_left = std::min<double>(m_left, s.x);
            m_right = std::max<double>(m_right, s.x);
            m_top = std::min<double>(m_top, s.y);
            m_bottom = std::max<double>(m_bottom, s.y);
        }
        const double side = std::ceil(std::sqrt(double(symbols.size()) / 4));
        m_columns = int(std::clamp(side, 1.0, 1024.0));
        m_rows = m_columns;
        m_cellW = std::max(1.0, (m_right - m_left + 1) / m_columns);
        m_cellH = std::max(1.0, (m_bottom - m_top + 1) / m_rows);
        m_start.assign(std::size_t(m_columns * m_rows + 1), 0);
        std::vector<int> cellOf(symbols.size());
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            cellOf[i] = Cell(Column(symbols[i].x), Row(symbols[i].y));
            ++m_start[std::size_t(cellOf[i]) + 1];
        }
        for (std::size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_order.resize(symbols.size());
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        for (std::size_t i = 0; i < symbols.size(); ++i)
            m_order[std::size_t(fill[std::size_t(cellOf[i])]++)] = int(i);
    }

    // Calls f(storage index) for every symbol in the cells that the box touches.
    template <typename F>
    void ForEachNear(double left, double top, double right, double bottom, F&& f) const
    {
        if (m_symbols.empty() || right < m_left || left > m_right || bottom < m_top || top > m_bottom)
            return;
        const int c0 = Column(std::max(left, m_left)), c1 = Column(std::min(right, m_right));
        const int r0 = Row(std::max(top, m_top)), r1 = Row(std::min(bottom, m_bottom));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const int cell = Cell(c, r);
                for (int k = m_start[std::size_t(cell)]; k < m_start[std::size_t(cell) + 1]; ++k)
                    f(std::size_t(m_order[std::size_t(k)]));
            }
        }
    }

private:
    int Column(double x) const { return std::clamp(int((x - m_left) / m_cellW), 0, m_columns - 1); }
    int Row(double y) const { return std::clamp(int((y - m_top) / m_cellH), 0, m_rows - 1); }
    int Cell(int c, int r) const { return r * m_columns + c; }

    const std::vector<CItem_Symbol>& m_symbols;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_cellW = 1, m_cellH = 1;
    int m_columns = 1, m_rows = 1;
    std::vector<int> m_start, m_order;
};

// The palette's text and the schedule's label of each type, made once per
// schedule and shared by its rows.
class TypeTexts {
public:
    std::pair<QString, QString> Of(int32_t type)
    {
        if (type < 0 || type >= kSymbolTypeCount)
            return {SymbolTypeName(type), SymbolScheduleText(type)};
        auto& t = m_palette[std::size_t(type)];
        if (!t)
            t.emplace(SymbolTypeName(type), SymbolScheduleText(type));
        return *t;
    }

private:
    std::array<std::optional<std::pair<QString, QString>>, kSymbolTypeCount> m_palette;
};

std::vector<TypeCount> Counts(const std::map<int32_t, int64_t>& byType, TypeTexts& texts)
{
    std::vector<TypeCount> out;
    out.reserve(byType.size());
    for (const auto& [type, count] : byType) {
        auto [text, label] = texts.Of(type);
        out.push_back({type, std::move(text), count, std::move(label)});
    }
    return out;
}

// Whether a spreadsheet may take text for a formula: its first character
// after any blanks (spaces of every width, the no-break and the ideographic
// space, zero-width characters and the byte-order mark, all of which the
// programs pass over) is =, +, - or @, also in their full-width forms; or it
// starts with a tab or a carriage return.
bool StartsLikeFormula(const QString& text)
{
    if (!text.isEmpty() && (text.front() == u'\t' || text.front() == u'\r'))
        return true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSpace() || u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF)
            continue;
        return QStringView(u"=+-@\uFF1D\uFF0B\uFF0D\uFF20").contains(c);
    }
    return false;
}

// A CSV field, quoted where it must be.
QByteArray CsvField(const QString& text, bool guardFormula)
{
    QString t = text;
    // A spreadsheet runs a cell that starts like a formula; the apostrophe
    // keeps it text and the name still reads as it was.
    if (guardFormula && StartsLikeFormula(t))
        t.prepend(u'\'');
    const bool quote = t.contains(u',') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r') ||
                       (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()));
    if (!quote)
        return t.toUtf8();
    t.replace(u'"', QStringLiteral("\"\""));
    return '"' + t.toUtf8() + '"';
}

} // namespace

QString OutsideAreasName() { return QString::fromUtf16(u"エリア外"); }

QString OutsideAreasShownName() { return QCoreApplication::translate("FixtureSchedule", "エリア外"); }

QString ShownTypeText(const TypeCount& t)
{
    return t.text == SymbolTypeName(t.type) ? SymbolTypeShownName(t.type) : t.text;
}

QString ShownTypeLabel(const TypeCount& t)
{
    return t.label == SymbolScheduleText(t.type) ? SymbolScheduleShownText(t.type) : t.label;
}

QString ShownAreaName(const ScheduleArea& a)
{
    return a.objectIndex < 0 && a.name == OutsideAreasName() ? OutsideAreasShownName() : a.name;
}

namespace {

bool Skipped(std::span<const CDrawObj* const> skip, const CDrawObj* obj)
{
    return std::find(skip.begin(), skip.end(), obj) != skip.end();
}

} // namespace

namespace {

// The areas that symbols can lie in (those that fill something), in drawing
// order, into shapes; slotOf (when given) gets each object's slot in them, or -1.
void ShapesOf(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip, std::vector<IndexedShape>& shapes,
              std::vector<int>* slotOf = nullptr)
{
    shapes.clear();
    if (slotOf)
        slotOf->assign(doc.objects.size(), -1);
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        if (Skipped(skip, doc.objects[i].get()))
            continue;
        if (auto shape = CAreaShape::Of(*doc.objects[i]); shape && !shape->fillsNothing()) {
            if (slotOf)
                (*slotOf)[i] = int(shapes.size());
            shapes.push_back({int(i), std::move(*shape)});
        }
    }
}

// The home of every stored symbol (tail first) as a slot in shapes, or -1.
std::vector<int> HomeSlots(const std::vector<CItem_Symbol>& stored, const std::vector<IndexedShape>& shapes)
{
    std::vector<int> best(stored.size(), -1);
    if (shapes.empty() || stored.empty())
        return best;
    const SymbolGrid grid(stored);
    for (std::size_t a = 0; a < shapes.size(); ++a) {
        const IndexedShape& area = shapes[a];
        const CAreaShape& shape = area.shape;
        grid.ForEachNear(shape.left(), shape.top(), shape.right(), shape.bottom(), [&](std::size_t k) {
            if (best[k] >= 0 && !Better(area, shapes[std::size_t(best[k])]))
                return;
            if (shape.Contains(QPoint(stored[k].x, stored[k].y)))
                best[k] = int(a);
        });
    }
    return best;
}

// The areas sorted into the cells of a grid over their boxes, so that the
// home of one point is found among the few areas near it. Each cell lists its
// areas best first (the smallest box, then the one drawn last), so the first
// that holds a point is its home. An area over very many cells is kept apart
// in a list of its own, also best first, and merged in for every point.
class ShapeGrid {
public:
    // Sorts shapes into the grid, which refers to them until the next Build.
    // The grid's arrays are kept from one build to the next.
    void Build(const std::vector<IndexedShape>& shapes)
    {
        m_shapes = &shapes;
        m_large.clear();
        m_start.clear();
        m_items.clear();
        if (shapes.empty())
            return;
        m_left = shapes.front().shape.left();
        m_top = shapes.front().shape.top();
        m_right = shapes.front().shape.right();
        m_bottom = shapes.front().shape.bottom();
        for (const IndexedShape& a : shapes) {
            m_left = std::min(m_left, a.shape.left());
            m_top = std::min(m_top, a.shape.top());
            m_right = std::max(m_right, a.shape.right());
            m_bottom = std::max(m_bottom, a.shape.bottom());
        }
        m_side = int(std::clamp(std::ceil(std::sqrt(double(shapes.size())) * 2), 1.0, 256.0));
        m_cellW = std::max(1.0, (m_right - m_left + 1) / m_side);
        m_cellH = std::max(1.0, (m_bottom - m_top + 1) / m_side);
        // The slots best first: every list filled in this order is sorted.
        std::vector<int>& order = m_order;
        order.resize(shapes.size());
        for (std::size_t a = 0; a < order.size(); ++a)
            order[a] = int(a);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return Better(shapes[std::size_t(a)], shapes[std::size_t(b)]); });
        m_rank.resize(shapes.size());
        for (std::size_t r = 0; r < order.size(); ++r)
            m_rank[std::size_t(order[r])] = int(r);
        // Two passes over the areas: how many in each cell, then where.
        const std::size_t cells = std::size_t(m_side) * std::size_t(m_side);
        m_start.assign(cells + 1, 0);
        auto forEachCell = [&](int a, auto&& f) {
            const CAreaShape& shape = shapes[std::size_t(a)].shape;
            const int c0 = Column(shape.left()), c1 = Column(shape.right());
            const int r0 = Row(shape.top()), r1 = Row(shape.bottom());
            if (int64_t(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerArea)
                return false;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    f(std::size_t(r) * std::size_t(m_side) + std::size_t(c));
            return true;
        };
        for (int a : order) {
            if (!forEachCell(a, [&](std::size_t cell) { ++m_start[cell + 1]; }))
                m_large.push_back(a);
        }
        for (std::size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_items.resize(m_start.back());
        std::vector<uint32_t>& fill = m_fill;
        fill.assign(m_start.begin(), m_start.end() - 1);
        for (int a : order)
            forEachCell(a, [&](std::size_t cell) { m_items[fill[cell]++] = a; });
    }

    // The slot of the best area that holds p, or -1.
    int HomeOf(QPoint p) const
    {
        const int* cell = nullptr;
        const int* cellEnd = nullptr;
        if (!m_start.empty() && p.x() >= m_left && p.x() <= m_right && p.y() >= m_top && p.y() <= m_bottom) {
            const std::size_t c = std::size_t(Row(p.y())) * std::size_t(m_side) + std::size_t(Column(p.x()));
            cell = m_items.data() + m_start[c];
            cellEnd = m_items.data() + m_start[c + 1];
        }
        if (m_large.empty()) {
            for (; cell != cellEnd; ++cell) {
                if ((*m_shapes)[std::size_t(*cell)].shape.Contains(p))
                    return *cell;
            }
            return -1;
        }
        // Both lists best first: walk them as one.
        const int* large = m_large.data();
        const int* largeEnd = large + m_large.size();
        while (cell != cellEnd || large != largeEnd) {
            const bool fromCell =
                large == largeEnd || (cell != cellEnd && m_rank[std::size_t(*cell)] < m_rank[std::size_t(*large)]);
            const int a = fromCell ? *cell++ : *large++;
            if ((*m_shapes)[std::size_t(a)].shape.Contains(p))
                return a;
        }
        return -1;
    }

private:
    static constexpr int64_t kMaxCellsPerArea = 4096;
    int Column(double x) const { return std::clamp(int((x - m_left) / m_cellW), 0, m_side - 1); }
    int Row(double y) const { return std::clamp(int((y - m_top) / m_cellH), 0, m_side - 1); }

    const std::vector<IndexedShape>* m_shapes = nullptr;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_cellW = 1, m_cellH = 1;
    int m_side = 1;
    std::vector<int> m_rank;      // per slot, its place best first
    std::vector<uint32_t> m_start; // cell c lists m_items[m_start[c] .. m_start[c + 1]); empty: no areas
    std::vector<int> m_items;
    std::vector<int> m_large;
    std::vector<int> m_order;     // the slots best first, while building
    std::vector<uint32_t> m_fill; // where each cell's next item goes, while building
};

} // namespace

std::vector<int> SymbolAreas(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    const std::vector<CItem_Symbol>& stored = doc.symbols.storage(); // tail first
    std::vector<IndexedShape> shapes;
    ShapesOf(doc, skip, shapes);
    const std::vector<int> best = HomeSlots(stored, shapes);
    std::vector<int> home(stored.size(), -1);
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (best[k] >= 0)
            home[stored.size() - 1 - k] = shapes[std::size_t(best[k])].objectIndex;
    }
    return home;
}

int AreaAt(const CHalvoEditorDoc& doc, QPoint p)
{
    std::optional<IndexedShape> best;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        auto shape = CAreaShape::Of(*doc.objects[i]);
        if (!shape || !shape->Contains(p))
            continue;
        IndexedShape candidate{int(i), std::move(*shape)};
        if (!best || Better(candidate, *best))
            best = std::move(candidate);
    }
    return best ? best->objectIndex : -1;
}

// The counts keep their arrays from one rebuild to the next: a rebuild
// that follows every edit of a large layout (a move of everything) makes no
// new ones, so the memory it works in stays the same and the allocator has
// nothing to keep aside for it.
struct CFixtureCounts::Impl {
    std::vector<const CDrawObj*> skip;
    std::vector<IndexedShape> shapes;
    std::vector<int> slotOf; // per object index: its slot in shapes, or -1
    ShapeGrid grid;
    bool built = false;
    // By head index: the symbol's home as a slot in shapes, or -1.
    std::vector<int> home;
    // Per slot + 1 (0: in no area) and type 0 to 15; other types apart.
    std::vector<int64_t> counts;
    std::map<std::pair<int, int32_t>, int64_t> otherTypes;
    // What each chunk of a rebuild counts (a chunk holds at most kChunk
    // symbols, which 32 bits count), and whether it met other types.
    std::vector<int32_t> partial;
    std::vector<char> hasOthers;

    static constexpr std::size_t kChunk = std::size_t(1) << 16;

    void Count(int slot, int32_t type, int64_t by)
    {
        if (type >= 0 && type < kSymbolTypeCount)
            counts[std::size_t(slot + 1) * kSymbolTypeCount + std::size_t(type)] += by;
        else if ((otherTypes[{slot, type}] += by) == 0)
            otherTypes.erase({slot, type});
    }
    int HomeOf(const CItem_Symbol& s) const { return grid.HomeOf(QPoint(s.x, s.y)); }
    // Every symbol's home and the counts, over the areas as they are.
    void Recount(const CHalvoEditorDoc& doc, bool keepHomes);
};

CFixtureCounts::CFixtureCounts() : m(std::make_unique<Impl>()) {}
CFixtureCounts::~CFixtureCounts() = default;
CFixtureCounts::CFixtureCounts(CFixtureCounts&&) noexcept = default;
CFixtureCounts& CFixtureCounts::operator=(CFixtureCounts&&) noexcept = default;

const std::vector<const CDrawObj*>& CFixtureCounts::skipped() const { return m->skip; }

std::size_t CFixtureCounts::symbolCount() const { return m->home.size(); }

std::vector<int> CFixtureCounts::SymbolHomes() const
{
    std::vector<int> home;
    SymbolHomes(home);
    return home;
}

void CFixtureCounts::SymbolHomes(std::vector<int>& home) const
{
    home.resize(m->home.size());
    for (std::size_t i = 0; i < home.size(); ++i)
        home[i] = m->home[i] >= 0 ? m->shapes[std::size_t(m->home[i])].objectIndex : -1;
}

void CFixtureCounts::Rebuild(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    Rebuild(doc, skip, true);
}

void CFixtureCounts::Rebuild(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip, bool keepHomes)
{
    Impl& d = *m;
    d.skip.assign(skip.begin(), skip.end());
    ShapesOf(doc, skip, d.shapes, &d.slotOf);
    d.grid.Build(d.shapes);
    d.built = true;
    d.Recount(doc, keepHomes);
}

void CFixtureCounts::Impl::Recount(const CHalvoEditorDoc& doc, bool keepHomes)
{
    const std::size_t width = (shapes.size() + 1) * kSymbolTypeCount;
    counts.assign(width, 0);
    otherTypes.clear();
    // Each symbol's home straight from the grid of areas, by head index (the
    // records lie tail first), in chunks on the pool, each counting into an
    // array of its own; the types beyond the palette are counted after, in
    // the chunks that have any.
    const std::vector<CItem_Symbol>& stored = doc.symbols.storage();
    const std::size_t n = stored.size();
    home.resize(keepHomes ? n : 0);
    const std::size_t chunks = (n + kChunk - 1) / kChunk;
    partial.assign(chunks > 1 ? chunks * width : 0, 0);
    hasOthers.assign(chunks, 0);
    const auto run = [&](std::size_t chunk, auto* chunkCounts) {
        const std::size_t end = std::min(n, (chunk + 1) * kChunk);
        for (std::size_t i = chunk * kChunk; i < end; ++i) {
            const CItem_Symbol& s = stored[n - 1 - i];
            const int slot = HomeOf(s);
            if (keepHomes)
                home[i] = slot;
            if (s.type >= 0 && s.type < kSymbolTypeCount)
                ++chunkCounts[std::size_t(slot + 1) * kSymbolTypeCount + std::size_t(s.type)];
            else
                hasOthers[chunk] = 1;
        }
    };
    if (chunks == 1) {
        run(0, counts.data());
    } else if (chunks > 1) {
        ParallelFor(int(chunks), [&](int c) { run(std::size_t(c), partial.data() + std::size_t(c) * width); });
        for (std::size_t c = 0; c < chunks; ++c) {
            const int32_t* chunkCounts = partial.data() + c * width;
            for (std::size_t k = 0; k < width; ++k)
                counts[k] += chunkCounts[k];
        }
    }
    for (std::size_t c = 0; c < chunks; ++c) {
        if (!hasOthers[c])
            continue;
        for (std::size_t i = c * kChunk; i < std::min(n, (c + 1) * kChunk); ++i) {
            const CItem_Symbol& s = doc.symbols[i];
            if (s.type < 0 || s.type >= kSymbolTypeCount)
                Count(keepHomes ? home[i] : HomeOf(s), s.type, 1);
        }
    }
}

bool CFixtureCounts::CountsAllAgain(std::size_t changed, std::size_t symbols)
{
    // Past this many one pass over all of them is the quicker way.
    return changed > std::max<std::size_t>(4096, symbols / 8);
}

bool CFixtureCounts::Follow(const CHalvoEditorDoc& doc, const DocumentChange& change)
{
    Impl& d = *m;
    if (!d.built)
        return false;
    const std::size_t count = std::size_t(std::max(0, change.count));
    // The areas are those of the last rebuild (a change of them asks for
    // another), so a change of very many symbols is one pass over all.
    const bool many = CountsAllAgain(count, doc.symbols.size());
    switch (change.kind) {
    case DocumentChange::SymbolsInserted: {
        const std::size_t n = doc.symbols.size();
        if (change.symbols.size() != count || d.home.size() + count != n)
            return false;
        for (std::size_t k = 0; k < count; ++k) {
            if (change.symbols[k].index >= n || (k > 0 && change.symbols[k].index <= change.symbols[k - 1].index))
                return false;
        }
        if (many) {
            d.Recount(doc, true);
            return true;
        }
        // The homes move up past the inserted ones, in place from the end.
        std::size_t read = d.home.size();
        d.home.resize(n);
        for (std::size_t at = n, k = count; k > 0;) {
            --at;
            if (change.symbols[k - 1].index == at) {
                const IndexedSymbol& item = change.symbols[--k];
                const int slot = d.HomeOf(item.symbol);
                d.Count(slot, item.symbol.type, 1);
                d.home[at] = slot;
            } else {
                d.home[at] = d.home[--read];
            }
        }
        return true;
    }
    case DocumentChange::SymbolsRemoved: {
        if (change.symbols.size() != count || d.home.size() != doc.symbols.size() + count)
            return false;
        std::size_t write = change.symbols.empty() ? d.home.size() : change.symbols.front().index;
        std::size_t next = 0;
        for (std::size_t read = write; read < d.home.size(); ++read) {
            if (next < change.symbols.size() && change.symbols[next].index == read) {
                d.Count(d.home[read], change.symbols[next].symbol.type, -1);
                ++next;
                continue;
            }
            d.home[write++] = d.home[read];
        }
        d.home.resize(write);
        return next == change.symbols.size();
    }
    case DocumentChange::SymbolsChanged: {
        if (d.home.size() != doc.symbols.size())
            return false;
        if (many) {
            d.Recount(doc, true);
            return true;
        }
        if (change.symbols.size() != count || change.before.size() != count)
            return false;
        for (std::size_t k = 0; k < count; ++k) {
            const CItem_Symbol& was = change.before[k].symbol;
            const CItem_Symbol& now = change.symbols[k].symbol;
            int& slot = d.home[change.symbols[k].index];
            d.Count(slot, was.type, -1);
            if (was.x != now.x || was.y != now.y)
                slot = d.HomeOf(now);
            d.Count(slot, now.type, 1);
        }
        return true;
    }
    case DocumentChange::ScaleChanged:
    case DocumentChange::GridChanged:
        return true;
    default:
        return false;
    }
}

FixtureSchedule CFixtureCounts::Schedule(const CHalvoEditorDoc& doc) const
{
    const Impl& d = *m;
    TypeTexts texts;
    // The types of one slot (-1: in no area) by ascending type: those beyond
    // the palette below it, the palette's, those beyond it above.
    const auto typesOf = [&](int slot) {
        std::vector<TypeCount> types;
        const auto others = d.otherTypes.lower_bound({slot, std::numeric_limits<int32_t>::min()});
        auto other = others;
        const auto add = [&](int32_t type, int64_t n) {
            auto [text, label] = texts.Of(type);
            types.push_back({type, std::move(text), n, std::move(label)});
        };
        for (; other != d.otherTypes.end() && other->first.first == slot && other->first.second < 0; ++other)
            add(other->first.second, other->second);
        const int64_t* row = d.counts.empty() ? nullptr : d.counts.data() + std::size_t(slot + 1) * kSymbolTypeCount;
        for (int32_t type = 0; row && type < kSymbolTypeCount; ++type) {
            if (row[type] != 0)
                add(type, row[type]);
        }
        for (; other != d.otherTypes.end() && other->first.first == slot; ++other)
            add(other->first.second, other->second);
        return types;
    };
    FixtureSchedule out;
    out.symbolCount = int64_t(doc.symbols.size());
    std::array<int64_t, kSymbolTypeCount> flat{};
    for (std::size_t k = 0; k < d.counts.size(); ++k)
        flat[k % kSymbolTypeCount] += d.counts[k];
    std::map<int32_t, int64_t> totals;
    for (int32_t type = 0; type < kSymbolTypeCount; ++type) {
        if (flat[std::size_t(type)] != 0)
            totals[type] = flat[std::size_t(type)];
    }
    for (const auto& [key, n] : d.otherTypes)
        totals[key.second] += n;
    out.totals = Counts(totals, texts);
    std::size_t listed = 0;
    for (const auto& obj : doc.objects)
        listed += CAreaShape::IsShaped(*obj) && !Skipped(d.skip, obj.get()) ? 1 : 0;
    out.areas.reserve(listed + 1);
    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        const CDrawObj& obj = *doc.objects[k];
        if (!CAreaShape::IsShaped(obj) || Skipped(d.skip, &obj))
            continue;
        ScheduleArea area;
        area.name = obj.name;
        area.objectIndex = int(k);
        if (k < d.slotOf.size() && d.slotOf[k] >= 0)
            area.types = typesOf(d.slotOf[k]);
        out.areas.push_back(std::move(area));
    }
    std::stable_sort(out.areas.begin(), out.areas.end(), [](const ScheduleArea& a, const ScheduleArea& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    if (std::vector<TypeCount> outside = typesOf(-1); !outside.empty()) {
        ScheduleArea area;
        area.name = OutsideAreasName();
        area.types = std::move(outside);
        out.areas.push_back(std::move(area));
    }
    for (ScheduleArea& area : out.areas) {
        for (const TypeCount& t : area.types)
            area.total += t.count;
    }
    return out;
}

FixtureSchedule BuildFixtureSchedule(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    CFixtureCounts counts;
    counts.Rebuild(doc, skip, false);
    return counts.Schedule(doc);
}

QByteArray FixtureScheduleCsv(const FixtureSchedule& schedule)
{
    QByteArray out("\xEF\xBB\xBF");
    out += QString::fromUtf16(u"エリア,タイプ,器具,個数").toUtf8() + "\r\n";
    for (const ScheduleArea& area : schedule.areas) {
        for (const TypeCount& t : area.types) {
            out += CsvField(area.name, true) + ',' + QByteArray::number(t.type) + ',' + CsvField(t.label, false) +
                   ',' + QByteArray::number(t.count) + "\r\n";
        }
    }
    return out;
}

QByteArray FixtureScheduleJson(const FixtureSchedule& schedule)
{
    auto types = [](const std::vector<TypeCount>& counts) {
        QJsonArray a;
        for (const TypeCount& t : counts)
            a.append(QJsonObject{{QStringLiteral("type"), t.type},
                                 {QStringLiteral("text"), t.text},
                                 {QStringLiteral("label"), t.label},
                                 {QStringLiteral("count"), qint64(t.count)}});
        return a;
    };
    QJsonArray areas;
    for (const ScheduleArea& area : schedule.areas) {
        areas.append(QJsonObject{{QStringLiteral("name"), area.name},
                                 {QStringLiteral("outside"), area.objectIndex < 0},
                                 {QStringLiteral("total"), qint64(area.total)},
                                 {QStringLiteral("types"), types(area.types)}});
    }
    const QJsonObject root{{QStringLiteral("areas"), areas},
                           {QStringLiteral("symbols"), qint64(schedule.symbolCount)},
                           {QStringLiteral("totals"), types(schedule.totals)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString FixtureScheduleText(const FixtureSchedule& schedule)
{
    QString out;
    auto block = [&out](const QString& title, int64_t total, const std::vector<TypeCount>& types) {
        out += QStringLiteral("%1: %2\n").arg(title).arg(total);
        for (const TypeCount& t : types)
            out += QStringLiteral("  %1  %2  %3\n").arg(t.type, 2).arg(ShownTypeLabel(t)).arg(t.count);
    };
    for (const ScheduleArea& area : schedule.areas)
        block(ShownAreaName(area), area.total, area.types);
    block(QCoreApplication::translate("FixtureSchedule", "合計"), schedule.symbolCount, schedule.totals);
    return out;
}

} // namespace halvo
