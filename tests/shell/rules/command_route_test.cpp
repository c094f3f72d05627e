// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/command_ids.h"
#include "shell/rules/app_commands.h"
#include "shell/rules/command_route.h"
#include "shell/rules/document_commands.h"
#include "shell/rules/frame_commands.h"
#include "shell/rules/view_commands.h"
#include "tools/edit_state.h"

#include "model/document.h"
#include "model/draw_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvo {
namespace {

// A route element with a fixed table of handled ids.
struct FakeTarget : CCommandTarget {
    std::vector<int> handled;
    bool enable = true;
    std::vector<int> ran;
    bool OnUpdateCommand(CCmdUI& ui) override
    {
        if (std::find(handled.begin(), handled.end(), ui.id) == handled.end())
            return false;
        ui.enabled = enable;
        return true;
    }
    bool OnCommand(int id) override
    {
        CCmdUI ui{id};
        if (!OnUpdateCommand(ui))
            return false;
        ran.push_back(id);
        return true;
    }
};

TEST(CommandRoute, FirstHandlerDecidesAndUnhandledIsDisabled)
{
    FakeTarget view, frame;
    view.handled = {1};
    view.enable = false;
    frame.handled = {1, 2};
    std::vector<CCommandTarget*> route{&view, nullptr, &frame};

    EXPECT_FALSE(EvaluateCommandState(1, route).enabled); // the view's rule wins
    EXPECT_TRUE(EvaluateCommandState(2, route).enabled);  // falls through to the frame
    EXPECT_FALSE(EvaluateCommandState(3, route).enabled); // nobody: disabled

    EXPECT_TRUE(RouteCommand(2, route));
    EXPECT_FALSE(RouteCommand(3, route));
    EXPECT_EQ(frame.ran, std::vector<int>{2});
}

// The frame's rules with no layout open: only new and open (and the menu
// button itself) are available; the slider is off.
TEST(FrameRules, NoLayoutOpen)
{
    const FrameCommandContext none;
    struct Case {
        int id;
        bool enabled;
    };
    const Case cases[] = {
        {ID_LAYOUT_MENU, true},
        {ID_LAYOUT_NEW, true},
        {ID_LAYOUT_OPEN, true},
        {ID_LAYOUT_CLOSE, false},
        {ID_LAYOUT_SAVE, false},
        {ID_LAYOUT_EXPORT, false},
        {ID_STATUSBAR_ZOOM_SLIDER, false},
        {ID_VIEW_AREA_LIST, true},
    };
    for (const Case& c : cases) {
        CCmdUI ui{c.id};
        ASSERT_TRUE(UpdateFrameCommand(ui, none)) << c.id;
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
    }
    // The view's commands are not the frame's.
    for (int id : {ID_ZOOM_IN, ID_VIEW_GRID, ID_MODE_AREA, ID_PLACE_LINE, ID_AREA_RECT}) {
        CCmdUI ui{id};
        EXPECT_FALSE(UpdateFrameCommand(ui, none)) << id;
    }
}

TEST(FrameRules, LayoutOpenSaveFollowsModifiedAndLooksAreRadio)
{
    CHalvoEditorDoc doc;
    FrameCommandContext ctx;
    ctx.hasActiveChild = true;
    ctx.activeDocument = &doc;
    ctx.appLook = ID_VIEW_APPLOOK_BLACK;
    ctx.paneVisible = false;

    CCmdUI save{ID_LAYOUT_SAVE};
    UpdateFrameCommand(save, ctx);
    EXPECT_FALSE(save.enabled);
    doc.SetModifiedFlag(true);
    save = {ID_LAYOUT_SAVE};
    UpdateFrameCommand(save, ctx);
    EXPECT_TRUE(save.enabled);

    for (int id : {ID_LAYOUT_CLOSE, ID_LAYOUT_EXPORT, ID_STATUSBAR_ZOOM_SLIDER}) {
        CCmdUI ui{id};
        UpdateFrameCommand(ui, ctx);
        EXPECT_TRUE(ui.enabled) << id;
    }
    CCmdUI pane{ID_VIEW_AREA_LIST};
    UpdateFrameCommand(pane, ctx);
    EXPECT_FALSE(pane.checked);

    for (int id = ID_VIEW_APPLOOK_FIRST; id <= ID_VIEW_APPLOOK_LAST; ++id) {
        CCmdUI ui{id};
        ASSERT_TRUE(UpdateFrameCommand(ui, ctx));
        EXPECT_EQ(ui.checked, id == ID_VIEW_APPLOOK_BLACK) << id;
    }
}

// "レイアウト" is blocked while a two-click operation that the mode cannot
// leave is pending, and only then.
TEST(FrameRules, LayoutMenuBlockedWhilePending)
{
    CDrawRect rect;
    struct Case {
        int32_t mode;
        int32_t drawing;
        bool pendingRect;
        bool enabled;
    };
    const Case cases[] = {
        {kModeArea, 0, false, true},    // idle
        {kModeArea, 1, true, false},    // rectangle after its first click
        {kModeSymbol, 1, false, false}, // a placement along a line or a grid drag
        {kModeSymbol, 0, false, true},
        {kModeDefault, 1, false, true}, // drawing without anything pending
    };
    for (const Case& c : cases) {
        CViewEditState s;
        s.mode = c.mode;
        s.drawing = c.drawing;
        s.pendingRect = c.pendingRect ? &rect : nullptr;
        FrameCommandContext ctx;
        ctx.hasActiveChild = true;
        ctx.activeView = &s;
        CCmdUI ui{ID_LAYOUT_MENU};
        UpdateFrameCommand(ui, ctx);
        EXPECT_EQ(ui.enabled, c.enabled) << c.mode << "/" << c.drawing;
    }
}

TEST(ViewRules, ZoomAlwaysEnabledTogglesCheckedByTheDocument)
{
    CHalvoEditorDoc doc;
    CViewEditState s;
    for (int id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100}) {
        CCmdUI ui{id};
        ASSERT_TRUE(UpdateViewCommand(ui, doc, s));
        EXPECT_TRUE(ui.enabled);
    }
    CCmdUI grid{ID_VIEW_GRID}, snap{ID_VIEW_SNAP};
    UpdateViewCommand(grid, doc, s);
    UpdateViewCommand(snap, doc, s);
    EXPECT_TRUE(grid.checked);  // grid on by default
    EXPECT_FALSE(snap.checked); // snap marks off

