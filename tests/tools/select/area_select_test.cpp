// SPDX-License-Identifier: GPL-3.0-or-later
// Editing drawn areas in the selection mode through the mouse and keys of
// a fake view: what each sequence stores, one undo step each, undone to the
// saved bytes; symbols that go with a moved area and those that do not;
// copy, cut, paste and duplicate between layouts with free names.

#include "fake_tool_view.h"

#include "drawing/fixture_schedule.h"
#include "shell/rules/command_ids.h"
#include "tools/select/area_clipboard.h"
#include "tools/select/area_select.h"
#include "tools/select/symbol_select_tool.h"

#include "area_fixtures.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <functional>

namespace halvo {
namespace {

using test::Arc;
using test::FakeToolView;
using test::Outline;
using test::Rect;
using test::Straight;

// A square of 200 at (200, 200) whose right side is a half circle
// bulging to x = 500.
std::unique_ptr<CDrawObj> RoundedRoom()
{
    return Outline({Straight({200, 200}, {400, 200}), Arc({400, 200}, {500, 300}, {400, 400}),
                    Straight({400, 400}, {200, 400}), Straight({200, 400}, {200, 200})});
}

std::unique_ptr<CDrawObj> Square()
{
    return Outline({Straight({200, 200}, {400, 200}), Straight({400, 200}, {400, 400}), Straight({400, 400}, {200, 400}),
                    Straight({200, 400}, {200, 200})});
}

// A view in the selection mode at 100 % with the origin at 0: client points
// are layout units. The layout as given counts as saved.
struct AreaView {
    explicit AreaView(std::vector<std::unique_ptr<CDrawObj>> areas, std::vector<CItem_Symbol> symbols = {})
        : tool(v.SymbolSelectTool())
    {
        for (auto& a : areas)
            v.doc.InsertObject(v.doc.objects.size(), std::move(a));
        for (auto it = symbols.rbegin(); it != symbols.rend(); ++it)
            v.doc.InsertSymbolAtHead(*it);
        v.Command(ID_MODE_SELECT);
        saved = v.Bytes();
    }
    void Drag(QPoint from, QPoint to, unsigned keys = 0)
    {
        v.Press(from, keys);
        v.Move((from + to) / 2, MK_LBUTTON | keys);
        v.Move(to, MK_LBUTTON | keys);
        v.Release(to, keys);
    }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { tool.OnKey(v, key, m); }
    AreaGeometry Shape(std::size_t i = 0) const { return GeometryOf(*v.doc.objects[i]); }
    std::vector<CItem_Symbol> Symbols() const { return {v.doc.symbols.begin(), v.doc.symbols.end()}; }
    void ExpectUndoRestores()
    {
        const QByteArray now = v.Bytes();
        while (v.session.CanUndo())
            v.session.Undo();
        EXPECT_EQ(v.Bytes(), saved);
        EXPECT_FALSE(v.doc.IsModified());
        while (v.session.CanRedo())
            v.session.Redo();
        EXPECT_EQ(v.Bytes(), now);
    }

