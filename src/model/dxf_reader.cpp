// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dxf_reader.h"

#include "model/file_io.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <dime/Input.h>
#include <dime/Layer.h>
#include <dime/Model.h>
#include <dime/entities/Arc.h>
#include <dime/entities/Block.h>
#include <dime/entities/Circle.h>
#include <dime/entities/Ellipse.h>
#include <dime/entities/Insert.h>
#include <dime/entities/Line.h>
#include <dime/entities/Polyline.h>
#include <dime/entities/Spline.h>
#include <dime/entities/Vertex.h>
#include <dime/sections/EntitiesSection.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>

namespace halvo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Coordinates beyond this (in drawing units) are refused as absurd.
constexpr double kMaxCoordinate = 1e12;
// Insert scales beyond this are refused.
constexpr double kMaxScale = 1e6;
// At most this many copies of one array insert (MINSERT).
constexpr qint64 kMaxArrayCopies = 10'000;
// The joined text of one MTEXT.
constexpr int kMaxMTextBytes = 65'536;
// Arcs and circles: segments per full turn.
constexpr int kSegmentsPerTurn = 128;
// Spline: points sampled per control point, and at most per spline.
constexpr int kSplineSamplesPerPoint = 8;
constexpr int kMaxSplineSamples = 2048;
constexpr int kMaxSplineDegree = 10;

// ---- messages ---------------------------------------------------------------

QString Message(DxfError e, const DxfLimits& limits, const QString& detail = {})
{
    switch (e) {
    case DxfError::None:
        return {};
    case DxfError::FileOpen:
        return QCoreApplication::translate("DxfReader", "DXF ファイルを読み込めません。%1").arg(detail);
    case DxfError::TooLarge:
        return QCoreApplication::translate("DxfReader", "DXF ファイルが大きすぎます (%1 MB まで)。")
            .arg(limits.maxFileBytes / (1024 * 1024));
    case DxfError::Binary:
        return QCoreApplication::translate("DxfReader", "バイナリ形式の DXF ファイルには対応していません。テキスト形式で保存し直してください。");
    case DxfError::Damaged:
        return QCoreApplication::translate("DxfReader", "DXF ファイルが壊れています (%1)。").arg(detail);
    case DxfError::TooManyEntities:
        return QCoreApplication::translate("DxfReader", "DXF ファイルの図形が多すぎます (%1)。").arg(detail);
    case DxfError::TooDeep:
        return QCoreApplication::translate("DxfReader", "ブロックの入れ子が深すぎます (%1 段まで)。").arg(limits.maxDepth);
    case DxfError::SelfInsert:
        return QCoreApplication::translate("DxfReader", "ブロック「%1」が自分自身を挿入しています。").arg(detail);
    case DxfError::NothingToDraw:
        return QCoreApplication::translate("DxfReader", "DXF ファイルに描画できる図形がありません。");
    case DxfError::TimedOut:
        return QCoreApplication::translate("DxfReader", "DXF ファイルの読み込みが %1 秒で終わりませんでした。")
            .arg(limits.timeLimitMs / 1000);
    case DxfError::Cancelled:
        return QCoreApplication::translate("DxfReader", "DXF ファイルの読み込みを中止しました。");
    }
    return {};
}

// ---- numbers ----------------------------------------------------------------

QByteArrayView Trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
        v.chop(1);
    return v;
}

// A whole value with an optional leading '+', blanks around it allowed.
template <typename T>
bool ParseNumber(QByteArrayView raw, T& out)
{
    QByteArrayView v = Trimmed(raw);
    if (!v.isEmpty() && v.front() == '+')
        v = v.sliced(1);
    if (v.isEmpty())
        return false;
    const char* end = v.data() + v.size();
    const auto r = std::from_chars(v.data(), end, out);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(out);
    return true;
}

bool ParseDouble(QByteArrayView raw, double& out)
{
    return ParseNumber(raw, out);
}

bool ParseInt(QByteArrayView raw, qint64& out)
{
    return ParseNumber(raw, out);
}

// ---- 2-D affine transforms ----------------------------------------------------

struct Affine {
    // x' = a x + c y + e, y' = b x + d y + f
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    QPointF Map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    QPointF MapVector(double x, double y) const { return {a * x + c * y, b * x + d * y}; }
    Affine Then(const Affine& o) const // first this, then o
    {
        Affine r;
        r.a = o.a * a + o.c * b;
        r.b = o.b * a + o.d * b;
        r.c = o.a * c + o.c * d;
        r.d = o.b * c + o.d * d;
        r.e = o.a * e + o.c * f + o.e;
        r.f = o.b * e + o.d * f + o.f;
        return r;
    }
    static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(double degrees)
    {
        const double r = degrees * kPi / 180.0;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
};

// Entities in their object coordinate system: only the plan view and its
// mirror (extrusion (0, 0, -1), which flips x) are drawn as such.
Affine Ocs(const dimeVec3f& extrusion)
{
    return extrusion.z < 0 ? Affine::Scale(-1, 1) : Affine{};
}

// ---- strings ------------------------------------------------------------------

QString CodecName(const QByteArray& codepage)
{
    const QByteArray cp = codepage.toUpper();
    if (cp == "ANSI_932" || cp == "DOS932")
        return QStringLiteral("Shift_JIS");
    if (cp == "ANSI_936")
        return QStringLiteral("GBK");
    if (cp == "ANSI_949")
        return QStringLiteral("windows-949");
    if (cp == "ANSI_950")
        return QStringLiteral("Big5");
    if (cp.startsWith("ANSI_") && cp.size() == 9)
        return QStringLiteral("windows-") + QString::fromLatin1(cp.mid(5));
    return QStringLiteral("windows-1252");
}

class TextDecoder {
public:
    void Setup(bool utf8, const QByteArray& codepage)
    {
        m_utf8 = utf8;
        if (!utf8) {
            m_decoder = QStringDecoder(CodecName(codepage).toLatin1().constData());
            if (!m_decoder.isValid())
                m_decoder = QStringDecoder("windows-1252");
        }
    }
    QString Decode(QByteArrayView bytes)
    {
        // Most strings (layer names, numbers as text) are plain ASCII.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        QString s;
        if (ascii) {
            s = QString::fromLatin1(bytes);
        } else if (m_utf8) {
            s = QString::fromUtf8(bytes);
        } else {
            m_decoder.resetState();
            s = m_decoder.decode(bytes);
        }
        return Unescape(s);
    }

private:
    // \U+nnnn, and \M+cxxxx (a double-byte character of code page c).
    static QString Unescape(const QString& s)
    {
        if (!s.contains(u'\\'))
            return s;
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == u'\\' && i + 6 < s.size() && (s[i + 1] == u'U' || s[i + 1] == u'u') &&
                s[i + 2] == u'+') {
                bool ok = false;
                const char32_t cp = s.mid(i + 3, 4).toUInt(&ok, 16);
                if (ok && cp != 0) {
                    out += QString::fromUcs4(&cp, 1);
                    i += 6;
                    continue;
                }
            }
            if (s[i] == u'\\' && i + 7 < s.size() && (s[i + 1] == u'M' || s[i + 1] == u'm') &&
                s[i + 2] == u'+') {
                static const char* const kPages[] = {nullptr, "Shift_JIS", "Big5", "windows-949",
                                                     nullptr, "GBK"};
                const int page = s[i + 3].digitValue();
                bool ok = false;
                const uint code = s.mid(i + 4, 4).toUInt(&ok, 16);
                if (ok && page >= 1 && page <= 5 && kPages[page]) {
                    QStringDecoder dec(kPages[page]);
                    const char two[2] = {char(code >> 8), char(code & 0xFF)};
                    out += dec.decode(QByteArrayView(two, 2));
                    i += 7;
                    continue;
                }
            }
            out += s[i];
        }
        return out;
    }

    bool m_utf8 = false;
    QStringDecoder m_decoder{"windows-1252"};
};

