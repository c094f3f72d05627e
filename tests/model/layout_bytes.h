// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds layout file bytes field by field, independently of the writer under
// test, so that tests can state exactly what a file holds.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace halvo::test {

class Bytes {
public:
    Bytes& u8(uint8_t v)
    {
        m_b.append(char(v));
        return *this;
    }
    Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& i32(int32_t v) { return u32(uint32_t(v)); }
    Bytes& u64(uint64_t v) { return u32(uint32_t(v)).u32(uint32_t(v >> 32)); }
    Bytes& raw(const QByteArray& b)
    {
        m_b.append(b);
        return *this;
    }
    Bytes& ascii(const char* s)
    {
        m_b.append(s);
        return *this;
    }
    Bytes& i32s(std::initializer_list<int32_t> vs)
    {
        for (int32_t v : vs)
            i32(v);
        return *this;
    }
    // The Unicode string form as this program writes it.
    Bytes& str(const QString& s)
    {
        u8(0xFF).u16(0xFFFE);
        const auto n = uint32_t(s.size());
        if (n < 0xFF)
            u8(uint8_t(n));
        else if (n < 0xFFFE)
            u8(0xFF).u16(uint16_t(n));
        else
            u8(0xFF).u16(0xFFFF).u32(n);
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // Fields 1 to 12 of a layout file with the given extent and defaults.
    Bytes& header(const QString& image, const QString& name, int32_t w, int32_t h)
    {
        str(QStringLiteral("VERSION2")).str(image).str(name);
        i32s({0, 0, w, h, 1000, 1000});
        u32(0x00A0A0A0);
        return i32s({w, h, 3, 40, 1, 1, 1});
    }
    Bytes& newClass(const char* name)
    {
        u16(0xFFFF).u16(0).u16(uint16_t(qstrlen(name)));
        return ascii(name);
    }
    // The base record of a drawing object.
    Bytes& base(const QString& name, int32_t l, int32_t t, int32_t r, int32_t b, uint16_t kind, uint32_t colour)
    {
        str(name).i32s({l, t, r, b});
        return u16(kind).u32(colour);
    }
    Bytes& item(uint16_t endFixed, uint16_t isArc, std::initializer_list<int32_t> points)
    {
        u16(endFixed).u16(isArc);
        return i32s(points);
    }
    Bytes& symbol(int32_t y, int32_t x, uint32_t colour, int32_t type, int32_t angle)
    {
        return i32(y).i32(x).u32(colour).i32(type).i32(angle);
    }

    const QByteArray& data() const { return m_b; }
    operator const QByteArray&() const { return m_b; }

private:
    QByteArray m_b;
};

} // namespace halvo::test
