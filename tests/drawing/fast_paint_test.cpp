// SPDX-License-Identifier: GPL-3.0-or-later
// The paint of the view (strips on several threads, symbols copied from
// sprites) against the same layout drawn shape by shape on one thread.
#include "drawing/logical.h"
#include "drawing/selection_paint.h"
#include "drawing/symbol_sprites.h"
#include "drawing/view_paint.h"
#include "gui_app.h"
#include "sample_outline.h"
#include "model/document.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

using namespace halvo;

namespace {

// The tolerance of the comparison: the sprite of a symbol is blended in one
// step where the direct paint blends fill and outline in two, which rounds a
// few levels differently at anti-aliased edges. And a corner of a one-pixel
// outline that falls exactly on a pixel's edge may be drawn on either side of
// it, as the shape lies at another offset in the sprite than in the direct
// paint's buffer: a few pixels in ten thousand may differ by more.
constexpr int kLevels = 6;
constexpr int kPixelsPerStray = 10000;

constexpr int kAngles[] = {0, 1, 15, 30, 45, 90, 137, 180, 269, 359, 360, -30, 725};
constexpr uint32_t kColours[] = {0x00FF0000u, 0x000080FFu, 0x0000A000u, 0x00FFFF00u, 0x12345678u};

// Every symbol type at every angle, in rows, over areas and the grid of a
// layout without a background; neighbours overlap a little. No symbol reaches
// the picture's edge: there the direct paint's outlines are cut by its
// buffer's edge and stepped differently along their length, while sprites are
// drawn whole whatever the clip.
struct Scene {
    CItem_Layout layout{QStringLiteral("scene.hed")};
    CHalvoEditorDoc doc;
    // Without symbols and areas: the grid alone, for the test to add its own.
    explicit Scene(bool empty = false)
    {
        test::EnsureGuiApp();
        const int cols = int(std::size(kAngles));
        layout.extent = {0, 0, 40 + cols * 90, 40 + 16 * 90};
        doc.layout = &layout;
        doc.gridLineType = 2;
        if (empty)
            return;
        for (int i = 0; i < 6; ++i) {
            auto rect = std::make_unique<CDrawRect>(LayoutRect{30 + i * 170, 20 + i * 200, 200 + i * 170, 400 + i * 200},
                                                    DrawShape::rect);
            rect->colour = kColours[size_t(i) % 4];
            rect->selected = i == 2;
            doc.AddObject(std::move(rect));
        }
        for (int type = 0; type < 16; ++type)
            for (int a = 0; a < cols; ++a)
                doc.InsertSymbolAtHead({60 + type * 90, 60 + a * 90, kColours[size_t(type + a) % std::size(kColours)],
                                        type, kAngles[a]});
    }
    QImage Render(double zoom, bool direct)
    {
        doc.SetExtent(ToLogical(layout.extent.right, zoom), ToLogical(layout.extent.bottom, zoom));
        QImage image(LayoutPaintRect(doc).size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        if (direct)
            PaintLayoutDirect(p, doc, zoom, QRect());
        else
            PaintLayout(p, doc, zoom, QRect());
        return image;
    }
};

struct Difference {
    int largest = 0; // levels of the worst channel
    int pixels = 0;  // pixels that differ at all
    int strays = 0;  // pixels that differ by more than kLevels
    QPoint worst;
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int levels = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                         std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            d.pixels += levels > 0;
            d.strays += levels > kLevels;
            if (levels > d.largest) {
                d.largest = levels;
                d.worst = {x, y};
            }
        }
    }
    return d;
}

} // namespace

TEST(FastPaint, MatchesTheDirectPictureForEveryTypeAngleAndZoom)
{
    Scene scene;
    for (double zoom : {10.0, 20.0, 35.0, 60.0, 100.0, 110.0, 150.0, 230.0, 400.0}) {
        const QImage fast = scene.Render(zoom, false);
        const QImage direct = scene.Render(zoom, true);
        ASSERT_EQ(fast.size(), direct.size());
        const Difference d = Compare(fast, direct);
        EXPECT_LE(d.strays, fast.width() * fast.height() / kPixelsPerStray)
            << "zoom " << zoom << ": up to " << d.largest << " levels, at " << d.worst.x() << "," << d.worst.y();
        // Differences lie at edges only: a small share of the picture.
        EXPECT_LT(d.pixels, fast.width() * fast.height() / 16) << "zoom " << zoom;
        // A second paint copies cached sprites and gives the same picture.
        EXPECT_TRUE(scene.Render(zoom, false) == fast) << "zoom " << zoom;
    }
}

