#include "tools/fake_tool_view.h"
#include "drawing/aids_fixtures.h"

#include "shell/rules/command_ids.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

using namespace test;

struct SymbolView : FakeToolView {
    explicit SymbolView(int placement)
    {
        Command(ID_MODE_SYMBOL);
        Command(placement);
        choice = {5, 0x00FF0000, 90};
    }
    std::vector<QPoint> Positions() const
    {
        std::vector<QPoint> out;
        for (const CItem_Symbol& s : doc.symbols)
            out.push_back({s.x, s.y});
        return out;
    }
};

TEST(LineBySpacing, PlacesFromTheStartAsFarAsTheLineReaches)
{
    SymbolView v(ID_PLACE_LINE);
    v.lineAnswers.push_back(LineAnswer{0, 1200});
    v.Click({100, 50});
    v.Move({500, 50}); // 10 m at 40 units per metre
    v.Click({0, 0});
    EXPECT_EQ(v.shownSpacingCounts, std::vector<int64_t>{9});
    std::vector<QPoint> expected;
    for (int i = 8; i >= 0; --i) // the last placed is the head
        expected.push_back({100 + 48 * i, 50});
    EXPECT_EQ(v.Positions(), expected);
    EXPECT_EQ(v.doc.symbols.front(), (CItem_Symbol{50, 484, 0x00FF0000, 5, 90}));
    EXPECT_TRUE(v.doc.objects.empty()) << "the guide goes";
    EXPECT_EQ(v.session.undoStack().count(), 1);
}

TEST(LineBySpacing, TheCountPathStaysAsItWas)
{
    SymbolView bySpacingView(ID_PLACE_LINE), byCountView(ID_PLACE_LINE);
    bySpacingView.lineAnswers.push_back(LineAnswer{5, 0});
    byCountView.lineCounts.push_back(5);
    for (SymbolView* v : {&bySpacingView, &byCountView}) {
        v->Click({0, 0});
        v->Move({100, 0});
        v->RightClick();
    }
    EXPECT_EQ(bySpacingView.Bytes(), byCountView.Bytes());
    EXPECT_EQ(byCountView.Positions(), (std::vector<QPoint>{{100, 0}, {75, 0}, {50, 0}, {25, 0}, {0, 0}}));
}

TEST(AreaFill, ClickInsideARoomFillsItInOneStep)
{
    SymbolView v(ID_PLACE_AREA);
    AddArea(v.doc, Rect(0, 0, 1000, 1000), QStringLiteral("Zone"));
    AddArea(v.doc, Rect(100, 100, 580, 460), QStringLiteral("Office")); // 12 m x 9 m
    v.session.undoStack().clear();
    const QByteArray before = v.Bytes();
    v.fillAnswers.push_back(AreaFillAnswer{2400, 1800, 1200});
    v.Click({300, 300});
    EXPECT_EQ(v.fillAreaNames, std::vector<QString>{QStringLiteral("Office")}) << "the room, not the zone";
    ASSERT_EQ(v.fillPreviews.size(), 1u);
    EXPECT_EQ(v.fillPreviews[0].count, 20);
    ASSERT_EQ(v.doc.symbols.size(), 20u);
    EXPECT_EQ(v.doc.symbols.back(), (CItem_Symbol{172, 148, 0x00FF0000, 5, 90})) << "first placed: top left";
    EXPECT_EQ(v.doc.symbols.front(), (CItem_Symbol{388, 532, 0x00FF0000, 5, 90}));
    EXPECT_EQ(v.session.undoStack().count(), 1);
    const QByteArray after = v.Bytes();
    v.session.Undo();
    EXPECT_EQ(v.Bytes(), before);
    v.session.Redo();
    EXPECT_EQ(v.Bytes(), after);
}

// "目標照度": the tool places the plan's grid for the palette's type as one
// step. A 20 x 10 m hall for 250 lx with MF 0.63 and the default 40 W tube
// (3000 lm, SHR 1.5) hung 2.0 m over the work plane: RI 3.33, UF 0.763 from
// the default table, N = ceil(34.7) = 35, and 7 x 5 keeps within 3 m.
TEST(AreaFill, ToTheTargetPlacesThePlanInOneStep)
{
    SymbolView v(ID_PLACE_AREA);
    CDrawObj* hall = AddArea(v.doc, Rect(0, 0, 800, 400), QStringLiteral("Hall"));
    DesignData d;
    RoomData room;
    room.targetLux = 250;
    room.mf = 0.63;
    room.ceilingHeightM = 2.85;
    d.setRoom(hall->name, room);
    v.doc.setDesignData(d);
    v.session.undoStack().clear();
    AreaFillAnswer toTarget;
    toTarget.toTarget = true;
    v.fillAnswers.push_back(toTarget);
    v.Click({400, 200});
    ASSERT_EQ(v.fillPreviews.size(), 1u);
    EXPECT_EQ(v.fillPreviews[0].count, 35);
    ASSERT_EQ(v.doc.symbols.size(), 35u);
    EXPECT_EQ(v.session.undoStack().count(), 1);
    v.session.Undo();
    EXPECT_TRUE(v.doc.symbols.empty());

    // Without a target nothing is placed.
    v.doc.setDesignData(DesignData());
    v.fillAnswers.push_back(toTarget);
    v.Click({400, 200});
    EXPECT_TRUE(v.doc.symbols.empty());
}

TEST(AreaFill, NothingOutsideAreasOrOnCancel)
{
    SymbolView v(ID_PLACE_AREA);
    AddArea(v.doc, Rect(100, 100, 500, 500), QStringLiteral("Office"));
    v.fillAnswers.push_back(std::nullopt);
    v.Click({50, 50});
    EXPECT_TRUE(v.fillAreaNames.empty()) << "no dialog outside every area";
    EXPECT_EQ(v.statusTexts, std::vector<QString>{QStringLiteral("エリアの中をクリックしてください")});
    v.Click({200, 200});
    EXPECT_EQ(v.fillAreaNames.size(), 1u);
    EXPECT_TRUE(v.doc.symbols.empty());
    EXPECT_EQ(v.state.drawing, 0);
}

TEST(AreaFill, RibbonRule)
{
    SymbolView v(ID_PLACE_AREA);
    CCmdUI ui;
    ui.id = ID_PLACE_AREA;
    ASSERT_TRUE(UpdateViewCommand(ui, v.doc, v.state));
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(ui.checked);
    v.Command(ID_PLACE_LINE);
    v.Click({0, 0}); // a guide pending
    ui = {};
    ui.id = ID_PLACE_AREA;
    UpdateViewCommand(ui, v.doc, v.state);
    EXPECT_FALSE(ui.enabled);
    EXPECT_FALSE(ui.checked);
}

} // namespace
} // namespace halvo
