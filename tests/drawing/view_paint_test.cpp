#include "drawing/logical.h"
#include "drawing/view_images.h"
#include "drawing/view_paint.h"
#include "gui_app.h"
#include "model/document.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <climits>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

using namespace halvo;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFFA0A0A0;

// A document with a width x height layout, its extent at the zoom.
struct PaintFixture {
    CHalvoEditorDoc doc;
    CItem_Layout layout{QStringLiteral("test.hed")};
    double zoom;

    PaintFixture(int width, int height, double z = 100) : zoom(z)
    {
        test::EnsureGuiApp();
        layout.extent = {0, 0, width, height};
        doc.layout = &layout;
        doc.SetExtent(ToLogical(width, zoom), ToLogical(height, zoom));
    }

    QImage Render(const ViewPaintOptions& options = {}) const
    {
        const QRect rect = LayoutPaintRect(doc);
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        PaintLayout(p, doc, zoom, QRect(), options);
        return image;
    }
};

QString WriteSolidPng(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

} // namespace

TEST(ViewPaint, BorderExcludesEndPixelsAndGridStartsAtZero)
{
    for (double zoom : {100.0, 150.0}) {
        PaintFixture f(100, 80, zoom);
        f.doc.gridVisible = 0;
        const int w = f.doc.extentWidth;
        const int h = f.doc.extentHeight;
        QImage image = f.Render();
        ASSERT_EQ(image.size(), QSize(w + 1, h + 1));
        EXPECT_EQ(image.pixel(w, 0), kBlack);
        EXPECT_EQ(image.pixel(w, h - 1), kBlack);
        EXPECT_EQ(image.pixel(0, h), kBlack);
        EXPECT_EQ(image.pixel(w - 1, h), kBlack);
        EXPECT_EQ(image.pixel(0, 0), kBlack);
        EXPECT_EQ(image.pixel(w, h), kWhite) << "the corner is no line's pixel";
        EXPECT_EQ(image.pixel(1, 1), kWhite);

        // The grid's first column and row lie on the border and are drawn after it.
        f.doc.gridVisible = 1;
        image = f.Render();
        EXPECT_EQ(image.pixel(0, 5), kGrey);
        EXPECT_EQ(image.pixel(5, 0), kGrey);
        EXPECT_EQ(image.pixel(w, 5), kBlack);
    }
}

TEST(ViewPaint, GridLineTypes)
{
    // Default grid: 1000 mm at 40 units per metre, every 40 pixels at 100 %.
    PaintFixture f(100, 80);
    struct Case {
        int type;
        int on;
        int off;
    };
    for (const Case c : {Case{3, 1, 0}, Case{7, 1, 0}, Case{1, 3, 3}, Case{2, 18, 6}}) {
        f.doc.gridLineType = c.type;
        const QImage image = f.Render();
        for (int y = 1; y < 40; ++y) {
            const bool on = c.off == 0 || y % (c.on + c.off) < c.on;
            EXPECT_EQ(image.pixel(40, y), on ? kGrey : kWhite) << "type " << c.type << " column y " << y;
            EXPECT_EQ(image.pixel(y, 40), on ? kGrey : kWhite) << "type " << c.type << " row x " << y;
        }
        EXPECT_EQ(image.pixel(41, 20), kWhite);
        EXPECT_EQ(image.pixel(80, 20), c.off == 0 || 20 % (c.on + c.off) < c.on ? kGrey : kWhite);
        EXPECT_EQ(image.pixel(100, 20), kBlack) << "no column at W itself";
    }

    // Type 0: single pixels where the lines would cross.
    f.doc.gridLineType = 0;
    const QImage dots = f.Render();
    for (QPoint p : {QPoint(40, 40), QPoint(80, 40), QPoint(40, 0), QPoint(0, 40), QPoint(0, 0)})
        EXPECT_EQ(dots.pixel(p), kGrey) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(41, 40), QPoint(40, 41), QPoint(40, 20), QPoint(20, 40)})
        EXPECT_EQ(dots.pixel(p), kWhite) << p.x() << "," << p.y();
}

