// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids_fixtures.h"

#include "drawing/area_geometry.h"
#include "drawing/fixture_schedule.h"
#include "model/symbol_types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <random>

namespace halvo {
namespace {

using namespace test;

// A zone with a room inside it, a store that overlaps the room, an L-shaped
// hall beside them, and a room with a curved wall.
class Schedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddArea(doc, Rect(0, 0, 1000, 1000), QStringLiteral("Zone"));    // 0
        AddArea(doc, Rect(100, 100, 300, 300), QStringLiteral("Room"));  // 1
        AddArea(doc, Rect(250, 250, 500, 500), QStringLiteral("Store")); // 2
        auto hall = LShape();
        AddArea(doc, std::move(hall), QStringLiteral("Hall")); // 3, 0..400 on its own
        doc.objects[3]->position = {};
        for (CDrawLineItem& item : static_cast<CDrawLine&>(*doc.objects[3]).items) {
            item.start.x += 2000;
            item.end.x += 2000;
        }
        auto curved = HalfDisc();
        for (CDrawLineItem& item : curved->items) {
            for (LayoutPoint* p : {&item.start, &item.end, &item.through})
                p->y += 2000;
        }
        AddArea(doc, std::move(curved), QStringLiteral("Apse")); // 4
    }
    CHalvoEditorDoc doc;
};

TEST_F(Schedule, EachSymbolLiesInTheSmallestAreaAroundIt)
{
    struct Case {
        QPoint at;
        int area;
    };
    const Case cases[] = {
        {{200, 200}, 1},   // in the room, inside the zone
        {{275, 275}, 1},   // room and store overlap: the room is smaller
        {{400, 400}, 2},   // the store alone, inside the zone
        {{700, 700}, 0},   // the zone alone
        {{100, 200}, 1},   // on the room's wall: in the room
        {{1000, 0}, 0},    // on the zone's corner
        {{1001, 0}, -1},   // just outside
        {{2300, 300}, -1}, // the hall's missing quarter
        {{2300, 100}, 3},
        {{2200, 200}, 3},  // the hall's inner corner
        {{100, 2099}, 4},  // inside the curved wall
        {{100, 2101}, -1}, // outside it
        {{-5, -5}, -1},
    };
    for (const Case& c : cases)
        AddSymbol(doc, c.at.x(), c.at.y(), 0);
    const std::vector<int> areas = SymbolAreas(doc);
    ASSERT_EQ(areas.size(), std::size(cases));
    // The list's head is the symbol inserted last.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(areas[std::size(cases) - 1 - i], cases[i].area) << cases[i].at.x() << "," << cases[i].at.y();
}

TEST_F(Schedule, EqualBoxesGoToTheAreaDrawnLast)
{
    CHalvoEditorDoc twins;
    AddArea(twins, Rect(0, 0, 100, 100), QStringLiteral("A"));
    AddArea(twins, Rect(100, 0, 0, 100), QStringLiteral("B"));
    AddArea(twins, Rect(100, 0, 200, 100), QStringLiteral("C"));
    AddSymbol(twins, 50, 50, 0);
    AddSymbol(twins, 100, 50, 0); // on the wall that all three share
    EXPECT_EQ(SymbolAreas(twins), (std::vector<int>{2, 1}));
    // An area still being drawn is left out.
    const CDrawObj* pending[] = {twins.objects[2].get()};
    EXPECT_EQ(SymbolAreas(twins, pending), (std::vector<int>{1, 1}));
    EXPECT_EQ(BuildFixtureSchedule(twins, pending).areas.size(), 2u);
}