TEST(FastPaint, WideCopiesGiveThePixelsOfSingleOnes)
{
    // Sprites and outline areas copied eight pixels at a time, row ends and
    // pictures included, against one at a time, over the strips' edges and the picture's.
    Scene scene;
    for (int i = 0; i < 12; ++i)
        scene.doc.AddObject(
            test::SampleOutline(100 + i * 97, 80 + i * 113, kColours[size_t(i) % 4], i % 3 == 0, i % 4 != 1));
    for (int i = 0; i < 400; ++i)
        scene.doc.InsertSymbolAtHead({(i * 37) % 1500, (i * 53) % 1250, kColours[size_t(i) % std::size(kColours)],
                                      i % 16, (i * 11) % 360});
    for (double zoom : {10.0, 100.0, 230.0}) {
        const bool was = SymbolLayer::UseWideRows(false);
        const QImage single = scene.Render(zoom, false);
        SymbolLayer::UseWideRows(true);
        const QImage wide = scene.Render(zoom, false);
        SymbolLayer::UseWideRows(was);
        EXPECT_TRUE(wide == single) << "zoom " << zoom;
    }
}

TEST(FastPaint, SpritesFoundByBoxSizeGiveThePixelsOfShapesWorkedOut)
{
    // A repaint finds a symbol's sprite by its type, angle and box size; the
    // first paint at a zoom works every shape out. Both must place the same
    // sprites: positions at every remainder of the zooms' rounding, angles
    // out of the turn's range, translucent colours, symbols cut by the
    // picture's edge, zooms that are not whole percentages.
    Scene scene(true);
    for (int i = 0; i < 1600; ++i)
        scene.doc.InsertSymbolAtHead({(i * 37) % 1500 - 40, (i * 53) % 1250 - 40,
                                      kColours[size_t(i) % std::size(kColours)], i % 16,
                                      kAngles[size_t(i / 16) % std::size(kAngles)]});
    for (double zoom : {10.0, 25.0, 33.3, 100.0, 150.0, 400.0}) {
        const bool was = SymbolLayer::UseShapeMemo(false);
        const QImage worked = scene.Render(zoom, false);
        SymbolLayer::UseShapeMemo(true);
        scene.Render(zoom, false); // learns the boxes
        const QImage found = scene.Render(zoom, false);
        SymbolLayer::UseShapeMemo(was);
        EXPECT_TRUE(found == worked) << "zoom " << zoom;
    }
}

TEST(FastPaint, RectangleAreasMatchTheDirectPictureWithinALevel)
{
    // Rectangle areas are filled and outlined on whole pixels where the path
    // would land on them: sizes at and around the smallest that take that
    // way (here and there at every zoom), corners given in either order,
    // reaching over the strips' edges and the picture's, selected (outline of
    // 3, 5, 7 and, at 400, 12 pixels: the path) or not.
    struct Case {
        LayoutRect rect;
        bool selected;
    };
    const Case cases[] = {
        {{40, 40, 42, 42}, false},
        {{50, 40, 53, 43}, false},
        {{60, 40, 61, 48}, false},
        {{70, 40, 78, 47}, true},
        {{90, 48, 80, 40}, true},
        {{100, 40, 107, 49}, true},
        {{120, 30, 600, 1400}, false},
        {{640, 1300, 300, 20}, true},
        {{-20, -20, 1300, 800}, false},
        {{1100, 900, 1400, 1600}, true},
    };
    Scene scene(true);
    for (const Case& c : cases) {
        auto rect = std::make_unique<CDrawRect>(c.rect, DrawShape::rect);
        rect->colour = kColours[scene.doc.objects.size() % std::size(kColours)];
        rect->selected = c.selected;
        scene.doc.AddObject(std::move(rect));
    }
    for (double zoom : {10.0, 35.0, 100.0, 150.0, 230.0, 400.0}) {
        const Difference d = Compare(scene.Render(zoom, false), scene.Render(zoom, true));
        // A corner of a one-pixel outline is blended in three steps by hand,
        // rounded a level apart from the raster engine at most.
        EXPECT_LE(d.largest, 1) << "zoom " << zoom << ", at " << d.worst.x() << "," << d.worst.y();
    }
}

