// SPDX-License-Identifier: GPL-3.0-or-later
// Paints arbitrary layout files as halvo render does, at a zoom taken from
// the input, under a small pixel cap so that each run stays quick, and
// writes the picture as PNG.
#include "fuzz_layout.h"

#include "drawing/png_writer.h"
#include "drawing/render_limit.h"
#include "drawing/view_geometry.h"
#include "drawing/view_paint.h"

#include <QCoreApplication>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr qint64 kMaxPixels = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace halvo;
    auto l = fuzz::ReadFuzzLayout(data, size);
    if (!l)
        return 0;
    CViewGeometry view;
    view.SetDocument(&l->doc);
    // The zoom from the last byte: 10 % to 400 %, as the command allows.
    view.SetZoom(10 + (size ? data[size - 1] : 0) * 390.0 / 255);
    view.ApplyZoom({0, 0});
    const QRect whole = LayoutPaintRect(l->doc);
    if (!CheckRenderSize(whole.size(), kMaxPixels).isEmpty())
        return 0;
    QImage image(whole.size(), QImage::Format_RGB32);
    if (image.isNull())
        std::abort();
    {
        QPainter painter(&image);
        PaintLayout(painter, l->doc, view.zoom(), QRect(), {true, true, true});
    }
    // The stored and the fastest packed level, as the first byte says.
    if (EncodePng(image, size && data[0] % 2 ? 1 : 0).isEmpty())
        std::abort();
    return 0;
}
