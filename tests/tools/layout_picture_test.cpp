#include "drawing/layout_picture.h"
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/draw_obj.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace halvo {
namespace {

void EnsureGuiApp()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "edit_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

struct PictureFixture {
    PictureFixture()
    {
        EnsureGuiApp();
        doc.SetExtent(600, 400);
        doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{40, 30, 380, 260}, DrawShape::rect));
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
