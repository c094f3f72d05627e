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

// The areas that symbols can lie in (those that fill something), in drawing order.
std::vector<IndexedShape> ShapesOf(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    std::vector<IndexedShape> shapes;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        if (Skipped(skip, doc.objects[i].get()))
            continue;
        if (auto shape = CAreaShape::Of(*doc.objects[i]); shape && !shape->fillsNothing())
            shapes.push_back({int(i), std::move(*shape)});
    }
    return shapes;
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
    explicit ShapeGrid(const std::vector<IndexedShape>& shapes) : m_shapes(shapes)
    {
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
        std::vector<int> order(shapes.size());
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
        std::vector<uint32_t> fill(m_start.begin(), m_start.end() - 1);
        for (int a : order)
            forEachCell(a, [&](std::size_t cell) { m_items[fill[cell]++] = a; });
    }

    // The slot of the best area that holds p, or -1.
    int HomeOf(QPoint p) const
    {
        const int* cell = nullptr;
        const int* cellEnd = nullptr;
        if (!m_shapes.empty() && p.x() >= m_left && p.x() <= m_right && p.y() >= m_top && p.y() <= m_bottom) {
            const std::size_t c = std::size_t(Row(p.y())) * std::size_t(m_side) + std::size_t(Column(p.x()));
            cell = m_items.data() + m_start[c];
            cellEnd = m_items.data() + m_start[c + 1];
        }
        if (m_large.empty()) {
            for (; cell != cellEnd; ++cell) {
                if (m_shapes[std::size_t(*cell)].shape.Contains(p))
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
            if (m_shapes[std::size_t(a)].shape.Contains(p))
                return a;
        }
        return -1;
    }

private:
    static constexpr int64_t kMaxCellsPerArea = 4096;
    int Column(double x) const { return std::clamp(int((x - m_left) / m_cellW), 0, m_side - 1); }
    int Row(double y) const { return std::clamp(int((y - m_top) / m_cellH), 0, m_side - 1); }

    const std::vector<IndexedShape>& m_shapes;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_cellW = 1, m_cellH = 1;
    int m_side = 1;
    std::vector<int> m_rank;      // per slot, its place best first
    std::vector<uint32_t> m_start; // cell c lists m_items[m_start[c] .. m_start[c + 1])
    std::vector<int> m_items;
    std::vector<int> m_large;
};

} // namespace

