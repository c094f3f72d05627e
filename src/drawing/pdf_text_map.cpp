// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/pdf_text_map.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace halvo {

namespace {

// A code of a map entry: up to four bytes of glyph id, or the UTF-16 text
// of the characters a glyph stands for.
using Units = std::vector<uint16_t>;

std::optional<Units> ParseHex(std::string_view hex)
{
    if (hex.size() == 0 || hex.size() % 4 != 0)
        return std::nullopt;
    Units out;
    for (size_t i = 0; i < hex.size(); i += 4) {
        bool ok = false;
        const uint v = QByteArray(hex.data() + i, 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        out.push_back(uint16_t(v));
    }
    return out;
}

QByteArray Hex(const Units& u)
{
    QByteArray out = "<";
    for (uint16_t v : u)
        out += QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
    return out + ">";
}

// The tokens of a map's body: <hex>, [ and ], and words.
std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
        } else if (c == '<') {
            const size_t end = text.find('>', i);
            if (end == std::string_view::npos)
                return {};
            tokens.push_back(text.substr(i, end - i + 1));
            i = end + 1;
        } else if (c == '[' || c == ']') {
            tokens.push_back(text.substr(i, 1));
            ++i;
        } else {
            size_t j = i;
            while (j < text.size() && std::string_view(" \n\r\t<[]").find(text[j]) == std::string_view::npos)
                ++j;
            tokens.push_back(text.substr(i, j - i));
            i = j;
        }
    }
    return tokens;
}

std::optional<Units> HexToken(std::string_view t)
{
    if (t.size() < 2 || t.front() != '<' || t.back() != '>')
        return std::nullopt;
    return ParseHex(t.substr(1, t.size() - 2));
}

// The glyph-to-text entries of a map's body, or empty when it cannot be read.
std::optional<std::map<uint32_t, Units>> ReadEntries(std::string_view body)
{
    const std::vector<std::string_view> t = Tokens(body);
    std::map<uint32_t, Units> map;
    auto glyph = [](const Units& u) { return u.size() == 1 ? std::optional<uint32_t>(u[0]) : std::nullopt; };
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] == "beginbfchar") {
            ++i;
            while (i < t.size() && t[i] != "endbfchar") {
                if (i + 1 >= t.size())
                    return std::nullopt;
                const auto src = HexToken(t[i]), dst = HexToken(t[i + 1]);
                if (!src || !dst || !glyph(*src))
                    return std::nullopt;
                map[*glyph(*src)] = *dst;
                i += 2;
            }
            ++i;
        } else if (t[i] == "beginbfrange") {
            ++i;
            while (i < t.size() && t[i] != "endbfrange") {
                if (i + 2 >= t.size())
                    return std::nullopt;
                const auto lo = HexToken(t[i]), hi = HexToken(t[i + 1]);
                if (!lo || !hi || !glyph(*lo) || !glyph(*hi) || *glyph(*hi) < *glyph(*lo))
                    return std::nullopt;
                const uint32_t a = *glyph(*lo), b = *glyph(*hi);
                if (t[i + 2] == "[") {
                    size_t j = i + 3;
                    for (uint32_t g = a; g <= b; ++g, ++j) {
                        const auto dst = j < t.size() ? HexToken(t[j]) : std::nullopt;
                        if (!dst)
                            return std::nullopt;
                        map[g] = *dst;
                    }
                    if (j >= t.size() || t[j] != "]")
                        return std::nullopt;
                    i = j + 1;
                } else {
                    auto dst = HexToken(t[i + 2]);
                    if (!dst || dst->empty())
                        return std::nullopt;
                    for (uint32_t g = a; g <= b; ++g) {
                        map[g] = *dst;
                        ++dst->back(); // the last unit counts up along a range
                    }
                    i += 3;
                }
            }
            ++i;
        } else {
            ++i; // the counts before each block
        }
    }
    return map;
}

// The character a glyph should be read as, when the name Qt gave is one of
// the look-alikes.
bool Mend(Units& text)
{
    if (text.size() != 1)
        return false;
    const char16_t u = text[0];
    if (u == u'\t') {
        text[0] = u' ';
        return true;
    }
    if ((u >= 0x2E80 && u <= 0x2FDF)) {
        const QString d = QChar(u).decomposition();
        if (d.size() == 1 && QChar(u).decompositionTag() == QChar::Compat) {
            text[0] = d[0].unicode();
            return true;
        }
    }
    return false;
}

QByteArray WriteEntries(const std::map<uint32_t, Units>& map)
{
    QByteArray out;
    auto it = map.begin();
    while (it != map.end()) {
        const size_t n = std::min<size_t>(100, size_t(std::distance(it, map.end())));
        out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t k = 0; k < n; ++k, ++it)
            out += Hex({uint16_t(it->first)}) + ' ' + Hex(it->second) + '\n';
        out += "endbfchar\n";
    }
    return out;
}

