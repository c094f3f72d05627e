// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <memory>
#include <vector>

class QImage;

namespace halvo {

class CHalvoEditorDoc;
class CDrawObj;

// The outline areas of one paint, each copied from its coverage: the pixels
// that the raster engine gives its fill and its outline, drawn once per
// shape and zoom and kept as runs of equal coverage per row, then blended in
// the area's colours as the engine blends them. A paint in strips would
// otherwise have the engine fill and stroke every path again in every strip
// it reaches into, at every paint; and the copy does not depend on a clip,
// so a part of the picture painted again matches the rest.
//
// Holds the process-wide cache of masks while it lives: a paint that finds it
// held by another draws its areas as paths.
class AreaMasks {
public:
    AreaMasks();
    ~AreaMasks();
    AreaMasks(const AreaMasks&) = delete;
    AreaMasks& operator=(const AreaMasks&) = delete;

    // Finds or makes the masks of the outline areas whose bounds (logical
    // pixels, one per drawing object) reach into area, at one device pixel
    // per logical pixel.
    void Prepare(const CHalvoEditorDoc& doc, double zoom, const std::vector<QRect>& bounds, const QRect& area);

    // Paints object number index from its mask onto image (RGB32 or
    // premultiplied ARGB32, device ratio 1), whose top-left pixel is logical
    // topLeft, as DrawObject would paint it; false, with nothing painted,
    // when it has no mask. May be called from several threads at once, each
    // on its own image.
    bool Paint(size_t index, const CDrawObj& obj, QImage& image, QPoint topLeft) const;

    // The bytes the kept masks take (for the benchmarks), and forgetting them.
    static size_t CachedBytes();
    static void ClearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace halvo
