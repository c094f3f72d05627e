#include "tools/select/area_clipboard.h"

#include "tools/select/symbol_clipboard.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QRegularExpression>

#include <unordered_set>

namespace halvo {

namespace {

constexpr char kMagic[4] = {'H', 'V', 'A', 'R'};
constexpr uint32_t kVersion = 1;
constexpr uint8_t kClassRect = 1;
constexpr uint8_t kClassLine = 2;
// The fewest bytes an area, a piece and a symbol take: counts larger than
// the bytes left can hold are refused before anything is allocated.
constexpr qsizetype kAreaBytes = 1 + 4 + 4 + 16 + 4;
constexpr qsizetype kPieceBytes = 28;
constexpr qsizetype kSymbolBytes = 20;

bool InRange(int32_t v)
{
    return v >= -kMaxClipboardCoordinate && v <= kMaxClipboardCoordinate;
}

bool InRange(LayoutPoint p)
{
    return InRange(p.x) && InRange(p.y);
}

} // namespace

QByteArray EncodeAreaGroup(const std::vector<const CDrawObj*>& areas, const std::vector<CItem_Symbol>& symbols)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s.writeRawData(kMagic, 4);
    s << kVersion << uint32_t(areas.size());
    for (const CDrawObj* a : areas) {
        const auto* line = dynamic_cast<const CDrawLine*>(a);
        s << (line ? kClassLine : kClassRect) << a->colour << uint32_t(a->name.size());
        for (QChar c : a->name)
            s << c.unicode();
        s << a->position.left << a->position.top << a->position.right << a->position.bottom;
        s << uint32_t(line ? line->items.size() : 0);
        if (line) {
            for (const CDrawLineItem& i : line->items)
                s << uint16_t(i.endFixed) << uint16_t(i.isArc) << i.start.x << i.start.y << i.end.x << i.end.y
                  << i.through.x << i.through.y;
        }
    }
    s << uint32_t(symbols.size());
    for (const CItem_Symbol& sym : symbols)
        s << sym.y << sym.x << sym.colour << sym.type << sym.angle;
    return out;
}

std::optional<AreaGroup> DecodeAreaGroup(const QByteArray& data)
{
    if (data.size() > kMaxAreaClipboardBytes || data.size() < 16 || !data.startsWith(QByteArray(kMagic, 4)))
        return std::nullopt;
    QDataStream s(data);
    s.setByteOrder(QDataStream::BigEndian);
    s.skipRawData(4);
    auto left = [&] { return data.size() - s.device()->pos(); };
    uint32_t version = 0, count = 0;
    s >> version >> count;
    if (version != kVersion || count > kMaxClipboardAreas || qsizetype(count) * kAreaBytes > left())
        return std::nullopt;
    AreaGroup g;
    uint64_t pieces = 0;
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t cls = 0;
        uint32_t colour = 0, nameUnits = 0;
        s >> cls >> colour >> nameUnits;
        if (s.status() != QDataStream::Ok || (cls != kClassRect && cls != kClassLine) ||
            nameUnits > kMaxClipboardNameUnits || qsizetype(nameUnits) * 2 > left())
            return std::nullopt;
        QString name(qsizetype(nameUnits), Qt::Uninitialized);
        for (uint32_t i = 0; i < nameUnits; ++i) {
            uint16_t u = 0;
            s >> u;
            name[qsizetype(i)] = QChar(u);
        }
        LayoutRect pos;
        uint32_t n = 0;
        s >> pos.left >> pos.top >> pos.right >> pos.bottom >> n;
        pieces += n;
        if (s.status() != QDataStream::Ok || !InRange(LayoutPoint{pos.left, pos.top}) ||
            !InRange(LayoutPoint{pos.right, pos.bottom}) || pieces > kMaxClipboardPieces ||
            qsizetype(n) * kPieceBytes > left() || (cls == kClassRect && n != 0))
            return std::nullopt;
        std::unique_ptr<CDrawObj> obj;
        if (cls == kClassLine) {
            auto line = std::make_unique<CDrawLine>();
            line->kind = DrawShape::line;
            line->items.reserve(qsizetype(n));
            for (uint32_t i = 0; i < n; ++i) {
                uint16_t fixed = 0, arc = 0;
                CDrawLineItem item;
                s >> fixed >> arc >> item.start.x >> item.start.y >> item.end.x >> item.end.y >> item.through.x >>
                    item.through.y;
                item.endFixed = fixed;
                item.isArc = arc;
                if (fixed > 1 || arc > 1 || !InRange(item.start) || !InRange(item.end) || !InRange(item.through))
                    return std::nullopt;
                line->items.append(item);
            }
            obj = std::move(line);
        } else {
            obj = std::make_unique<CDrawRect>(pos, DrawShape::rect);
        }
        obj->position = pos;
        obj->name = name;
        obj->colour = colour & 0x00FFFFFFu;
        g.areas.push_back(std::move(obj));
    }
    uint32_t symbols = 0;
    s >> symbols;
    if (s.status() != QDataStream::Ok || symbols > kMaxClipboardSymbols || qsizetype(symbols) * kSymbolBytes != left())
        return std::nullopt;
    g.symbols.resize(symbols);
    for (CItem_Symbol& sym : g.symbols) {
        s >> sym.y >> sym.x >> sym.colour >> sym.type >> sym.angle;
        if (!InRange(sym.x) || !InRange(sym.y) || sym.type < 0 || sym.type > 15)
            return std::nullopt;
        sym.colour &= 0x00FFFFFFu;
    }
    if (s.status() != QDataStream::Ok || !s.atEnd() || (g.areas.empty() && g.symbols.empty()))
        return std::nullopt;
    return g;
}

