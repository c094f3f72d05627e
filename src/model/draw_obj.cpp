#include "draw_obj.h"

#include "archive.h"

#include <QtEndian>

#include <algorithm>

namespace halvo {

const char* DrawClassName(DrawClass c)
{
    switch (c) {
    case DrawClass::Obj: return "CDrawObj";
    case DrawClass::Rect: return "CDrawRect";
    case DrawClass::Line: return "CDrawLine";
    case DrawClass::Symbol: return "CDrawSymbol";
    case DrawClass::Scale: return "CDrawScale";
    }
    return "CDrawObj";
}

std::unique_ptr<CDrawObj> CreateDrawObject(DrawClass c)
{
    // Every member has its own initialiser; the outline's inline room for
    // pieces is left as it is rather than cleared first.
    switch (c) {
    case DrawClass::Obj: return std::make_unique_for_overwrite<CDrawObj>();
    case DrawClass::Rect: return std::make_unique_for_overwrite<CDrawRect>();
    case DrawClass::Line: return std::make_unique_for_overwrite<CDrawLine>();
    case DrawClass::Symbol: return std::make_unique_for_overwrite<CDrawSymbol>();
    case DrawClass::Scale: return std::make_unique_for_overwrite<CDrawScale>();
    }
    return nullptr;
}

void CDrawObj::Store(ArchiveWriter& ar) const
{
    ar.WriteString(name);
    char* p = ar.Grow(22);
    qToLittleEndian(position.left, p);
    qToLittleEndian(position.top, p + 4);
    qToLittleEndian(position.right, p + 8);
    qToLittleEndian(position.bottom, p + 12);
    qToLittleEndian(uint16_t(kind), p + 16);
    qToLittleEndian(colour, p + 18);
}

void CDrawObj::Load(ArchiveReader& ar)
{
    name = ar.ReadString();
    const char* p = ar.ReadBlock(16);
    position.left = qFromLittleEndian<int32_t>(p);
    position.top = qFromLittleEndian<int32_t>(p + 4);
    position.right = qFromLittleEndian<int32_t>(p + 8);
    position.bottom = qFromLittleEndian<int32_t>(p + 12);
    kind = ar.ReadU16();
    colour = ar.ReadU32();
    selected = 0;
}

CDrawLine::CDrawLine(const LayoutRect& rect, int32_t arc) : CDrawObj(rect, DrawShape::line)
{
    AppendItem({rect.left, rect.top}, arc);
}

CDrawLineItem& CDrawLine::AppendItem(LayoutPoint p, int32_t arc)
{
    CDrawLineItem& item = items.emplace_back();
    item.isArc = arc;
    item.start = p;
    item.end = p;
    return item;
}

void CDrawLine::Store(ArchiveWriter& ar) const
{
    CDrawObj::Store(ar);
    ar.WriteI32(int32_t(items.size()));
    char* p = ar.Grow(qsizetype(items.size()) * 28);
    for (const CDrawLineItem& item : items) {
        qToLittleEndian(uint16_t(item.endFixed), p);
        qToLittleEndian(uint16_t(item.isArc), p + 2);
        const int32_t v[6] = {item.start.x, item.start.y, item.end.x, item.end.y, item.through.x, item.through.y};
        qToLittleEndian<int32_t>(v, 6, p + 4);
        p += 28;
    }
}

void CDrawLine::Load(ArchiveReader& ar)
{
    CDrawObj::Load(ar);
    const int32_t count = ar.ReadI32();
    if (count <= 0)
        return;
    if (count > kMaxOutlinePieces || qsizetype(items.size()) + count > kMaxOutlinePieces)
        throw ArchiveException(ArchiveError::Generic, "an outline of more pieces than an area may have");
    // The pieces whose bytes are there, read in one block and decoded in
    // place; a count beyond them fails where the first missing piece starts.
    const qsizetype present = std::min<qsizetype>(count, ar.remaining() / 28);
    const char* p = ar.ReadBlock(present * 28);
    const qsizetype first = items.size();
    items.resize(first + present);
    for (auto item = items.begin() + first; item != items.end(); ++item) {
        item->endFixed = qFromLittleEndian<uint16_t>(p);
        item->isArc = qFromLittleEndian<uint16_t>(p + 2);
        item->start = {qFromLittleEndian<int32_t>(p + 4), qFromLittleEndian<int32_t>(p + 8)};
        item->end = {qFromLittleEndian<int32_t>(p + 12), qFromLittleEndian<int32_t>(p + 16)};
        item->through = {qFromLittleEndian<int32_t>(p + 20), qFromLittleEndian<int32_t>(p + 24)};
        p += 28;
    }
    if (present < count)
        ar.ReadBlock(28);
}

} // namespace halvo
