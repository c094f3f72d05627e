// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads an export file (.hve) back, so that a user can check what an export
// holds. Outside input: every count is checked against the bytes that are
// left before anything is kept, so that a damaged or hostile file can make
// the reader keep no more records than its own size allows.

#include "model/geometry.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace halvo {

struct ExportedPiece {
    int32_t arc = 0;
    LayoutPoint start, end, through;
};

struct ExportedObject {
    QString name;
    LayoutRect rect;     // normalised as the export writes it
    uint32_t colour = 0; // 0x00RRGGBB
    int32_t kind = 0;    // 4 outline, 5 rectangle, 1 and 2 transient lines
    std::vector<ExportedPiece> pieces;
};

struct ExportedSymbol {
    int32_t y = 0, x = 0, type = 0;
    uint32_t colour = 0; // 0x00RRGGBB
    int32_t angle = 0;
};

struct ExportContents {
    int32_t width = 0, height = 0, unitsPerMetre = 0;
    std::vector<ExportedObject> objects;
    std::vector<ExportedSymbol> symbols;
};

struct ExportReadResult {
    bool ok = false;
    QString error;        // what is wrong (Japanese), empty when ok
    qsizetype offset = 0; // where it went wrong
    ExportContents contents;
};

// Whether bytes begin as an export file does: the UTF-8 byte-order mark
// EF BB BF. A layout file never begins so.
bool LooksLikeExportFile(QByteArrayView bytes);

// The whole export file, to its last byte.
ExportReadResult ReadExportBytes(QByteArrayView bytes);

} // namespace halvo
