// SPDX-License-Identifier: GPL-3.0-or-later
#include "photometry_files.h"

#include "drawing/illuminance.h"
#include "model/document.h"

#include <gtest/gtest.h>

using namespace halvo;
using namespace halvo::test;

namespace {

constexpr double kPi = std::numbers::pi;

std::shared_ptr<const PhotometricData> Read(const IesParams& s)
{
    PhotometryLoad r = ParseIes(IesFile(s));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return std::make_shared<const PhotometricData>(std::move(*r.data));
}

std::shared_ptr<const PhotometricData> IsotropicFitting(double i0)
{
    IesParams s;
    s.intensity = Isotropic(i0);
    s.vertical = Steps(0, 180, 5);
    s.lumensPerLamp = -1;
    return Read(s);
}

TEST(Illuminance, IsotropicPointSourceFollowsTheInverseSquareAndCosineLaws)
{
    const auto iso = IsotropicFitting(800);
    const double h = 2.5;
    const LightSource s{3, 4, 0, h, iso.get()};
    EXPECT_NEAR(DirectIlluminance(s, 3, 4), 800 / (h * h), 1e-9);
    for (double d : {0.5, 1.0, 2.5, 7.0, 20.0}) {
        const double expected = 800 * h / std::pow(h * h + d * d, 1.5);
        EXPECT_NEAR(DirectIlluminance(s, 3 + d, 4), expected, expected * 1e-9) << d;
        EXPECT_NEAR(DirectIlluminance(s, 3, 4 - d), expected, expected * 1e-9) << d;
    }
    // Below the fitting's height nothing is lit from it.
    EXPECT_EQ(DirectIlluminance({0, 0, 0, -1, iso.get()}, 0, 0), 0);
}

// ∫∫ E dA over the plane, in polar form with r = h tan t.
double FluxOnThePlane(const LightField& field, double h, double tMax)
{
    const int nt = 4000, nphi = 16;
    double sum = 0;
    for (int i = 0; i < nt; ++i) {
        const double t = (i + 0.5) * tMax / nt;
        const double r = h * std::tan(t);
        const double dr = h / (std::cos(t) * std::cos(t)) * tMax / nt;
        double ring = 0;
        for (int k = 0; k < nphi; ++k) {
            const double phi = (k + 0.5) * 2 * kPi / nphi;
            ring += field.At(r * std::cos(phi), r * std::sin(phi));
        }
        sum += ring / nphi * 2 * kPi * r * dr;
    }
    return sum;
}

TEST(Illuminance, LambertianDownlightPutsItsDownwardFluxOnThePlane)
{
    const double i0 = 1000 / kPi; // 1000 lm, all downwards
    const auto lambert = Read({});
    const double h = 2.0;
    const LightField everything({{0, 0, 0, h, lambert.get()}}, 0.0);
    // Out to r = 1000 h, beyond which a Lambertian fitting sends 1e-6 of its flux.
    const double flux = FluxOnThePlane(everything, h, std::atan(1000.0));
    EXPECT_NEAR(flux / (kPi * i0), 1.0, 0.005);
    // The default cut-off leaves out at most its share.
    const LightField cut({{0, 0, 0, h, lambert.get()}});
    const double kept = FluxOnThePlane(cut, h, std::atan(1000.0));
    EXPECT_GE(kept / (kPi * i0), 1.0 - kDefaultCutoffShare - 0.001);
    EXPECT_LE(kept, flux);
}

TEST(Illuminance, TurningTheSymbolTurnsTheDistribution)
{
    // Brightest towards C = 90°, which lies counter-clockwise from C = 0°
    // seen from above: up the plan (towards smaller y) at angle 0.
    IesParams s;
    s.horizontal = Steps(0, 360, 15);
    s.intensity = ShapedLambertian(300, [](double c) { return 0.8 * std::sin(c * kDeg); });
    s.lumensPerLamp = -1;
    const auto f = Read(s);
    const double h = 2, d = 1.5;
    const LightSource at0{0, 0, 0, h, f.get()};
    const LightSource at90{0, 0, 90, h, f.get()};
    EXPECT_GT(DirectIlluminance(at0, 0, -d), 2 * DirectIlluminance(at0, 0, d));
    // Turned 90° clockwise, that side faces +x.
    EXPECT_NEAR(DirectIlluminance(at90, d, 0), DirectIlluminance(at0, 0, -d), 1e-9);
    EXPECT_NEAR(DirectIlluminance(at90, 0, d), DirectIlluminance(at0, d, 0), 1e-9);
    EXPECT_GT(DirectIlluminance(at90, d, 0), 2 * DirectIlluminance(at90, -d, 0));
}

TEST(Illuminance, GridSpacingFollowsTheRule)
{
    // p = 0.2 × 5^log10(d): 0.2 m at 1 m, 1 m at 10 m, 5 m at 100 m, capped at 10 m.
    EXPECT_NEAR(GridSpacing(1), 0.2, 1e-12);
    EXPECT_NEAR(GridSpacing(10), 1.0, 1e-12);
    EXPECT_NEAR(GridSpacing(100), 5.0, 1e-12);
    EXPECT_NEAR(GridSpacing(50), 0.2 * std::pow(5, std::log10(50)), 1e-12);
    EXPECT_EQ(GridSpacing(1000), 10.0);
    // A 10 m × 8 m room: d = 10 m, p = 1 m, 10 by 8 points at the cells' centres.
    PointGrid g = MeasurementGrid(1, 2, 10, 8);
    EXPECT_EQ(g.nx, 10);
    EXPECT_EQ(g.ny, 8);
    EXPECT_NEAR(g.Point(0, 0).x(), 1.5, 1e-12);
    EXPECT_NEAR(g.Point(9, 7).y(), 9.5, 1e-12);
    // Twice as long as wide: d is the shorter side, 5 m, p = 0.617 m.
    g = MeasurementGrid(0, 0, 10, 5);
    EXPECT_EQ(g.nx, 17);
    EXPECT_EQ(g.ny, 9);
    // A needle-thin strip 1 km long by 1 cm: capped, not 10⁶ points.
    g = MeasurementGrid(0, 0, 1000, 0.01);
    EXPECT_LE(double(g.nx) * g.ny, kMaxGridPoints);
    EXPECT_GE(g.nx, kMaxGridPoints / 2);
}

TEST(Illuminance, FieldOfManySourcesMatchesThePlainSumWithinTheCutoff)
{
    const auto lambert = Read({});
    std::vector<LightSource> sources;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            sources.push_back({i * 2.0, j * 2.0, double(i * 7 % 90), 2.0, lambert.get()});
    const LightField field(sources);
    // Inside a large array a point misses about the cut-off's share.
    for (QPointF p : {QPointF(19, 19), QPointF(10.5, 3.3), QPointF(25.1, 30)}) {
        const double all = field.AtEverySource(p.x(), p.y());
        EXPECT_LE(field.At(p.x(), p.y()), all);
        EXPECT_NEAR(field.At(p.x(), p.y()), all, all * kDefaultCutoffShare * 1.2) << p.x() << "," << p.y();
    }
}

// A layout of rooms at 10 units per metre.
struct RoomsFixture : ::testing::Test {
    RoomsFixture()
    {
        doc.unitsPerMetre = 10;
        settings.photometry[2] = IsotropicFitting(1000);
        settings.defaultMountingHeightM = 3.0;
        settings.workPlaneM = 1.0;
    }
    CDrawObj* Room(LayoutRect r, const char* name)
    {
        CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(r, DrawShape::rect));
        obj->name = QString::fromUtf8(name);
        return obj;
    }
    void Fitting(int x, int y, int type = 2) { doc.InsertSymbolAtHead({y, x, 0xFFFFFF, type, 0}); }
    CHalvoEditorDoc doc;
    IlluminanceSettings settings;
};

