#include "drawing/fixture_schedule.h"

#include "drawing/area_geometry.h"
#include "model/document.h"
#include "model/symbol_types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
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

std::vector<TypeCount> Counts(const std::map<int32_t, int64_t>& byType)
{
    std::vector<TypeCount> out;
    out.reserve(byType.size());
    for (const auto& [type, count] : byType)
        out.push_back({type, SymbolTypeName(type), count, SymbolScheduleText(type)});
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

namespace {

bool Skipped(std::span<const CDrawObj* const> skip, const CDrawObj* obj)
{
    return std::find(skip.begin(), skip.end(), obj) != skip.end();
}

} // namespace

std::vector<int> SymbolAreas(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    const std::vector<CItem_Symbol>& stored = doc.symbols.storage(); // tail first
    std::vector<int> home(stored.size(), -1);
    std::vector<IndexedShape> shapes;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        if (Skipped(skip, doc.objects[i].get()))
            continue;
        if (auto shape = CAreaShape::Of(*doc.objects[i]); shape && !shape->fillsNothing())
            shapes.push_back({int(i), std::move(*shape)});
    }
    if (shapes.empty() || stored.empty())
        return home;
    std::vector<int> best(stored.size(), -1); // slot in shapes, by storage index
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

FixtureSchedule BuildFixtureSchedule(const CHalvoEditorDoc& doc, std::span<const CDrawObj* const> skip)
{
    const std::vector<int> home = SymbolAreas(doc, skip);
    std::map<int, std::map<int32_t, int64_t>> byArea; // object index (-1 outside) -> type -> count
    std::map<int32_t, int64_t> totals;
    std::size_t i = 0;
    for (const CItem_Symbol& s : doc.symbols) {
        ++byArea[home[i++]][s.type];
        ++totals[s.type];
    }
    FixtureSchedule out;
    out.symbolCount = int64_t(doc.symbols.size());
    out.totals = Counts(totals);
    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        const CDrawObj& obj = *doc.objects[k];
        if (!IsAreaKind(obj.kind) || !CAreaShape::Of(obj) || Skipped(skip, &obj))
            continue;
        ScheduleArea area;
        area.name = obj.name;
        area.objectIndex = int(k);
        if (auto it = byArea.find(int(k)); it != byArea.end())
            area.types = Counts(it->second);
        out.areas.push_back(std::move(area));
    }
    std::stable_sort(out.areas.begin(), out.areas.end(), [](const ScheduleArea& a, const ScheduleArea& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    if (auto it = byArea.find(-1); it != byArea.end()) {
        ScheduleArea outside;
        outside.name = OutsideAreasName();
        outside.types = Counts(it->second);
        out.areas.push_back(std::move(outside));
    }
    for (ScheduleArea& area : out.areas) {
        for (const TypeCount& t : area.types)
            area.total += t.count;
    }
    return out;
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
            out += QStringLiteral("  %1  %2  %3\n").arg(t.type, 2).arg(t.label).arg(t.count);
    };
    for (const ScheduleArea& area : schedule.areas)
        block(area.name, area.total, area.types);
    block(QString::fromUtf16(u"合計"), schedule.symbolCount, schedule.totals);
    return out;
}

} // namespace halvo