TEST_F(Schedule, CountsPerAreaAndTypeSortedByName)
{
    AddSymbol(doc, 200, 200, 5);
    AddSymbol(doc, 210, 200, 5);
    AddSymbol(doc, 220, 200, 0);
    AddSymbol(doc, 700, 700, 14);
    AddSymbol(doc, -10, 0, 15);
    AddSymbol(doc, -20, 0, 99); // a type the palette does not know
    const FixtureSchedule s = BuildFixtureSchedule(doc);
    std::vector<QString> names;
    for (const ScheduleArea& a : s.areas)
        names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Apse"), QStringLiteral("Hall"), QStringLiteral("Room"),
                                           QStringLiteral("Store"), QStringLiteral("Zone"), OutsideAreasName()}));
    const ScheduleArea& room = s.areas[2];
    EXPECT_EQ(room.objectIndex, 1);
    EXPECT_EQ(room.total, 3);
    EXPECT_EQ(room.types, (std::vector<TypeCount>{{0, QStringLiteral("Φ 100"), 1, QStringLiteral("Φ 100 (タイプ 0)")},
                                                  {5, QString::fromUtf16(u"40W 1灯 (1.2M)"), 2,
                                                   QString::fromUtf16(u"40W 1灯 (1.2M) 横")}}));
    EXPECT_TRUE(s.areas[3].types.empty());
    EXPECT_EQ(s.areas[4].types,
              (std::vector<TypeCount>{{14, QStringLiteral("Sensor"), 1, QStringLiteral("Sensor")}}));
    EXPECT_EQ(s.areas[5].objectIndex, -1);
    EXPECT_EQ(s.areas[5].types, (std::vector<TypeCount>{{15, QStringLiteral("Gateway"), 1, QStringLiteral("Gateway")},
                                                        {99, QString(), 1, QStringLiteral("タイプ 99")}}));
    EXPECT_EQ(s.symbolCount, 6);
    EXPECT_EQ(s.totals.size(), 5u);
}

// The palette gives the twins along x and y, and types 0 and 1, the same
// text; the schedule's rows must not read alike.
TEST(ScheduleFile, EveryTypeHasItsOwnText)
{
    std::vector<QString> labels;
    for (int t = 0; t < kSymbolTypeCount; ++t) {
        const QString label = SymbolScheduleText(t);
        EXPECT_TRUE(label.startsWith(SymbolTypeName(t))) << t;
        EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 0) << label.toStdString();
        labels.push_back(label);
    }
    for (int along : {5, 6, 9, 10})
        EXPECT_TRUE(SymbolScheduleText(along).endsWith(QStringLiteral(" 横"))) << along;
    for (int across : {7, 8, 11, 12})
        EXPECT_TRUE(SymbolScheduleText(across).endsWith(QStringLiteral(" 縦"))) << across;

    // The office of the report: thirteen tubes along x and one along y.
    CHalvoEditorDoc doc;
    for (int i = 0; i < 13; ++i)
        AddSymbol(doc, 10 * i, 0, 5);
    AddSymbol(doc, 0, 50, 7);
    const QString text = FixtureScheduleText(BuildFixtureSchedule(doc));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"   5  40W 1灯 (1.2M) 横  13\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"   7  40W 1灯 (1.2M) 縦  1\n"))) << text.toStdString();
}

TEST(ScheduleFile, CsvBytes)
{
    CHalvoEditorDoc doc;
    AddArea(doc, Rect(0, 0, 100, 100), QStringLiteral("会議室 A"));
    AddArea(doc, Rect(200, 0, 300, 100), QStringLiteral("=HYPERLINK(\"x\"),1"));
    AddSymbol(doc, 50, 50, 5);
    AddSymbol(doc, 60, 50, 5);
    AddSymbol(doc, 70, 50, 2);
    AddSymbol(doc, 250, 50, 13);
    AddSymbol(doc, 500, 500, 14);
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                QString::fromUtf16(u"エリア,タイプ,器具,個数\r\n"
                                                   u"\"'=HYPERLINK(\"\"x\"\"),1\",13,Tri,1\r\n"
                                                   u"会議室 A,2,Φ 200,1\r\n"
                                                   u"会議室 A,5,40W 1灯 (1.2M) 横,2\r\n"
                                                   u"エリア外,14,Sensor,1\r\n")
                                    .toUtf8();
    EXPECT_EQ(FixtureScheduleCsv(BuildFixtureSchedule(doc)), expected);
}

