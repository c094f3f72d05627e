#include "tools/select/symbol_clipboard.h"

#include "model/symbol_types.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace halvo {

namespace {

constexpr char kMagic[4] = {'H', 'V', 'S', 'Y'};
constexpr quint16 kVersion = 1;
constexpr qsizetype kHeader = 12; // magic, version, reserved, count
constexpr qsizetype kRecord = 20; // y, x, colour, type, angle

bool Valid(const CItem_Symbol& s)
{
    auto inRange = [](int32_t v) { return v >= -kMaxClipboardCoordinate && v <= kMaxClipboardCoordinate; };
    return inRange(s.x) && inRange(s.y) && s.type >= 0 && s.type < kSymbolTypeCount && s.colour <= 0x00FFFFFFu;
}

QString TooManyText()
{
    return QCoreApplication::translate("SymbolClipboard", "一度にコピー・貼り付けできるシンボルは %1 個までです。")
        .arg(kMaxClipboardSymbols);
}

QString NothingText()
{
    return QCoreApplication::translate("SymbolClipboard", "クリップボードに貼り付けられるシンボルがありません。");
}

QString OutOfRangeText()
{
    return QCoreApplication::translate("SymbolClipboard",
                                       "位置、種類または色が扱える範囲を超えたシンボルがあります (位置は ±%1 まで、種類は 0〜%2)。")
        .arg(kMaxClipboardCoordinate)
        .arg(kSymbolTypeCount - 1);
}

void Refuse(QString* refusal, QString text)
{
    if (refusal)
        *refusal = std::move(text);
}

void Put(char*& p, uint32_t v)
{
    qToLittleEndian<quint32>(v, p);
    p += 4;
}

uint32_t Get(const char*& p)
{
    const uint32_t v = qFromLittleEndian<quint32>(p);
    p += 4;
    return v;
}

} // namespace

QByteArray EncodeSymbols(std::span<const CItem_Symbol> symbols)
{
    QByteArray out(kHeader + kRecord * qsizetype(symbols.size()), '\0');
    char* p = out.data();
    std::memcpy(p, kMagic, 4);
    qToLittleEndian<quint16>(kVersion, p + 4);
    p += 8;
    Put(p, uint32_t(symbols.size()));
    for (const CItem_Symbol& s : symbols) {
        Put(p, uint32_t(s.y));
        Put(p, uint32_t(s.x));
        Put(p, s.colour);
        Put(p, uint32_t(s.type));
        Put(p, uint32_t(s.angle));
    }
    return out;
}

QString SymbolsText(std::span<const CItem_Symbol> symbols)
{
    QString text;
    text.reserve(qsizetype(symbols.size()) * 32);
    for (const CItem_Symbol& s : symbols) {
        text += QStringLiteral("%1\t%2\t%3\t#%4\t%5\n")
                    .arg(s.x)
                    .arg(s.y)
                    .arg(s.type)
                    .arg(s.colour & 0x00FFFFFFu, 6, 16, QLatin1Char('0'))
                    .arg(s.angle);
    }
    return text;
}

