// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_tool_view.h"

#include "model/draw_obj.h"
#include "shell/rules/command_ids.h"
#include "tools/draw_tool.h"
#include "tools/move_tool.h"
#include "tools/select_tool.h"

#include <gtest/gtest.h>

#include <string>

namespace halvo {
namespace {

using test::FakeToolView;

// A tool that writes down what reaches it, under a code of its own.
class RecordingTool : public CDrawTool {
public:
    static constexpr int32_t kCode = 7;
    explicit RecordingTool(CToolRegistry& r) : CDrawTool(r, kCode) {}
    void OnLButtonDown(CToolView& v, unsigned f, QPoint p) override
    {
        log += "D";
        CDrawTool::OnLButtonDown(v, f, p);
    }
    void OnLButtonUp(CToolView&, unsigned, QPoint) override { log += "U"; }
    void OnRButtonDown(CToolView&, unsigned, QPoint) override { log += "R"; }
    void OnMouseMove(CToolView&, unsigned, QPoint) override { log += "M"; }
    void OnEscape(CToolView&) override { log += "E"; }
    std::string log;
};

TEST(ToolRegistry, SevenToolsInOrderAndRoomForMore)
{
    CToolRegistry tools;
    ASSERT_EQ(tools.tools().size(), 7u);
    const int32_t order[] = {DrawShape::selection, DrawShape::symbol, DrawShape::scale, DrawShape::move,
                             DrawShape::line, DrawShape::rect, kSymbolSelectShape};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(tools.tools()[i]->drawShape(), order[i]);
        EXPECT_EQ(tools.FindTool(order[i]), tools.tools()[i].get());
    }
    EXPECT_EQ(tools.currentShape, DrawShape::selection);
    EXPECT_EQ(tools.FindTool(RecordingTool::kCode), nullptr) << "an unknown code drops the message";

