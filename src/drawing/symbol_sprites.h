// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QPainter;

namespace halvo {

class CHalvoEditorDoc;

// The symbols of one paint, prepared once and then painted strip by strip,
// possibly on several threads at once. Each visible symbol is drawn once per
// shape, angle, size and zoom into a cached sprite of coverage (its fill and
// outline as one translucent layer, coloured when it is copied) and copied
// into place; a symbol too large to keep is drawn shape by shape. The
// picture matches DrawSymbols within the rounding of the blend.
//
// Holds the process-wide sprite cache while it lives: one paint at a time.
class SymbolLayer {
public:
    // area: the logical pixels of the picture; scale: device pixels per
    // logical pixel (1 to 3); strips: the logical rectangles that Paint is
    // called for, inside area.
    SymbolLayer(const CHalvoEditorDoc& doc, double zoom, const QRect& area, int scale,
                const std::vector<QRect>& strips);
    ~SymbolLayer();
    SymbolLayer(const SymbolLayer&) = delete;
    SymbolLayer& operator=(const SymbolLayer&) = delete;

    // Paints the symbols of strip number index, head to tail, onto image
    // (format RGB32 or premultiplied ARGB32), whose top-left pixel is
    // logical imageTopLeft; painter is open on image with its transform
    // mapping logical pixels onto it. The image reaches at least
    // SymbolCutMargin pixels beyond the strip on every side, which the
    // caller does not show: shapes drawn one by one may be cut short there.
    void Paint(int index, QPainter& painter, QImage& image, QPoint imageTopLeft) const;

    // The number of cached sprites, and emptying the cache (for the benchmarks).
    static size_t CachedSprites();
    static void ClearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace halvo