namespace {

std::optional<std::vector<CItem_Symbol>> Decode(const QByteArray& data, QString* refusal)
{
    const QString damaged = QCoreApplication::translate("SymbolClipboard", "クリップボードのシンボルのデータが壊れています。");
    if (data.size() < kHeader || std::memcmp(data.constData(), kMagic, 4) != 0)
        return Refuse(refusal, damaged), std::nullopt;
    const char* p = data.constData();
    if (qFromLittleEndian<quint16>(p + 4) != kVersion) {
        Refuse(refusal, QCoreApplication::translate("SymbolClipboard",
                                                    "クリップボードのシンボルはこの版では読めない形式です。"));
        return std::nullopt;
    }
    p += 8;
    const uint32_t count = Get(p);
    if (count > kMaxClipboardSymbols)
        return Refuse(refusal, TooManyText()), std::nullopt;
    if (count == 0 || data.size() != kHeader + kRecord * qsizetype(count))
        return Refuse(refusal, damaged), std::nullopt;
    std::vector<CItem_Symbol> out(count);
    for (CItem_Symbol& s : out) {
        s.y = int32_t(Get(p));
        s.x = int32_t(Get(p));
        s.colour = Get(p);
        s.type = int32_t(Get(p));
        s.angle = int32_t(Get(p));
        if (!Valid(s))
            return Refuse(refusal, OutOfRangeText()), std::nullopt;
    }
    return out;
}

std::optional<std::vector<CItem_Symbol>> Parse(const QString& text, QString* refusal)
{
    if (text.size() > kMaxClipboardText) {
        Refuse(refusal, QCoreApplication::translate("SymbolClipboard", "クリップボードのテキストが長すぎます (%1 MB まで)。")
                            .arg(kMaxClipboardText >> 20));
        return std::nullopt;
    }
    std::vector<CItem_Symbol> out;
    qsizetype lineNumber = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (out.size() >= kMaxClipboardSymbols)
            return Refuse(refusal, TooManyText()), std::nullopt;
        const QList<QStringView> f = line.split(QLatin1Char('\t'));
        const QString notSymbols =
            QCoreApplication::translate("SymbolClipboard",
                                        "クリップボードのテキストの %1 行目がシンボルの形 (x、y、種類、#RRGGBB、角度をタブで区切った行) ではありません。")
                .arg(lineNumber);
        if (f.size() != 5)
            return Refuse(refusal, notSymbols), std::nullopt;
        bool ok[5] = {};
        CItem_Symbol s;
        s.x = f[0].trimmed().toInt(&ok[0]);
        s.y = f[1].trimmed().toInt(&ok[1]);
        s.type = f[2].trimmed().toInt(&ok[2]);
        const QStringView colour = f[3].trimmed();
        ok[3] = colour.startsWith(QLatin1Char('#')) && colour.size() == 7;
        if (ok[3])
            s.colour = colour.mid(1).toUInt(&ok[3], 16);
        s.angle = f[4].trimmed().toInt(&ok[4]);
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
            return Refuse(refusal, notSymbols), std::nullopt;
        if (!Valid(s))
            return Refuse(refusal, OutOfRangeText()), std::nullopt;
        out.push_back(s);
    }
    if (out.empty())
        return Refuse(refusal, NothingText()), std::nullopt;
    return out;
}

} // namespace

std::optional<std::vector<CItem_Symbol>> DecodeSymbols(const QByteArray& data)
{
    return Decode(data, nullptr);
}

std::optional<std::vector<CItem_Symbol>> ParseSymbolsText(const QString& text)
{
    return Parse(text, nullptr);
}

QString CopyRefusal(std::span<const CItem_Symbol> symbols)
{
    if (symbols.size() > kMaxClipboardSymbols)
        return TooManyText();
    if (!std::all_of(symbols.begin(), symbols.end(), Valid))
        return OutOfRangeText();
    return {};
}

QString PlaceGroupRefusal()
{
    return QCoreApplication::translate("SymbolClipboard",
                                       "貼り付けるシンボルをマウスの位置へ移すと、座標の範囲を超えます。別の位置で貼り付けてください。");
}

QMimeData* SymbolsToMime(std::span<const CItem_Symbol> symbols)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kSymbolMimeType), EncodeSymbols(symbols));
    data->setText(SymbolsText(symbols));
    return data;
}

std::optional<std::vector<CItem_Symbol>> SymbolsFromMime(const QMimeData* data, QString* refusal)
{
    const QString own = QString::fromLatin1(kSymbolMimeType);
    if (data && data->hasFormat(own))
        return Decode(data->data(own), refusal);
    if (data && data->hasText())
        return Parse(data->text(), refusal);
    Refuse(refusal, NothingText());
    return std::nullopt;
}

std::optional<std::vector<CItem_Symbol>> PlaceGroupAt(std::vector<CItem_Symbol> group, QPoint at)
{
    if (group.empty())
        return group;
    // The centre rounded down, so that a group pasted where it was copied
    // from lands on its old positions.
    const PositionBox box = PositionBoxOf(group);
    const int64_t dx = int64_t(at.x()) - box.centreX();
    const int64_t dy = int64_t(at.y()) - box.centreY();
    constexpr int64_t lo = INT32_MIN, hi = INT32_MAX;
    if (box.left + dx < lo || box.right + dx > hi || box.top + dy < lo || box.bottom + dy > hi)
        return std::nullopt;
    for (CItem_Symbol& s : group) {
        s.x = int32_t(s.x + dx);
        s.y = int32_t(s.y + dy);
    }
    return group;
}

} // namespace halvo
