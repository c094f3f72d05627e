// SPDX-License-Identifier: GPL-3.0-or-later
// The lumen method against worked examples with known answers.
#include "model/lighting_tables.h"
#include "model/lumen_method.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace halvo;

// 100 m², 750 lx, two 3 000 lm lamps per fitting, UF 0.7, MF 0.8:
// 75 000 / 3 360 = 22.3, so 23 fittings. 20 x 10 m, 250 lx, 5 440 lm,
// UF 0.69, MF 0.63: 21.14, so 22 - rounding down to 21 would miss the target.
TEST(LumenMethod, WorkedExamplesOfTheNumberNeeded)
{
    EXPECT_EQ(FittingsNeeded(750, 100, 2 * 3000, 0.7, 0.8), 23);
    EXPECT_EQ(FittingsNeeded(250, 200, 5440, 0.69, 0.63), 22);
    EXPECT_GE(*AverageIlluminance(22, 5440, 0.69, 0.63, 200), 250.0);
    EXPECT_LT(*AverageIlluminance(21, 5440, 0.69, 0.63, 200), 250.0);
    EXPECT_NEAR(*AverageIlluminance(23, 6000, 0.7, 0.8, 100), 772.8, 1e-9);
    // Exactly enough is not one more: 500 lx x 48 m² / (4 000 lm x 0.75 x 0.8) = 10.
    EXPECT_EQ(FittingsNeeded(500, 48, 4000, 0.75, 0.8), 10);
}

// With SHR 1.25 at Hm 2.0 m no two fittings may be more than 2.5 m apart:
// 20 m need 8 columns and 10 m 4 rows, 32 in all, although 22 give the lux.
TEST(LumenMethod, SpacingToHeightRatioGrid)
{
    const std::optional<LumenGrid> g = ShrGrid(20, 10, 22, 1.25 * 2.0);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->columns, 8);
    EXPECT_EQ(g->rows, 4);
    EXPECT_EQ(g->count(), 32);
    EXPECT_DOUBLE_EQ(g->spacingX, 2.5);
    EXPECT_DOUBLE_EQ(g->spacingY, 2.5);
    // When the need is larger than the spacing asks, the smallest grid holding it.
    const struct {
        double l, w;
        int64_t need;
        double maxSpacing;
        int64_t count;
    } cases[] = {
        {20, 10, 40, 2.5, 40}, // 8 x 5 or 10 x 4
        {20, 10, 33, 2.5, 36}, // 9 x 4: no grid of 33 to 35 keeps 4 rows of 8+
        {6, 4, 1, 10, 1},
        {6, 4, 5, 10, 5},    // 5 x 1
        {7, 7, 10, 2.0, 16}, // 4 x 4 for the spacing
    };
    for (const auto& c : cases) {
        const std::optional<LumenGrid> grid = ShrGrid(c.l, c.w, c.need, c.maxSpacing);
        ASSERT_TRUE(grid) << c.need;
        EXPECT_EQ(grid->count(), c.count) << c.l << " x " << c.w << " need " << c.need;
        EXPECT_LE(grid->spacingX, c.maxSpacing + 1e-12);
        EXPECT_LE(grid->spacingY, c.maxSpacing + 1e-12);
    }
}

TEST(LumenMethod, RoomIndexOfARectangleIsTwoAreasOverHeightTimesPerimeter)
{
    const struct {
        double l, w, hm;
    } cases[] = {{6, 4, 1.85}, {20, 10, 2.0}, {10, 10, 2.15}, {30, 3, 2.35}};
    for (const auto& c : cases) {
        const double closed = c.l * c.w / (c.hm * (c.l + c.w));
        EXPECT_NEAR(*RoomIndex(c.l * c.w, 2 * (c.l + c.w), c.hm), closed, 1e-12);
    }
    EXPECT_NEAR(*RoomIndex(24, 20, 1.85), 1.2973, 1e-4);
}

TEST(LumenMethod, UtilisationFactorInterpolatesAndClamps)
{
    UfTable t;
    t.ri = {1, 2, 3};
    t.sets = {UfSet{{0.7, 0.5, 0.2}, {0.4, 0.6, 0.7}}, UfSet{{0.5, 0.3, 0.1}, {0.3, 0.5, 0.6}}};
    const double standard[3] = {0.7, 0.5, 0.2};
    const double dark[3] = {0.5, 0.3, 0.1};
    const double nearDark[3] = {0.5, 0.3, 0.2};
    const struct {
        double ri;
        const double (*refl)[3];
        double uf;
    } cases[] = {
        {1.5, &standard, 0.5}, {2.5, &standard, 0.65}, {2, &standard, 0.6}, {0.2, &standard, 0.4}, {9, &standard, 0.7}, // clamped at the ends
        {1.5, &dark, 0.4},
        {1.5, &nearDark, 0.4}, // the nearest set
    };
    for (const auto& c : cases)
        EXPECT_NEAR(*UtilisationFactor(t, c.ri, *c.refl), c.uf, 1e-12) << c.ri;

    UfTable unordered = t;
    unordered.ri = {1, 3, 2};
    UfTable shortSet = t;
    shortSet.sets[0].uf = {0.4};
    shortSet.sets[1].uf = {0.4};
    UfTable overOne = t;
    overOne.sets[0].uf[2] = 1.4;
    for (const UfTable* bad : {&unordered, &shortSet, &overOne})
        EXPECT_FALSE(UtilisationFactor(*bad, 1.5, standard));
    EXPECT_FALSE(UtilisationFactor(UfTable{}, 1.5, standard));
    EXPECT_FALSE(UtilisationFactor(t, std::nan(""), standard));
}

