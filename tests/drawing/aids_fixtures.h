#pragma once

// Areas and symbols for the design-aid tests.

#include "model/document.h"
#include "model/draw_obj.h"

#include <QPoint>

#include <memory>
#include <vector>

namespace halvo::test {

inline std::unique_ptr<CDrawRect> Rect(int l, int t, int r, int b)
{
    return std::make_unique<CDrawRect>(LayoutRect{l, t, r, b}, DrawShape::rect);
}

// A piece of an outline: straight, or an arc with its end fixed.
struct OutlinePiece {
    QPoint start, end;
    bool arc = false;
    QPoint through{};
};

inline std::unique_ptr<CDrawLine> Outline(const std::vector<OutlinePiece>& pieces)
{
    auto line = std::make_unique<CDrawLine>();
    line->kind = DrawShape::line;
    for (const OutlinePiece& p : pieces) {
        CDrawLineItem item;
        item.isArc = p.arc ? 1 : 0;
        item.endFixed = p.arc ? 1 : 0;
        item.start = {p.start.x(), p.start.y()};
        item.end = {p.end.x(), p.end.y()};
        item.through = {p.through.x(), p.through.y()};
        line->items.push_back(item);
    }
    return line;
}

// A closed polygon through the points, straight pieces only.
inline std::unique_ptr<CDrawLine> Polygon(const std::vector<QPoint>& points)
{
    std::vector<OutlinePiece> pieces;
    for (std::size_t i = 0; i < points.size(); ++i)
        pieces.push_back({points[i], points[(i + 1) % points.size()]});
    return Outline(pieces);
}

// An L-shaped room 400 x 400 whose lower right quarter is missing.
inline std::unique_ptr<CDrawLine> LShape()
{
    return Polygon({{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 400}, {0, 400}});
}

// The lower half of the disc of radius 100 about (100, 0): a straight piece
// along y = 0 and an arc back through (100, 100).
inline std::unique_ptr<CDrawLine> HalfDisc()
{
    return Outline({{{0, 0}, {200, 0}}, {{200, 0}, {0, 0}, true, {100, 100}}});
}

inline CDrawObj* AddArea(CHalvoEditorDoc& doc, std::unique_ptr<CDrawObj> area, const QString& name)
{
    CDrawObj* obj = doc.AddObject(std::move(area));
    obj->name = name;
    return obj;
}

inline void AddSymbol(CHalvoEditorDoc& doc, int x, int y, int type)
{
    CItem_Symbol s;
    s.x = x;
    s.y = y;
    s.type = type;
    s.colour = 0x00FF0000;
    doc.InsertSymbolAtHead(s);
}

} // namespace halvo::test
