// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF reader: known geometry of the room plans in three units, and
// hostile files refused or capped with their messages.
#include "fixtures/plan_fixtures.h"
#include "model/dxf_reader.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

using namespace halvo;
using namespace halvo::test;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int LayerIndex(const DxfDrawing& d, const QString& name)
{
    for (size_t i = 0; i < d.layers.size(); ++i)
        if (d.layers[i].name == name)
            return int(i);
    return -1;
}

// The paths on a layer.
std::vector<const DxfPath*> On(const DxfDrawing& d, const QString& layer)
{
    std::vector<const DxfPath*> out;
    for (const DxfPath& p : d.paths)
        if (p.layer == LayerIndex(d, layer))
            out.push_back(&p);
    return out;
}

} // namespace

TEST(DxfReader, RoomInEachUnitHasItsSizeLayersAndTexts)
{
    if (DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    struct Case {
        const char* file;
        DxfUnits units;
        double perMm; // drawing units per millimetre
    };
    for (const Case& c : {Case{"room_mm.dxf", DxfUnits::Millimetre, 1.0}, Case{"room_m.dxf", DxfUnits::Metre, 0.001},
                          Case{"room_in.dxf", DxfUnits::Inch, 1 / 25.4}}) {
        SCOPED_TRACE(c.file);
        DxfDrawing d;
        const DxfResult r = ReadDxfFile(DxfPlan(QString::fromLatin1(c.file)), d);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(d.units, c.units);
        const double mpu = MetresPerUnit(d.units);
        // Extents of the layers on in the file: the 10 m x 6 m walls.
        const QRectF e = d.Extents(d.LayersOn());
        EXPECT_NEAR(e.width() * mpu, 10.0, 1e-5);
        EXPECT_NEAR(e.height() * mpu, 6.0, 1e-5);
        // HIDDEN is off in the file, the others are on.
        ASSERT_GE(LayerIndex(d, QStringLiteral("HIDDEN")), 0);
        EXPECT_FALSE(d.layers[size_t(LayerIndex(d, QStringLiteral("HIDDEN")))].on);
        EXPECT_TRUE(d.layers[size_t(LayerIndex(d, QStringLiteral("WALL")))].on);
        // The walls are one closed outline of four corners.
        const auto walls = On(d, QStringLiteral("WALL"));
        ASSERT_EQ(walls.size(), 1u);
        EXPECT_TRUE(walls[0]->closed);
        // The desk block's entities on layer 0 take the insert's layer FURN;
        // its lamp of radius 100 at (500, 250), turned by 90 degrees and
        // doubled about the insertion point (5000, 3000), is centred on
        // (4500, 4000) with radius 200.
        const auto furn = On(d, QStringLiteral("FURN"));
        ASSERT_EQ(furn.size(), 2u);
        const DxfPath* lamp = furn[0]->count > furn[1]->count ? furn[0] : furn[1];
        for (const QPointF& p : d.Points(*lamp)) {
            const double r = std::hypot(p.x() / c.perMm - 4500, p.y() / c.perMm - 4000);
            ASSERT_NEAR(r, 200, 0.05);
        }
        // The door arc from (1900, 0) to (1000, 900) about the hinge.
        const auto door = On(d, QStringLiteral("DOOR"));
        ASSERT_EQ(door.size(), 2u);
        const DxfPath* arc = door[0]->count > 2 ? door[0] : door[1];
        EXPECT_NEAR(d.Points(*arc).front().x() / c.perMm, 1900, 0.05);
        EXPECT_NEAR(d.Points(*arc).back().y() / c.perMm, 900, 0.05);
        // The room name (Shift_JIS in the mm file, UTF-8 in the m file,
        // \U+ escapes in the inch file), and the MTEXT's two paragraphs.
        QStringList texts;
        for (const DxfText& t : d.texts)
            texts << t.text;
        EXPECT_EQ(texts, (QStringList{QStringLiteral("会議室"), QStringLiteral("会議"), QStringLiteral("2行目")}));
        EXPECT_NEAR(d.texts[0].height / c.perMm, 300, 0.01);
    }
}

TEST(DxfReader, UnitlessFileHasUnknownUnits)
{
    if (DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    DxfDrawing d;
    ASSERT_TRUE(ReadDxfFile(DxfPlan(QStringLiteral("room_none.dxf")), d).ok());
    EXPECT_EQ(d.units, DxfUnits::Unknown);
    EXPECT_EQ(MetresPerUnit(d.units), 0);
    EXPECT_EQ(UnitsFromWord(QStringLiteral("MM")), DxfUnits::Millimetre);
    EXPECT_EQ(UnitsFromWord(QStringLiteral("ft")), DxfUnits::Foot);
    EXPECT_EQ(UnitsFromWord(QStringLiteral("parsec")), DxfUnits::Unknown);
}

TEST(DxfReader, BulgesArcsAndArraysFollowTheirTransforms)
{
    // A half circle by bulge 1 from (0, 0) to (10, 0) bulges down (to the
    // right of the way), and an array insert of 2 x 3 copies.
    const QByteArray file =
        BlocksSection(Block("B", Line(0, 0, 1, 0))) +
        EntitiesFile(Pairs({{0, "LWPOLYLINE"}, {8, "P"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}}) +
                     Pairs({{0, "INSERT"}, {8, "A"}, {2, "B"}, {10, "100"}, {20, "100"}, {70, "2"}, {71, "3"}, {44, "10"}, {45, "20"}}));
    DxfDrawing d;
    ASSERT_TRUE(ReadDxf(file, d).ok());
    const auto poly = On(d, QStringLiteral("P"));
    ASSERT_EQ(poly.size(), 1u);
    double lowest = 0;
    for (const QPointF& p : d.Points(*poly[0])) {
        EXPECT_NEAR(std::hypot(p.x() - 5, p.y()), 5, 1e-4);
        lowest = std::min(lowest, p.y());
    }
    EXPECT_NEAR(lowest, -5, 1e-3);
    const auto copies = On(d, QStringLiteral("A"));
    ASSERT_EQ(copies.size(), 6u);
    EXPECT_EQ(d.Points(*copies.back()).front(), QPointF(110, 140));
}

TEST(DxfReader, HostileFilesAreRefusedWithTheirMessages)
{
    // Blocks B0 .. B9999, each inserting the next: 10 000 deep.
    QByteArray deep;
    for (int i = 0; i < 10000; ++i)
        deep += Block("B" + QByteArray::number(i),
                      i == 9999 ? Line(0, 0, 1, 1) : Insert("B" + QByteArray::number(i + 1)));
    // Ten blocks, each inserting the one before ten times: 10^10 lines.
    QByteArray laughs = Block("L0", Line(0, 0, 1, 1));
    for (int i = 1; i < 10; ++i) {
        QByteArray body;
        for (int k = 0; k < 10; ++k)
            body += Insert("L" + QByteArray::number(i - 1), k, 0);
        laughs += Block("L" + QByteArray::number(i), body);
    }
    const QByteArray room = Line(0, 0, 1000, 0) + Line(0, 0, 0, 600);
    const QByteArray whole = EntitiesFile(room);
    struct Case {
        const char* name;
        QByteArray bytes;
        DxfError error;
        const char* says;
    };
    const Case cases[] = {
        {"empty", QByteArray(), DxfError::Damaged, "壊れています"},
        {"truncated", whole.left(whole.size() / 2), DxfError::Damaged, "途中で切れています"},
        {"no EOF", whole.left(whole.indexOf("EOF")), DxfError::Damaged, "途中で切れています"},
        {"bad number", EntitiesFile(Pairs({{0, "LINE"}, {8, "0"}, {10, "abc"}})), DxfError::Damaged, "数値「abc」"},
        {"infinite number", EntitiesFile(Pairs({{0, "LINE"}, {8, "0"}, {10, "1e999"}})), DxfError::Damaged, "数値"},
        {"absurd coordinate", EntitiesFile(Line(0, 0, 1e300, 0)), DxfError::Damaged, "座標が大きすぎます"},
        {"bad group code", EntitiesFile("99999999999\nX\n"), DxfError::Damaged, "グループコード"},
        {"long line", EntitiesFile(Pairs({{0, "TEXT"}, {1, QByteArray(5000, 'A')}})), DxfError::Damaged, "長すぎます"},
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(100, '\xff'), DxfError::Binary,
         "バイナリ"},
        {"nothing drawable", EntitiesFile(Pairs({{0, "POINT"}, {8, "0"}, {10, "1"}, {20, "1"}})),
         DxfError::NothingToDraw, "描画できる図形がありません"},
        // Counts that libdime trusts and allocates by: a polyline claiming two
        // billion vertices, a table claiming a negative number of entries.
        {"vertex count bomb", EntitiesFile(Pairs({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2000000000"}, {10, "1"}, {20, "2"}})),
         DxfError::NothingToDraw, "描画できる"},
        {"table count", Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "-5"}, {0, "ENDTAB"}, {0, "ENDSEC"}}) + whole,
         DxfError::None, ""},
        {"self insert", BlocksSection(Block("A", Insert("A"))) + EntitiesFile(Insert("A")), DxfError::SelfInsert,
         "「A」が自分自身"},
        {"10 000 deep", BlocksSection(deep) + EntitiesFile(Insert("B0")), DxfError::TooDeep, "64 段"},
        {"insert bomb", BlocksSection(laughs) + EntitiesFile(Insert("L9")), DxfError::TooManyEntities, "5000000"},
        {"array bomb", BlocksSection(Block("A", room)) + EntitiesFile(Pairs({{0, "INSERT"}, {8, "0"}, {2, "A"}, {70, "30000"}, {71, "30000"}})),
         DxfError::TooManyEntities, "配列挿入"},
        {"missing block", EntitiesFile(Insert("NONE") + room), DxfError::None, ""},
        // A second definition of a block is left out, with the inserts it
        // made; blank and control-character names stay one line each.
        {"defined twice", BlocksSection(Block("A", room) + Block("A", Insert("GONE"))) + EntitiesFile(Insert("A") + Insert("LOST") + Insert(" \t") + room),
         DxfError::None, ""},
        {"odd names", EntitiesFile(Line(0, 0, 1, 1, " ") + Line(0, 0, 2, 2, "\x01\x02")),
         DxfError::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfDrawing d;
        const DxfResult r = ReadDxf(c.bytes, d);
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << r.message.toStdString();
        if (!r.ok()) {
            EXPECT_TRUE(d.paths.empty() && d.layers.empty());
        }
    }
}

TEST(DxfReader, CapsTimeAndCancellationStopTheReading)
{
    QByteArray body;
    for (int i = 0; i < 2000; ++i)
        body += Line(i, 0, i, 100);
    const QByteArray file = EntitiesFile(body);

    DxfLimits few;
    few.maxFileEntities = 1000;
    DxfDrawing d;
    EXPECT_EQ(ReadDxf(file, d, {}, few).error, DxfError::TooManyEntities);
    DxfLimits points;
    points.maxPoints = 3000;
    EXPECT_EQ(ReadDxf(file, d, {}, points).error, DxfError::TooManyEntities);
    DxfLimits noTime;
    noTime.timeLimitMs = 0;
    const DxfResult late = ReadDxf(file, d, {}, noTime);
    EXPECT_EQ(late.error, DxfError::TimedOut);
    EXPECT_TRUE(late.message.contains(QStringLiteral("0 秒")));

    std::vector<double> seen;
    const DxfResult cancelled = ReadDxf(file, d, [&](double f) {
        seen.push_back(f);
        return false;
    });
    EXPECT_EQ(cancelled.error, DxfError::Cancelled);
    EXPECT_TRUE(d.paths.empty());
    EXPECT_FALSE(seen.empty());

    seen.clear();
    ASSERT_TRUE(ReadDxf(file, d, [&](double f) {
                    seen.push_back(f);
                    return true;
                }).ok());
    EXPECT_EQ(d.paths.size(), 2000u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0);
}

TEST(DxfReader, LongTextsAreCutWithANote)
{
    const QByteArray text(3000, 'x');
    DxfDrawing d;
    ASSERT_TRUE(ReadDxf(EntitiesFile(Pairs({{0, "TEXT"}, {8, "0"}, {1, text}, {10, "0"}, {20, "0"}, {40, "1"}})), d).ok());
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text.size(), 2048);
    ASSERT_EQ(d.notes.size(), 1);
    EXPECT_TRUE(d.notes[0].contains(QStringLiteral("2048 バイト")));
}

TEST(DxfReader, TruncatedRealFilesAreRefusedAtEveryCut)
{
    if (DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    const QByteArray whole = ReadAll(DxfPlan(QStringLiteral("room_mm.dxf")));
    ASSERT_FALSE(whole.isEmpty());
    for (qsizetype cut = 0; cut < whole.size() - 8; cut += 97) {
        DxfDrawing d;
        const DxfResult r = ReadDxf(whole.left(cut), d);
        ASSERT_EQ(r.error, DxfError::Damaged) << "cut at " << cut;
    }
}
