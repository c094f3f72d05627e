// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace halvo {

class ArchiveReader;
class ArchiveWriter;

// Kind of a drawing object; the same codes name the editing tools.
enum DrawShape : int32_t {
    selection = 0,
    symbol = 1,
    scale = 2,
    move = 3,
    line = 4,
    rect = 5,
};

inline bool IsAreaKind(int32_t kind) { return kind == DrawShape::line || kind == DrawShape::rect; }

// The concrete class of a drawing object, as stored by class name.
enum class DrawClass {
    Obj,
    Rect,
    Line,
    Symbol,
    Scale
};

const char* DrawClassName(DrawClass c);

class CDrawObj {
public:
    CDrawObj() = default;
    CDrawObj(const LayoutRect& rect, int32_t kindCode) : position(rect), kind(kindCode) {}
    virtual ~CDrawObj() = default;
    CDrawObj(const CDrawObj&) = delete;
    CDrawObj& operator=(const CDrawObj&) = delete;

    virtual DrawClass drawClass() const { return DrawClass::Obj; }
    const char* className() const { return DrawClassName(drawClass()); }

    virtual void Store(ArchiveWriter& ar) const;
    virtual void Load(ArchiveReader& ar);

    LayoutRect position;
    QString name;
    void* listItem = nullptr;     // the area list's entry for this object; never stored
    int32_t selected = 0;         // never stored
    int32_t kind = 0;             // stored as 16 bits
    uint32_t colour = 0x0000FFFF; // 0x00RRGGBB
};

class CDrawRect : public CDrawObj {
public:
    using CDrawObj::CDrawObj;
    DrawClass drawClass() const override { return DrawClass::Rect; }
};

// The dimension line of the scale tool. Its record is empty: nothing is stored.
class CDrawScale : public CDrawObj {
public:
    using CDrawObj::CDrawObj;
    DrawClass drawClass() const override { return DrawClass::Scale; }
    void Store(ArchiveWriter&) const override {}
    void Load(ArchiveReader&) override {}
};

// The guide line of the tool that places symbols along a line.
class CDrawSymbol : public CDrawObj {
public:
    using CDrawObj::CDrawObj;
    DrawClass drawClass() const override { return DrawClass::Symbol; }

    LayoutPoint lineStart; // never stored
    LayoutPoint lineEnd;   // never stored
};

// One piece of an area outline: a straight segment or a circular arc.
struct CDrawLineItem {
    int32_t endFixed = 0;
    int32_t isArc = 0;
    LayoutPoint start;
    LayoutPoint end;
    LayoutPoint through;
};

// The most pieces an outline may have. A layout file with a longer one is
// refused when read (the drawing, the fill's preview and the schedule look
// at every piece), and the line tool adds no piece beyond it; outlines drawn
// by hand have tens of pieces.
inline constexpr int32_t kMaxOutlinePieces = 20000;

// An area outline made of pieces, which it owns.
class CDrawLine : public CDrawObj {
public:
    CDrawLine() = default;
    // The first piece starts and ends at the rectangle's top-left corner.
    CDrawLine(const LayoutRect& rect, int32_t arc);
    DrawClass drawClass() const override { return DrawClass::Line; }
    void Store(ArchiveWriter& ar) const override;
    void Load(ArchiveReader& ar) override;

    // Appends a piece starting and ending at p; the reference is valid until the
    // next append.
    CDrawLineItem& AppendItem(LayoutPoint p, int32_t arc);

    // Most outlines have few pieces; they live inside the object, so an
    // outline costs one allocation.
    using Items = QVarLengthArray<CDrawLineItem, 8>;
    Items items;
};

// Creates a default object of the class with the stored name, or null.
std::unique_ptr<CDrawObj> CreateDrawObject(DrawClass c);

} // namespace halvo
