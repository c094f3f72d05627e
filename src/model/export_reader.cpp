#include "model/export_reader.h"

namespace halvo {

namespace {

// The least bytes of each record, by which a count is checked.
constexpr qsizetype kObjectBytes = 2 + 6 * 4; // empty name, rectangle, colour, kind
constexpr qsizetype kPieceBytes = 28;
constexpr qsizetype kSymbolBytes = 20;

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    qsizetype at() const { return m_at; }
    qsizetype left() const { return m_bytes.size() - m_at; }

    void Fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }
    uint32_t U8()
    {
        if (failed() || m_at >= m_bytes.size()) {
            Fail(QStringLiteral("ファイルが途中で終わっています"));
            return 0;
        }
        return uint8_t(m_bytes[m_at++]);
    }
    uint32_t U16()
    {
        const uint32_t hi = U8();
        return (hi << 8) | U8();
    }
    int32_t I32()
    {
        const uint32_t hi = U16();
        return int32_t((hi << 16) | U16());
    }
    LayoutPoint Point()
    {
        const int32_t x = I32();
        return LayoutPoint{x, I32()};
    }
    QString String()
    {
        const qsizetype n = qsizetype(U16());
        if (failed())
            return {};
        if (n > left()) {
            Fail(QStringLiteral("ファイルが途中で終わっています"));
            return {};
        }
        const QString s = QString::fromUtf8(m_bytes.sliced(m_at, n));
        m_at += n;
        return s;
    }
    // A count of records of at least recordBytes each, that the bytes left
    // can hold.
    int32_t Count(qsizetype recordBytes, const QString& what)
    {
        const int32_t n = I32();
        if (failed())
            return 0;
        if (n < 0 || qsizetype(n) > left() / recordBytes) {
            Fail(QStringLiteral("%1の数 %2 がファイルの大きさに合いません").arg(what).arg(n));
            return 0;
        }
        return n;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    QString m_error;
};

} // namespace

bool LooksLikeExportFile(QByteArrayView bytes)
{
    return bytes.size() >= 3 && uint8_t(bytes[0]) == 0xEF && uint8_t(bytes[1]) == 0xBB && uint8_t(bytes[2]) == 0xBF;
}

ExportReadResult ReadExportBytes(QByteArrayView bytes)
{
    ExportReadResult r;
    if (!LooksLikeExportFile(bytes)) {
        r.error = QStringLiteral("出力ファイルではありません");
        return r;
    }
    Reader in(bytes.sliced(3));
    ExportContents& e = r.contents;
    e.width = in.I32();
    e.height = in.I32();
    e.unitsPerMetre = in.I32();
    const int32_t objects = in.Count(kObjectBytes, QStringLiteral("エリア"));
    e.objects.reserve(std::size_t(objects));
    for (int32_t i = 0; !in.failed() && i < objects; ++i) {
        ExportedObject o;
        o.name = in.String();
        o.rect.left = in.I32();
        o.rect.top = in.I32();
        o.rect.right = in.I32();
        o.rect.bottom = in.I32();
        o.colour = uint32_t(in.I32());
        o.kind = in.I32();
        if (o.kind == 4) {
            const int32_t pieces = in.Count(kPieceBytes, QStringLiteral("輪郭の線"));
            o.pieces.reserve(std::size_t(pieces));
            for (int32_t p = 0; !in.failed() && p < pieces; ++p) {
                ExportedPiece piece;
                piece.arc = in.I32();
                piece.start = in.Point();
                piece.end = in.Point();
                piece.through = in.Point();
                o.pieces.push_back(piece);
            }
        }
        e.objects.push_back(std::move(o));
    }
    const int32_t symbols = in.failed() ? 0 : in.Count(kSymbolBytes, QStringLiteral("シンボル"));
    e.symbols.reserve(std::size_t(symbols));
    for (int32_t i = 0; !in.failed() && i < symbols; ++i) {
        ExportedSymbol s;
        s.y = in.I32();
        s.x = in.I32();
        s.type = in.I32();
        s.colour = uint32_t(in.I32());
        s.angle = in.I32();
        e.symbols.push_back(s);
    }
    if (!in.failed() && in.left() != 0)
        in.Fail(QStringLiteral("最後のシンボルの後に %1 バイト残っています").arg(in.left()));
    r.offset = in.at() + 3;
    r.ok = !in.failed();
    r.error = in.error();
    return r;
}

} // namespace halvo