QString AreaCopyRefusal(const std::vector<const CDrawObj*>& areas, const std::vector<CItem_Symbol>& symbols)
{
    const QString tooMany =
        QCoreApplication::translate("AreaClipboard", "一度にコピーできるのは %1 エリア、辺は合わせて %2 本までです。")
            .arg(kMaxClipboardAreas)
            .arg(kMaxClipboardPieces);
    if (areas.size() > kMaxClipboardAreas)
        return tooMany;
    uint64_t pieces = 0;
    for (const CDrawObj* a : areas) {
        if (a->name.size() > qsizetype(kMaxClipboardNameUnits))
            return QCoreApplication::translate("AreaClipboard", "エリア名が長すぎてコピーできません。");
        if (!InRange(LayoutPoint{a->position.left, a->position.top}) ||
            !InRange(LayoutPoint{a->position.right, a->position.bottom}))
            return QCoreApplication::translate("AreaClipboard", "レイアウトの範囲から遠すぎるエリアはコピーできません。");
        if (const auto* line = dynamic_cast<const CDrawLine*>(a)) {
            pieces += uint64_t(line->items.size());
            for (const CDrawLineItem& i : line->items) {
                if (!InRange(i.start) || !InRange(i.end) || !InRange(i.through) || i.endFixed < 0 || i.endFixed > 1 ||
                    i.isArc < 0 || i.isArc > 1)
                    return QCoreApplication::translate("AreaClipboard",
                                                       "レイアウトの範囲から遠すぎるエリアはコピーできません。");
            }
        }
    }
    if (pieces > kMaxClipboardPieces)
        return tooMany;
    if (areas.empty() && symbols.empty())
        return AreaPasteRefusal();
    const qsizetype bytes = qsizetype(areas.size()) * (kAreaBytes + 2 * kMaxClipboardNameUnits) +
                            qsizetype(pieces) * kPieceBytes + qsizetype(symbols.size()) * kSymbolBytes;
    if (bytes > kMaxAreaClipboardBytes - 64)
        return tooMany;
    return CopyRefusal(symbols);
}

QString AreaPasteRefusal()
{
    return QCoreApplication::translate("AreaClipboard", "クリップボードのエリアのデータが壊れています。");
}

QMimeData* AreaGroupToMime(const std::vector<const CDrawObj*>& areas, const std::vector<CItem_Symbol>& symbols)
{
    QMimeData* data = SymbolsToMime(symbols);
    data->setData(QString::fromLatin1(kAreaMimeType), EncodeAreaGroup(areas, symbols));
    return data;
}

std::optional<AreaGroup> AreaGroupFromMime(const QMimeData* data)
{
    const QString own = QString::fromLatin1(kAreaMimeType);
    if (!data || !data->hasFormat(own))
        return std::nullopt;
    return DecodeAreaGroup(data->data(own));
}

QString FreeAreaName(const CHalvoEditorDoc& doc, const QString& name, const std::vector<QString>& taken)
{
    std::unordered_set<QString> used(taken.begin(), taken.end());
    for (const auto& o : doc.objects)
        used.insert(o->name);
    if (!used.contains(name))
        return name;
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d{1,9})\\)$"));
    QString stem = name;
    int n = 2;
    if (const QRegularExpressionMatch m = numbered.match(name); m.hasMatch()) {
        stem = m.captured(1);
        n = m.captured(2).toInt() + 1;
    }
    for (;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(stem).arg(n);
        if (!used.contains(candidate))
            return candidate;
    }
}

} // namespace halvo
