// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Single symbols at a zoom: their shapes in logical pixels and the painter
// that draws them one after another. Shared by the shape-by-shape paint of
// symbol_draw.cpp and the sprites of symbol_sprites.cpp, so that both draw
// every symbol with the same calls.
#include "drawing/symbol_draw.h"

#include <QBrush>
#include <QImage>
#include <QTransform>

#include <array>
#include <cstdint>
#include <optional>

class QPainter;

namespace halvo {

struct CItem_Symbol;

constexpr int32_t kSymbolTriangle = 13;
constexpr int32_t kSymbolSensor = 14;
constexpr int32_t kSymbolGateway = 15;

inline bool IsSymbolPicture(int32_t type) { return type == kSymbolSensor || type == kSymbolGateway; }

// The Sensor and Gateway pictures, decoded once; ok when both are present.
struct SymbolPictureSet {
    QImage sensor;
    QImage gateway;
    bool ok = false;
};
const SymbolPictureSet& SymbolPictureImages();

// One symbol at the zoom, in logical pixels.
struct SymbolShape {
    int32_t type = -1;
    int32_t angle = 0;
    bool rotated = false;           // turned about SymbolPivot(box)
    SymbolBox box;                  // the triangle's pivot box for type 13
    std::array<QPoint, 3> points{}; // type 13 only
};
// Empty for types that draw nothing.
std::optional<SymbolShape> ShapeOf(const CItem_Symbol& s, int base, double zoom);

// Everything a shape paints with an outline of pen pixels, logical pixels,
// both edges inside.
struct ShapeReach {
    int64_t left, top, right, bottom;
};
ShapeReach ReachOf(const SymbolShape& shape, int pen);

// Draws symbols on one painter in turn. The painter's world transform at
// construction is the one every symbol starts from; the caller saves and
// restores the painter around the run.
class SymbolPainter {
public:
    SymbolPainter(QPainter& painter, int pen);
    // lines: the wide outline of a rectangle may be drawn as four lines,
    // which a clip can cut short within half the pen width (see the .cpp).
    void Draw(const SymbolShape& shape, uint32_t colour, bool lines);

private:
    enum class Placed {
        Picture,
        Shape,
        Turned
    };
    QPainter& m_painter;
    const SymbolPictureSet& m_pictures;
    int m_pen;
    QTransform m_pictureTransform;
    QTransform m_shapeTransform;
    Placed m_placed = Placed::Picture;
    bool m_haveColour = false;
    uint32_t m_colour = 0;
    QBrush m_fill;
};

} // namespace halvo