// %%d, %%p, %%c and %%% of single-line texts; %%u and %%o (underline and
// overline switches) are dropped.
QString TextControlCodes(const QString& s)
{
    if (!s.contains(QStringLiteral("%%")))
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'%' && i + 2 < s.size() && s[i + 1] == u'%') {
            const QChar c = s[i + 2].toLower();
            const char16_t* rep = c == u'd' ? u"°" : c == u'p'            ? u"±"
                                                 : c == u'c'              ? u"⌀"
                                                 : c == u'%'              ? u"%"
                                                 : c == u'u' || c == u'o' ? u""
                                                                          : nullptr;
            if (rep) {
                out += QString::fromUtf16(rep);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The plain lines of an MTEXT: paragraphs split, formatting codes dropped.
QStringList MTextLines(const QString& s)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch == u'{' || ch == u'}')
            continue;
        if (ch != u'\\' || i + 1 >= s.size()) {
            line += ch;
            continue;
        }
        const QChar code = s[++i];
        switch (code.unicode()) {
        case u'P':
        case u'N':
        case u'X':
            lines << line;
            line.clear();
            break;
        case u'~':
            line += u' ';
            break;
        case u'\\':
        case u'{':
        case u'}':
            line += code;
            break;
        case u'S': { // stacked text a^b, a/b, a#b up to ';'
            qsizetype j = i + 1;
            for (; j < s.size() && s[j] != u';'; ++j)
                line += (s[j] == u'^' || s[j] == u'#') ? QChar(u'/') : s[j];
            i = j;
            break;
        }
        case u'f':
        case u'F':
        case u'H':
        case u'W':
        case u'Q':
        case u'T':
        case u'A':
        case u'C':
        case u'c':
        case u'p': {
            qsizetype j = i + 1;
            while (j < s.size() && s[j] != u';')
                ++j;
            i = j;
            break;
        }
        default: // \L \l \O \o \K \k and unknown codes
            break;
        }
    }
    lines << line;
    return lines;
}

// ---- the scan -----------------------------------------------------------------

// The colour of the LINE that carries a text (TEXT or a line of an MTEXT)
// through libdime; colours of drawings go up to 257.
constexpr int kTextCarrierColour = 31999;
// Texts carried: a float thickness holds the entry's number exactly.
constexpr qint64 kMaxTexts = 1 << 24;

struct Pair {
    int code = 0;
    QByteArrayView value;
};

// The pairs of one object: the "0" pair and what follows it.
using Object = std::vector<Pair>;

class Scanner {
public:
    Scanner(const QByteArray& bytes, const DxfLimits& limits, const ImportProgress& progress,
            const QElapsedTimer& timer)
        : m_bytes(bytes), m_limits(limits), m_progress(progress), m_timer(timer)
    {
    }

    bool Run(QByteArray& out, DxfDrawing& d);
    DxfResult result;

    // (internal: the reader below drives the header pass directly)

    bool Fail(DxfError e, const QString& detail = {})
    {
        if (result.ok()) {
            result.error = e;
            result.message = Message(e, m_limits, detail);
        }
        return false;
    }
    bool Damaged(const QString& what)
    {
        return Fail(DxfError::Damaged, QCoreApplication::translate("DxfReader", "%1 行目: %2").arg(m_line).arg(what));
    }
    bool ReadLine(QByteArrayView& line);
    bool ReadPair(Pair& p);
    // Reads the object that starts at the "0" pair first; leaves the next
    // "0" pair pending. False at a failure or at the end of the input.
    bool ReadObject(const Pair& first, Object& obj);
    bool Next(Pair& p)
    {
        if (m_hasPending) {
            p = m_pending;
            m_hasPending = false;
            return true;
        }
        return ReadPair(p);
    }
    bool Tick();

    bool Header();
    bool Tables(DxfDrawing& d);
    bool Blocks();
    bool Entities(bool inBlock);
    bool Entity(const Object& obj);
    bool Coordinate(const Pair& p, double& v);
    bool Number(const Pair& p, double& v);
    bool Integer(const Pair& p, qint64& v, qint64 lo = -32768, qint64 hi = 32767);
    QString String(QByteArrayView v, int maxBytes);
    QByteArray LayerOf(const Object& obj);

    void Emit(int code, QByteArrayView v)
    {
        m_out->append(QByteArray::number(code));
        m_out->append('\n');
        m_out->append(v.data(), v.size());
        m_out->append('\n');
    }
    // The shortest text that reads back as the same double.
    void EmitNum(int code, double v)
    {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Emit(code, QByteArrayView(buf, r.ptr - buf));
    }
    void EmitInt(int code, qint64 v) { Emit(code, QByteArray::number(v)); }
    bool CountEntity(qint64 n = 1)
    {
        m_entities += n;
        if (m_entities > m_limits.maxFileEntities)
            return Fail(DxfError::TooManyEntities,
                        QCoreApplication::translate("DxfReader", "%1 個まで").arg(m_limits.maxFileEntities));
        return true;
    }
    bool CountPoints(qint64 n)
    {
        m_points += n;
        if (m_points > m_limits.maxPoints)
            return Fail(DxfError::TooManyEntities, QCoreApplication::translate("DxfReader", "点は %1 個まで").arg(m_limits.maxPoints));
        return true;
    }
    void EmitPolyline(const QByteArray& layer, const std::vector<QPointF>& pts, bool closed,
                      const std::vector<double>* bulges = nullptr, const double* ext = nullptr);
    void EmitText(const QByteArray& layer, const QString& text, double x, double y, double height,
                  double rotation, int hAlign, int vAlign, const double* ext);
    void Note(const QString& note)
    {
        if (!m_notes.contains(note))
            m_notes << note;
    }

    const QByteArray& m_bytes;
    const DxfLimits& m_limits;
    const ImportProgress& m_progress;
    const QElapsedTimer& m_timer;
    qsizetype m_pos = 0;
    qint64 m_line = 0;
    Pair m_pending;
    bool m_hasPending = false;
    qint64 m_entities = 0;
    qint64 m_points = 0;
    QByteArray* m_out = nullptr;
    TextDecoder m_decoder;
    QByteArray m_version;
    QByteArray m_codepage;
    int m_insUnits = 0;
    // Polyline state across VERTEX objects.
    bool m_inPolyline = false;
    bool m_skipPolyline = false;
    QByteArray m_polylineLayer;
    bool m_skipAttribs = false;
    // Block names defined, and the inserts that name a block, to drop the
    // ones whose block is missing.
    QSet<QByteArray> m_blocks;
    struct InsertSpan {
        qsizetype begin, end;
        QByteArray name;
    };
    std::vector<InsertSpan> m_inserts;
    QStringList m_notes;
    // The texts, in the order of their carrier lines.
    std::vector<DxfText> carried;
    QByteArray m_lastLayerRaw = QByteArray("0");
    QByteArray m_lastLayer = QByteArray("0");
};

bool Scanner::Tick()
{
    if (m_timer.elapsed() >= m_limits.timeLimitMs)
        return Fail(DxfError::TimedOut);
    if (m_progress && !m_progress(0.4 * double(m_pos) / double(std::max<qsizetype>(1, m_bytes.size()))))
        return Fail(DxfError::Cancelled);
    return true;
}

bool Scanner::ReadLine(QByteArrayView& line)
{
    if (m_pos >= m_bytes.size())
        return false;
    const char* begin = m_bytes.constData() + m_pos;
    const qsizetype rest = m_bytes.size() - m_pos;
    const void* nl = std::memchr(begin, '\n', size_t(rest));
    const qsizetype len = nl ? static_cast<const char*>(nl) - begin : rest;
    m_pos += len + (nl ? 1 : 0);
    ++m_line;
    line = QByteArrayView(begin, len);
    if (!line.isEmpty() && line.back() == '\r')
        line.chop(1);
    if (line.size() > m_limits.maxLineBytes)
        return Fail(DxfError::Damaged,
                    QCoreApplication::translate("DxfReader", "%1 行目が長すぎます (%2 バイトまで)").arg(m_line).arg(m_limits.maxLineBytes));
    return true;
}

bool Scanner::ReadPair(Pair& p)
{
    if ((m_line & 0xFFFF) == 0 && !Tick())
        return false;
    QByteArrayView code;
    if (!ReadLine(code))
        return false;
    qint64 n = 0;
    if (!ParseInt(code, n) || n < -5 || n > 1071)
        return Damaged(QCoreApplication::translate("DxfReader", "グループコードが読めません"));
    QByteArrayView value;
    if (!ReadLine(value))
        return result.ok() ? Damaged(QCoreApplication::translate("DxfReader", "途中で切れています")) : false;
    p.code = int(n);
    p.value = p.code == 0 ? Trimmed(value) : value;
    return true;
}

bool Scanner::ReadObject(const Pair& first, Object& obj)
{
    obj.clear();
    obj.push_back(first);
    Pair p;
    while (Next(p)) {
        if (p.code == 0) {
            m_pending = p;
            m_hasPending = true;
            return true;
        }
        obj.push_back(p);
    }
    if (result.ok())
        Damaged(QCoreApplication::translate("DxfReader", "途中で切れています"));
    return false;
}

