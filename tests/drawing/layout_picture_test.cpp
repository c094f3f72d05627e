// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/gui_app.h"
#include "drawing/layout_picture.h"
#include "drawing/sample_outline.h"
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/draw_obj.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace halvo {
namespace {

// The largest difference of a colour channel between two pictures.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

struct PictureFixture {
    PictureFixture()
    {
        test::EnsureGuiApp();
        doc.SetExtent(600, 400);
        doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{40, 30, 380, 260}, DrawShape::rect));
        // Outlines with an arc, one selected (its outline wide), across the
        // parts that a scroll paints again.
        for (int i = 0; i < 3; ++i)
            doc.AddObject(test::SampleOutline(20 + i * 170, 60 + i * 90, 0x00A06020u * uint32_t(i + 1), i == 1, i != 2));
        for (int i = 0; i < 200; ++i)
            doc.InsertSymbolAtHead({(i * 37) % 400, (i * 53) % 600, 0x00FF0000, i % 16, i * 9});
    }
    // What a full paint at the origin gives.
    QImage Full(QSize client, QPoint origin) const
    {
        QImage image(client, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        p.translate(origin);
        PaintLayout(p, doc, 100, QRect(-origin, client));
        return image;
    }
    CHalvoEditorDoc doc;
};

TEST(LayoutPicture, RenderAndScrollMatchAFullPaint)
{
    PictureFixture f;
    const QSize client(300, 200);
    CLayoutPicture picture;
    picture.Resize(client);
    QPoint origin(-10, -20);
    picture.Render(f.doc, 100, origin);
    EXPECT_EQ(picture.image(), f.Full(client, origin));
    for (const QPoint delta : {QPoint(-37, 0), QPoint(12, -55), QPoint(0, 80), QPoint(-299, 0)}) {
        if (!picture.Scroll(delta))
            picture.Invalidate();
        origin += delta;
        picture.Render(f.doc, 100, origin);
        EXPECT_EQ(picture.image(), f.Full(client, origin)) << delta.x() << "," << delta.y();
    }
    EXPECT_FALSE(picture.Scroll({300, 0})) << "nothing of the picture stays in view";
}

// A guide line dragged across symbols: only the pieces along it are painted
// again, and the picture is the one a full paint gives.
TEST(LayoutPicture, GuideMovesRepaintPiecesAlongTheLine)
{
    PictureFixture f;
    const QSize client(400, 300);
    CLayoutPicture picture;
    picture.Resize(client);
    picture.Render(f.doc, 100, {0, 0});
    auto owned = std::make_unique<CDrawSymbol>(LayoutRect{10, 10, 10, 10}, 1);
    owned->lineStart = {10, 10};
    owned->lineEnd = {10, 10};
    auto* guide = static_cast<CDrawSymbol*>(f.doc.AddObject(std::move(owned)));
    for (const LayoutPoint end : {LayoutPoint{390, 280}, LayoutPoint{200, 290}, LayoutPoint{380, 20}}) {
        const QRegion before = GuideRegion(*guide, 100);
        guide->lineEnd = end;
        const QRegion changed = before + GuideRegion(*guide, 100);
        EXPECT_LT([&] {
            int area = 0;
            for (const QRect& r : changed)
                area += r.width() * r.height();
            return area;
        }(),
                  client.width() * client.height() / 2)
            << "far less than the whole picture";
        picture.Invalidate(changed);
        picture.Render(f.doc, 100, {0, 0});
        // Anti-aliased edges may round a level differently when a shape is
        // painted in pieces; nothing else may differ.
        EXPECT_LE(LargestDifference(picture.image(), f.Full(client, {0, 0})), 2);
    }
}

// The overlay: the region of a move covers every pixel that differs between
// the two pictures, and nothing of it stays once it is gone.
TEST(LayoutPicture, CoverChangeHoldsEveryChangedPixel)
{
    PictureFixture f;
    const QSize client(300, 200);
    CLayoutPicture picture;
    picture.Resize(client);
    picture.Render(f.doc, 100, {0, 0});
    const QRect clip(QPoint(0, 0), client);
    auto shown = [&](const QRect& cover) {
        QImage screen(client, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&screen);
        picture.Present(p, QRegion(clip));
        if (!cover.isEmpty())
            PaintCover(p, cover, clip);
        return screen;
    };
    const QRect steps[] = {CoverRectangle({50, 40}, {50, 40}), CoverRectangle({50, 40}, {120, 90}),
                           CoverRectangle({50, 40}, {20, 150}), CoverRectangle({50, 40}, {290, 199}),
                           QRect()};
    QRect before;
    for (const QRect& after : steps) {
        const QImage a = shown(before), b = shown(after);
        const QRegion changed = CoverChange(before, after);
        for (int y = 0; y < client.height(); ++y) {
            for (int x = 0; x < client.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ASSERT_TRUE(changed.contains(QPoint(x, y))) << x << "," << y;
                }
            }
        }
        EXPECT_TRUE((changed - (QRegion(before) | QRegion(after))).isEmpty())
            << "nothing outside the two rectangles";
        before = after;
    }
    EXPECT_EQ(shown(QRect()), f.Full(client, {0, 0}).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
} // namespace halvo