    // The grid settings dialog: always enabled in a view.
    CCmdUI setup{ID_GRID_SETTINGS};
    ASSERT_TRUE(UpdateViewCommand(setup, doc, s));
    EXPECT_TRUE(setup.enabled);
}

TEST(ViewRules, BackgroundToggleNeedsAnImageAndStaysReachableWhenHidden)
{
    CHalvoEditorDoc doc;
    CViewEditState s;
    CCmdUI ui{ID_VIEW_BACKGROUND};
    UpdateViewCommand(ui, doc, s);
    EXPECT_FALSE(ui.enabled); // no layout
    EXPECT_FALSE(ui.checked);

    CItem_Layout layout(QStringLiteral("/x/a.hed"));
    doc.layout = &layout;
    ui = {ID_VIEW_BACKGROUND};
    UpdateViewCommand(ui, doc, s);
    EXPECT_FALSE(ui.enabled); // no image path

    layout.imagePath = QStringLiteral("/x/a.heg");
    ui = {ID_VIEW_BACKGROUND};
    UpdateViewCommand(ui, doc, s);
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(ui.checked);

    ASSERT_TRUE(ToggleDisplayFlag(ID_VIEW_BACKGROUND, doc));
    ui = {ID_VIEW_BACKGROUND};
    UpdateViewCommand(ui, doc, s);
    EXPECT_TRUE(ui.enabled) << "a hidden background must be able to come back";
    EXPECT_FALSE(ui.checked);
    doc.layout = nullptr;
}

TEST(ViewRules, ToggleTurnsZeroIntoOneAndAnythingElseIntoZero)
{
    CHalvoEditorDoc doc;
    doc.gridVisible = 7;
    EXPECT_TRUE(ToggleDisplayFlag(ID_VIEW_GRID, doc));
    EXPECT_EQ(doc.gridVisible, 0);
    EXPECT_TRUE(ToggleDisplayFlag(ID_VIEW_GRID, doc));
    EXPECT_EQ(doc.gridVisible, 1);
    EXPECT_TRUE(ToggleDisplayFlag(ID_VIEW_SNAP, doc));
    EXPECT_EQ(doc.showSnapMarks, 1);
    EXPECT_FALSE(ToggleDisplayFlag(ID_ZOOM_IN, doc));
    EXPECT_FALSE(doc.IsModified());
}

