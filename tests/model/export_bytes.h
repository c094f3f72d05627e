// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds export file bytes field by field, big-endian, independently of the
// writer under test.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace halvo::test {

class BeBytes {
public:
    BeBytes& u8(uint8_t v)
    {
        m_b.append(char(v));
        return *this;
    }
    BeBytes& u16(uint16_t v) { return u8(v >> 8).u8(v & 0xFF); }
    BeBytes& i32(int32_t v)
    {
        const auto u = uint32_t(v);
        return u16(uint16_t(u >> 16)).u16(uint16_t(u & 0xFFFF));
    }
    BeBytes& i32s(std::initializer_list<int32_t> vs)
    {
        for (int32_t v : vs)
            i32(v);
        return *this;
    }
    BeBytes& str(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        u16(uint16_t(utf8.size()));
        m_b.append(utf8);
        return *this;
    }
    // Byte-order mark, width, height, scale.
    BeBytes& header(int32_t w, int32_t h, int32_t scale)
    {
        u8(0xEF).u8(0xBB).u8(0xBF);
        return i32s({w, h, scale});
    }
    // An object record up to and including its kind.
    BeBytes& object(const QString& name, std::initializer_list<int32_t> ltrb, uint32_t colour, int32_t kind)
    {
        str(name).i32s(ltrb);
        return i32(int32_t(colour)).i32(kind);
    }
    BeBytes& piece(int32_t arc, std::initializer_list<int32_t> points) { return i32(arc).i32s(points); }
    BeBytes& symbol(int32_t y, int32_t x, int32_t type, uint32_t colour, int32_t angle)
    {
        return i32(y).i32(x).i32(type).i32(int32_t(colour)).i32(angle);
    }

    const QByteArray& data() const { return m_b; }
    operator const QByteArray&() const { return m_b; }

private:
    QByteArray m_b;
};

} // namespace halvo::test