TEST(ViewPaint, GridSpacingHasAFloorOfTwoPixels)
{
    PaintFixture f(200, 100, 10); // 20 x 10 pixels
    f.doc.unitsPerMetre = 1;
    f.doc.gridColour = 0x000000FF; // red, COLORREF
    const QImage image = f.Render();
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(image.pixel(x, 5), x % 2 == 0 ? 0xFFFF0000 : kWhite) << x;
}

TEST(ViewPaint, BackgroundOnlyWhenShowBackgroundIsOneAndGapsStayOpaque)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteSolidPng(dir.filePath("bg.png"), {50, 40}, QColor(0, 0, 255));
    PaintFixture f(100, 80, 200); // image drawn at 100 x 80 of 200 x 160
    f.layout.imagePath = path;
    f.doc.gridLineType = 1;

    struct Case {
        int showBackground;
        std::optional<bool> overrideOn;
        bool drawn;
    };
    for (const Case c : {Case{1, {}, true}, Case{0, {}, false}, Case{2, {}, false}, Case{-1, {}, false},
                         Case{1, false, false}}) {
        f.doc.showBackground = c.showBackground;
        ViewPaintOptions options;
        options.background = c.overrideOn;
        const QImage image = f.Render(options);
        EXPECT_EQ(image.pixel(10, 10), c.drawn ? 0xFF0000FF : kWhite) << c.showBackground;
        EXPECT_EQ(image.pixel(120, 10), kWhite) << "outside the drawn size";
        if (c.drawn) {
            // Dotted grid column at 80: on pixels grey, gaps painted white over the image.
            EXPECT_EQ(image.pixel(80, 1), kGrey);
            EXPECT_EQ(image.pixel(80, 4), kWhite);
        }
    }

    // Reduced at 50 %: 25 x 20 pixels of the 50 x 40 layout.
    {
        PaintFixture half(100, 80, 50);
        half.layout.imagePath = path;
        half.doc.gridVisible = 0;
        const QImage image = half.Render();
        EXPECT_EQ(image.pixel(12, 10), 0xFF0000FF);
        EXPECT_EQ(image.pixel(24, 19), 0xFF0000FF);
        EXPECT_EQ(image.pixel(25, 10), kWhite);
        EXPECT_EQ(image.pixel(12, 20), kWhite);
    }

    // A changed file shows at the next paint.
    f.doc.showBackground = 1;
    WriteSolidPng(path, {50, 40}, QColor(0, 255, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(f.Render().pixel(10, 10), 0xFF00FF00);

    // A file that cannot be decoded draws nothing and the paint goes on.
    QFile bad(dir.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an image");
    bad.close();
    f.layout.imagePath = bad.fileName();
    const QImage image = f.Render();
    EXPECT_EQ(image.pixel(10, 10), kWhite);
    EXPECT_EQ(image.pixel(0, 1), kGrey);
}

TEST(ViewPaint, SnapMarksAreTranslucentSquaresOfFortyTwoUnits)
{
    const QImage& mark = SnapMarkImage();
    ASSERT_EQ(mark.size(), QSize(32, 32));
    EXPECT_EQ(mark.pixelColor(0, 0), QColor(255, 0, 0, 106));
    EXPECT_EQ(mark.pixelColor(31, 31), QColor(255, 0, 0, 106));
    ASSERT_EQ(WhiteTileImage().size(), QSize(10, 10));

    PaintFixture f(200, 150, 200);
    f.doc.gridVisible = 0;
    f.doc.symbols.push_front({40, 50, 0, 0, 0}); // y, x
    EXPECT_EQ(f.Render().pixel(62, 42), kWhite) << "off by default";

    f.doc.showSnapMarks = 1;
    const QImage image = f.Render();
    // Units (29, 19)-(71, 61): pixels 58..141 x 38..121.
    // Sampled away from the symbol itself, which is drawn under the mark.
    const QRgb tint = image.pixel(62, 42);
    EXPECT_NEAR(qRed(tint), 255, 1);
    EXPECT_NEAR(qGreen(tint), 149, 1);
    EXPECT_EQ(qGreen(tint), qBlue(tint));
    for (QPoint p : {QPoint(58, 38), QPoint(141, 121), QPoint(58, 121), QPoint(141, 38)})
        EXPECT_EQ(image.pixel(p), tint) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(57, 80), QPoint(142, 80), QPoint(100, 37), QPoint(100, 122)})
        EXPECT_EQ(image.pixel(p), kWhite) << p.x() << "," << p.y();

    ViewPaintOptions off;
    off.snapMarks = false;
    EXPECT_EQ(f.Render(off).pixel(62, 42), kWhite);
}

