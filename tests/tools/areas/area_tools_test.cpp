// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_tool_view.h"

#include "model/draw_obj.h"
#include "model/export_file.h"
#include "model/layout_file.h"
#include "shell/rules/command_ids.h"
#include "tools/scale_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace halvo {
namespace {

using test::FakeToolView;
using Entry = FakeToolView::AreaEntry;

// One piece as (endFixed, isArc, start, end, through).
struct Piece {
    int endFixed;
    int isArc;
    QPoint start;
    QPoint end;
    QPoint through;
    friend bool operator==(const Piece&, const Piece&) = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p)
{
    return os << "{" << p.endFixed << "," << p.isArc << ", (" << p.start.x() << "," << p.start.y() << ")-("
              << p.end.x() << "," << p.end.y() << ") via (" << p.through.x() << "," << p.through.y() << ")}";
}

QPoint Q(LayoutPoint p)
{
    return {p.x, p.y};
}

std::vector<Piece> Pieces(const CDrawObj* obj)
{
    std::vector<Piece> out;
    for (const CDrawLineItem& i : static_cast<const CDrawLine*>(obj)->items)
        out.push_back({i.endFixed, i.isArc, Q(i.start), Q(i.end), Q(i.through)});
    return out;
}

// A step of a mouse sequence: L click, M move, R right click, E Esc, or a
// switch of the area tool (T with the command id).
struct Step {
    char what;
    QPoint at{};
    int command = 0;
};

void Drive(FakeToolView& v, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        switch (s.what) {
        case 'L': v.Click(s.at); break;
        case 'M': v.Move(s.at); break;
        case 'S': v.Move(s.at, MK_SHIFT); break;
        case 'R': v.RightClick(s.at); break;
        case 'E': v.input.OnEscape(); break;
        case 'T': v.Command(s.command); break;
        }
    }
}

Step L(int x, int y) { return {'L', {x, y}}; }
Step M(int x, int y) { return {'M', {x, y}}; }
Step ShiftM(int x, int y) { return {'S', {x, y}}; }
Step R() { return {'R', {777, 555}}; }
Step E() { return {'E'}; }
Step T(int id) { return {'T', {}, id}; }