TEST_F(RoomsFixture, RoomsAreLitByTheirOwnFittingsAndTheRoomsAroundThem)
{
    Room({0, 0, 100, 80}, "A");       // 10 m × 8 m
    Room({200, 0, 300, 80}, "B");     // beside it, no fittings
    Room({20, 20, 60, 60}, "A desk"); // a task area inside A
    Fitting(80, 40);                  // in A, outside the desk
    Fitting(85, 40, 13);              // a type without photometry gives nothing
    const auto areas = ComputeAreaIlluminance(doc, settings, false);
    ASSERT_EQ(areas.size(), 3u);
    const AreaIlluminance& a = areas[0];
    const AreaIlluminance& desk = areas[1];
    const AreaIlluminance& b = areas[2];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(desk.name, "A desk");
    EXPECT_EQ(a.fittings, 1);
    EXPECT_EQ(desk.fittings, 1);
    EXPECT_EQ(b.fittings, 0);
    EXPECT_EQ(b.maxLux, 0);
    // A's grid lies inside the wall band: 9 m × 7 m, p = 0.2 × 5^log10(9).
    const PointGrid g = MeasurementGrid(0.5, 0.5, 9, 7);
    ASSERT_EQ(a.points.size(), std::size_t(g.nx * g.ny));
    for (const LuxPoint& p : a.points) {
        EXPECT_GE(p.position.x(), 5 - 1e-9);
        EXPECT_LE(p.position.y(), 75 + 1e-9);
        const double d2 = std::pow(p.position.x() / 10 - 8, 2) + std::pow(p.position.y() / 10 - 4, 2);
        EXPECT_NEAR(p.lux, 1000 * 2 / std::pow(4 + d2, 1.5), 1e-6);
    }
    EXPECT_NEAR(a.u0, a.minLux / a.averageLux, 1e-12);
    EXPECT_LT(a.minLux, a.averageLux);
    EXPECT_GT(a.maxLux, a.averageLux);
    // At a point: directly below the fitting (2 m above the work plane).
    const auto lux = IlluminanceAtPoints(doc, settings, {QPointF(80, 40), QPointF(250, 40)});
    EXPECT_NEAR(lux[0], 1000 / 4.0, 1e-9);
    EXPECT_EQ(lux[1], 0);
}