struct Edit {
    qsizetype at; // where the old bytes began
    qsizetype oldLen;
    QByteArray bytes;
};

} // namespace

QByteArray MendPdfTextMaps(const QByteArray& pdf)
{
    std::vector<Edit> edits;
    qsizetype from = 0;
    for (;;) {
        const qsizetype cmap = pdf.indexOf("begincmap", from);
        if (cmap < 0)
            break;
        const qsizetype streamKw = pdf.lastIndexOf("stream\n", cmap);
        const qsizetype endStream = pdf.indexOf("endstream", cmap);
        const qsizetype lengthKw = pdf.lastIndexOf("/Length ", streamKw);
        if (streamKw < 0 || endStream < 0 || lengthKw < 0)
            return pdf;
        from = endStream;
        const qsizetype dataAt = streamKw + 7;
        // The first block's count begins its line; the last block ends with its keyword.
        const qsizetype firstBlock = std::min<qsizetype>(
            pdf.indexOf("beginbf", dataAt) < 0 ? endStream : pdf.indexOf("beginbf", dataAt), endStream);
        const qsizetype bodyAt = pdf.lastIndexOf('\n', firstBlock) + 1;
        const qsizetype lastEnd = std::max(pdf.lastIndexOf("endbfrange", endStream), pdf.lastIndexOf("endbfchar", endStream));
        if (firstBlock >= endStream || lastEnd < bodyAt)
            continue;
        const qsizetype bodyEnd = pdf.indexOf('\n', lastEnd) + 1;
        if (bodyEnd <= 0 || bodyEnd > endStream)
            return pdf;
        std::optional<std::map<uint32_t, Units>> entries =
            ReadEntries(std::string_view(pdf.constData() + bodyAt, size_t(bodyEnd - bodyAt)));
        if (!entries)
            return pdf;
        bool changed = false;
        for (auto& [g, text] : *entries)
            changed = Mend(text) || changed;
        if (!changed)
            continue;
        // The stream's length as written, then its new body.
        const qsizetype digitsAt = lengthKw + 8;
        qsizetype digitsEnd = digitsAt;
        while (digitsEnd < pdf.size() && pdf[digitsEnd] >= '0' && pdf[digitsEnd] <= '9')
            ++digitsEnd;
        bool ok = false;
        const qsizetype oldLength = pdf.mid(digitsAt, digitsEnd - digitsAt).toLongLong(&ok);
        if (!ok || digitsEnd > streamKw)
            return pdf;
        const QByteArray body = WriteEntries(*entries);
        const qsizetype newLength = oldLength + body.size() - (bodyEnd - bodyAt);
        edits.push_back({digitsAt, digitsEnd - digitsAt, QByteArray::number(newLength)});
        edits.push_back({bodyAt, bodyEnd - bodyAt, body});
    }
    if (edits.empty())
        return pdf;

    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    if (xref < 0 || startxref < xref || edits.back().at > xref)
        return pdf;
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const Edit& e : edits)
            if (e.at < offset)
                shift += e.bytes.size() - e.oldLen;
        return offset + shift;
    };

    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype at = 0;
    for (const Edit& e : edits) {
        out += QByteArrayView(pdf).sliced(at, e.at - at);
        out += e.bytes;
        at = e.at + e.oldLen;
    }
    out += QByteArrayView(pdf).sliced(at, xref + 6 - at);
    // The table: subsections of "first count" and 20-byte entries.
    qsizetype p = xref + 6;
    while (p < pdf.size() && pdf[p] >= '0' && pdf[p] <= '9') {
        const qsizetype lineEnd = pdf.indexOf('\n', p);
        if (lineEnd < 0)
            return pdf;
        const QList<QByteArray> head = pdf.mid(p, lineEnd - p).trimmed().split(' ');
        if (head.size() != 2)
            break; // the trailer
        out += pdf.mid(p, lineEnd + 1 - p);
        p = lineEnd + 1;
        const int count = head[1].toInt();
        for (int k = 0; k < count; ++k, p += 20) {
            if (p + 20 > pdf.size())
                return pdf;
            QByteArray entry = pdf.mid(p, 20);
            if (entry[17] == 'n') {
                bool ok = false;
                const qsizetype offset = entry.left(10).toLongLong(&ok);
                if (!ok)
                    return pdf;
                entry.replace(0, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
            }
            out += entry;
        }
    }
    out += QByteArrayView(pdf).sliced(p, startxref + 10 - p);
    qsizetype q = startxref + 10;
    qsizetype qEnd = q;
    while (qEnd < pdf.size() && pdf[qEnd] >= '0' && pdf[qEnd] <= '9')
        ++qEnd;
    bool ok = false;
    const qsizetype start = pdf.mid(q, qEnd - q).toLongLong(&ok);
    if (!ok)
        return pdf;
    out += QByteArray::number(moved(start));
    out += QByteArrayView(pdf).sliced(qEnd);
    return out;
}

} // namespace halvo