bool Scanner::Coordinate(const Pair& p, double& v)
{
    if (!Number(p, v))
        return false;
    if (std::abs(v) > kMaxCoordinate)
        return Fail(DxfError::Damaged, QCoreApplication::translate("DxfReader", "%1 行目: 座標が大きすぎます").arg(m_line));
    return true;
}

bool Scanner::Number(const Pair& p, double& v)
{
    if (!ParseDouble(p.value, v))
        return Damaged(QCoreApplication::translate("DxfReader", "数値「%1」が読めません")
                           .arg(QString::fromLatin1(p.value.first(std::min<qsizetype>(40, p.value.size())).toByteArray())));
    return true;
}

bool Scanner::Integer(const Pair& p, qint64& v, qint64 lo, qint64 hi)
{
    if (!ParseInt(p.value, v) || v < lo || v > hi)
        return Damaged(QCoreApplication::translate("DxfReader", "整数「%1」が読めません")
                           .arg(QString::fromLatin1(p.value.first(std::min<qsizetype>(40, p.value.size())).toByteArray())));
    return true;
}

QString Scanner::String(QByteArrayView v, int maxBytes)
{
    if (v.size() > maxBytes) {
        v = v.first(maxBytes);
        Note(QCoreApplication::translate("DxfReader", "長すぎる文字列を %1 バイトで切りました。").arg(maxBytes));
    }
    return m_decoder.Decode(v);
}

// A layer or block name as libdime reads it back: one line, without
// control characters or blanks at its ends (libdime skips white space
// before a value, a blank value would take the next line).
QByteArray NameForDime(QString name, const char* fallback)
{
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    }
    name = name.trimmed();
    return name.isEmpty() ? QByteArray(fallback) : name.toUtf8();
}

QByteArray Scanner::LayerOf(const Object& obj)
{
    for (const Pair& p : obj) {
        if (p.code == 8) {
            // Entities come in runs on one layer.
            const QByteArrayView raw = Trimmed(p.value);
            if (raw != m_lastLayerRaw) {
                m_lastLayerRaw = raw.toByteArray();
                m_lastLayer = NameForDime(String(raw, 255), "0");
            }
            return m_lastLayer;
        }
    }
    return QByteArray("0");
}

bool Scanner::Run(QByteArray& out, DxfDrawing& d)
{
    m_out = &out;
    Pair p;
    bool eof = false;
    while (Next(p)) {
        if (p.code == 999)
            continue;
        if (p.code != 0)
            return Damaged(QCoreApplication::translate("DxfReader", "セクションの外にデータがあります"));
        if (p.value == "EOF") {
            eof = true;
            break;
        }
        if (p.value != "SECTION")
            return Damaged(QCoreApplication::translate("DxfReader", "SECTION がありません"));
        Pair name;
        if (!Next(name))
            break;
        if (name.code != 2)
            return Damaged(QCoreApplication::translate("DxfReader", "セクション名がありません"));
        const QByteArrayView section = Trimmed(name.value);
        bool ok = true;
        if (section == "HEADER")
            ok = Header();
        else if (section == "TABLES")
            ok = Tables(d);
        else if (section == "BLOCKS")
            ok = Blocks();
        else if (section == "ENTITIES") {
            Emit(0, "SECTION");
            Emit(2, "ENTITIES");
            ok = Entities(false);
            Emit(0, "ENDSEC");
        } else { // CLASSES, OBJECTS, THUMBNAILIMAGE ... are skipped
            Pair q;
            ok = false;
            while (Next(q)) {
                if (q.code == 0 && q.value == "ENDSEC") {
                    ok = true;
                    break;
                }
            }
        }
        if (!ok)
            return result.ok() ? Damaged(QCoreApplication::translate("DxfReader", "途中で切れています")) : false;
    }
    if (!result.ok())
        return false;
    if (!eof)
        return Damaged(QCoreApplication::translate("DxfReader", "途中で切れています (EOF がありません)"));
    Emit(0, "EOF");

    // Inserts of blocks that are not in the file are dropped.
    bool missing = false;
    for (const InsertSpan& s : m_inserts)
        missing = missing || !m_blocks.contains(s.name);
    if (missing) {
        QByteArray kept;
        kept.reserve(out.size());
        qsizetype from = 0;
        for (const InsertSpan& s : m_inserts) {
            if (m_blocks.contains(s.name))
                continue;
            kept.append(out.constData() + from, s.begin - from);
            from = s.end;
            Note(QCoreApplication::translate("DxfReader", "ブロック「%1」が見つかりません。").arg(QString::fromUtf8(s.name)));
        }
        kept.append(out.constData() + from, out.size() - from);
        out = std::move(kept);
    }
    d.version = QString::fromLatin1(m_version);
    d.insUnits = m_insUnits;
    d.notes = m_notes;
    return true;
}

bool Scanner::Header()
{
    Pair p;
    QByteArrayView variable;
    while (Next(p)) {
        if (p.code == 0)
            return p.value == "ENDSEC" ? true : Damaged(QCoreApplication::translate("DxfReader", "HEADER が閉じていません"));
        if (p.code == 9) {
            variable = Trimmed(p.value);
            continue;
        }
        if (variable == "$ACADVER" && p.code == 1)
            m_version = Trimmed(p.value).toByteArray().toUpper();
        else if (variable == "$DWGCODEPAGE" && p.code == 3)
            m_codepage = Trimmed(p.value).toByteArray();
        else if (variable == "$INSUNITS" && p.code == 70) {
            qint64 units = 0;
            if (!Integer(p, units))
                return false;
            m_insUnits = int(units);
        }
    }
    return false;
}