TEST_F(RoomsFixture, PictureRasterCoversTheAreaAndTheTypesTurnTheirAxis)
{
    Room({0, 0, 100, 80}, "A");
    IesParams s;
    s.horizontal = Steps(0, 360, 15);
    s.intensity = ShapedLambertian(300, [](double c) { return 0.8 * std::cos(c * kDeg); });
    s.lumensPerLamp = -1;
    settings.photometry[5] = Read(s);
    settings.photometry[7] = settings.photometry[5];
    doc.InsertSymbolAtHead({40, 50, 0, 5, 90}); // along x, turned to y
    const auto turned = ComputeAreaIlluminance(doc, settings, true);
    doc.symbols.clear();
    doc.InsertSymbolAtHead({40, 50, 0, 7, 0}); // along y as drawn
    const auto alongY = ComputeAreaIlluminance(doc, settings, true);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].averageLux, alongY[0].averageLux, 1e-9);
    const LuxRaster& r = turned[0].raster;
    EXPECT_EQ(r.nx, 40); // 10 m at 0.25 m
    EXPECT_EQ(r.ny, 32);
    for (float v : r.lux)
        EXPECT_FALSE(std::isnan(v));
}

} // namespace

#include "drawing/area_geometry.h"
#include "drawing/illuminance_paint.h"

