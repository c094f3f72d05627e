// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QImage;
class QPainter;

namespace halvo {

class CHalvoEditorDoc;
struct CItem_Symbol;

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
    // The same for a list of symbols of the caller's, head first, that
    // outlives the layer (the preview of a move).
    SymbolLayer(std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre, double zoom, const QRect& area,
                int scale, const std::vector<QRect>& strips);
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

    // Whether copies take eight pixels at a time where the processor can
    // (the default), which must give the same pixels as one at a time (for
    // the tests); returns the previous choice. Not while a paint runs.
    static bool UseWideRows(bool wide);
    // Whether the plan finds the sprites of symbols whose boxes it has seen
    // at the zoom by type, angle and box size alone (the default), which
    // must give the same pixels as working out each shape (for the tests);
    // returns the previous choice. Not while a paint runs.
    static bool UseShapeMemo(bool use);

    // The number of cached sprites, and emptying the caches of symbols and
    // highlights (for the benchmarks).
    static size_t CachedSprites();
    // The bytes the caches of symbols and highlights hold together.
    static size_t CachedBytes();
    static void ClearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The selection's highlights of one paint, prepared and painted as
// SymbolLayer paints symbols: every highlight's halo, then every one's line,
// each copied from a sprite of its pass per shape, angle and zoom. When
// crowded (see PaintSymbolHighlights) the halos are left out: the cheaper
// mark.
//
// Holds the process-wide cache of highlight sprites while it lives.
class HighlightLayer {
public:
    HighlightLayer(std::span<const CItem_Symbol> symbols, int32_t unitsPerMetre, double zoom, const QRect& area,
                   int scale, const std::vector<QRect>& strips, bool crowded);
    ~HighlightLayer();
    HighlightLayer(const HighlightLayer&) = delete;
    HighlightLayer& operator=(const HighlightLayer&) = delete;

    // As SymbolLayer::Paint; the image may end at the strip's edges.
    void Paint(int index, QPainter& painter, QImage& image, QPoint imageTopLeft) const;
    bool cheap() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace halvo