// Every default of a fitting that gives light has a usable table; the
// default downlight in a 6 x 4 m room (Hm 1.85 m) puts most of its flux on
// the work plane, an open tube fitting much less.
TEST(LumenMethod, DefaultTablesPerKind)
{
    const double standard[3] = {0.7, 0.5, 0.2};
    const double ri = *RoomIndex(24, 20, 1.85);
    for (int type = 0; type < 16; ++type) {
        const FixtureData f = DefaultFixture(type);
        if (!GivesLight(f)) {
            EXPECT_TRUE(f.uf.isEmpty()) << type;
            continue;
        }
        EXPECT_GT(f.fluxLm, 0) << type;
        EXPECT_TRUE(UtilisationFactor(f.uf, ri, standard)) << type;
    }
    EXPECT_FALSE(GivesLight(DefaultFixture(14))); // Sensor
    EXPECT_FALSE(GivesLight(DefaultFixture(15))); // Gateway
    EXPECT_GT(*UtilisationFactor(DefaultUfTable(QStringLiteral("downlight")), ri, standard), 0.75);
    EXPECT_LT(*UtilisationFactor(DefaultUfTable(QStringLiteral("tube")), ri, standard), 0.6);
}

// Bad input is a blank figure, never a division by zero or a number.
TEST(LumenMethod, BadInputGivesNoFigure)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const struct {
        double lux, area, flux, uf, mf;
    } needed[] = {
        {500, 100, 0, 0.7, 0.8},
        {500, 100, -3000, 0.7, 0.8},
        {500, 0, 3000, 0.7, 0.8},
        {500, -5, 3000, 0.7, 0.8},
        {0, 100, 3000, 0.7, 0.8},
        {500, 100, 3000, 0, 0.8},
        {500, 100, 3000, 0.7, 0},
        {500, 100, 3000, 0.7, 1.01},
        {500, 100, 3000, 0.7, -0.5},
        {nan, 100, 3000, 0.7, 0.8},
        {500, inf, 3000, 0.7, 0.8},
        {500, 100, 3000, 1.2, 0.8},
    };
    for (const auto& c : needed) {
        EXPECT_FALSE(FittingsNeeded(c.lux, c.area, c.flux, c.uf, c.mf))
            << c.lux << " " << c.area << " " << c.flux << " " << c.uf << " " << c.mf;
        // Only the target is bad: the average of what is placed is still a figure.
        const bool onlyTargetBad = !(c.lux > 0);
        EXPECT_EQ(AverageIlluminance(10, c.flux, c.uf, c.mf, c.area).has_value(), onlyTargetBad)
            << c.area << " " << c.flux << " " << c.uf << " " << c.mf;
    }
    EXPECT_TRUE(ValidMaintenanceFactor(1.0));
    EXPECT_FALSE(RoomIndex(100, 40, 0));
    EXPECT_FALSE(RoomIndex(100, 0, 2));
    EXPECT_FALSE(RoomIndex(0, 40, 2));
    EXPECT_FALSE(ShrGrid(20, 10, 22, 0));
    EXPECT_FALSE(ShrGrid(20, 0, 22, 2.5));
    EXPECT_FALSE(ShrGrid(20, 10, 0, 2.5));
    EXPECT_FALSE(ShrGrid(1e9, 1e9, 22, 0.001)) << "far too many fittings";

    FixtureData f;
    RoomData room;
    room.ceilingHeightM = 2.7;
    EXPECT_NEAR(*MountingHeightAboveWorkPlane(f, room), 1.85, 1e-12);
    f.mountingHeightM = 3.0;
    EXPECT_NEAR(*MountingHeightAboveWorkPlane(f, room), 2.15, 1e-12);
    room.workPlaneM = 3.0;
    EXPECT_FALSE(MountingHeightAboveWorkPlane(f, room)) << "a work plane at the fittings";
    f.mountingHeightM = 0;
    room.ceilingHeightM = 0;
    room.workPlaneM = 0.85;
    EXPECT_FALSE(MountingHeightAboveWorkPlane(f, room)) << "no height at all";
}

TEST(LightingTables, RoomTypesNameTheirSourcesAndRoundTrip)
{
    const QVector<RoomType> types = DefaultRoomTypes();
    for (const RoomType& t : types) {
        EXPECT_FALSE(t.source.isEmpty()) << t.key.toStdString();
        EXPECT_GT(t.lux, 0) << t.key.toStdString();
    }
    EXPECT_EQ(FindRoomType(types, QStringLiteral("office"))->lux, 500);
    EXPECT_EQ(FindRoomType(types, QStringLiteral("drawing"))->lux, 750);
    EXPECT_EQ(FindRoomType(types, QStringLiteral("corridor"))->lux, 100);
    EXPECT_EQ(RoomTypesFromJson(RoomTypesToJson(types)), types);
    QJsonArray bad = RoomTypesToJson(types);
    bad.append(QJsonObject{{"key", "x"}, {"lux", -1}});
    bad.append(QJsonObject{{"lux", 300}});
    EXPECT_EQ(RoomTypesFromJson(bad), types);
}