// Mode, placement and area-tool rules: the table of Part edge cases.
TEST(ViewRules, ModeAndToolRules)
{
    CHalvoEditorDoc doc;
    CDrawRect rect;
    CDrawObj line;
    CDrawObj guide;
    struct Case {
        const char* what;
        CViewEditState state;
        int id;
        bool enabled;
        bool checked;
    };
    auto st = [](int32_t mode, int32_t drawing = 0) {
        CViewEditState s;
        s.mode = mode;
        s.drawing = drawing;
        return s;
    };
    CViewEditState outline = st(kModeArea, 1);
    outline.pendingLine = &line;
    CViewEditState rectPending = st(kModeArea, 1);
    rectPending.pendingRect = &rect;
    rectPending.areaTool = kAreaRect;
    CViewEditState guidePending = st(kModeSymbol, 1);
    guidePending.pendingGuide = &guide;
    CViewEditState gridDrag = st(kModeSymbol, 1);
    gridDrag.coverShown = true;
    gridDrag.placement = kPlaceGrid;

    const Case cases[] = {
        {"new view: default marked", st(kModeDefault), ID_MODE_DEFAULT, true, true},
        {"new view: placement disabled but preselected", st(kModeDefault), ID_PLACE_LINE, false,
         true},
        {"new view: area tool line preselected", st(kModeDefault), ID_AREA_LINE, false, true},
        {"outline: line stays", outline, ID_AREA_LINE, true, true},
        {"outline: line90 stays", outline, ID_AREA_LINE90, true, false},
        {"outline: arc stays", outline, ID_AREA_ARC, true, false},
        {"outline: rect off", outline, ID_AREA_RECT, false, false},
        {"outline: default off", outline, ID_MODE_DEFAULT, false, false},
        {"outline: symbol off", outline, ID_MODE_SYMBOL, false, false},
        {"outline: area on", outline, ID_MODE_AREA, true, true},
        {"rect: rect stays", rectPending, ID_AREA_RECT, true, true},
        {"rect: line off", rectPending, ID_AREA_LINE, false, false},
        {"rect: scale off", rectPending, ID_MODE_SCALE, false, false},
        {"guide: single off", guidePending, ID_PLACE_SINGLE, false, false},
        {"guide: line on", guidePending, ID_PLACE_LINE, true, true},
        {"guide: area off", guidePending, ID_MODE_AREA, false, false},
        {"guide: symbol on", guidePending, ID_MODE_SYMBOL, true, true},
        {"grid drag: grid stays", gridDrag, ID_PLACE_GRID, true, true},
        {"grid drag: delete off", gridDrag, ID_PLACE_DELETE, false, false},
        {"grid drag: line off", gridDrag, ID_PLACE_LINE, false, false},
    };
    for (const Case& c : cases) {
        CCmdUI ui{c.id};
        ASSERT_TRUE(UpdateViewCommand(ui, doc, c.state)) << c.what;
        EXPECT_EQ(ui.enabled, c.enabled) << c.what;
        EXPECT_EQ(ui.checked, c.checked) << c.what;
    }
}

TEST(EditCommands, ModesKeepTheirToolsAndAskForThePalette)
{
    CViewEditState s;
    int32_t shape = DrawShape::selection;
    PaletteRequest palette = PaletteRequest::None;
    ASSERT_TRUE(ApplyEditCommand(ID_MODE_SYMBOL, s, shape, &palette));
    EXPECT_EQ(palette, PaletteRequest::Show);
    EXPECT_EQ(s.placement, kPlaceLine); // preselected: placement along a line
    EXPECT_EQ(shape, DrawShape::symbol);

    ASSERT_TRUE(ApplyEditCommand(ID_MODE_AREA, s, shape, &palette));
    EXPECT_EQ(palette, PaletteRequest::HideIfShown);
    EXPECT_EQ(shape, DrawShape::line);
    ApplyEditCommand(ID_AREA_RECT, s, shape);
    ApplyEditCommand(ID_MODE_SCALE, s, shape, &palette);
    EXPECT_EQ(palette, PaletteRequest::None); // not leaving the symbol mode
    EXPECT_EQ(shape, DrawShape::scale);
    ApplyEditCommand(ID_MODE_AREA, s, shape);
    EXPECT_EQ(shape, DrawShape::rect) << "the last chosen area tool comes back";

    ApplyEditCommand(ID_MODE_DEFAULT, s, shape);
    EXPECT_EQ(shape, DrawShape::selection);
    EXPECT_EQ(DeriveCurrentShape(s), DrawShape::selection);
    EXPECT_FALSE(ApplyEditCommand(ID_ZOOM_IN, s, shape));
}

TEST(AppRules, StandardNewAndOpenAreHandledAndNothingElse)
{
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN}) {
        CCmdUI ui{id};
        EXPECT_TRUE(UpdateAppCommand(ui));
        EXPECT_TRUE(ui.enabled);
    }
    CCmdUI other{ID_FILE_SAVE};
    EXPECT_FALSE(UpdateAppCommand(other));
    CHalvoEditorDoc doc;
    CCmdUI save{ID_FILE_SAVE};
    EXPECT_TRUE(UpdateDocumentCommand(save, doc));
}

} // namespace
} // namespace halvo