// Areas, an arc, a dimension line and symbols of every type, many of them
// across the edges of the clip used below.
void AddBusyContent(CHalvoEditorDoc& doc)
{
    doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{30, 40, 60, 100}, DrawShape::rect));
    auto selected = std::make_unique<CDrawRect>(LayoutRect{170, 140, 230, 180}, DrawShape::rect);
    selected->selected = 1;
    doc.AddObject(std::move(selected));
    auto arc = std::make_unique<CDrawLine>(LayoutRect{150, 30, 150, 30}, 1);
    arc->items[0].end = {190, 70};
    arc->items[0].through = {185, 35};
    arc->items[0].endFixed = 1;
    doc.AddObject(std::move(arc));
    doc.AddObject(std::make_unique<CDrawScale>(LayoutRect{20, 160, 120, 160}, DrawShape::scale));
    for (int type = 0; type < 16; ++type) {
        const int x = 38 + (type % 8) * 18, y = type < 8 ? 62 : 148;
        doc.InsertSymbolAtHead({y, x, 0x00FF0000u, type, type * 23});
    }
}

TEST(ViewPaint, ClippedAndTranslatedPaintMatchesTheWholePicture)
{
    for (double zoom : {100.0, 170.0}) {
        PaintFixture f(300, 200, zoom);
        f.doc.gridLineType = 2;
        f.doc.showSnapMarks = 1;
        AddBusyContent(f.doc);
        const QImage whole = f.Render();

        // The view paints a dirty rectangle with the painter moved by its origin.
        const QPoint origin(-37, 23);
        const QRect clip(45, 61, 130, 90); // logical
        QImage target(400, 300, QImage::Format_RGB32);
        target.fill(Qt::magenta);
        {
            QPainter p(&target);
            p.translate(origin);
            PaintLayout(p, f.doc, f.zoom, clip);
        }
        // Anti-aliased edges and stretched pictures may round a step or two
        // differently in a part; a shape wrongly skipped or misplaced differs
        // by far more.
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const QPoint logical = QPoint(x, y) - origin;
                const QRgb expected = clip.contains(logical) ? whole.pixel(logical) : QRgb(0xFFFF00FF);
                const QRgb got = target.pixel(x, y);
                ASSERT_TRUE(std::abs(qRed(got) - qRed(expected)) <= 2 && std::abs(qGreen(got) - qGreen(expected)) <= 2 &&
                            std::abs(qBlue(got) - qBlue(expected)) <= 2)
                    << "zoom " << zoom << " at logical " << logical.x() << "," << logical.y() << ": " << std::hex
                    << got << " want " << expected;
            }
        }
    }
}

TEST(ViewPaint, PaintFromAPoolThreadMatchesTheBufferedPaint)
{
    // From a thread of the global pool the layout is painted straight onto
    // the painter, elsewhere through a buffer: both give the same picture.
    PaintFixture f(300, 200, 130);
    AddBusyContent(f.doc);
    const QImage buffered = f.Render();
    QImage direct;
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        direct = f.Render();
        done.release();
    });
    done.acquire();
    EXPECT_TRUE(direct == buffered);

    // On a device of two pixels per logical pixel, at that resolution.
    const auto renderSharp = [&] {
        QImage image(LayoutPaintRect(f.doc).size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::magenta);
        QPainter p(&image);
        PaintLayout(p, f.doc, f.zoom, QRect());
        return image;
    };
    const QImage sharpBuffered = renderSharp();
    QImage sharpDirect;
    QThreadPool::globalInstance()->start([&] {
        sharpDirect = renderSharp();
        done.release();
    });
    done.acquire();
    int differing = 0;
    for (int y = 0; y < sharpDirect.height(); ++y)
        for (int x = 0; x < sharpDirect.width(); ++x)
            differing += std::abs(qGreen(sharpDirect.pixel(x, y)) - qGreen(sharpBuffered.pixel(x, y))) > 2;
    EXPECT_EQ(differing, 0);
    const int w = f.doc.extentWidth;
    // The border column W is two device pixels wide, and the one before it is not black.
    EXPECT_EQ(sharpBuffered.pixel(2 * w, 10), kBlack);
    EXPECT_EQ(sharpBuffered.pixel(2 * w + 1, 10), kBlack);
    EXPECT_NE(sharpBuffered.pixel(2 * w - 1, 10), kBlack);
    // A fractional shift is painted straight as well, one pixel right of
    // where the whole shift puts it.
    QImage shifted(f.Render().size(), QImage::Format_RGB32);
    shifted.fill(Qt::magenta);
    {
        QPainter p(&shifted);
        p.translate(0.5, 0);
        PaintLayout(p, f.doc, f.zoom, QRect());
    }
    EXPECT_EQ(shifted.pixel(0, 10), 0xFFFF00FFu);
}