bool Scanner::Tables(DxfDrawing& d)
{
    // Strings of the tables may come before the header in a damaged file;
    // the decoder is set once the header has been read.
    Pair p;
    Object obj;
    if (!Next(p))
        return false;
    QHash<QString, int> seen;
    while (true) {
        if (p.code != 0)
            return Damaged(QCoreApplication::translate("DxfReader", "TABLES の構造が正しくありません"));
        if (p.value == "ENDSEC")
            return true;
        if (!ReadObject(p, obj))
            return false;
        if (obj[0].value == "LAYER") {
            DxfLayer layer;
            qint64 flags = 0, colour = 7;
            for (const Pair& q : obj) {
                if (q.code == 2)
                    layer.name = QString::fromUtf8(NameForDime(String(Trimmed(q.value), 255), ""));
                else if (q.code == 70 && !Integer(q, flags))
                    return false;
                else if (q.code == 62 && !Integer(q, colour))
                    return false;
            }
            layer.on = colour >= 0 && !(flags & 1);
            const QString key = layer.name.toCaseFolded();
            if (!layer.name.isEmpty() && !seen.contains(key)) {
                if (d.layers.size() >= 100'000)
                    return Fail(DxfError::TooManyEntities, QCoreApplication::translate("DxfReader", "画層は 100000 個まで"));
                seen.insert(key, int(d.layers.size()));
                d.layers.push_back(layer);
            }
        }
        if (!Next(p))
            return false;
    }
}

bool Scanner::Blocks()
{
    Emit(0, "SECTION");
    Emit(2, "BLOCKS");
    Pair p;
    Object obj;
    while (Next(p)) {
        if (p.code != 0)
            return Damaged(QCoreApplication::translate("DxfReader", "BLOCKS の構造が正しくありません"));
        if (p.value == "ENDSEC") {
            Emit(0, "ENDSEC");
            return true;
        }
        if (!ReadObject(p, obj))
            return false;
        if (obj[0].value != "BLOCK")
            continue; // stray entities outside a block are left out
        QByteArray name;
        double base[3] = {0, 0, 0};
        for (const Pair& q : obj) {
            if (q.code == 2)
                name = NameForDime(String(Trimmed(q.value), 255), "");
            else if (q.code >= 10 && q.code <= 30 && q.code % 10 == 0 && !Coordinate(q, base[q.code / 10 - 1]))
                return false;
        }
        if (name.isEmpty())
            return Damaged(QCoreApplication::translate("DxfReader", "名前のないブロックがあります"));
        const bool duplicate = m_blocks.contains(name);
        m_blocks.insert(name);
        const qsizetype start = m_out->size();
        Emit(0, "BLOCK");
        Emit(8, "0");
        Emit(2, name);
        EmitInt(70, 0);
        EmitNum(10, base[0]);
        EmitNum(20, base[1]);
        EmitNum(30, base[2]);
        if (!Entities(true))
            return false;
        Emit(0, "ENDBLK");
        Emit(8, "0");
        if (duplicate) { // the first definition counts
            m_out->truncate(start);
            while (!m_inserts.empty() && m_inserts.back().begin >= start)
                m_inserts.pop_back();
        }
    }
    return false;
}

// Entities up to ENDSEC (ENTITIES) or ENDBLK (in a block); the closing
// object is read.
bool Scanner::Entities(bool inBlock)
{
    Pair p;
    Object obj;
    m_inPolyline = m_skipPolyline = m_skipAttribs = false;
    while (Next(p)) {
        if (p.code != 0)
            return Damaged(QCoreApplication::translate("DxfReader", "図形の構造が正しくありません"));
        if (!ReadObject(p, obj))
            return false;
        const QByteArrayView type = obj[0].value;
        const bool end = inBlock ? type == "ENDBLK" : type == "ENDSEC";
        if (end || type == "BLOCK" || type == "ENDSEC" || type == "ENDBLK") {
            if (!end)
                return Damaged(inBlock ? QCoreApplication::translate("DxfReader", "ブロックが閉じていません")
                                       : QCoreApplication::translate("DxfReader", "ENTITIES の構造が正しくありません"));
            if (m_inPolyline) {
                Emit(0, "SEQEND");
                Emit(8, m_polylineLayer);
                m_inPolyline = false;
            }
            if (!end)
                return false;
            // ENDSEC read as an object left the next "0" pair pending.
            return true;
        }
        if (!CountEntity() || !Entity(obj))
            return false;
    }
    return false;
}

// Polylines go to libdime as POLYLINE and VERTEX entities: its LWPOLYLINE
// keeps its vertex arrays beyond the model's life.
void Scanner::EmitPolyline(const QByteArray& layer, const std::vector<QPointF>& pts, bool closed,
                           const std::vector<double>* bulges, const double* ext)
{
    Emit(0, "POLYLINE");
    Emit(8, layer);
    EmitInt(66, 1);
    EmitInt(70, closed ? 1 : 0);
    EmitNum(10, 0);
    EmitNum(20, 0);
    EmitNum(30, 0);
    if (ext) {
        EmitNum(210, ext[0]);
        EmitNum(220, ext[1]);
        EmitNum(230, ext[2]);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        Emit(0, "VERTEX");
        Emit(8, layer);
        EmitNum(10, pts[i].x());
        EmitNum(20, pts[i].y());
        EmitNum(30, 0);
        if (bulges && (*bulges)[i] != 0)
            EmitNum(42, (*bulges)[i]);
        EmitInt(70, 0);
    }
    Emit(0, "SEQEND");
    Emit(8, layer);
}

void Scanner::EmitText(const QByteArray& layer, const QString& text, double x, double y, double height,
                       double rotation, int hAlign, int vAlign, const double* ext)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > m_limits.maxStringBytes) {
        utf8.truncate(m_limits.maxStringBytes);
        while (!utf8.isEmpty() && (uchar(utf8.back()) & 0xC0) == 0x80)
            utf8.chop(1);
        if (!utf8.isEmpty() && uchar(utf8.back()) >= 0xC0)
            utf8.chop(1);
        Note(QCoreApplication::translate("DxfReader", "長すぎる文字列を %1 バイトで切りました。").arg(m_limits.maxStringBytes));
    }
    if (utf8.trimmed().isEmpty())
        return;
    // libdime keeps the strings of its TEXT entities beyond the model's life,
    // and frees those of entities it does not know with the wrong operator;
    // a text therefore travels as a LINE of a colour no drawing uses, from
    // its alignment point one text height up, whose thickness names its
    // entry in the scan's text list. The walk reads the transformed line.
    if (qint64(carried.size()) >= kMaxTexts) {
        Note(QCoreApplication::translate("DxfReader", "文字列が多すぎるため %1 個目からは描きません。").arg(kMaxTexts));
        return;
    }
    DxfText entry;
    entry.text = QString::fromUtf8(utf8);
    entry.hAlign = hAlign;
    entry.vAlign = vAlign;
    carried.push_back(std::move(entry));
    const double r = rotation * kPi / 180;
    Emit(0, "LINE");
    Emit(8, layer);
    EmitInt(62, kTextCarrierColour);
    EmitNum(39, double(carried.size()));
    EmitNum(10, x);
    EmitNum(20, y);
    EmitNum(30, 0);
    EmitNum(11, x - std::sin(r) * height);
    EmitNum(21, y + std::cos(r) * height);
    EmitNum(31, 0);
    if (ext) {
        EmitNum(210, ext[0]);
        EmitNum(220, ext[1]);
        EmitNum(230, ext[2]);
    }
}

