// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_tool_view.h"

#include "model/draw_obj.h"
#include "shell/rules/command_ids.h"
#include "tools/aids/symbol_place.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace halvo {
namespace {

using test::FakeToolView;

using Points = std::vector<QPoint>;

// The positions of the document's symbols, head first.
Points Positions(const CHalvoEditorDoc& doc)
{
    Points out;
    for (const CItem_Symbol& s : doc.symbols)
        out.emplace_back(s.x, s.y);
    return out;
}

Points Reversed(Points p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// A view in the symbol mode with a placement chosen.
struct SymbolView : FakeToolView {
    explicit SymbolView(int placement, QSize layout = {2000, 1500}) : FakeToolView(layout)
    {
        Command(ID_MODE_SYMBOL);
        Command(placement);
    }
};

TEST(LinePlacement, EvenSpacingByTheSignedDifferences)
{
    struct Case {
        const char* what;
        QPoint from, to;
        int n;
        Points placed; // in placing order
    };
    const Case cases[] = {
        {"along x", {0, 0}, {100, 0}, 5, {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}},
        {"along y", {7, 0}, {7, -9}, 4, {{7, 0}, {7, -3}, {7, -6}, {7, -9}}},
        {"dx = dy steps along y", {0, 0}, {10, 10}, 4, {{0, 0}, {3, 3}, {7, 7}, {10, 10}}},
        {"dx < dy although |dx| > |dy|", {100, 0}, {0, 10}, 3, {{100, 0}, {50, 5}, {0, 10}}},
        {"dx > dy steps along x", {0, 0}, {30, 10}, 4, {{0, 0}, {10, 3}, {20, 7}, {30, 10}}},
        {"one symbol lies at the start", {5, 6}, {50, 60}, 1, {{5, 6}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinePlacement(c.from, c.to, c.n), c.placed) << c.what;
}

TEST(SymbolTool, LinePlacementByMouse)
{
    struct Case {
        const char* what;
        QPoint from, to;
        std::optional<int> answer;
        bool asks;
        Points head; // the document's symbols, head first
    };
    const Case cases[] = {
        {"five along x", {0, 0}, {100, 0}, 5, true, {{100, 0}, {75, 0}, {50, 0}, {25, 0}, {0, 0}}},
        {"one unit in each direction asks nothing", {10, 10}, {11, 11}, 5, false, {}},
        {"two units ask", {10, 10}, {12, 10}, 2, true, {{12, 10}, {10, 10}}},
        {"cancel places nothing", {10, 10}, {200, 10}, std::nullopt, true, {}},
    };
    for (const Case& c : cases) {
        for (bool right : {false, true}) {
            SymbolView v(ID_PLACE_LINE);
            v.lineCounts.push_back(c.answer);
            v.Click(c.from);
            ASSERT_EQ(v.doc.objects.size(), 1u) << "the guide is drawn while pending";
            EXPECT_EQ(v.state.drawing, 1);
            EXPECT_EQ(v.cursor, ToolCursor::Arrow);
            v.Move(c.to);
            EXPECT_EQ(v.cursor, ToolCursor::Cross);
            EXPECT_FALSE(v.partial.isEmpty()) << "the guide repaints only its own parts";
            EXPECT_EQ(v.repaints, 1);
            // The completing click's own position is not used.
            if (right)
                v.RightClick({500, 500});
            else
                v.Click({500, 500});
            EXPECT_EQ(v.lineDialogs, c.asks ? 1 : 0) << c.what;
            EXPECT_EQ(Positions(v.doc), c.head) << c.what;
            EXPECT_TRUE(v.doc.objects.empty()) << c.what << ": the guide goes whatever the answer";
            EXPECT_EQ(v.state.pendingGuide, nullptr);
            EXPECT_EQ(v.state.drawing, 0);
            EXPECT_EQ(v.doc.IsModified(), !c.head.empty()) << c.what;
        }
    }
}

TEST(SymbolTool, SinglePlacementTakesThePaletteChoice)
{
    SymbolView v(ID_PLACE_SINGLE);
    v.doc.InsertSymbolAtHead({});
    v.choice = {14, 0x00DF5B29, 45};
    v.Click({30, 40});
    EXPECT_EQ(v.state.drawing, 0);
    ASSERT_EQ(v.doc.symbols.size(), 2u);
    const CItem_Symbol& s = v.doc.symbols.front();
    EXPECT_EQ(s, (CItem_Symbol{40, 30, 0x00DF5B29, 14, 45}));
    EXPECT_EQ(v.session.undoStack().count(), 1);
}

TEST(SymbolTool, GridPlacement)
{
    struct Case {
        const char* what;
        double zoom;
        QPoint down, last;
        GridCount count;
        Points placed; // placing order
    };
    const Case cases[] = {
        {"one row leftwards from the down point", 100, {300, 50}, {100, 90}, {1, 3}, {{300, 50}, {200, 50}, {100, 50}}},
        {"a single point", 100, {40, 40}, {40, 40}, {2, 2}, {{40, 40}, {40, 40}, {40, 40}, {40, 40}}},
        {"rows outer, offsets truncated", 100, {0, 0}, {10, 10}, {3, 4}, {{0, 0}, {3, 0}, {6, 0}, {10, 0}, {0, 5}, {3, 5}, {6, 5}, {10, 5}, {0, 10}, {3, 10}, {6, 10}, {10, 10}}},
        {"read back at the zoom", 200, {11, 0}, {31, 0}, {1, 2}, {{6, 0}, {16, 0}}},
    };
    for (const Case& c : cases) {
        SymbolView v(ID_PLACE_GRID);
        v.geo.SetZoom(c.zoom);
        v.geo.ApplyZoom({0, 0});
        v.gridCounts.push_back(c.count);
        v.Click(c.down);
        EXPECT_TRUE(v.captured) << c.what;
        EXPECT_TRUE(v.state.coverShown) << c.what;
        v.Move(c.last);
        EXPECT_EQ(v.state.coverRect.topLeft(), c.down);
        EXPECT_EQ(v.state.coverRect.bottomRight(), c.last);
        v.RightClick({999, 999});
        EXPECT_FALSE(v.captured);
        EXPECT_FALSE(v.state.coverShown) << c.what << ": nothing of the overlay is left";
        EXPECT_EQ(Positions(v.doc), Reversed(c.placed)) << c.what;
        EXPECT_EQ(v.session.undoStack().count(), 1) << c.what << ": one step for the whole grid";
    }
    SymbolView cancelled(ID_PLACE_GRID);
    cancelled.Click({0, 0});
    cancelled.Click({50, 50});
    EXPECT_EQ(cancelled.gridDialogs, 1);
    EXPECT_TRUE(cancelled.doc.symbols.empty());
    EXPECT_FALSE(cancelled.doc.IsModified());
}

TEST(SymbolBoxes, SinglePrecisionHalfSizes)
{
    struct Case {
        int32_t type, scale;
        QPoint half;
    };
    const Case cases[] = {
        {0, 40, {2, 2}},
        {-3, 40, {2, 2}},
        {2, 40, {4, 4}},
        {3, 40, {9, 9}},
        {4, 40, {12, 12}},
        {5, 40, {24, 8}},
        {6, 40, {48, 8}},
        {7, 40, {8, 24}},
        {8, 40, {8, 48}},
        {9, 40, {8, 8}},
        {13, 40, {10, 10}},
        {15, 100, {25, 25}},
        {4, -40, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SymbolHalfSize(c.type, c.scale), c.half) << "type " << c.type << " scale " << c.scale;
}

TEST(SymbolTool, DeletionByRectangle)
{
    struct Case {
        const char* what;
        QPoint down, last;
        bool deleted;
    };
    // A type-0 symbol at (50, 50): its box is 48..52 at the default scale.
    const Case cases[] = {
        {"exactly the box", {48, 48}, {52, 52}, true},
        {"dragged the other way", {52, 52}, {48, 48}, true},
        {"half of the box", {48, 48}, {50, 52}, false},
        {"one unit short", {49, 48}, {52, 52}, false},
        {"far around it", {0, 0}, {400, 400}, true},
    };
    for (const Case& c : cases) {
        SymbolView v(ID_PLACE_DELETE);
        v.doc.InsertSymbolAtHead({50, 50, 0, 0, 0});
        v.doc.InsertSymbolAtHead({500, 500, 0, 0, 0});
        v.Click(c.down);
        v.Move(c.last);
        v.Click({700, 700});
        EXPECT_EQ(v.gridDialogs + v.lineDialogs, 0) << "no dialog";
        EXPECT_EQ(v.doc.symbols.size(), c.deleted ? 1u : 2u) << c.what;
        EXPECT_EQ(v.doc.IsModified(), c.deleted) << c.what;
        EXPECT_EQ(v.session.undoStack().count(), c.deleted ? 1 : 0) << c.what;
        EXPECT_FALSE(v.state.coverShown);
        EXPECT_EQ(v.state.drawing, 0);
        EXPECT_EQ(v.statusTexts, std::vector<QString>{QStringLiteral("%1 個のシンボルを削除しました")
                                                          .arg(c.deleted ? 1 : 0)})
            << c.what;
    }
}

// Every kind of symbol edit by mouse: undo gives back the saved bytes,
// redo the bytes after the edit.
TEST(SymbolTool, UndoOfEveryEditRestoresTheBytes)
{
    struct Edit {
        const char* what;
        int placement;
        std::function<void(FakeToolView&)> run;
    };
    const Edit edits[] = {
        {"single", ID_PLACE_SINGLE, [](FakeToolView& v) { v.Click({5, 6}); }},
        {"line", ID_PLACE_LINE, [](FakeToolView& v) {
             v.lineCounts.push_back(7);
             v.Click({0, 0});
             v.Move({300, 120});
             v.RightClick();
         }},
        {"grid", ID_PLACE_GRID, [](FakeToolView& v) {
             v.gridCounts.push_back(GridCount{4, 5});
             v.Click({10, 10});
             v.Move({200, 100});
             v.Click({0, 0});
         }},
        {"delete", ID_PLACE_DELETE, [](FakeToolView& v) {
             v.Click({0, 0});
             v.Move({120, 120});
             v.Click({0, 0});
         }},
    };
    for (const Edit& e : edits) {
        SymbolView v(e.placement);
        for (int i = 0; i < 20; ++i)
            v.doc.InsertSymbolAtHead({i * 10, i * 10, 0x00FF0000, i % 16, i * 7});
        const QByteArray saved = v.Bytes();
        e.run(v);
        const QByteArray after = v.Bytes();
        ASSERT_NE(after, saved) << e.what;
        EXPECT_EQ(v.session.undoStack().count(), 1) << e.what;
        v.session.Undo();
        EXPECT_EQ(v.Bytes(), saved) << e.what;
        EXPECT_FALSE(v.doc.IsModified()) << e.what;
        v.session.Redo();
        EXPECT_EQ(v.Bytes(), after) << e.what;
    }
}

} // namespace
} // namespace halvo