TEST(ScheduleFile, CsvQuotesWhatWouldSplitAField)
{
    struct Case {
        const char16_t* name;
        const char16_t* field;
    };
    const Case cases[] = {
        {u"Plain", u"Plain"},
        {u"a,b", u"\"a,b\""},
        {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
        {u"two\nlines", u"\"two\nlines\""},
        {u" padded ", u"\" padded \""},
        {u"-1F", u"'-1F"},
        {u"+x", u"'+x"},
        {u"@sum", u"'@sum"},
        {u"1-2", u"1-2"},
        // What a spreadsheet passes over before it looks for a formula.
        {u" =1+2", u"' =1+2"},
        {u"\u00A0=1+2", u"'\u00A0=1+2"},
        {u"\u3000=1+2", u"'\u3000=1+2"},
        {u"\u200B=1+2", u"'\u200B=1+2"},
        {u"\u200B\uFEFF=1+2", u"'\u200B\uFEFF=1+2"}, // fromUtf16 would drop a leading mark
        {u"\uFF1D1+2", u"'\uFF1D1+2"},
        {u"\uFF0B1", u"'\uFF0B1"},
        {u"\uFF0D1", u"'\uFF0D1"},
        {u"\uFF20x", u"'\uFF20x"},
        {u"\u3000\u4F1A\u8B70\u5BA4", u"\"\u3000\u4F1A\u8B70\u5BA4\""}, // padded, no formula
    };
    for (const Case& c : cases) {
        CHalvoEditorDoc doc;
        AddArea(doc, Rect(0, 0, 10, 10), QString::fromUtf16(c.name));
        AddSymbol(doc, 5, 5, 0);
        const QByteArray csv = FixtureScheduleCsv(BuildFixtureSchedule(doc));
        const QByteArray line = QString::fromUtf16(c.field).toUtf8() + ",0," + QStringLiteral("Φ 100 (タイプ 0)").toUtf8() +
                                ",1\r\n";
        EXPECT_TRUE(csv.endsWith(line)) << csv.toStdString();
    }
}

TEST(ScheduleFile, Json)
{
    CHalvoEditorDoc doc;
    AddArea(doc, Rect(0, 0, 100, 100), QStringLiteral("Office"));
    AddSymbol(doc, 50, 50, 3);
    AddSymbol(doc, 150, 50, 3);
    const QJsonObject root = QJsonDocument::fromJson(FixtureScheduleJson(BuildFixtureSchedule(doc))).object();
    EXPECT_EQ(root[u"symbols"].toInt(), 2);
    const QJsonArray areas = root[u"areas"].toArray();
    ASSERT_EQ(areas.size(), 2);
    EXPECT_EQ(areas[0][u"name"].toString(), QStringLiteral("Office"));
    EXPECT_FALSE(areas[0][u"outside"].toBool());
    EXPECT_TRUE(areas[1][u"outside"].toBool());
    EXPECT_EQ(areas[0][u"types"][0][u"text"].toString(), QStringLiteral("□ 450"));
    EXPECT_EQ(areas[0][u"types"][0][u"label"].toString(), QStringLiteral("□ 450"));
    EXPECT_EQ(root[u"totals"][0][u"count"].toInt(), 2);
}

} // namespace
} // namespace halvo