bool Scanner::Entity(const Object& obj)
{
    const QByteArrayView type = obj[0].value;
    // Attributes of an insert, and the end of their list.
    if (m_skipAttribs) {
        if (type == "ATTRIB")
            return true;
        m_skipAttribs = false;
        if (type == "SEQEND")
            return true;
    }
    if (type == "VERTEX" || type == "SEQEND") {
        if (m_skipPolyline) {
            m_skipPolyline = type != "SEQEND";
            return true;
        }
        if (!m_inPolyline)
            return true;
        if (type == "SEQEND") {
            Emit(0, "SEQEND");
            Emit(8, m_polylineLayer);
            m_inPolyline = false;
            return true;
        }
        double x = 0, y = 0, bulge = 0;
        qint64 flags = 0;
        for (const Pair& p : obj) {
            if ((p.code == 10 && !Coordinate(p, x)) || (p.code == 20 && !Coordinate(p, y)) ||
                (p.code == 42 && !Number(p, bulge)) || (p.code == 70 && !Integer(p, flags)))
                return false;
        }
        if (flags & 16) // a spline frame control point: not on the curve
            return true;
        if (!CountPoints(1))
            return false;
        Emit(0, "VERTEX");
        Emit(8, m_polylineLayer);
        EmitNum(10, x);
        EmitNum(20, y);
        EmitNum(30, 0);
        if (bulge != 0)
            EmitNum(42, std::clamp(bulge, -1e3, 1e3));
        EmitInt(70, 0);
        return true;
    }
    if (m_inPolyline) { // a polyline without its SEQEND
        Emit(0, "SEQEND");
        Emit(8, m_polylineLayer);
        m_inPolyline = false;
    }
    m_skipPolyline = false;

    // Common codes: paper space and invisible entities are left out.
    double ext[3] = {0, 0, 1};
    bool hasExt = false;
    for (const Pair& p : obj) {
        qint64 v = 0;
        if ((p.code == 67 || p.code == 60) && ParseInt(p.value, v) && v != 0)
            return true;
        if (p.code == 210 || p.code == 220 || p.code == 230) {
            if (!Number(p, ext[p.code / 10 - 21]))
                return false;
            hasExt = true;
        }
    }
    const double* extPtr = hasExt ? ext : nullptr;
    auto emitExt = [&] {
        if (extPtr) {
            EmitNum(210, ext[0]);
            EmitNum(220, ext[1]);
            EmitNum(230, ext[2]);
        }
    };
    const QByteArray layer = LayerOf(obj);

    // Collects the coordinates of codes 10..39 (x, y, z of points 0..9).
    double pt[10][3] = {};
    auto points = [&]() -> bool {
        for (const Pair& p : obj) {
            if (p.code >= 10 && p.code <= 39 && !Coordinate(p, pt[p.code % 10][p.code / 10 - 1]))
                return false;
        }
        return true;
    };
    auto value = [&](int code, double fallback, double& out) -> bool {
        out = fallback;
        for (const Pair& p : obj) {
            if (p.code == code && !Number(p, out))
                return false;
        }
        return true;
    };
    auto integer = [&](int code, qint64 fallback, qint64& out) -> bool {
        out = fallback;
        for (const Pair& p : obj) {
            if (p.code == code && !Integer(p, out, -2147483648LL, 2147483647LL))
                return false;
        }
        return true;
    };

    if (type == "LINE") {
        if (!points() || !CountPoints(2))
            return false;
        Emit(0, "LINE");
        Emit(8, layer);
        for (int i = 0; i < 2; ++i) {
            EmitNum(10 + i, pt[i][0]);
            EmitNum(20 + i, pt[i][1]);
            EmitNum(30 + i, pt[i][2]);
        }
        return true;
    }
    if (type == "CIRCLE" || type == "ARC") {
        double r = 0, a0 = 0, a1 = 360;
        if (!points() || !value(40, 0, r) || !value(50, 0, a0) || !value(51, 360, a1) ||
            !CountPoints(kSegmentsPerTurn + 1))
            return false;
        if (!(r > 0) || r > kMaxCoordinate)
            return true;
        Emit(0, type == "ARC" ? "ARC" : "CIRCLE");
        Emit(8, layer);
        EmitNum(10, pt[0][0]);
        EmitNum(20, pt[0][1]);
        EmitNum(30, pt[0][2]);
        EmitNum(40, r);
        if (type == "ARC") {
            EmitNum(50, std::fmod(a0, 360.0));
            EmitNum(51, std::fmod(a1, 360.0));
        }
        emitExt();
        return true;
    }
    if (type == "ELLIPSE") {
        double ratio = 1, t0 = 0, t1 = 2 * kPi;
        if (!points() || !value(40, 1, ratio) || !value(41, 0, t0) || !value(42, 2 * kPi, t1) ||
            !CountPoints(kSegmentsPerTurn + 1))
            return false;
        if (!(ratio > 1e-9) || ratio > 1e9 || std::hypot(pt[1][0], pt[1][1]) <= 0)
            return true;
        Emit(0, "ELLIPSE");
        Emit(8, layer);
        for (int i = 0; i < 2; ++i) {
            EmitNum(10 + i, pt[i][0]);
            EmitNum(20 + i, pt[i][1]);
            EmitNum(30 + i, pt[i][2]);
        }
        EmitNum(40, ratio);
        EmitNum(41, std::fmod(t0, 2 * kPi));
        EmitNum(42, std::fmod(t1, 2 * kPi) == 0 && t1 != 0 ? 2 * kPi : std::fmod(t1, 2 * kPi));
        emitExt();
        return true;
    }
    if (type == "LWPOLYLINE") {
        std::vector<QPointF> pts;
        std::vector<double> bulges;
        qint64 flags = 0;
        if (!integer(70, 0, flags))
            return false;
        for (const Pair& p : obj) {
            double v = 0;
            if (p.code == 10) {
                if (!Coordinate(p, v) || !CountPoints(1))
                    return false;
                pts.emplace_back(v, 0);
                bulges.push_back(0);
            } else if (p.code == 20 && !pts.empty()) {
                if (!Coordinate(p, v))
                    return false;
                pts.back().setY(v);
            } else if (p.code == 42 && !pts.empty()) {
                if (!Number(p, v))
                    return false;
                bulges.back() = std::clamp(v, -1e3, 1e3);
            }
        }
        if (pts.size() < 2)
            return true;
        EmitPolyline(layer, pts, flags & 1, &bulges, extPtr);
        return true;
    }
    if (type == "POLYLINE") {
        qint64 flags = 0;
        if (!integer(70, 0, flags))
            return false;
        if (flags & (8 | 16 | 64)) { // 3-D polylines, meshes and polyface meshes
            m_skipPolyline = true;
            if (flags & (16 | 64))
                Note(QCoreApplication::translate("DxfReader", "メッシュは読み込みません。"));
            if (flags & 8)
                Note(QCoreApplication::translate("DxfReader", "3D ポリラインは読み込みません。"));
            return true;
        }
        Emit(0, "POLYLINE");
        Emit(8, layer);
        EmitInt(66, 1);
        EmitInt(70, flags & 1);
        EmitNum(10, 0);
        EmitNum(20, 0);
        EmitNum(30, 0);
        emitExt();
        m_inPolyline = true;
        m_polylineLayer = layer;
        return true;
    }
    if (type == "SPLINE") {
        qint64 flags = 0, degree = 3;
        std::vector<double> knots, weights;
        std::vector<QPointF> control, fit;
        if (!integer(70, 0, flags) || !integer(71, 3, degree))
            return false;
        for (const Pair& p : obj) {
            double v = 0;
            switch (p.code) {
            case 40:
            case 41:
                if (!Number(p, v))
                    return false;
                (p.code == 40 ? knots : weights).push_back(v);
                break;
            case 10:
            case 11:
                if (!Coordinate(p, v) || !CountPoints(1))
                    return false;
                (p.code == 10 ? control : fit).emplace_back(v, 0);
                break;
            case 20:
            case 21: {
                auto& list = p.code == 20 ? control : fit;
                if (!list.empty()) {
                    if (!Coordinate(p, v))
                        return false;
                    list.back().setY(v);
                }
                break;
            }
            default:
                break;
            }
        }
        const size_t n = control.size();
        bool valid = degree >= 1 && degree <= kMaxSplineDegree && n > size_t(degree) &&
                     knots.size() == n + size_t(degree) + 1;
        for (size_t i = 1; valid && i < knots.size(); ++i)
            valid = knots[i] >= knots[i - 1];
        valid = valid && knots[size_t(degree)] < knots[n];
        if (valid) {
            if (!CountPoints(std::min<qint64>(kMaxSplineSamples, qint64(n) * kSplineSamplesPerPoint)))
                return false;
            const bool useWeights =
                weights.size() == n && std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0; });
            Emit(0, "SPLINE");
            Emit(8, layer);
            EmitInt(70, (flags & 1) | (useWeights ? 4 : 0));
            EmitInt(71, degree);
            EmitInt(72, qint64(knots.size()));
            EmitInt(73, qint64(n));
            EmitInt(74, 0);
            for (double k : knots)
                EmitNum(40, k);
            if (useWeights)
                for (double w : weights)
                    EmitNum(41, w);
            for (const QPointF& c : control) {
                EmitNum(10, c.x());
                EmitNum(20, c.y());
                EmitNum(30, 0);
            }
            return true;
        }
        // Without a usable knot vector: a smooth curve through the fit
        // points (Catmull-Rom), or else the control polygon.
        if (fit.size() >= 3) {
            const size_t n = fit.size();
            const int per = std::max(1, std::min(16, kMaxSplineSamples / int(n)));
            if (!CountPoints(qint64(n) * per))
                return false;
            std::vector<QPointF> curve;
            auto at = [&](qint64 i) { return fit[size_t(std::clamp<qint64>(i, 0, qint64(n) - 1))]; };
            for (size_t i = 0; i + 1 < n; ++i) {
                const QPointF p0 = at(qint64(i) - 1), p1 = at(qint64(i)), p2 = at(qint64(i) + 1),
                              p3 = at(qint64(i) + 2);
                for (int k = 0; k < per; ++k) {
                    const double t = double(k) / per, t2 = t * t, t3 = t2 * t;
                    curve.push_back(0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                           (3 * p1 - p0 - 3 * p2 + p3) * t3));
                }
            }
            curve.push_back(fit.back());
            EmitPolyline(layer, curve, flags & 1);
            return true;
        }
        const auto& pts = fit.size() >= 2 ? fit : control;
        if (pts.size() >= 2)
            EmitPolyline(layer, pts, flags & 1);
        return true;
    }
    if (type == "INSERT" || type == "DIMENSION") {
        QByteArray name;
        for (const Pair& p : obj) {
            if (p.code == 2)
                name = NameForDime(String(Trimmed(p.value), 255), "");
        }
        double sx = 1, sy = 1, sz = 1, rot = 0, colSpacing = 0, rowSpacing = 0;
        qint64 cols = 1, rows = 1, attribs = 0;
        if (type == "INSERT") {
            if (!points() || !value(41, 1, sx) || !value(42, 1, sy) || !value(43, 1, sz) ||
                !value(50, 0, rot) || !value(44, 0, colSpacing) || !value(45, 0, rowSpacing) ||
                !integer(70, 1, cols) || !integer(71, 1, rows) || !integer(66, 0, attribs))
                return false;
            m_skipAttribs = attribs != 0;
        }
        if (name.isEmpty())
            return true;
        if (std::abs(sx) > kMaxScale || std::abs(sy) > kMaxScale || sx == 0 || sy == 0)
            return true;
        cols = std::max<qint64>(1, cols);
        rows = std::max<qint64>(1, rows);
        if (cols * rows > kMaxArrayCopies)
            return Fail(DxfError::TooManyEntities,
                        QCoreApplication::translate("DxfReader", "配列挿入は %1 個まで").arg(kMaxArrayCopies));
        if (!CountEntity(cols * rows - 1))
            return false;
        const Affine turn = Affine::Rotate(rot);
        for (qint64 r = 0; r < rows; ++r) {
            for (qint64 c = 0; c < cols; ++c) {
                const QPointF off = turn.MapVector(double(c) * colSpacing, double(r) * rowSpacing);
                const qsizetype begin = m_out->size();
                Emit(0, "INSERT");
                Emit(8, layer);
                Emit(2, name);
                EmitNum(10, pt[0][0] + off.x());
                EmitNum(20, pt[0][1] + off.y());
                EmitNum(30, pt[0][2]);
                EmitNum(41, sx);
                EmitNum(42, sy);
                EmitNum(43, sz == 0 ? 1 : sz);
                EmitNum(50, rot);
                if (type == "INSERT")
                    emitExt();
                m_inserts.push_back({begin, m_out->size(), name});
            }
        }
        return true;
    }
    if (type == "TEXT") {
        QString text;
        double height = 0, rotation = 0;
        qint64 h = 0, v = 0;
        if (!points() || !value(40, 0, height) || !value(50, 0, rotation) || !integer(72, 0, h) ||
            !integer(73, 0, v))
            return false;
        for (const Pair& p : obj) {
            if (p.code == 1)
                text = TextControlCodes(String(p.value, m_limits.maxStringBytes));
        }
        if (!(height > 0) || height > kMaxCoordinate)
            return true;
        const bool aligned = h != 0 || v != 0;
        const double x = aligned ? pt[1][0] : pt[0][0];
        const double y = aligned ? pt[1][1] : pt[0][1];
        EmitText(layer, text, x, y, height, rotation, int(std::clamp<qint64>(h, 0, 5)),
                 int(std::clamp<qint64>(v, 0, 3)), extPtr);
        return true;
    }
    if (type == "MTEXT") {
        QByteArray raw;
        double height = 0, rotation = 0;
        qint64 attach = 1;
        if (!points() || !value(40, 0, height) || !integer(71, 1, attach))
            return false;
        bool hasRotation = false, hasDirection = false;
        for (const Pair& p : obj) {
            if ((p.code == 3 || p.code == 1) && raw.size() < kMaxMTextBytes)
                raw.append(p.value.data(), std::min<qsizetype>(p.value.size(), kMaxMTextBytes - raw.size()));
            if (p.code == 50) {
                if (!Number(p, rotation))
                    return false;
                hasRotation = true;
            }
            if (p.code == 11)
                hasDirection = true;
        }
        if (!(height > 0) || height > kMaxCoordinate)
            return true;
        if (hasDirection && (pt[1][0] != 0 || pt[1][1] != 0))
            rotation = std::atan2(pt[1][1], pt[1][0]) * 180 / kPi;
        else if (hasRotation)
            rotation = rotation * 180 / kPi; // MTEXT gives radians
        const QStringList lines = MTextLines(m_decoder.Decode(raw));
        attach = std::clamp<qint64>(attach, 1, 9);
        const int column = int((attach - 1) % 3); // 0 left, 1 centre, 2 right
        const int row = int((attach - 1) / 3);    // 0 top, 1 middle, 2 bottom
        const int vAlign = row == 0 ? 3 : row == 1 ? 2
                                                   : 1;
        const double spacing = height * 5.0 / 3.0;
        const double total = spacing * double(lines.size() - 1);
        const double firstOffset = row == 0 ? 0 : row == 1 ? total / 2
                                                           : total;
        const Affine turn = Affine::Rotate(rotation);
        if (!CountEntity(lines.size()))
            return false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QPointF off = turn.MapVector(0, firstOffset - spacing * double(i));
            EmitText(layer, lines[i], pt[0][0] + off.x(), pt[0][1] + off.y(), height, rotation, column,
                     vAlign, extPtr);
        }
        return true;
    }
    if (type == "HATCH")
        Note(QCoreApplication::translate("DxfReader", "ハッチングは読み込みません。"));
    return true; // everything else is left out
}