TEST(ViewPaint, ExtremeCoordinatesOfADamagedFilePaintHarmlessly)
{
    EXPECT_EQ(ToLogical(INT32_MAX, 400), (1 << 30) - 1);
    EXPECT_EQ(ToLogical(INT32_MIN, 400), -(1 << 30) + 1);

    PaintFixture f(100, 80, 400);
    f.doc.gridVisible = 0;
    f.doc.unitsPerMetre = INT32_MAX;
    f.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, DrawShape::rect));
    auto line = std::make_unique<CDrawLine>(LayoutRect{INT32_MIN, 0, INT32_MIN, 0}, 1);
    line->items[0].end = {INT32_MAX, INT32_MAX};
    line->items[0].through = {INT32_MAX, INT32_MIN};
    line->items[0].endFixed = 1;
    f.doc.AddObject(std::move(line));
    f.doc.AddObject(std::make_unique<CDrawScale>(LayoutRect{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX}, DrawShape::scale));
    for (int type = 0; type < 16; ++type) {
        f.doc.InsertSymbolAtHead({INT32_MAX, INT32_MIN, 0, type, INT32_MAX});
        f.doc.InsertSymbolAtHead({INT32_MIN, INT32_MAX, 0, type, INT32_MIN});
    }
    f.doc.showSnapMarks = 1;
    const QImage image = f.Render();
    ASSERT_EQ(image.size(), QSize(401, 321));
    // Every pixel painted; the rectangle covering everything tints the border.
    int unpainted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            unpainted += image.pixel(x, y) == 0xFFFF00FF;
    EXPECT_EQ(unpainted, 0);
    EXPECT_EQ(qRed(image.pixel(400, 5)), 0);
}

namespace halvo {
namespace {

// "エリア名": off in a new or read layout; on, each name is drawn at the
// middle of its area and nowhere else, the same through either paint path.
TEST(ViewPaint, AreaNamesAtTheirAreasOnlyWhenAsked)
{
    PaintFixture f(400, 300);
    EXPECT_EQ(f.doc.showAreaNames, 0);
    auto room = std::make_unique<CDrawRect>(LayoutRect{20, 20, 220, 160}, DrawShape::rect);
    room->name = QStringLiteral("会議室 A");
    f.doc.objects.push_back(std::move(room));
    const QImage without = f.Render();
    f.doc.showAreaNames = 1;
    const QImage with = f.Render();
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "the name is drawn";
    EXPECT_TRUE(QRect(20, 20, 200, 140).contains(changed)) << "inside its area";
    EXPECT_LE(std::abs(changed.center().x() - 120), 3);
    EXPECT_LE(std::abs(changed.center().y() - 90), 3);
    // Clipped paints of parts give the same picture as the whole.
    QImage parts(with.size(), QImage::Format_RGB32);
    parts.fill(Qt::magenta);
    {
        QPainter p(&parts);
        for (const QRect& clip : {QRect(0, 0, 401, 88), QRect(0, 88, 401, 213)})
            PaintLayout(p, f.doc, f.zoom, clip);
    }
    EXPECT_TRUE(parts == with);
}

} // namespace
} // namespace halvo