namespace halvo {
namespace {

// The counts that follow each change give the schedule a rebuild gives:
// symbols placed, moved into another area and out of every area, retyped
// (to a type beyond the palette too), deleted, and a change without its
// records, which the counts refuse.
TEST_F(Schedule, CountsFollowingChangesMatchARebuild)
{
    CFixtureCounts counts;
    QObject::connect(&doc, &CHalvoEditorDoc::changed, [&](const DocumentChange& c) {
        if (!counts.Follow(doc, c))
            counts.Rebuild(doc);
    });
    auto symbol = [](int x, int y, int type) { return CItem_Symbol{y, x, 0, type, 0}; };
    std::vector<IndexedSymbol> placed;
    for (int i = 0; i < 60; ++i)
        placed.push_back({std::size_t(i), symbol(50 + i * 37 % 2400, 60 + i * 53 % 2200, i % 16)});
    std::vector<IndexedSymbol> many;
    for (int i = 0; i < 6000; ++i)
        many.push_back({std::size_t(i + std::min(i / 100, 58)), symbol(i * 61 % 2500, i * 89 % 2300, i % 19)});
    auto all = [&] {
        std::vector<std::size_t> indices(doc.symbols.size());
        std::iota(indices.begin(), indices.end(), std::size_t(0));
        return indices;
    };
    counts.Rebuild(doc);
    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    auto change = [&](std::vector<std::size_t> indices, auto&& how) {
        std::vector<IndexedSymbol> before, after;
        for (std::size_t i : indices) {
            before.push_back({i, doc.symbols[i]});
            CItem_Symbol s = doc.symbols[i];
            how(s);
            after.push_back({i, s});
        }
        doc.WriteSymbols(after, before);
    };
    const Edit edits[] = {
        {"placed", [&] { doc.InsertSymbols(placed); }},
        {"placed between", [&] { doc.InsertSymbols(std::vector<IndexedSymbol>{{3, symbol(200, 200, 1)}, {9, symbol(2300, 100, 20)}}); }},
        {"moved into the room", [&] { change({0, 5, 7}, [](CItem_Symbol& s) { s.x = 150; s.y = 150; }); }},
        {"moved out of every area", [&] { change({1, 2}, [](CItem_Symbol& s) { s.x = 9000; }); }},
        {"retyped", [&] { change({4, 10, 11}, [](CItem_Symbol& s) { s.type = s.type == 3 ? 17 : 3; }); }},
        {"deleted", [&] { doc.TakeSymbols(std::vector<std::size_t>{0, 3, 9, 40}); }},
        {"without records", [&] { emit doc.changed({DocumentChange::SymbolsChanged, nullptr, 0, 2}); }},
        // Changes of so many symbols that all are counted again, over the
        // areas kept from the last rebuild.
        {"placed very many", [&] { doc.InsertSymbols(many); }},
        {"moved all", [&] { change(all(), [](CItem_Symbol& s) { s.x += 211; s.y -= 97; }); }},
        {"all written without records", [&] {
             for (std::size_t i = 0; i < doc.symbols.size(); i += 3)
                 doc.symbols[i].x -= 400;
             emit doc.changed({DocumentChange::SymbolsChanged, nullptr, 0, int(doc.symbols.size())});
         }},
        {"placed between after", [&] { doc.InsertSymbols(std::vector<IndexedSymbol>{{0, symbol(150, 150, 2)}, {7, symbol(9000, 0, 5)}, {doc.symbols.size() + 2, symbol(200, 210, 18)}}); }},
    };
    for (const Edit& e : edits) {
        e.run();
        EXPECT_EQ(counts.Schedule(doc), BuildFixtureSchedule(doc)) << e.what;
        EXPECT_EQ(counts.SymbolHomes(), SymbolAreas(doc)) << e.what;
    }
    EXPECT_EQ(counts.Schedule(doc).symbolCount, 58 + 6000 + 3);
}


// Random floors against the plainest answer: each symbol asked of every area,
// keeping the smallest box (ties: the one drawn last). Rooms, overlapping
// twins, L-shapes, curved walls and, on the larger floors, a hall over the
// whole floor and zones over many rooms; symbols anywhere, on corners and
// walls, of types inside and outside the palette.
TEST(ScheduleRandom, RebuildMatchesEveryAreaAskedInTurn)
{
    for (const int rooms : {3, 40, 1200}) {
        std::mt19937 rng{unsigned(rooms)};
        auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        CHalvoEditorDoc doc;
        const int span = 400 * int(std::ceil(std::sqrt(double(rooms)))) + 400;
        for (int i = 0; i < rooms; ++i) {
            const int x = uniform(0, span), y = uniform(0, span), w = uniform(0, 3) * 50 + 20, h = uniform(1, 4) * 40;
            std::unique_ptr<CDrawObj> area;
            switch (i % 5) {
            case 0: area = Rect(x, y, x + w, y + h); break;
            case 1: area = Rect(x + w, y + h, x, y); break; // corners given the other way round
            case 2: area = Polygon({{x, y}, {x + 2 * w, y}, {x + 2 * w, y + h}, {x + w, y + h}, {x + w, y + 2 * h}, {x, y + 2 * h}}); break;
            case 3: area = Outline({{{x, y}, {x + 2 * w, y}}, {{x + 2 * w, y}, {x, y}, true, {x + w, y + w}}}); break;
            default: area = Rect(x, y, x, y + h); break; // fills nothing
            }
            AddArea(doc, std::move(area), QStringLiteral("R%1").arg(i));
            if (i % 7 == 0) // a twin of the same box, drawn after it
                AddArea(doc, Rect(x, y, x + w, y + h), QStringLiteral("T%1").arg(i));
        }
        if (rooms > 100) {
            AddArea(doc, Rect(-10, -10, span + 500, span + 500), QStringLiteral("Hall"));
            for (int z = 0; z < 8; ++z) {
                const int x = uniform(0, span / 2), y = uniform(0, span / 2);
                AddArea(doc, Rect(x, y, x + span / 3, y + span / 4), QStringLiteral("Zone%1").arg(z));
            }
        }
        // The largest floor has symbols enough for the rebuild to work in chunks.
        const int count = rooms > 1000 ? 140000 : rooms * 40;
        for (int i = 0; i < count; ++i) {
            int x = uniform(-100, span + 600), y = uniform(-100, span + 600);
            if (i % 3 == 0) { // on a corner or a wall of some object
                const LayoutRect r = doc.objects[std::size_t(uniform(0, int(doc.objects.size()) - 1))]->position.normalized();
                x = i % 2 ? r.left : r.right;
                y = i % 6 == 0 ? r.top : uniform(r.top, r.bottom);
            }
            AddSymbol(doc, x, y, i % 23 == 0 ? 17 + i % 3 : (i % 29 == 0 ? -1 : uniform(0, 15)));
        }
        std::vector<std::optional<CAreaShape>> shapes;
        for (const auto& obj : doc.objects)
            shapes.push_back(CAreaShape::Of(*obj));
        std::vector<int> expected;
        std::map<std::pair<int, int32_t>, int64_t> expectedCounts;
        for (const CItem_Symbol& s : doc.symbols) {
            int best = -1;
            for (int a = 0; a < int(shapes.size()); ++a) {
                const auto& shape = shapes[std::size_t(a)];
                if (!shape || !shape->Contains(QPoint(s.x, s.y)))
                    continue;
                if (best < 0 || shape->boxArea() <= shapes[std::size_t(best)]->boxArea())
                    best = a;
            }
            expected.push_back(best);
            ++expectedCounts[{best, s.type}];
        }
        CFixtureCounts counts;
        counts.Rebuild(doc);
        EXPECT_EQ(counts.SymbolHomes(), expected) << rooms << " rooms";
        std::map<std::pair<int, int32_t>, int64_t> got;
        for (const ScheduleArea& area : counts.Schedule(doc).areas)
            for (const TypeCount& t : area.types)
                got[{area.objectIndex, t.type}] = t.count;
        EXPECT_EQ(got, expectedCounts) << rooms << " rooms";
        EXPECT_EQ(BuildFixtureSchedule(doc), counts.Schedule(doc)) << rooms << " rooms"; // built without the homes
        EXPECT_GT(std::count(expected.begin(), expected.end(), -1), 0);
    }
}

} // namespace
} // namespace halvo