// Outlines drawn with the three line tools: the pieces while drawing (before
// any right click) or after closing.
TEST(LineTool, OutlinesFromMouseSequences)
{
    struct Case {
        const char* name;
        int tool;
        std::vector<Step> steps;
        std::vector<Piece> pieces;
    };
    const std::vector<Case> cases = {
        {"straight, closed with a zero-length piece before the closing one", ID_AREA_LINE, {L(0, 0), M(100, 0), L(100, 0), M(100, 50), L(100, 50)}, {{0, 0, {0, 0}, {100, 0}, {}}, {0, 0, {100, 0}, {100, 50}, {}}, {0, 0, {100, 50}, {100, 50}, {}}}},
        {"line90: vertical when y is farther", ID_AREA_LINE90, {L(0, 0), M(30, 40)}, {{0, 0, {0, 0}, {0, 40}, {}}}},
        {"line90: equal distances give a horizontal piece", ID_AREA_LINE90, {L(0, 0), M(40, 40)}, {{0, 0, {0, 0}, {40, 0}, {}}}},
        {"line90: the next piece starts at the constrained end", ID_AREA_LINE90, {L(0, 0), M(30, 40), L(30, 40), M(90, 45)}, {{0, 0, {0, 0}, {0, 40}, {}}, {0, 0, {0, 40}, {90, 40}, {}}}},
        {"straight: the next piece starts at the click, not the end", ID_AREA_LINE, {L(0, 0), M(50, 0), L(60, 10)}, {{0, 0, {0, 0}, {50, 0}, {}}, {0, 0, {60, 10}, {60, 10}, {}}}},
        {"arc: end fixed by the second click, through point follows, third click starts at B",
         ID_AREA_ARC,
         {L(0, 0), M(100, 0), L(100, 0), M(50, 30), L(50, 30), M(80, 80)},
         {{1, 1, {0, 0}, {100, 0}, {50, 30}}, {0, 1, {100, 0}, {80, 80}, {}}}},
        {"arc: the through point starts at the end just fixed, not at the origin", ID_AREA_ARC, {L(0, 0), M(100, 40), L(100, 40)}, {{1, 1, {0, 0}, {100, 40}, {100, 40}}}},
        {"a switch of tool applies to the live piece at the next move", ID_AREA_LINE, {L(0, 0), M(30, 40), T(ID_AREA_LINE90), M(30, 41)}, {{0, 0, {0, 0}, {0, 41}, {}}}},
        {"Esc with three pieces removes the third; the second follows the mouse", ID_AREA_LINE, {L(0, 0), M(10, 0), L(10, 0), M(10, 10), L(10, 10), E(), M(15, 15)}, {{0, 0, {0, 0}, {10, 0}, {}}, {0, 0, {10, 0}, {15, 15}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolView v;
        v.Command(ID_MODE_AREA);
        v.Command(c.tool);
        Drive(v, c.steps);
        ASSERT_EQ(v.doc.objects.size(), 1u);
        EXPECT_EQ(v.state.pendingLine, v.doc.objects[0].get());
        EXPECT_EQ(v.state.drawing, 1);
        EXPECT_EQ(Pieces(v.state.pendingLine), c.pieces);
        EXPECT_EQ(v.doc.objects[0]->name, QStringLiteral("Area_0001"));
        EXPECT_EQ(v.doc.objects[0]->position, (LayoutRect{0, 0, 0, 0}));
        EXPECT_FALSE(v.session.CanUndo()) << "a pending outline is no step";
    }
}

TEST(LineTool, RightClickClosesTheOutline)
{
    FakeToolView v;
    v.Command(ID_MODE_AREA);
    v.areaEntries.push_back(Entry{});
    Drive(v, {L(0, 0), M(100, 0), L(100, 0), M(100, 50), L(100, 50), R()});
    ASSERT_EQ(v.doc.objects.size(), 1u);
    const std::vector<Piece> closed = {{0, 0, {0, 0}, {100, 0}, {}},
                                       {0, 0, {100, 0}, {100, 50}, {}},
                                       {0, 0, {100, 50}, {100, 50}, {}},
                                       {0, 0, {100, 50}, {0, 0}, {}}};
    EXPECT_EQ(Pieces(v.doc.objects[0].get()), closed);
    EXPECT_EQ(v.state.drawing, 0);
    EXPECT_EQ(v.state.pendingLine, nullptr);
    EXPECT_EQ(v.areaDialogs, 1);

    // An outline that ends where it began gets no closing piece.
    FakeToolView w;
    w.Command(ID_MODE_AREA);
    w.areaEntries.push_back(Entry{});
    Drive(w, {L(0, 0), M(100, 0), L(100, 0), M(0, 0), R()});
    EXPECT_EQ(Pieces(w.doc.objects[0].get()).size(), 2u);
}

TEST(LineTool, SinglePieceIsDiscardedWithoutDialog)
{
    FakeToolView v;
    v.Command(ID_MODE_AREA);
    Drive(v, {L(0, 0), M(100, 0), R()});
    EXPECT_TRUE(v.doc.objects.empty());
    EXPECT_EQ(v.areaDialogs, 0);
    EXPECT_EQ(v.state.drawing, 0);
    EXPECT_EQ(v.state.pendingLine, nullptr);
    EXPECT_TRUE(v.doc.IsModified()) << "the number went all the same";
    EXPECT_EQ(v.doc.nextAreaNumber, 2);
    EXPECT_FALSE(v.session.CanUndo());
    // A right click with nothing pending does nothing.
    v.RightClick();
    EXPECT_TRUE(v.doc.objects.empty());
}

TEST(RectTool, CornersStayInDragOrder)
{
    for (const bool rightClick : {false, true}) {
        FakeToolView v;
        v.Command(ID_MODE_AREA);
        v.Command(ID_AREA_RECT);
        v.areaEntries.push_back(Entry{});
        Drive(v, {L(300, 200), M(120, 40), M(100, 50)});
        ASSERT_EQ(v.doc.objects.size(), 1u);
        EXPECT_EQ(v.state.pendingRect, v.doc.objects[0].get());
        EXPECT_EQ(v.doc.objects[0]->position, (LayoutRect{300, 200, 100, 50}));
        EXPECT_EQ(v.doc.objects[0]->kind, DrawShape::rect);
        Drive(v, {rightClick ? R() : L(5, 5)});
        EXPECT_EQ(v.doc.objects[0]->position, (LayoutRect{300, 200, 100, 50})) << "completion ignores the click";
        EXPECT_EQ(v.state.drawing, 0);
        EXPECT_EQ(v.state.pendingRect, nullptr);
        EXPECT_EQ(v.areaDialogs, 1);
        EXPECT_EQ(v.doc.objects[0]->selected, 0) << "no view: SelectOnly does nothing";
    }
}

// The area dialog's answers on completion: names, colours and warnings.
TEST(AreaCompletion, DialogAnswers)
{
    struct Case {
        const char* name;
        std::vector<std::optional<Entry>> entries;
        std::vector<QString> names; // of the objects afterwards
        uint32_t lastColour;
        std::vector<QString> warnings;
    };
    const QString dup = QStringLiteral("Area[Area_0001] has been already registered.");
    const std::vector<Case> cases = {
        {"OK keeps the document's name, entry 0 is Aqua", {Entry{}}, {QStringLiteral("Area_0001"), QStringLiteral("Area_0002")}, 0x0000FFFF, {}},
        {"a new name and the red entry", {Entry{QStringLiteral("Hall"), 12}}, {QStringLiteral("Area_0001"), QStringLiteral("Hall")}, 0x00FF0000, {}},
        {"the name of another area warns; the next try is accepted",
         {Entry{QStringLiteral("Area_0001")}, Entry{QStringLiteral("Stage"), 1}},
         {QStringLiteral("Area_0001"), QStringLiteral("Stage")},
         0x000000FF,
         {dup}},
        {"letter case makes another name", {Entry{QStringLiteral("area_0001")}}, {QStringLiteral("Area_0001"), QStringLiteral("area_0001")}, 0x0000FFFF, {}},
        {"an empty name warns", {Entry{QString()}, Entry{}}, {QStringLiteral("Area_0001"), QStringLiteral("Area_0002")}, 0x0000FFFF, {QStringLiteral("エリア名を入力してください")}},
        {"Cancel removes the area", {std::nullopt}, {QStringLiteral("Area_0001")}, 0x0000FFFF, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolView v;
        v.Command(ID_MODE_AREA);
        v.Command(ID_AREA_RECT);
        v.areaEntries.push_back(Entry{});
        Drive(v, {L(0, 0), L(10, 10)});
        v.areaEntries.assign(c.entries.begin(), c.entries.end());
        Drive(v, {L(20, 20), L(30, 30)});
        std::vector<QString> names;
        for (const auto& o : v.doc.objects)
            names.push_back(o->name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(v.doc.objects.back()->colour, c.lastColour);
        EXPECT_EQ(v.areaWarnings, c.warnings);
        EXPECT_EQ(v.session.undoStack().count(), int(c.names.size())) << "one step per kept area";
    }
}

// A new area given up (its dialog cancelled, or Esc while it is drawn)
// leaves the layout as it was: the same bytes, unmodified when it was, its
// number free again; nothing to undo.
TEST(AreaCompletion, GivingUpANewAreaLeavesTheLayoutAsItWas)
{
    struct Case {
        const char* name;
        int tool;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"outline, dialog cancelled", ID_AREA_LINE, {L(0, 0), M(10, 0), L(10, 0), M(10, 10), R()}},
        {"rectangle, dialog cancelled", ID_AREA_RECT, {L(0, 0), M(10, 10), L(10, 10)}},
        {"outline of one piece, Esc", ID_AREA_LINE, {L(0, 0), M(10, 10), E()}},
        {"rectangle after its first click, Esc", ID_AREA_RECT, {L(0, 0), M(10, 10), E()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolView v;
        v.Command(ID_MODE_AREA);
        v.Command(c.tool);
        v.doc.MarkUnmodified();
        const QByteArray saved = v.Bytes();
        const bool escape = c.steps.back().what == 'E';
        v.areaEntries = escape ? std::deque<std::optional<Entry>>{Entry{}}
                               : std::deque<std::optional<Entry>>{std::nullopt, Entry{}};
        Drive(v, c.steps);
        EXPECT_TRUE(v.doc.objects.empty());
        EXPECT_EQ(v.state.drawing, 0);
        EXPECT_EQ(v.state.pendingLine, nullptr);
        EXPECT_EQ(v.state.pendingRect, nullptr);
        EXPECT_FALSE(v.session.CanUndo());
        EXPECT_FALSE(v.doc.IsModified());
        EXPECT_EQ(v.Bytes(), saved);
        CCmdUI ui{ID_MODE_DEFAULT};
        UpdateViewCommand(ui, v.doc, v.state);
        EXPECT_TRUE(ui.enabled) << "the ribbon is free again";
        if (c.tool == ID_AREA_RECT)
            Drive(v, {L(0, 0), L(10, 10)});
        else
            Drive(v, {L(0, 0), M(10, 0), L(10, 0), M(10, 10), R()});
        ASSERT_EQ(v.doc.objects.size(), 1u);
        EXPECT_EQ(v.doc.objects[0]->name, QStringLiteral("Area_0001"));
    }
}

// Every edit, undone, gives back the bytes from before it; redone, the
// bytes after it. Undone back to the saved step, the layout is unmodified.
TEST(AreaUndo, EachEditRestoresTheBytes)
{
    struct Case {
        const char* name;
        std::function<void(FakeToolView&)> edit;
    };
    auto drawRect = [](FakeToolView& v, std::optional<Entry> entry) {
        v.Command(ID_MODE_AREA);
        v.Command(ID_AREA_RECT);
        v.areaEntries.push_back(entry);
        Drive(v, {L(40, 40), M(90, 70), L(90, 70)});
    };
    const std::vector<Case> cases = {
        {"complete an outline",
         [](FakeToolView& v) {
             v.Command(ID_MODE_AREA);
             v.Command(ID_AREA_ARC);
             v.areaEntries.push_back(Entry{QStringLiteral("Arc"), 4});
             Drive(v, {L(0, 0), M(100, 0), L(100, 0), M(50, 40), L(50, 40), R()});
         }},
        {"complete a rectangle", [&](FakeToolView& v) { drawRect(v, Entry{}); }},
        {"change name and colour",
         [](FakeToolView& v) { v.session.ChangeArea(v.doc.objects[0].get(), QStringLiteral("Foyer"), 0x00FF0000); }},
        {"delete an area", [](FakeToolView& v) { v.session.DeleteArea(v.doc.objects[0].get()); }},
        {"set the scale",
         [](FakeToolView& v) {
             v.Command(ID_MODE_SCALE);
             v.scaleLengths.push_back(2000);
             Drive(v, {L(0, 0), M(200, 30), L(300, 300)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolView v;
        // A saved layout with one area in it.
        drawRect(v, Entry{QStringLiteral("First")});
        v.Command(ID_MODE_DEFAULT);
        v.doc.MarkUnmodified();
        const QByteArray saved = v.Bytes();
        ASSERT_FALSE(v.doc.IsModified());
        const int steps = v.session.undoStack().count();

        c.edit(v);
        const QByteArray after = v.Bytes();
        ASSERT_NE(after, saved);
        EXPECT_EQ(v.session.undoStack().count(), steps + 1) << "one step";
        EXPECT_TRUE(v.doc.IsModified());
        v.session.Undo();
        EXPECT_EQ(v.Bytes(), saved);
        EXPECT_FALSE(v.doc.IsModified());
        v.session.Redo();
        EXPECT_EQ(v.Bytes(), after);
        EXPECT_TRUE(v.doc.IsModified());
        v.session.Undo();
        EXPECT_EQ(v.Bytes(), saved);
    }
}

TEST(AreaUndo, SeveralAreasUndoneReachTheSavedLayout)
{
    FakeToolView v;
    v.Command(ID_MODE_AREA);
    v.Command(ID_AREA_RECT);
    const QByteArray saved = v.Bytes();
    v.areaEntries = {Entry{}, std::nullopt, Entry{}};
    for (int i = 0; i < 3; ++i)
        Drive(v, {L(10 * i, 0), L(10 * i + 5, 5)});
    EXPECT_EQ(v.doc.objects.size(), 2u);
    EXPECT_EQ(v.doc.objects[1]->name, QStringLiteral("Area_0002")) << "the cancelled area gave its number back";
    v.session.Undo();
    v.session.Undo();
    EXPECT_EQ(v.Bytes(), saved) << "undoing the first area gives back every number after it";
    EXPECT_FALSE(v.doc.IsModified()) << "a cancel leaves nothing behind";

    FakeToolView w;
    w.Command(ID_MODE_AREA);
    w.Command(ID_AREA_RECT);
    w.areaEntries = {Entry{}, Entry{}};
    for (int i = 0; i < 2; ++i)
        Drive(w, {L(10 * i, 0), L(10 * i + 5, 5)});
    w.session.Undo();
    w.session.Undo();
    EXPECT_EQ(w.Bytes(), saved);
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(AreaUndo, SaveWhileDrawingKeepsTheSavedStepHonest)
{
    FakeToolView v;
    v.Command(ID_MODE_AREA);
    v.Command(ID_AREA_RECT);
    Drive(v, {L(0, 0), M(10, 10)});
    v.doc.MarkUnmodified(); // saved while the rectangle is pending
    v.areaEntries.push_back(Entry{});
    Drive(v, {L(10, 10)});
    v.session.Undo();
    EXPECT_TRUE(v.doc.IsModified()) << "the file holds the area, the layout no longer";
}

// Saving or exporting while a tool is still drawing leaves out what it
// draws: the reference line, the guide line, the outline or the rectangle.
// An object of those kinds that came from a file is kept as it came.
TEST(PendingObjects, AreNeitherSavedNorExported)
{
    struct Case {
        const char* what;
        std::function<void(FakeToolView&)> before; // part of the layout as saved
        std::vector<Step> pending;
        std::vector<std::string> classes; // read back from the saved bytes
        bool numbered = false;            // the pending object took an area number
    };
    const std::vector<Case> cases = {
        {"a reference line", {}, {T(ID_MODE_SCALE), L(10, 10), M(200, 10)}, {"CDrawRect"}},
        {"a guide line", {}, {T(ID_MODE_SYMBOL), T(ID_PLACE_LINE), L(10, 10), M(200, 90)}, {"CDrawRect"}},
        {"an outline", {}, {T(ID_MODE_AREA), T(ID_AREA_LINE), L(10, 10), M(200, 10), L(200, 10), M(200, 90)}, {"CDrawRect"}, true},
        {"a rectangle", {}, {T(ID_MODE_AREA), T(ID_AREA_RECT), L(10, 10), M(200, 90)}, {"CDrawRect"}, true},
        {"a guide line read from a file",
         [](FakeToolView& v) {
             v.doc.objects.push_back(std::make_unique<CDrawSymbol>(LayoutRect{1, 2, 3, 4}, DrawShape::symbol));
         },
         {},
         {"CDrawRect", "CDrawSymbol"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeToolView v;
        v.Command(ID_MODE_AREA);
        v.Command(ID_AREA_RECT);
        v.areaEntries.push_back(Entry{});
        Drive(v, {L(300, 300), L(400, 400)});
        v.Command(ID_MODE_DEFAULT);
        if (c.before)
            c.before(v);
        const std::size_t objects = v.doc.objects.size();
        QByteArray exported;
        ASSERT_TRUE(BuildExportBytes(v.doc, exported).ok());
        const QByteArray saved = v.Bytes();

        Drive(v, c.pending);
        EXPECT_EQ(v.doc.objects.size(), objects + (c.pending.empty() ? 0 : 1)) << "drawn, still pending";
        CHalvoEditorDoc back;
        ASSERT_TRUE(ReadLayout(v.Bytes(), back).ok());
        std::vector<std::string> classes;
        for (const auto& o : back.objects)
            classes.push_back(o->className());
        EXPECT_EQ(classes, c.classes);
        // Only the counter that a pending area took differs.
        EXPECT_EQ(back.nextAreaNumber, c.numbered ? 3 : 2);
        if (!c.numbered) {
            EXPECT_EQ(v.Bytes(), saved);
        }
        QByteArray now;
        ASSERT_TRUE(BuildExportBytes(v.doc, now).ok());
        EXPECT_EQ(now, exported);
    }
}

TEST(ScaleTool, ScaleFromTheReferenceLine)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<int> length; // the dialog's answer
        int dialogs;
        int32_t scale;
        int64_t measured = 0; // the line's length the dialog shows
    };
    const std::vector<Case> cases = {
        {"400 units at 10000 mm", {L(100, 50), M(500, 90), L(0, 0)}, 10000, 1, 40, 400},
        {"250 units at 3000 mm truncates", {L(0, 10), M(250, 10), R()}, 3000, 1, 83, 250},
        {"right to left gives the same positive scale", {L(500, 50), M(100, 50), L(9, 9)}, 10000, 1, 40, 400},
        {"the mouse's y is ignored", {L(0, 0), M(100, 400), R()}, 1000, 1, 100, 100},
        {"zero length asks nothing and changes nothing", {L(70, 70), M(70, 90), L(70, 90)}, 1000, 0, 40},
        {"with Shift a vertical wall serves", {L(70, 70), ShiftM(70, 470), L(0, 0)}, 5000, 1, 80, 400},
        {"with Shift a slanted line counts its length", {L(0, 0), ShiftM(300, 400), R()}, 10000, 1, 50, 500},
        {"Cancel changes nothing", {L(0, 0), M(100, 0), L(0, 0)}, std::nullopt, 1, 40, 100},
        {"a scale below one unit per metre is one", {L(0, 0), M(1, 0), R()}, 100000, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolView v;
        v.Command(ID_MODE_SCALE);
        v.scaleLengths.push_back(c.length);
        Drive(v, {c.steps.front()});
        ASSERT_EQ(v.doc.objects.size(), 1u);
        EXPECT_EQ(v.state.pendingScale, v.doc.objects[0].get());
        EXPECT_EQ(v.doc.objects[0]->kind, DrawShape::scale);
        EXPECT_TRUE(v.doc.objects[0]->name.isEmpty());
        EXPECT_FALSE(v.doc.IsModified()) << "the reference line marks nothing";
        Drive(v, std::vector<Step>(c.steps.begin() + 1, c.steps.end()));
        EXPECT_EQ(v.scaleDialogs, c.dialogs);
        EXPECT_EQ(v.scaleLines, c.dialogs ? std::vector<int64_t>{c.measured} : std::vector<int64_t>{});
        // A line of no length says why nothing happened.
        EXPECT_EQ(v.statusTexts.size(), c.dialogs ? 0u : 1u);
        EXPECT_EQ(v.doc.unitsPerMetre, c.scale);
        EXPECT_TRUE(v.doc.objects.empty()) << "the line goes in every case";
        EXPECT_EQ(v.state.drawing, 0);
        EXPECT_EQ(v.state.pendingScale, nullptr);
        EXPECT_EQ(v.doc.IsModified(), c.scale != 40);
        EXPECT_EQ(v.session.CanUndo(), c.scale != 40);
    }
}

TEST(ScaleTool, LineFollowsTheMouseHorizontally)
{
    FakeToolView v;
    v.Command(ID_MODE_SCALE);
    Drive(v, {L(100, 50), M(40, 300)});
    EXPECT_EQ(v.state.pendingScale->position, (LayoutRect{100, 50, 40, 50}));
    EXPECT_EQ(v.cursor, ToolCursor::Cross);
    EXPECT_EQ(CScaleTool::UnitsPerMetre(-400, 10000), 40);
    EXPECT_EQ(CScaleTool::UnitsPerMetre(0, 10000), std::nullopt);
    EXPECT_EQ(CScaleTool::UnitsPerMetre(2'000'000'000, 100), std::numeric_limits<int32_t>::max());
}

// While an outline is pending the outline tools stay available and the
// rectangle and the other modes do not; while a rectangle is pending only the
// rectangle does; undo waits for both and for the reference line.
TEST(AreaTools, PendingObjectsHoldTheCommands)
{
    auto enabled = [](FakeToolView& v, int id) {
        CCmdUI ui{id};
        UpdateViewCommand(ui, v.doc, v.state);
        return ui.enabled;
    };
    auto undo = [](FakeToolView& v) {
        CCmdUI ui{ID_EDIT_UNDO};
        UpdateUndoCommand(ui, v.state, true, true);
        return ui.enabled;
    };
    FakeToolView v;
    v.Command(ID_MODE_AREA);
    Drive(v, {L(0, 0)});
    for (int id : {ID_AREA_LINE, ID_AREA_LINE90, ID_AREA_ARC})
        EXPECT_TRUE(enabled(v, id)) << id;
    for (int id : {ID_AREA_RECT, ID_MODE_DEFAULT, ID_MODE_SCALE, ID_MODE_SYMBOL})
        EXPECT_FALSE(enabled(v, id)) << id;
    EXPECT_FALSE(undo(v));

    FakeToolView r;
    r.Command(ID_MODE_AREA);
    r.Command(ID_AREA_RECT);
    Drive(r, {L(0, 0)});
    EXPECT_TRUE(enabled(r, ID_AREA_RECT));
    for (int id : {ID_AREA_LINE, ID_AREA_LINE90, ID_AREA_ARC, ID_MODE_DEFAULT})
        EXPECT_FALSE(enabled(r, id)) << id;
    EXPECT_FALSE(undo(r));

    FakeToolView s;
    s.Command(ID_MODE_SCALE);
    Drive(s, {L(0, 0)});
    EXPECT_FALSE(enabled(s, ID_MODE_AREA));
    EXPECT_FALSE(undo(s));
}

} // namespace
} // namespace halvo