    tools.Add(std::make_unique<RecordingTool>(tools));
    EXPECT_NE(tools.FindTool(RecordingTool::kCode), nullptr);
    // Two registries share nothing.
    CToolRegistry other;
    other.currentShape = DrawShape::rect;
    EXPECT_EQ(tools.currentShape, DrawShape::selection);
}

// The view's mouse rules: Ctrl presses pan, the current tool sees nothing of
// a pan, releasing Ctrl ends it at the next move.
TEST(MouseDispatch, CtrlPansAndTheCurrentToolSeesNothing)
{
    FakeToolView v({4000, 3000});
    auto* rec = new RecordingTool(v.tools);
    v.tools.Add(std::unique_ptr<CDrawTool>(rec));
    v.tools.currentShape = RecordingTool::kCode;

    v.Move({10, 10});
    v.Press({100, 100}, MK_CONTROL);
    EXPECT_EQ(v.state.panning, 1);
    EXPECT_EQ(v.state.leftDown, 0);
    EXPECT_EQ(v.cursor, ToolCursor::Pan);
    v.Move({60, 70}, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(v.geo.scrollPosition(), QPoint(40, 30));
    EXPECT_EQ(v.geo.origin(), QPoint(-40, -30));
    EXPECT_EQ(v.scrollChanges, 1);
    // Ctrl let go during the pan: the next move reaches the tool again.
    v.Move({50, 50}, MK_LBUTTON);
    EXPECT_EQ(v.state.panning, 0);
    v.Release({50, 50});
    EXPECT_EQ(rec->log, "MM") << "neither the press nor the release of a pan";

    v.Click({5, 5});
    v.RightClick();
    v.input.OnEscape();
    EXPECT_EQ(rec->log, "MMDURE");
    EXPECT_EQ(v.tools.downPoint, QPoint(5, 5));

    // A Ctrl release ends the pan without reaching the tool.
    v.Press({100, 100}, MK_CONTROL);
    v.Release({100, 100}, MK_CONTROL);
    EXPECT_EQ(v.state.panning, 0);
    EXPECT_EQ(rec->log, "MMDURE");
}

TEST(MoveTool, NeverBelowZeroAndNotAlongAnAxisThatFits)
{
    struct Case {
        const char* what;
        QSize layout;
        QPoint drag; // mouse movement while Ctrl and the button are down
        QPoint scroll;
        QPoint origin;
    };
    // Client 800 x 600.
    const Case cases[] = {
        {"both axes scroll", {4000, 3000}, {-300, -200}, {300, 200}, {-300, -200}},
        {"never below 0", {4000, 3000}, {50, 80}, {0, 0}, {0, 0}},
        {"clamped at the far end", {1000, 3000}, {-500, 0}, {201, 0}, {-201, 0}},
        {"the width fits: x stays centred", {500, 3000}, {-100, -100}, {0, 100}, {150, -100}},
    };
    for (const Case& c : cases) {
        FakeToolView v(c.layout);
        const QPoint from(400, 300);
        v.Press(from, MK_CONTROL);
        v.Move(from + c.drag, MK_LBUTTON | MK_CONTROL);
        EXPECT_EQ(v.geo.scrollPosition(), c.scroll) << c.what;
        EXPECT_EQ(v.geo.origin(), c.origin) << c.what;
    }
    // Without the button held the move tool does nothing.
    FakeToolView v({4000, 3000});
    v.tools.FindTool(DrawShape::move)->OnMouseMove(v, 0, {0, 0});
    EXPECT_EQ(v.scrollChanges, 0);
}

TEST(SelectTool, TracksTheLayoutPointAndKeepsTheArrow)
{
    FakeToolView v;
    v.geo.SetZoom(200);
    v.geo.ApplyZoom({0, 0});
    v.Move({101, 51});
    EXPECT_EQ(v.tools.lastPoint, QPoint(51, 26)); // floor(v * 100 / 200 + 0.5)
    EXPECT_EQ(v.cursor, ToolCursor::Arrow);
    v.Press({20, 40});
    EXPECT_EQ(v.tools.downPoint, QPoint(20, 40));
    EXPECT_EQ(v.tools.lastPoint, QPoint(10, 20));
    v.state.drawing = 1;
    v.Move({0, 0});
    EXPECT_EQ(v.cursor, ToolCursor::Cross) << "the cursor rule";
}

// The outline tools track the mouse as the default mode's tool does.
TEST(LineTool, TracksTheLayoutPointAsTheSelectToolDoes)
{
    FakeToolView v;
    v.Command(ID_MODE_AREA);
    v.Command(ID_AREA_LINE);
    ASSERT_EQ(v.tools.currentTool()->drawShape(), DrawShape::line);
    v.geo.SetZoom(200);
    v.geo.ApplyZoom({0, 0});
    v.Move({101, 51});
    EXPECT_EQ(v.tools.lastPoint, QPoint(51, 26));
    EXPECT_EQ(v.cursor, ToolCursor::Arrow);
}

// Modes select their tools through the registry's current code.
TEST(EditModes, CommandsDriveTheCurrentTool)
{
    FakeToolView v;
    v.Command(ID_MODE_SYMBOL);
    EXPECT_EQ(v.tools.currentTool()->drawShape(), DrawShape::symbol);
    v.Command(ID_MODE_AREA);
    v.Command(ID_AREA_RECT);
    EXPECT_EQ(v.tools.currentTool()->drawShape(), DrawShape::rect);
    v.Command(ID_MODE_SCALE);
    EXPECT_EQ(v.tools.currentTool()->drawShape(), DrawShape::scale);
    v.Command(ID_MODE_AREA);
    EXPECT_EQ(v.tools.currentTool()->drawShape(), DrawShape::rect);
    v.Command(ID_MODE_DEFAULT);
    EXPECT_EQ(v.tools.currentTool()->drawShape(), DrawShape::selection);
}

TEST(PendingObjects, AnObjectThatLeavesIsForgotten)
{
    CViewEditState s;
    CDrawRect outline, other;
    s.drawing = 1;
    s.pendingLine = &outline;
    EXPECT_TRUE(IsPendingObject(s, &outline));
    EXPECT_FALSE(IsPendingObject(s, &other));
    EXPECT_FALSE(IsPendingObject(s, nullptr));
    EXPECT_FALSE(ForgetPendingObject(s, &other));
    EXPECT_EQ(s.drawing, 1);
    EXPECT_TRUE(ForgetPendingObject(s, &outline));
    EXPECT_EQ(s.pendingLine, nullptr);
    EXPECT_EQ(s.drawing, 0) << "the operation ends with its object";
    EXPECT_FALSE(IsPendingObject(s, &outline));
    EXPECT_FALSE(ForgetPendingObject(s, nullptr));
}

TEST(UndoRules, WaitWhileATwoClickOperationIsPending)
{
    CViewEditState s;
    CCmdUI ui{ID_EDIT_UNDO};
    ASSERT_TRUE(UpdateUndoCommand(ui, s, true, false));
    EXPECT_TRUE(ui.enabled);
    ui = {ID_EDIT_REDO};
    ASSERT_TRUE(UpdateUndoCommand(ui, s, true, false));
    EXPECT_FALSE(ui.enabled) << "nothing to redo";
    s.drawing = 1;
    ui = {ID_EDIT_UNDO};
    UpdateUndoCommand(ui, s, true, true);
    EXPECT_FALSE(ui.enabled);
    s.drawing = 0;
    s.coverShown = true;
    ui = {ID_EDIT_REDO};
    UpdateUndoCommand(ui, s, true, true);
    EXPECT_FALSE(ui.enabled);
    ui = {ID_ZOOM_IN};
    EXPECT_FALSE(UpdateUndoCommand(ui, s, true, true));
}

} // namespace
} // namespace halvo