TEST(FastPaint, SnapMarksMatchTheDirectPicture)
{
    Scene scene;
    scene.doc.showSnapMarks = 1;
    for (double zoom : {10.0, 35.0, 100.0, 230.0}) {
        const QImage fast = scene.Render(zoom, false);
        const Difference d = Compare(fast, scene.Render(zoom, true));
        EXPECT_LE(d.strays, fast.width() * fast.height() / kPixelsPerStray)
            << "zoom " << zoom << ": up to " << d.largest << " levels, at " << d.worst.x() << "," << d.worst.y();
    }
}

TEST(FastPaint, PartsPaintOnlyThemselvesAtEveryPixelRatio)
{
    // Two parts of the layout, on a device of one and of two pixels per
    // logical pixel: inside them the picture of the whole, outside them the
    // target as it was.
    Scene scene;
    const double zoom = 100;
    const QImage whole = scene.Render(zoom, false);
    const QRegion parts = QRegion(40, 30, 300, 120) + QRegion(500, 700, 160, 220);
    for (int ratio : {1, 2}) {
        QImage image(whole.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        {
            QPainter p(&image);
            PaintLayoutParts(p, scene.doc, zoom, parts);
        }
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint logical(x / ratio, y / ratio);
                const QRgb got = image.pixel(x, y);
                if (!parts.contains(logical))
                    wrong += got != 0xFFFF00FFu;
                else if (ratio == 1)
                    wrong += std::abs(qGreen(got) - qGreen(whole.pixel(logical))) > kLevels;
            }
        }
        EXPECT_EQ(wrong, 0) << "ratio " << ratio;
    }
}

// The selection's highlight copied from sprites, over the picture, against
// the same highlight drawn ring by ring: every type and angle at every zoom,
// on its own and over the symbols of a move's preview, shifted as a drag
// shifts them; and a selection past kManyHighlights, whose mark leaves the
// halo out either way.
TEST(FastPaint, HighlightsMatchTheDirectHighlights)
{
    Scene scene;
    std::vector<CItem_Symbol> selected(scene.doc.symbols.begin(), scene.doc.symbols.end());
    std::vector<CItem_Symbol> crowd;
    for (int i = 0; crowd.size() <= kManyHighlights; ++i)
        crowd.push_back({20 + (i / 80) * 15, 20 + (i % 80) * 15, kColours[0], i % 16, (i * 7) % 360});
    struct Case {
        const std::vector<CItem_Symbol>* symbols;
        bool withShapes;
        QPoint shift;
    };
    const Case cases[] = {{&selected, false, {}}, {&selected, true, {13, -7}}, {&crowd, false, {}}};
    for (const Case& c : cases) {
        std::vector<CItem_Symbol> shown = *c.symbols;
        for (CItem_Symbol& s : shown) {
            s.x += c.shift.x();
            s.y += c.shift.y();
        }
        for (double zoom : {10.0, 35.0, 100.0, 150.0, 400.0}) {
            const QImage under = scene.Render(zoom, false);
            const QRect visible = under.rect().adjusted(40, 40, -40, -40);
            auto paint = [&](bool direct) {
                QImage image = under;
                QPainter p(&image);
                p.setClipRect(visible);
                (direct ? PaintSymbolHighlightsDirect : PaintSymbolHighlights)(
                    p, shown, scene.doc.unitsPerMetre, zoom, visible, c.withShapes, shown.size() > kManyHighlights);
                return image;
            };
            const QImage fast = paint(false);
            const Difference d = Compare(fast, paint(true));
            EXPECT_LE(d.strays, fast.width() * fast.height() / kPixelsPerStray)
                << "zoom " << zoom << ", shapes " << c.withShapes << ", " << shown.size() << " highlights: up to "
                << d.largest << " levels, at " << d.worst.x() << "," << d.worst.y();
            EXPECT_LT(d.pixels, fast.width() * fast.height() / 16) << "zoom " << zoom;
            EXPECT_NE(fast, under) << "zoom " << zoom;
            // Nothing is painted outside visible.
            for (int y = 0; y < fast.height(); ++y)
                for (int x = 0; x < fast.width(); ++x)
                    if (!visible.contains(x, y) && fast.pixel(x, y) != under.pixel(x, y)) {
                        ADD_FAILURE() << "painted outside at " << x << "," << y << ", zoom " << zoom;
                        y = fast.height();
                        break;
                    }
        }
    }
}
