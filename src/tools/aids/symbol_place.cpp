#include "tools/aids/symbol_place.h"

#include "drawing/logical.h"
#include "model/document.h"
#include "model/symbol_types.h"
#include "tools/tool_view.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

int32_t Round(double v)
{
    return ClampedRound(v);
}

struct SymbolSize {
    float width;
    float height;
};

SymbolSize SizeOf(int32_t type)
{
    switch (type) {
    case 2:
        return {0.2f, 0.2f};
    case 3:
        return {0.45f, 0.45f};
    case 4:
        return {0.6f, 0.6f};
    case 5:
        return {1.2f, 0.4f};
    case 6:
        return {2.4f, 0.4f};
    case 7:
        return {0.4f, 1.2f};
    case 8:
        return {0.4f, 2.4f};
    case 9:
    case 10:
        return {0.4f, 0.4f};
    default:
        return type < 2 ? SymbolSize{0.1f, 0.1f} : SymbolSize{0.5f, 0.5f};
    }
}

int32_t HalfOf(int32_t scale, float size)
{
    const float half = float(scale) * size * 0.5f;
    return std::max(0, int32_t(half));
}

} // namespace

std::vector<QPoint> LinePlacement(QPoint start, QPoint end, int n)
{
    std::vector<QPoint> out;
    if (n < 1)
        return out;
    out.reserve(std::size_t(n));
    const int32_t x0 = start.x();
    const int32_t y0 = start.y();
    const int32_t dx = end.x() - x0;
    const int32_t dy = end.y() - y0;
    const int h = n - 1;
    // With a single symbol there is no step: it lies at the start.
    auto stepOf = [h](int32_t d) { return h == 0 ? 0.0 : double(d) / h; };
    for (int i = 0; i < n; ++i) {
        if (dx == 0) {
            out.emplace_back(x0, y0 + Round(i * stepOf(dy)));
        } else if (dy == 0) {
            out.emplace_back(x0 + Round(i * stepOf(dx)), y0);
        } else if (dx > dy) {
            const double k = double(dy) / dx;
            const double q = y0 - k * x0;
            const int32_t x = x0 + Round(i * stepOf(dx));
            out.emplace_back(x, Round(x * k + q));
        } else {
            const double k = double(dx) / dy;
            const double q = x0 - k * y0;
            const int32_t y = y0 + Round(i * stepOf(dy));
            out.emplace_back(Round(y * k + q), y);
        }
    }
    return out;
}

std::vector<QPoint> GridPlacement(QPoint corner0, QPoint corner1, int rows, int columns, double zoom)
{
    std::vector<QPoint> out;
    if (rows < 1 || columns < 1)
        return out;
    out.reserve(std::size_t(rows) * std::size_t(columns));
    const double stepY = rows > 1 ? double(corner1.y() - corner0.y()) / (rows - 1) : 0.0;
    const double stepX = columns > 1 ? double(corner1.x() - corner0.x()) / (columns - 1) : 0.0;
    for (int i = 0; i < rows; ++i) {
        const int64_t y = int64_t(corner0.y()) + int64_t(std::trunc(i * stepY));
        for (int j = 0; j < columns; ++j) {
            const int64_t x = int64_t(corner0.x()) + int64_t(std::trunc(j * stepX));
            out.emplace_back(ToLayout(x, zoom), ToLayout(y, zoom));
        }
    }
    return out;
}

QPoint SymbolHalfSize(int32_t type, int32_t unitsPerMetre)
{
    const SymbolSize size = SizeOf(type);
    return {HalfOf(unitsPerMetre, size.width), HalfOf(unitsPerMetre, size.height)};
}

std::vector<std::size_t> SymbolsInside(const CHalvoEditorDoc& doc, int32_t left, int32_t top,
                                       int32_t right, int32_t bottom)
{
    std::vector<std::size_t> inside;
    // The half-sizes depend only on the type: one lookup per type.
    QPoint half[kSymbolTypeCount];
    for (int32_t t = 0; t < kSymbolTypeCount; ++t)
        half[t] = SymbolHalfSize(t, doc.unitsPerMetre);
    const std::size_t n = doc.symbols.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CItem_Symbol& s = doc.symbols[i];
        const QPoint h = s.type >= 0 && s.type < kSymbolTypeCount ? half[s.type]
                                                                  : SymbolHalfSize(s.type, doc.unitsPerMetre);
        const int64_t x = s.x;
        const int64_t y = s.y;
        if (x - h.x() >= left && y - h.y() >= top && x + h.x() <= right && y + h.y() <= bottom)
            inside.push_back(i);
    }
    return inside;
}

CItem_Symbol NewSymbol(QPoint at, const SymbolChoice& choice)
{
    CItem_Symbol s;
    s.x = at.x();
    s.y = at.y();
    s.colour = choice.colour;
    s.type = choice.type;
    s.angle = choice.angle;
    return s;
}

std::vector<CItem_Symbol> NewSymbols(const std::vector<QPoint>& positions, const SymbolChoice& choice)
{
    std::vector<CItem_Symbol> out;
    out.reserve(positions.size());
    for (QPoint p : positions)
        out.push_back(NewSymbol(p, choice));
    return out;
}

} // namespace halvo