    FakeToolView v;
    CSymbolSelectTool& tool;
    QByteArray saved;
};

std::vector<std::unique_ptr<CDrawObj>> One(std::unique_ptr<CDrawObj> a)
{
    std::vector<std::unique_ptr<CDrawObj>> v;
    v.push_back(std::move(a));
    return v;
}

TEST(AreaSelect, MouseSequencesStorePiecesAsOneUndoStepEach)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CDrawObj>()> area;
        std::function<void(AreaView&)> input;
        std::function<void(const AreaGeometry&)> check;
        int steps = 1;
    };
    const Case cases[] = {
        {"a rectangle dragged by its inside", [] { return Rect({100, 100, 300, 200}); },
         [](AreaView& a) { a.Drag({150, 150}, {180, 170}); },
         [](const AreaGeometry& g) { EXPECT_EQ(g.position, (LayoutRect{130, 120, 330, 220})); }},
        {"an outline dragged by its arc", RoundedRoom, [](AreaView& a) { a.Drag({500, 300}, {490, 320}); },
         [](const AreaGeometry& g) {
             EXPECT_EQ(g.items[1].through, (LayoutPoint{490, 320}));
             EXPECT_EQ(g.items[0].start, (LayoutPoint{190, 220}));
             EXPECT_EQ(g.position, (LayoutRect{190, 220, 190, 220}));
         }},
        {"arrows move by 1, Shift by 10", [] { return Rect({100, 100, 300, 200}); },
         [](AreaView& a) {
             a.v.Click({150, 150});
             a.Key(Qt::Key_Right);
             a.Key(Qt::Key_Down, Qt::ShiftModifier);
         },
         [](const AreaGeometry& g) { EXPECT_EQ(g.position, (LayoutRect{101, 110, 301, 210})); }, 2},
        {"a rectangle's corner", [] { return Rect({300, 200, 100, 100}); },
         [](AreaView& a) {
             a.v.Click({150, 150});
             a.Drag({300, 200}, {350, 260});
         },
         [](const AreaGeometry& g) { EXPECT_EQ(g.position, (LayoutRect{100, 100, 350, 260})); }},
        {"a rectangle's corner with Shift", [] { return Rect({100, 100, 300, 200}); },
         [](AreaView& a) {
             a.v.Click({150, 150});
             a.Drag({300, 200}, {500, 220}, MK_SHIFT);
         },
         [](const AreaGeometry& g) { EXPECT_EQ(g.position, (LayoutRect{100, 100, 500, 300})); }},
        {"an outline's corner where the arc begins", RoundedRoom,
         [](AreaView& a) {
             a.v.Click({300, 300});
             a.Drag({400, 200}, {420, 180});
         },
         [](const AreaGeometry& g) {
             ASSERT_EQ(g.items.size(), 4);
             EXPECT_EQ(g.items[0].end, (LayoutPoint{420, 180}));
             EXPECT_EQ(g.items[1].start, (LayoutPoint{420, 180}));
             // The through point sits on the new half circle's middle.
             const double tx = g.items[1].through.x, ty = g.items[1].through.y;
             EXPECT_NEAR(std::hypot(tx - 420, ty - 180), std::hypot(tx - 400, ty - 400), 1.0);
             EXPECT_GT(tx, 500);
         }},
        {"a double click on an edge adds a corner", Square,
         [](AreaView& a) {
             a.v.Click({300, 300});
             a.v.DoubleClick({300, 202});
         },
         [](const AreaGeometry& g) {
             ASSERT_EQ(g.items.size(), 5);
             EXPECT_EQ(g.items[0].end, (LayoutPoint{300, 200}));
             EXPECT_EQ(g.items[1].start, (LayoutPoint{300, 200}));
             EXPECT_EQ(g.items[1].end, (LayoutPoint{400, 200}));
         }},
        {"the added corner dragged at once", Square,
         [](AreaView& a) {
             a.v.Click({300, 300});
             a.v.DoubleClick({300, 202});
             a.Drag({300, 200}, {300, 150});
         },
         [](const AreaGeometry& g) {
             ASSERT_EQ(g.items.size(), 5);
             EXPECT_EQ(g.items[0].end, (LayoutPoint{300, 150}));
             EXPECT_EQ(g.items[1].start, (LayoutPoint{300, 150}));
         },
         2},
        {"Delete on a clicked corner removes it", Square,
         [](AreaView& a) {
             a.v.Click({300, 300});
             a.v.Click({400, 400});
             a.Key(Qt::Key_Delete);
         },
         [](const AreaGeometry& g) {
             ASSERT_EQ(g.items.size(), 3);
             EXPECT_EQ(g.items[1].start, (LayoutPoint{400, 200}));
             EXPECT_EQ(g.items[1].end, (LayoutPoint{200, 400}));
         }},
        {"snapped to the grid of 40 units", [] { return Rect({100, 100, 300, 200}); },
         [](AreaView& a) {
             a.v.doc.showSnapMarks = 1;
             a.Drag({150, 150}, {163, 177});
         },
         [](const AreaGeometry& g) { EXPECT_EQ(g.position, (LayoutRect{120, 120, 320, 220})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AreaView a(One(c.area()));
        c.input(a);
        ASSERT_EQ(a.v.doc.objects.size(), 1);
        EXPECT_EQ(a.v.doc.objects[0]->drawClass(), c.area()->drawClass());
        c.check(a.Shape());
        EXPECT_EQ(a.v.session.undoStack().count(), c.steps);
        a.ExpectUndoRestores();
    }
}

TEST(AreaSelect, AnOutlineKeepsThreeCorners)
{
    AreaView a(One(Outline({Straight({200, 200}, {400, 200}), Straight({400, 200}, {300, 400}),
                            Straight({300, 400}, {200, 200})})));
    a.v.Click({300, 300});
    a.v.Click({400, 200});
    a.Key(Qt::Key_Delete);
    // Neither the corner nor the area goes.
    ASSERT_EQ(a.v.doc.objects.size(), 1);
    EXPECT_EQ(a.Shape().items.size(), 3);
    EXPECT_FALSE(a.v.session.CanUndo());
    // Without a clicked corner Delete takes the area.
    a.v.Click({300, 300});
    a.Key(Qt::Key_Delete);
    EXPECT_TRUE(a.v.doc.objects.empty());
    a.ExpectUndoRestores();
}

TEST(AreaSelect, ClicksAndTheRubberBandSelectAreasAndSymbols)
{
    std::vector<std::unique_ptr<CDrawObj>> areas;
    areas.push_back(Rect({100, 100, 300, 200}, QStringLiteral("A")));
    areas.push_back(Rect({400, 100, 500, 200}, QStringLiteral("B")));
    AreaView a(std::move(areas), {{150, 250}}); // a symbol at (250, 150), inside A
    auto selected = [&] {
        std::vector<QString> names;
        for (CDrawObj* o : SelectedAreas(a.v.doc))
            names.push_back(o->name);
        return names;
    };
    a.v.Click({120, 120});
    EXPECT_EQ(selected(), (std::vector<QString>{"A"}));
    a.v.Click({500, 150}, MK_SHIFT); // B's edge, added
    EXPECT_EQ(selected(), (std::vector<QString>{"A", "B"}));
    a.v.Click({250, 150}); // the symbol: it alone
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(a.v.state.selection.indices(), (std::vector<std::size_t>{0}));
    a.v.Click({700, 500}); // empty space clears
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(a.v.state.selection.empty());
    // A band around A and the symbol, not all of B.
    a.Drag({50, 50}, {450, 250});
    EXPECT_EQ(selected(), (std::vector<QString>{"A"}));
    EXPECT_EQ(a.v.state.selection.indices(), (std::vector<std::size_t>{0}));
    // One kind only.
    a.v.state.selectAreas = false;
    a.Drag({50, 50}, {550, 250});
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(a.v.state.selection.count(), 1);
    a.v.state.selectAreas = true;
    a.v.state.selectSymbols = false;
    a.Drag({50, 50}, {550, 250});
    EXPECT_EQ(selected(), (std::vector<QString>{"A", "B"}));
    EXPECT_TRUE(a.v.state.selection.empty());
    // Esc clears both kinds; selecting marks nothing modified.
    a.tool.OnEscape(a.v);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(a.v.doc.IsModified());
}

TEST(AreaSelect, SymbolsInsideFollowAMovedAreaOnlyWhenAsked)
{
    // Symbols (y, x): inside the room, outside it.
    const std::vector<CItem_Symbol> symbols = {{150, 150}, {150, 600}};
    for (const bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        AreaView a(One(Rect({100, 100, 300, 200})), symbols);
        a.v.state.moveSymbolsWithAreas = follow;
        a.Drag({250, 120}, {350, 170});
        EXPECT_EQ(a.Shape().position, (LayoutRect{200, 150, 400, 250}));
        const std::vector<CItem_Symbol> now = a.Symbols();
        EXPECT_EQ(now[0].x, follow ? 250 : 150);
        EXPECT_EQ(now[0].y, follow ? 200 : 150);
        EXPECT_EQ(now[1].x, 600);
        // The schedule counts each symbol in the room that holds it now.
        EXPECT_EQ(SymbolAreas(a.v.doc), (std::vector<int>{follow ? 0 : -1, -1}));
        EXPECT_EQ(a.v.session.undoStack().count(), 1);
        a.ExpectUndoRestores();
    }
}

TEST(AreaSelect, CopyPasteBetweenLayoutsGivesFreeNames)
{
    std::unique_ptr<QMimeData> clipboard;
    AreaView from(One(Rect({100, 100, 300, 200}, QStringLiteral("Room A"))), {{150, 150, 0x00FF0000, 3, 0}});
    std::vector<std::unique_ptr<CDrawObj>> there;
    there.push_back(Rect({0, 0, 50, 50}, QStringLiteral("Room A")));
    AreaView to(std::move(there));
    from.v.clipboard = to.v.clipboard = &clipboard;
    from.v.Click({120, 120});
    from.Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(clipboard);
    to.Key(Qt::Key_V, Qt::ControlModifier);
    to.Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(to.v.doc.objects.size(), 3);
    EXPECT_EQ(to.v.doc.objects[1]->name, QStringLiteral("Room A (2)"));
    EXPECT_EQ(to.v.doc.objects[2]->name, QStringLiteral("Room A (3)"));
    // The first lands where it was; the second, on top of it, a little further.
    EXPECT_EQ(to.Shape(1).position, (LayoutRect{100, 100, 300, 200}));
    EXPECT_EQ(to.Shape(2).position, (LayoutRect{120, 120, 320, 220}));
    EXPECT_EQ(to.v.doc.objects[2]->drawClass(), DrawClass::Rect);
    // Each paste brought the symbol, moved as its area.
    ASSERT_EQ(to.v.doc.symbols.size(), 2);
    EXPECT_EQ(to.Symbols()[0], (CItem_Symbol{170, 170, 0x00FF0000, 3, 0}));
    EXPECT_EQ(to.Symbols()[1], (CItem_Symbol{150, 150, 0x00FF0000, 3, 0}));
    // The pasted area is the selection.
    EXPECT_EQ(SelectedAreas(to.v.doc), (std::vector<CDrawObj*>{to.v.doc.objects[2].get()}));
    EXPECT_EQ(to.v.session.undoStack().count(), 2);
    to.ExpectUndoRestores();
    // Ctrl+D: a copy beside it in the same layout; Ctrl+X: the original
    // and its symbol go.
    from.Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(from.v.doc.objects.size(), 2);
    EXPECT_EQ(from.v.doc.objects[1]->name, QStringLiteral("Room A (2)"));
    EXPECT_EQ(from.Shape(1).position, (LayoutRect{120, 120, 320, 220}));
    EXPECT_EQ(from.v.doc.symbols.size(), 2);
    from.v.Click({110, 150});
    from.Key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(from.v.doc.objects.size(), 1);
    EXPECT_EQ(from.v.doc.objects[0]->name, QStringLiteral("Room A (2)"));
    // Both symbols lie inside the cut area (the copy's too): both go.
    EXPECT_TRUE(from.Symbols().empty());
    from.ExpectUndoRestores();
}

TEST(AreaSelect, AreasAndSymbolsSelectedTogetherMoveTogether)
{
    // A room with a symbol inside, and a symbol outside it (y, x).
    AreaView a(One(Rect({100, 100, 300, 200})), {{150, 150}, {150, 600}});
    a.Drag({50, 50}, {650, 250}); // the band takes all three
    ASSERT_EQ(SelectedAreas(a.v.doc).size(), 1);
    ASSERT_EQ(a.v.state.selection.count(), 2);
    // Dragged by the outside symbol, or by the room: both go, once each.
    a.Drag({600, 150}, {610, 170});
    a.Drag({250, 130}, {260, 150});
    EXPECT_EQ(a.Shape().position, (LayoutRect{120, 140, 320, 240}));
    EXPECT_EQ(a.Symbols(), (std::vector<CItem_Symbol>{{190, 170}, {190, 620}}));
    EXPECT_EQ(a.v.session.undoStack().count(), 2);
    a.ExpectUndoRestores();
}

TEST(AreaSelect, WhatAPasteWouldRefuseIsNeverCopiedNorCut)
{
    std::unique_ptr<QMimeData> clipboard;
    // A room beyond the clipboard's range of positions.
    AreaView a(One(Rect({100, 100, (1 << 30) + 5, 200})));
    a.v.clipboard = &clipboard;
    a.v.Click({150, 150});
    a.Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(clipboard);
    EXPECT_EQ(a.v.doc.objects.size(), 1);
    EXPECT_EQ(a.v.refusals.size(), 1);
    a.Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(a.v.doc.objects.size(), 1);
    EXPECT_EQ(a.v.refusals.size(), 2);
    // Damaged areas on the clipboard: told, nothing pasted.
    clipboard = std::make_unique<QMimeData>();
    clipboard->setData(QString::fromLatin1(kAreaMimeType), QByteArray("HVAR\0\0\0\1"));
    a.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(a.v.refusals.size(), 3);
    EXPECT_EQ(a.v.doc.objects.size(), 1);
    EXPECT_FALSE(a.v.session.CanUndo());
}

} // namespace
} // namespace halvo
