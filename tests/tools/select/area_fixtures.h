#pragma once

// Small areas for the tests of area editing, built piece by piece.

#include "model/draw_obj.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

namespace halvo::test {

inline CDrawLineItem Straight(QPoint a, QPoint b)
{
    return {0, 0, {a.x(), a.y()}, {b.x(), b.y()}, {0, 0}};
}

// An arc from a through t to b, its end fixed.
inline CDrawLineItem Arc(QPoint a, QPoint t, QPoint b)
{
    return {1, 1, {a.x(), a.y()}, {b.x(), b.y()}, {t.x(), t.y()}};
}

// An outline whose position is its first point, as the line tool leaves it.
inline std::unique_ptr<CDrawLine> Outline(std::vector<CDrawLineItem> items, QString name = QStringLiteral("Area_0001"))
{
    auto line = std::make_unique<CDrawLine>();
    line->kind = DrawShape::line;
    line->position = {items[0].start.x, items[0].start.y, items[0].start.x, items[0].start.y};
    for (const auto& i : items)
        line->items.append(i);
    line->name = std::move(name);
    return line;
}

inline std::unique_ptr<CDrawRect> Rect(LayoutRect r, QString name = QStringLiteral("Area_0001"))
{
    auto rect = std::make_unique<CDrawRect>(r, DrawShape::rect);
    rect->name = std::move(name);
    return rect;
}

} // namespace halvo::test