// ---- libdime's model to paths -------------------------------------------------

class Walker {
public:
    Walker(DxfDrawing& d, const DxfLimits& limits, const ImportProgress& progress,
           const QElapsedTimer& timer)
        : m_d(d), m_limits(limits), m_progress(progress), m_timer(timer)
    {
        for (size_t i = 0; i < d.layers.size(); ++i)
            m_layerIndex.insert(d.layers[i].name.toCaseFolded(), int(i));
        if (auto it = m_layerIndex.constFind(QStringLiteral("0")); it != m_layerIndex.constEnd())
            m_layerZero = *it;
    }

    bool Walk(dimeEntity* e, const Affine& m, int parentLayer, int insertLayer, int depth);
    void SetTotal(int total) { m_total = std::max(1, total); }
    void SetDone(int done) { m_done = done; }
    DxfResult result;

private:
    bool Fail(DxfError e, const QString& detail = {})
    {
        if (result.ok()) {
            result.error = e;
            result.message = Message(e, m_limits, detail);
        }
        return false;
    }
    int LayerOf(const dimeEntity* e, int parentLayer)
    {
        // libdime shares one layer object among its entities.
        const dimeLayer* key = e->getLayer();
        int index = -1;
        if (auto it = m_byLayer.constFind(key); it != m_byLayer.constEnd()) {
            index = *it;
        } else {
            index = LayerIndexOf(e);
            m_byLayer.insert(key, index);
        }
        // Layer "0" in a block takes the insert's layer.
        if (parentLayer >= 0 && index == m_layerZero)
            return parentLayer;
        return index;
    }
    int LayerIndexOf(const dimeEntity* e)
    {
        const char* raw = e->getLayerName();
        QString name = raw ? QString::fromUtf8(raw) : QString();
        if (name.isEmpty())
            name = QStringLiteral("0");
        const QString key = name.toCaseFolded();
        auto it = m_layerIndex.constFind(key);
        if (it != m_layerIndex.constEnd())
            return *it;
        const int index = int(m_d.layers.size());
        m_d.layers.push_back({name, true});
        m_layerIndex.insert(key, index);
        if (key == u"0")
            m_layerZero = index;
        return index;
    }
    bool Count()
    {
        if (++m_drawn > m_limits.maxDrawnEntities)
            return Fail(DxfError::TooManyEntities,
                        QCoreApplication::translate("DxfReader", "ブロックを展開して %1 個まで").arg(m_limits.maxDrawnEntities));
        if ((m_drawn & 0xFFF) == 0) {
            if (m_timer.elapsed() >= m_limits.timeLimitMs)
                return Fail(DxfError::TimedOut);
            if (m_progress && !m_progress(0.8 + 0.2 * double(m_done) / m_total))
                return Fail(DxfError::Cancelled);
        }
        return true;
    }
    // Appends the path with the points gathered in m_points.
    bool Add(DxfPath& path)
    {
        if (qint64(m_d.points.size() + m_points.size()) > m_limits.maxPoints)
            return Fail(DxfError::TooManyEntities, QCoreApplication::translate("DxfReader", "点は %1 個まで").arg(m_limits.maxPoints));
        path.first = qint64(m_d.points.size());
        path.count = qint64(m_points.size());
        m_d.points.insert(m_d.points.end(), m_points.begin(), m_points.end());
        m_d.paths.push_back(path);
        return true;
    }
    // Points of an arc (centre, radius, start, signed sweep in radians).
    static void Arc(std::vector<QPointF>& out, const Affine& m, double cx, double cy, double r, double a0,
                    double sweep, bool skipFirst)
    {
        const int n = std::max(2, int(std::ceil(std::abs(sweep) / (2 * kPi) * kSegmentsPerTurn)));
        for (int i = skipFirst ? 1 : 0; i <= n; ++i) {
            const double a = a0 + sweep * double(i) / n;
            out.push_back(m.Map(cx + r * std::cos(a), cy + r * std::sin(a)));
        }
    }
    // A polyline with bulges (vertex i's bulge bends the piece from i to i + 1).
    static void Bulged(std::vector<QPointF>& out, const Affine& m, const std::vector<QPointF>& v,
                       const std::vector<double>& bulge, bool closed)
    {
        const size_t n = v.size();
        if (n == 0)
            return;
        out.push_back(m.Map(v[0].x(), v[0].y()));
        const size_t pieces = closed ? n : n - 1;
        for (size_t i = 0; i < pieces; ++i) {
            const QPointF p0 = v[i];
            const QPointF p1 = v[(i + 1) % n];
            const double b = bulge[i];
            const double dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
            const double chord = std::hypot(dx, dy);
            if (std::abs(b) < 1e-9 || chord <= 0) {
                out.push_back(m.Map(p1.x(), p1.y()));
                continue;
            }
            const double sweep = 4 * std::atan(b);
            const double k = (1 - b * b) / (4 * b); // centre offset along the left normal, per chord
            const double cx = (p0.x() + p1.x()) / 2 - dy * k;
            const double cy = (p0.y() + p1.y()) / 2 + dx * k;
            const double r = std::hypot(p0.x() - cx, p0.y() - cy);
            Arc(out, m, cx, cy, r, std::atan2(p0.y() - cy, p0.x() - cx), sweep, true);
        }
    }