std::vector<int> SymbolAreas(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    const std::vector<CItem_Symbol>& stored = doc.symbols.storage(); // tail first
    const std::vector<IndexedShape> shapes = ShapesOf(doc, skip);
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

struct CFixtureCounts::Impl {
    std::vector<const CDrawObj*> skip;
    std::vector<IndexedShape> shapes;
    std::unique_ptr<ShapeGrid> grid;
    // By head index: the symbol's home as a slot in shapes, or -1.
    std::vector<int> home;
    // Per slot + 1 (0: in no area) and type 0 to 15; other types apart.
    std::vector<int64_t> counts;
    std::map<std::pair<int, int32_t>, int64_t> otherTypes;

    void Count(int slot, int32_t type, int64_t by)
    {
        if (type >= 0 && type < kSymbolTypeCount)
            counts[std::size_t(slot + 1) * kSymbolTypeCount + std::size_t(type)] += by;
        else if ((otherTypes[{slot, type}] += by) == 0)
            otherTypes.erase({slot, type});
    }
    int HomeOf(const CItem_Symbol& s) const { return grid->HomeOf(QPoint(s.x, s.y)); }
};

CFixtureCounts::CFixtureCounts() : m(std::make_unique<Impl>()) {}
CFixtureCounts::~CFixtureCounts() = default;
CFixtureCounts::CFixtureCounts(CFixtureCounts&&) noexcept = default;
CFixtureCounts& CFixtureCounts::operator=(CFixtureCounts&&) noexcept = default;

const std::vector<const CDrawObj*>& CFixtureCounts::skipped() const { return m->skip; }

std::size_t CFixtureCounts::symbolCount() const { return m->home.size(); }

std::vector<int> CFixtureCounts::SymbolHomes() const
{
    std::vector<int> home(m->home.size(), -1);
    for (std::size_t i = 0; i < home.size(); ++i)
        if (m->home[i] >= 0)
            home[i] = m->shapes[std::size_t(m->home[i])].objectIndex;
    return home;
}

void CFixtureCounts::Rebuild(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    Rebuild(doc, skip, true);
}

void CFixtureCounts::Rebuild(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip, bool keepHomes)
{
    Impl& d = *m;
    d.skip.assign(skip.begin(), skip.end());
    d.shapes = ShapesOf(doc, skip);
    d.grid = std::make_unique<ShapeGrid>(d.shapes);
    const std::size_t width = (d.shapes.size() + 1) * kSymbolTypeCount;
    d.counts.assign(width, 0);
    d.otherTypes.clear();
    // Each symbol's home straight from the grid of areas, by head index (the
    // records lie tail first), in chunks on the pool, each counting into an
    // array of its own; the types beyond the palette are counted after, in
    // the chunks that have any.
    const std::vector<CItem_Symbol>& stored = doc.symbols.storage();
    const std::size_t n = stored.size();
    d.home.resize(keepHomes ? n : 0);
    constexpr std::size_t kChunk = std::size_t(1) << 16;
    const std::size_t chunks = (n + kChunk - 1) / kChunk;
    std::vector<int64_t> partial(chunks > 1 ? chunks * width : 0);
    std::vector<char> hasOthers(chunks, 0);
    const auto run = [&](std::size_t chunk, int64_t* counts) {
        const std::size_t end = std::min(n, (chunk + 1) * kChunk);
        for (std::size_t i = chunk * kChunk; i < end; ++i) {
            const CItem_Symbol& s = stored[n - 1 - i];
            const int slot = d.HomeOf(s);
            if (keepHomes)
                d.home[i] = slot;
            if (s.type >= 0 && s.type < kSymbolTypeCount)
                ++counts[std::size_t(slot + 1) * kSymbolTypeCount + std::size_t(s.type)];
            else
                hasOthers[chunk] = 1;
        }
    };
    if (chunks == 1) {
        run(0, d.counts.data());
    } else if (chunks > 1) {
        ParallelFor(int(chunks), [&](int c) { run(std::size_t(c), partial.data() + std::size_t(c) * width); });
        for (std::size_t c = 0; c < chunks; ++c) {
            const int64_t* counts = partial.data() + c * width;
            for (std::size_t k = 0; k < width; ++k)
                d.counts[k] += counts[k];
        }
    }
    for (std::size_t c = 0; c < chunks; ++c) {
        if (!hasOthers[c])
            continue;
        for (std::size_t i = c * kChunk; i < std::min(n, (c + 1) * kChunk); ++i) {
            const CItem_Symbol& s = doc.symbols[i];
            if (s.type < 0 || s.type >= kSymbolTypeCount)
                d.Count(keepHomes ? d.home[i] : d.HomeOf(s), s.type, 1);
        }
    }
}

bool CFixtureCounts::Follow(const CHalvoEditorDoc& doc, const DocumentChange& change)
{
    Impl& d = *m;
    if (!d.grid)
        return false;
    const std::size_t count = std::size_t(std::max(0, change.count));
    // Past this many symbols the grid of all of them is the quicker way.
    const bool many = count > std::max<std::size_t>(4096, doc.symbols.size() / 8);
    switch (change.kind) {
    case DocumentChange::SymbolsInserted: {
        if (change.symbols.size() != count || d.home.size() + count != doc.symbols.size())
            return false;
        if (many) {
            Rebuild(doc, d.skip);
            return true;
        }
        std::vector<int> home;
        home.reserve(doc.symbols.size());
        std::size_t old = 0;
        for (const IndexedSymbol& item : change.symbols) {
            while (home.size() < item.index)
                home.push_back(d.home[old++]);
            const int slot = d.HomeOf(item.symbol);
            d.Count(slot, item.symbol.type, 1);
            home.push_back(slot);
        }
        while (old < d.home.size())
            home.push_back(d.home[old++]);
        d.home = std::move(home);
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
        if (change.symbols.size() != count || change.before.size() != count || d.home.size() != doc.symbols.size())
            return false;
        if (many) {
            Rebuild(doc, d.skip);
            return true;
        }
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
    // Object index (-1 outside) -> type -> count, from the flat counts.
    std::map<int, std::map<int32_t, int64_t>> byArea;
    std::map<int32_t, int64_t> totals;
    for (std::size_t slot = 0; slot <= d.shapes.size(); ++slot) {
        const int object = slot == 0 ? -1 : d.shapes[slot - 1].objectIndex;
        for (int32_t type = 0; type < kSymbolTypeCount; ++type) {
            const int64_t n = d.counts.empty() ? 0 : d.counts[slot * kSymbolTypeCount + std::size_t(type)];
            if (n == 0)
                continue;
            byArea[object][type] += n;
            totals[type] += n;
        }
    }
    for (const auto& [key, n] : d.otherTypes) {
        byArea[key.first < 0 ? -1 : d.shapes[std::size_t(key.first)].objectIndex][key.second] += n;
        totals[key.second] += n;
    }
    FixtureSchedule out;
    out.symbolCount = int64_t(doc.symbols.size());
    TypeTexts texts;
    out.totals = Counts(totals, texts);
    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        const CDrawObj& obj = *doc.objects[k];
        if (!IsAreaKind(obj.kind) || !CAreaShape::Of(obj) || Skipped(d.skip, &obj))
            continue;
        ScheduleArea area;
        area.name = obj.name;
        area.objectIndex = int(k);
        if (auto it = byArea.find(int(k)); it != byArea.end())
            area.types = Counts(it->second, texts);
        out.areas.push_back(std::move(area));
    }
    std::stable_sort(out.areas.begin(), out.areas.end(), [](const ScheduleArea& a, const ScheduleArea& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    if (auto it = byArea.find(-1); it != byArea.end()) {
        ScheduleArea outside;
        outside.name = OutsideAreasName();
        outside.types = Counts(it->second, texts);
        out.areas.push_back(std::move(outside));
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
