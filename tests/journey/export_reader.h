// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads an export file back into plain records, field by field, so that a
// journey can compare it with what it did.

#include "model/geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvo::journey {

struct ExportedPiece {
    int32_t arc = 0;
    LayoutPoint start, end, through;
};

struct ExportedObject {
    QString name;
    LayoutRect rect;
    uint32_t colour = 0;
    int32_t kind = 0;
    std::vector<ExportedPiece> pieces;
};

struct ExportedSymbol {
    int32_t y = 0, x = 0, type = 0;
    uint32_t colour = 0;
    int32_t angle = 0;
};

struct ExportedLayout {
    int32_t width = 0, height = 0, scale = 0;
    std::vector<ExportedObject> objects;
    std::vector<ExportedSymbol> symbols;
};

// Empty when the bytes are not a whole export file.
inline std::optional<ExportedLayout> ReadExport(const QByteArray& bytes)
{
    qsizetype at = 0;
    bool ok = true;
    auto u8 = [&]() -> uint32_t {
        if (at >= bytes.size()) {
            ok = false;
            return 0;
        }
        return uint8_t(bytes[at++]);
    };
    auto u16 = [&] { const uint32_t hi = u8(); return (hi << 8) | u8(); };
    auto i32 = [&] { const uint32_t hi = u16(); return int32_t((hi << 16) | u16()); };
    auto str = [&] {
        const qsizetype n = u16();
        if (!ok || at + n > bytes.size()) {
            ok = false;
            return QString();
        }
        const QString s = QString::fromUtf8(bytes.mid(at, n));
        at += n;
        return s;
    };
    auto point = [&] { const int32_t x = i32(); return LayoutPoint{x, i32()}; };

    if (u8() != 0xEF || u8() != 0xBB || u8() != 0xBF)
        return std::nullopt;
    ExportedLayout e;
    e.width = i32();
    e.height = i32();
    e.scale = i32();
    const int32_t objects = i32();
    for (int32_t i = 0; ok && i < objects; ++i) {
        ExportedObject o;
        o.name = str();
        o.rect.left = i32();
        o.rect.top = i32();
        o.rect.right = i32();
        o.rect.bottom = i32();
        o.colour = uint32_t(i32());
        o.kind = i32();
        if (o.kind == 4) {
            const int32_t pieces = i32();
            for (int32_t p = 0; ok && p < pieces; ++p) {
                ExportedPiece piece;
                piece.arc = i32();
                piece.start = point();
                piece.end = point();
                piece.through = point();
                o.pieces.push_back(piece);
            }
        }
        e.objects.push_back(std::move(o));
    }
    const int32_t symbols = ok ? i32() : 0;
    for (int32_t i = 0; ok && i < symbols; ++i) {
        ExportedSymbol s;
        s.y = i32();
        s.x = i32();
        s.type = i32();
        s.colour = uint32_t(i32());
        s.angle = i32();
        e.symbols.push_back(s);
    }
    if (!ok || at != bytes.size())
        return std::nullopt;
    return e;
}

} // namespace halvo::journey