    // A text from its carrier line: the alignment point and the text's up
    // vector, both through the transform.
    bool CarriedText(const dimeLine* line, const Affine& m, int layer, int insertLayer)
    {
        const qint64 entry = qint64(std::llround(double(line->getThickness()))) - 1;
        if (entry < 0 || entry >= qint64(m_carried.size()))
            return true;
        DxfText text = m_carried[size_t(entry)];
        const dimeVec3f& a = line->getCoords(0);
        const dimeVec3f& b = line->getCoords(1);
        text.layer = layer;
        text.insertLayer = insertLayer;
        text.position = m.Map(a.x, a.y);
        const QPointF up = m.Map(b.x, b.y) - text.position;
        text.height = std::hypot(up.x(), up.y());
        text.angle = std::atan2(up.y(), up.x()) * 180 / kPi - 90;
        m_d.texts.push_back(std::move(text));
        return true;
    }

    DxfDrawing& m_d;
    const DxfLimits& m_limits;
    const ImportProgress& m_progress;
    const QElapsedTimer& m_timer;

public:
    std::vector<DxfText> m_carried;

private:
    QHash<QString, int> m_layerIndex;
    QHash<const dimeLayer*, int> m_byLayer;
    int m_layerZero = -1;
    std::vector<const dimeBlock*> m_stack;
    std::vector<QPointF> m_points; // of the path being made
    qint64 m_drawn = 0;
    int m_total = 1;
    int m_done = 0;
};

bool Walker::Walk(dimeEntity* e, const Affine& m, int parentLayer, int insertLayer, int depth)
{
    if (!e || e->isDeleted())
        return true;
    const int layer = LayerOf(e, parentLayer);
    DxfPath path;
    path.layer = layer;
    path.insertLayer = insertLayer;
    m_points.clear();
    switch (e->typeId()) {
    case dimeBase::dimeLineType: {
        if (!Count())
            return false;
        auto* line = static_cast<dimeLine*>(e);
        const dimeVec3f& a = line->getCoords(0);
        const dimeVec3f& b = line->getCoords(1);
        if (line->getColorNumber() == kTextCarrierColour)
            return CarriedText(line, Ocs(line->getExtrusionDir()).Then(m), layer, insertLayer);
        m_points = {m.Map(a.x, a.y), m.Map(b.x, b.y)};
        return Add(path);
    }
    case dimeBase::dimeCircleType:
    case dimeBase::dimeArcType: {
        if (!Count())
            return false;
        const bool circle = e->typeId() == dimeBase::dimeCircleType;
        dimeVec3f c;
        double r = 0, a0 = 0, sweep = 2 * kPi;
        Affine local;
        if (circle) {
            auto* ci = static_cast<dimeCircle*>(e);
            c = ci->getCenter();
            r = ci->getRadius();
            local = Ocs(ci->getExtrusionDir()).Then(m);
            path.closed = true;
        } else {
            auto* arc = static_cast<dimeArc*>(e);
            arc->getCenter(c);
            r = arc->getRadius();
            a0 = double(arc->getStartAngle()) * kPi / 180;
            double a1 = double(arc->getEndAngle()) * kPi / 180;
            while (a1 <= a0)
                a1 += 2 * kPi;
            sweep = a1 - a0;
            local = Ocs(arc->getExtrusionDir()).Then(m);
        }
        Arc(m_points, local, c.x, c.y, r, a0, sweep, false);
        return Add(path);
    }
    case dimeBase::dimeEllipseType: {
        if (!Count())
            return false;
        auto* el = static_cast<dimeEllipse*>(e);
        const dimeVec3f& c = el->getCenter();
        const dimeVec3f& major = el->getMajorAxisEndpoint();
        const double ratio = el->getMinorMajorRatio();
        const double t0 = el->getStartParam();
        double t1 = el->getEndParam();
        while (t1 <= t0)
            t1 += 2 * kPi;
        const double sign = el->getExtrusionDir().z < 0 ? -1 : 1;
        const int n = std::max(2, int(std::ceil((t1 - t0) / (2 * kPi) * kSegmentsPerTurn)));
        for (int i = 0; i <= n; ++i) {
            const double t = t0 + (t1 - t0) * i / n;
            const double x = c.x + major.x * std::cos(t) - sign * ratio * major.y * std::sin(t);
            const double y = c.y + major.y * std::cos(t) + sign * ratio * major.x * std::sin(t);
            m_points.push_back(m.Map(x, y));
        }
        return Add(path);
    }
    case dimeBase::dimePolylineType: {
        if (!Count())
            return false;
        auto* pl = static_cast<dimePolyline*>(e);
        std::vector<QPointF> v;
        std::vector<double> bulge;
        for (int i = 0; i < pl->getNumCoordVertices(); ++i) {
            dimeVertex* vx = pl->getCoordVertex(i);
            if (!vx)
                continue;
            v.emplace_back(vx->getCoords().x, vx->getCoords().y);
            dimeParam p;
            bulge.push_back(vx->getRecord(42, p) ? double(p.double_data) : 0.0);
        }
        if (v.size() < 2)
            return true;
        path.closed = pl->getFlags() & 1;
        Bulged(m_points, Ocs(pl->getExtrusionDir()).Then(m), v, bulge, path.closed);
        return Add(path);
    }
    case dimeBase::dimeSplineType: {
        if (!Count())
            return false;
        auto* sp = static_cast<dimeSpline*>(e);
        const int p = sp->getDegree();
        const int n = sp->getNumControlPoints();
        const int nk = sp->getNumKnots();
        if (p < 1 || n <= p || nk != n + p + 1)
            return true;
        std::vector<double> knots(static_cast<size_t>(nk));
        for (int i = 0; i < nk; ++i)
            knots[size_t(i)] = sp->getKnotValue(i);
        const bool weighted = sp->hasWeights() && sp->getNumWeights() == n;
        const double u0 = knots[size_t(p)], u1 = knots[size_t(n)];
        const int samples = std::clamp(n * kSplineSamplesPerPoint, 16, kMaxSplineSamples);
        std::vector<double> dx(static_cast<size_t>(p + 1)), dy(static_cast<size_t>(p + 1)), dw(static_cast<size_t>(p + 1));
        for (int s = 0; s <= samples; ++s) {
            const double u = u0 + (u1 - u0) * s / samples;
            int k = p;
            while (k < n - 1 && u >= knots[size_t(k + 1)])
                ++k;
            // de Boor in homogeneous coordinates.
            for (int j = 0; j <= p; ++j) {
                const dimeVec3f& c = sp->getControlPoint(k - p + j);
                const double w = weighted ? sp->getWeight(k - p + j) : 1.0;
                dx[size_t(j)] = c.x * w;
                dy[size_t(j)] = c.y * w;
                dw[size_t(j)] = w;
            }
            for (int r = 1; r <= p; ++r) {
                for (int j = p; j >= r; --j) {
                    const double left = knots[size_t(j + k - p)];
                    const double right = knots[size_t(j + 1 + k - r)];
                    const double a = right > left ? (u - left) / (right - left) : 0.0;
                    dx[size_t(j)] = (1 - a) * dx[size_t(j - 1)] + a * dx[size_t(j)];
                    dy[size_t(j)] = (1 - a) * dy[size_t(j - 1)] + a * dy[size_t(j)];
                    dw[size_t(j)] = (1 - a) * dw[size_t(j - 1)] + a * dw[size_t(j)];
                }
            }
            const double w = dw[size_t(p)] != 0 ? dw[size_t(p)] : 1.0;
            m_points.push_back(m.Map(dx[size_t(p)] / w, dy[size_t(p)] / w));
        }
        path.closed = sp->getFlags() & 1;
        return Add(path);
    }
    case dimeBase::dimeInsertType: {
        auto* ins = static_cast<dimeInsert*>(e);
        dimeBlock* block = ins->getBlock();
        if (!block)
            return true;
        if (std::find(m_stack.begin(), m_stack.end(), block) != m_stack.end())
            return Fail(DxfError::SelfInsert, QString::fromUtf8(block->getName()));
        if (depth + 1 > m_limits.maxDepth)
            return Fail(DxfError::TooDeep);
        const dimeVec3f& base = block->getBasePoint();
        const dimeVec3f& at = ins->getInsertionPoint();
        const dimeVec3f& scale = ins->getScale();
        const Affine local = Affine::Translate(-base.x, -base.y)
                                 .Then(Affine::Scale(scale.x, scale.y))
                                 .Then(Affine::Rotate(ins->getRotAngle()))
                                 .Then(Affine::Translate(at.x, at.y));
        dimeParam ext;
        const bool mirrored = ins->getRecord(230, ext) && ext.double_data < 0;
        const Affine full = local.Then(mirrored ? Affine::Scale(-1, 1) : Affine{}).Then(m);
        m_stack.push_back(block);
        const int outer = insertLayer >= 0 ? insertLayer : layer;
        for (int i = 0; i < block->getNumEntities(); ++i) {
            if (!Walk(block->getEntity(i), full, layer, outer, depth + 1))
                return false;
        }
        m_stack.pop_back();
        return Count();
    }
    default:
        return true;
    }
}