namespace {

TEST(IlluminancePicture, IsoluxLinesOfARadialFieldAreCircles)
{
    // E = 1000 / (1 + r²) over a 41 × 41 raster of 1-unit cells centred on 0.
    LuxRaster r;
    r.left = -20.5;
    r.top = -20.5;
    r.cell = 1;
    r.nx = r.ny = 41;
    for (int iy = 0; iy < r.ny; ++iy)
        for (int ix = 0; ix < r.nx; ++ix) {
            const double x = ix - 20, y = iy - 20;
            r.lux.push_back(float(1000 / (1 + (x * x + y * y) / 25)));
        }
    // 200 lx where r² / 25 = 4: r = 10.
    const std::vector<QLineF> lines = IsoluxLines(r, 200);
    ASSERT_GT(lines.size(), 40u);
    for (const QLineF& l : lines)
        EXPECT_NEAR(std::hypot(l.p1().x(), l.p1().y()), 10, 0.15);
}

TEST(IlluminancePicture, BandsAreRoundStepsAndThePictureStaysInsideTheArea)
{
    const LuxBands b = LuxBandsFor(620);
    EXPECT_EQ(b.limits, (std::vector<double>{25, 50, 100, 150, 200, 300, 500}));
    EXPECT_EQ(b.colours.size(), b.limits.size() + 1);
    EXPECT_EQ(b.BandOf(10), 0);
    EXPECT_EQ(b.BandOf(500), 7);
    EXPECT_EQ(LuxBandsFor(1e9).limits.size(), 10u);

    // A raster wider than the area: pixels outside the area stay transparent.
    CDrawRect rect(LayoutRect{0, 0, 40, 20}, DrawShape::rect);
    const auto shape = CAreaShape::Of(rect);
    AreaIlluminance a;
    a.raster.left = 0;
    a.raster.top = 0;
    a.raster.cell = 10;
    a.raster.nx = 6; // wider than the area
    a.raster.ny = 2;
    a.raster.lux.assign(12, 400.0f);
    const AreaPicture pic = MakeAreaPicture(a, *shape, b);
    ASSERT_FALSE(pic.image.isNull());
    const int sub = pic.image.width() / 6;
    EXPECT_EQ(pic.image.pixel(sub * 1, sub), b.colours[6]);
    EXPECT_EQ(qAlpha(pic.image.pixel(sub * 5, sub)), 0);
}

} // namespace

#include "drawing/illuminance_plan.h"

namespace {

TEST_F(RoomsFixture, PlanRecomputesOnlyTheRoomsAnEditTouches)
{
    Room({0, 0, 100, 80}, "A");
    Room({200, 0, 300, 80}, "B");
    Room({400, 0, 500, 80}, "C");
    Fitting(50, 40);
    Fitting(250, 40);
    IlluminancePlan plan;
    plan.SetSettings(settings);
    EXPECT_EQ(plan.Update(doc), 3);
    EXPECT_EQ(plan.Update(doc), 0);
    ASSERT_EQ(plan.pictures().size(), 3u);
    // The fitting of B moves within B: only B is computed again, and matches
    // a calculation from scratch.
    doc.symbols[0].x = 260;
    EXPECT_EQ(plan.Update(doc), 1);
    const auto fresh = ComputeAreaIlluminance(doc, settings, false);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(plan.results()[i].name, fresh[i].name);
        EXPECT_DOUBLE_EQ(plan.results()[i].averageLux, fresh[i].averageLux);
    }
    // Moved from B into C: both change.
    doc.symbols[0].x = 450;
    EXPECT_EQ(plan.Update(doc), 2);
    EXPECT_EQ(plan.results()[1].fittings, 0);
    EXPECT_EQ(plan.results()[2].fittings, 1);
}

} // namespace

#include "drawing/view_paint.h"
#include "gui_app.h"

#include <QPainter>

namespace {

// The plan lies over the areas and under the symbols, in the threaded paint
// and in the reference paint alike.
TEST(IlluminancePicture, PaintedOverTheAreasAndUnderTheSymbols)
{
    test::EnsureGuiApp();
    CHalvoEditorDoc doc;
    CItem_Layout layout(QStringLiteral("t.hed"));
    layout.extent = {0, 0, 200, 160};
    doc.layout = &layout;
    doc.UpdateExtent();
    doc.gridVisible = 0;
    doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{20, 20, 180, 140}, DrawShape::rect));
    doc.InsertSymbolAtHead({80, 100, 0x000000FF, 4, 0}); // a 0.6 m square, blue outline
    ViewPaintOptions options;
    options.underSymbols = [](QPainter& p, const QRect& area) { p.fillRect(area, QColor(0, 200, 0)); };
    for (auto paint : {&PaintLayout, &PaintLayoutDirect}) {
        QImage image(LayoutPaintRect(doc).size(), QImage::Format_RGB32);
        QPainter p(&image);
        paint(p, doc, 100, QRect(), options);
        p.end();
        EXPECT_EQ(image.pixel(40, 40), qRgb(0, 200, 0)); // over the area's fill
        EXPECT_EQ(image.pixel(88, 80), qRgb(0, 0, 255)); // the symbol's outline on top
    }
}

} // namespace