// Progress of libdime's reading, and its cancellation.
struct DimeCallbackData {
    const ImportProgress* progress;
    const QElapsedTimer* timer;
    int limitMs;
    bool timedOut = false;
    bool cancelled = false;
};

int DimeCallback(float position, void* data)
{
    auto* d = static_cast<DimeCallbackData*>(data);
    if (d->timer->elapsed() >= d->limitMs) {
        d->timedOut = true;
        return 0;
    }
    if (*d->progress && !(*d->progress)(0.4 + 0.4 * double(position))) {
        d->cancelled = true;
        return 0;
    }
    return 1;
}

// Numbers are read in the C locale whatever the user's locale is.
class CNumericLocale {
public:
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", nullptr))
    {
        if (m_c)
            m_old = uselocale(m_c);
    }
    ~CNumericLocale()
    {
        if (m_c) {
            uselocale(m_old);
            freelocale(m_c);
        }
    }

private:
    locale_t m_c = nullptr;
    locale_t m_old = nullptr;
};

} // namespace

double MetresPerUnit(DxfUnits units)
{
    switch (units) {
    case DxfUnits::Inch:
        return 0.0254;
    case DxfUnits::Foot:
        return 0.3048;
    case DxfUnits::Millimetre:
        return 0.001;
    case DxfUnits::Centimetre:
        return 0.01;
    case DxfUnits::Metre:
        return 1.0;
    case DxfUnits::Unknown:
        break;
    }
    return 0;
}

QString UnitsWord(DxfUnits units)
{
    switch (units) {
    case DxfUnits::Inch:
        return QStringLiteral("in");
    case DxfUnits::Foot:
        return QStringLiteral("ft");
    case DxfUnits::Millimetre:
        return QStringLiteral("mm");
    case DxfUnits::Centimetre:
        return QStringLiteral("cm");
    case DxfUnits::Metre:
        return QStringLiteral("m");
    case DxfUnits::Unknown:
        break;
    }
    return {};
}

DxfUnits UnitsFromWord(const QString& word)
{
    for (DxfUnits u : {DxfUnits::Inch, DxfUnits::Foot, DxfUnits::Millimetre, DxfUnits::Centimetre,
                       DxfUnits::Metre}) {
        if (word.compare(UnitsWord(u), Qt::CaseInsensitive) == 0)
            return u;
    }
    return DxfUnits::Unknown;
}

bool DxfDrawing::Shown(const std::vector<bool>& shown, int layer, int insertLayer)
{
    auto on = [&](int i) { return i < 0 || size_t(i) >= shown.size() || shown[size_t(i)]; };
    return on(layer) && on(insertLayer);
}

QRectF DxfDrawing::Extents(const std::vector<bool>& shown) const
{
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto add = [&](const QPointF& p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    };
    for (const DxfPath& p : paths) {
        if (Shown(shown, p.layer, p.insertLayer))
            for (const QPointF& q : Points(p))
                add(q);
    }
    for (const DxfText& t : texts) {
        if (Shown(shown, t.layer, t.insertLayer))
            add(t.position);
    }
    if (!(x0 <= x1))
        return {};
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

std::vector<bool> DxfDrawing::LayersOn() const
{
    std::vector<bool> on;
    for (const DxfLayer& l : layers)
        on.push_back(l.on);
    return on;
}

bool LooksLikeDxf(const QByteArray& head)
{
    if (head.startsWith("AutoCAD Binary DXF"))
        return true;
    const QByteArray start = head.left(4096).simplified();
    return start.startsWith("0 SECTION") || start.startsWith("999 ");
}

DxfResult ReadDxfFile(const QString& path, DxfDrawing& drawing, const ImportProgress& progress,
                      const DxfLimits& limits)
{
    drawing = {};
    const QFileInfo info(path);
    if (info.exists() && info.size() > limits.maxFileBytes)
        return {DxfError::TooLarge, Message(DxfError::TooLarge, limits)};
    QByteArray bytes;
    const FileResult read = ReadRegularFile(path, bytes);
    if (!read)
        return {DxfError::FileOpen, Message(DxfError::FileOpen, limits, read.reason)};
    return ReadDxf(bytes, drawing, progress, limits);
}

DxfResult ReadDxf(const QByteArray& bytes, DxfDrawing& drawing, const ImportProgress& progress,
                  const DxfLimits& limits)
{
    drawing = {};
    if (bytes.size() > limits.maxFileBytes)
        return {DxfError::TooLarge, Message(DxfError::TooLarge, limits)};
    if (bytes.startsWith("AutoCAD Binary DXF"))
        return {DxfError::Binary, Message(DxfError::Binary, limits)};
    QElapsedTimer timer;
    timer.start();

    // 1. Our scan: checks everything, writes the plain DXF for libdime.
    QByteArray plain;
    std::vector<DxfText> carried;
    {
        // The header decides how strings are decoded; it comes first in any
        // file that has one, so a first pass reads it alone.
        Scanner headerOnly(bytes, limits, progress, timer);
        Scanner scanner(bytes, limits, progress, timer);
        {
            // Read only the header section of the file.
            Pair p;
            while (headerOnly.Next(p)) {
                if (p.code == 0 && p.value == "SECTION") {
                    Pair name;
                    if (!headerOnly.Next(name))
                        break;
                    if (name.code == 2 && Trimmed(name.value) == "HEADER") {
                        headerOnly.Header();
                        break;
                    }
                } else if (p.code == 0 && p.value == "EOF") {
                    break;
                }
                if (headerOnly.m_line > 256 && headerOnly.m_version.isEmpty())
                    break;
            }
        }
        const bool utf8 = headerOnly.m_version >= "AC1021";
        scanner.m_decoder.Setup(utf8, headerOnly.m_codepage);
        if (!scanner.Run(plain, drawing)) {
            DxfResult r = scanner.result;
            drawing = {};
            return r;
        }
        drawing.units = MetresPerUnit(DxfUnits(scanner.m_insUnits)) > 0 ? DxfUnits(scanner.m_insUnits)
                                                                        : DxfUnits::Unknown;
        carried = std::move(scanner.carried);
    }

    // 2. libdime parses the plain text.
    DimeCallbackData cb{&progress, &timer, limits.timeLimitMs};
    try {
        const CNumericLocale cLocale;
        FILE* fp = fmemopen(plain.data(), size_t(plain.size()), "r");
        if (!fp)
            return {DxfError::FileOpen, Message(DxfError::FileOpen, limits)};
        std::unique_ptr<dimeModel> model;
        bool read = false;
        {
            dimeInput in;
            in.setFileHandle(fp);
            in.setCallback(DimeCallback, &cb);
            // Without libdime's own memory pool, which places objects at
            // 4-byte boundaries only.
            model = std::make_unique<dimeModel>(false);
            read = model->read(&in);
        }
        std::fclose(fp);
        if (cb.timedOut || cb.cancelled || !read) {
            const DxfError e = cb.timedOut ? DxfError::TimedOut : cb.cancelled ? DxfError::Cancelled
                                                                               : DxfError::Damaged;
            drawing = {};
            return {e, Message(e, limits, QCoreApplication::translate("DxfReader", "図形を読めません"))};
        }

        // 3. The entities, blocks expanded.
        Walker walker(drawing, limits, progress, timer);
        walker.m_carried = std::move(carried);
        auto* entities = static_cast<dimeEntitiesSection*>(model->findSection("ENTITIES"));
        const int count = entities ? entities->getNumEntities() : 0;
        walker.SetTotal(count);
        for (int i = 0; i < count; ++i) {
            walker.SetDone(i);
            if (!walker.Walk(entities->getEntity(i), Affine{}, -1, -1, 0)) {
                DxfResult r = walker.result;
                drawing = {};
                return r;
            }
        }
    } catch (const std::bad_alloc&) {
        drawing = {};
        return {DxfError::TooManyEntities,
                Message(DxfError::TooManyEntities, limits, QCoreApplication::translate("DxfReader", "メモリが足りません"))};
    }
    if (drawing.paths.empty() && drawing.texts.empty()) {
        drawing = {};
        return {DxfError::NothingToDraw, Message(DxfError::NothingToDraw, limits)};
    }
    if (progress)
        progress(1.0);
    return {};
}

} // namespace halvo
