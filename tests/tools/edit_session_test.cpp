// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_tool_view.h"
#include "model/symbol_records.h"

#include "model/draw_obj.h"
#include "tools/dialogs/area_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace halvo {
namespace {

using test::FakeToolView;

using test::Sym;
using test::Xs;

// A placement is one step; undo gives back the saved bytes and clears the
// mark of the title, redo gives the bytes after the edit again.
TEST(EditSession, EachVerbIsOneStepThatRestoresTheBytes)
{
    FakeToolView v;
    v.session.PlaceSymbols({Sym(1, 1), Sym(2, 2)});
    v.doc.SetModifiedFlag(false); // as saved
    ASSERT_TRUE(v.session.undoStack().isClean());
    const QByteArray saved = v.Bytes();

    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"place", [&] { v.session.PlaceSymbols({Sym(10, 0), Sym(20, 0), Sym(30, 0)}); }},
        {"delete", [&] { v.session.DeleteSymbols({0, 1}); }},
        {"delete the tail", [&] { v.session.DeleteSymbols({1}); }},
        {"grid", [&] { v.session.SetGrid({500, 700, 0x000000FF, 1}); }},
    };
    for (const Edit& e : edits) {
        const int index = v.session.undoStack().index();
        e.run();
        EXPECT_EQ(v.session.undoStack().index(), index + 1) << e.what;
        const QByteArray after = v.Bytes();
        EXPECT_NE(after, saved) << e.what;
        EXPECT_TRUE(v.doc.IsModified()) << e.what;
        EXPECT_TRUE(v.doc.title().endsWith(QStringLiteral(" *"))) << e.what;
        v.session.Undo();
        EXPECT_EQ(v.Bytes(), saved) << e.what;
        EXPECT_FALSE(v.doc.IsModified()) << e.what;
        EXPECT_EQ(v.doc.title(), QStringLiteral("T_00.hed")) << e.what;
        v.session.Redo();
        EXPECT_EQ(v.Bytes(), after) << e.what;
        v.session.Undo();
    }
    // Empty verbs push nothing.
    const int index = v.session.undoStack().index();
    v.session.PlaceSymbols({});
    v.session.DeleteSymbols({});
    v.session.SetGrid(GridValuesOf(v.doc));
    EXPECT_EQ(v.session.undoStack().index(), index);
}

// Back at the saved step the title is the one saving gives: the layout's
// name, whatever the file is called.
TEST(EditSession, UndoToTheSavedStepTitlesWithTheLayoutName)
{
    struct Case {
        const char* what;
        QString file;
        QString name;
        QString modified;
        QString saved;
    };
    const Case cases[] = {
        {"file and layout named alike", QStringLiteral("/nonexistent/Office_05.hed"), QStringLiteral("Office_05"),
         QStringLiteral("Office_05.hed *"), QStringLiteral("Office_05.hed")},
        {"a file renamed after saving", QStringLiteral("/nonexistent/T_01.hed"), QStringLiteral("Office_05"),
         QStringLiteral("Office_05.hed *"), QStringLiteral("Office_05.hed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeToolView v;
        v.layout.filePath = c.file;
        v.layout.name = c.name;
        v.doc.SetTitle(c.saved); // as saving titled it
        v.session.PlaceSymbols({Sym(1, 1)});
        EXPECT_EQ(v.doc.title(), c.modified);
        v.session.Undo();
        EXPECT_EQ(v.doc.title(), c.saved);
        v.session.Redo();
        EXPECT_EQ(v.doc.title(), c.modified);
        v.session.Undo();
        EXPECT_EQ(v.doc.title(), c.saved);
    }
}

TEST(EditSession, PlacementInsertsAtTheHeadLastFirst)
{
    FakeToolView v;
    v.doc.InsertSymbolAtHead(Sym(99, 0));
    v.session.PlaceSymbols({Sym(0, 0), Sym(25, 0), Sym(50, 0)});
    EXPECT_EQ(Xs(v.doc), (std::vector<int>{50, 25, 0, 99}));
}

// Saving makes the current step the saved one; a change outside the stack
// makes the saved step unreachable until the next save.
TEST(EditSession, SavedStepFollowsSavesAndOutsideChanges)
{
    FakeToolView v;
    v.session.PlaceSymbols({Sym(1, 1)});
    v.doc.SetModifiedFlag(false); // what a successful save does
    EXPECT_TRUE(v.session.undoStack().isClean());
    v.session.Undo();
    EXPECT_TRUE(v.doc.IsModified()) << "before the save is not the saved state";
    v.session.Redo();
    EXPECT_FALSE(v.doc.IsModified());

    // An area that joins the document while it is drawn marks it outside the stack.
    v.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 5, 5}, DrawShape::rect));
    EXPECT_TRUE(v.doc.IsModified());
    v.session.PlaceSymbols({Sym(2, 2)});
    v.session.Undo();
    EXPECT_TRUE(v.doc.IsModified()) << "the file no longer holds what the stack remembers";
}

// Design-data edits are steps; the room data of an area follows its renames
// and goes and comes back with the area, through undo and redo.
TEST(EditSession, DesignDataEditsAndRoomDataFollowingTheirArea)
{
    FakeToolView v;
    CDrawObj* area = v.session.StartArea(std::make_unique<CDrawRect>(LayoutRect{0, 0, 80, 40}, DrawShape::rect));
    v.session.CompleteArea(area);
    const QString first = area->name;
    DesignData d;
    RoomData r;
    r.targetLux = 500;
    d.setRoom(first, r);
    v.session.SetDesignData(d, QStringLiteral("部屋データ"));
    const int steps = v.session.undoStack().index();
    v.session.SetDesignData(d, QStringLiteral("部屋データ"));
    EXPECT_EQ(v.session.undoStack().index(), steps) << "an unchanged edit is no step";
    EXPECT_EQ(v.doc.designData().room(first)->targetLux, 500);

    v.session.ChangeArea(area, QStringLiteral("会議室"), area->colour);
    EXPECT_FALSE(v.doc.designData().room(first));
    EXPECT_EQ(v.doc.designData().room(QStringLiteral("会議室"))->targetLux, 500);
    v.session.DeleteArea(area);
    EXPECT_TRUE(v.doc.designData().roomNames().isEmpty());
    v.session.Undo(); // the area and its data come back
    EXPECT_EQ(v.doc.designData().room(QStringLiteral("会議室"))->targetLux, 500);
    v.session.Undo(); // the old name takes the data back
    EXPECT_EQ(v.doc.designData().room(first)->targetLux, 500);
    v.session.Undo(); // before the data edit
    EXPECT_TRUE(v.doc.designData().isEmpty());
    v.session.Redo();
    v.session.Redo();
    v.session.Redo();
    EXPECT_TRUE(v.doc.designData().roomNames().isEmpty());
    EXPECT_EQ(v.doc.objects.size(), 0u);
}

// The panes ask the session which objects are still being drawn: each of
// the view's four pending objects counts, nothing else does.
TEST(EditSession, PendingAreaIsWhatTheViewStillDraws)
{
    FakeToolView v;
    CDrawObj* drawn = v.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 10, 10}, DrawShape::rect));
    CDrawObj* done = v.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{20, 0, 30, 10}, DrawShape::rect));
    CViewEditState& s = v.state;
    for (CDrawObj** field : {&s.pendingScale, &s.pendingRect, &s.pendingLine, &s.pendingGuide}) {
        *field = drawn;
        EXPECT_TRUE(v.session.pendingArea(drawn));
        EXPECT_FALSE(v.session.pendingArea(done));
        *field = nullptr;
        EXPECT_FALSE(v.session.pendingArea(drawn));
    }
    EXPECT_FALSE(v.session.pendingArea(nullptr));
}

// A new area's room data from the dialog's second tab joins its completion:
// undoing the new area takes the data along, redoing brings it back.
TEST(EditSession, NewAreaWithRoomDataIsOneStep)
{
    FakeToolView v;
    CDrawObj* area = v.session.StartArea(std::make_unique<CDrawRect>(LayoutRect{0, 0, 80, 40}, DrawShape::rect));
    RoomData room;
    room.targetLux = 300;
    area_dialog::ApplyToNewArea(v.doc, *area, AreaAnswer{QStringLiteral("倉庫"), 0x00FF0000, room});
    v.session.CompleteArea(area);
    EXPECT_EQ(v.session.undoStack().count(), 1);
    EXPECT_EQ(v.doc.designData().room(QStringLiteral("倉庫"))->targetLux, 300);
    v.session.Undo();
    EXPECT_TRUE(v.doc.objects.empty());
    EXPECT_FALSE(v.doc.designData().room(QStringLiteral("倉庫")));
    v.session.Redo();
    EXPECT_EQ(v.doc.designData().room(QStringLiteral("倉庫"))->targetLux, 300);
}

} // namespace
} // namespace halvo

namespace halvo {
namespace {

std::vector<CItem_Symbol> Records(const CHalvoEditorDoc& doc) { return {doc.symbols.begin(), doc.symbols.end()}; }

// A move keeps its indices and offset only (none when everything moves), a
// move that would saturate keeps its records, and each undoes exactly.
TEST(EditSession, MovesKeepTheirIndicesAndOneOffset)
{
    FakeToolView v;
    std::vector<CItem_Symbol> placed;
    for (int i = 0; i < 10000; ++i)
        placed.push_back(Sym(i % 100 * 10, i / 100 * 10, i % 16));
    placed.push_back(Sym(std::numeric_limits<int32_t>::max() - 2, 5));
    v.session.PlaceSymbols(placed);
    const std::size_t n = v.doc.symbols.size();
    std::vector<std::size_t> all(n), some;
    for (std::size_t i = 0; i < n; ++i)
        all[i] = i;
    for (std::size_t i = 1; i < n; i += 3)
        some.push_back(i);
    struct Case {
        const char* what;
        const std::vector<std::size_t>* indices;
        QPoint delta;
        std::size_t maxBytes;
    };
    const Case cases[] = {
        {"all", &all, {-7, 4}, 512},
        {"some", &some, {5, -9}, 512 + 8 * some.size()},
        {"all, saturating", &all, {5, 0}, 64 * n},
    };
    for (const Case& c : cases) {
        const std::vector<CItem_Symbol> before = Records(v.doc);
        const std::size_t stepsBefore = v.session.stepBytes();
        v.session.MoveSymbols(*c.indices, c.delta);
        EXPECT_LE(v.session.stepBytes() - stepsBefore, c.maxBytes) << c.what;
        const std::vector<CItem_Symbol> after = Records(v.doc);
        for (std::size_t i : *c.indices) {
            const int64_t x = std::min<int64_t>(int64_t(before[i].x) + c.delta.x(), std::numeric_limits<int32_t>::max());
            EXPECT_EQ(after[i].x, x) << c.what << " " << i;
            EXPECT_EQ(after[i].y, before[i].y + c.delta.y()) << c.what << " " << i;
        }
        v.session.Undo();
        EXPECT_EQ(Records(v.doc), before) << c.what;
        v.session.Redo();
        EXPECT_EQ(Records(v.doc), after) << c.what;
    }
}

// A change in place, once another step is on top of it, keeps only the
// fields it changes (one value when the same for all): a retype four bytes
// of old type a symbol beside its index; and it still undoes exactly.
TEST(EditSession, ChangesKeepOnlyTheFieldsTheyChange)
{
    FakeToolView v;
    std::vector<CItem_Symbol> placed;
    for (int i = 0; i < 10000; ++i)
        placed.push_back(Sym(i % 100 * 10, i / 100 * 10, i % 16));
    v.session.PlaceSymbols(placed);
    struct Case {
        const char* what;
        std::function<void(CItem_Symbol&)> change;
        std::size_t perSymbol;
    };
    const Case cases[] = {
        {"type", [](CItem_Symbol& s) { s.type = 7; }, 8},
        {"type, colour, angle", [](CItem_Symbol& s) { s.type = 3; s.colour = 0x0000FF00; s.angle = 45; }, 16},
        {"turn", [](CItem_Symbol& s) { s.angle = (s.angle + 90 + s.x) % 360; }, 12},
    };
    for (const Case& c : cases) {
        const std::vector<CItem_Symbol> before = Records(v.doc);
        std::vector<IndexedSymbol> after;
        for (std::size_t i = 0; i < before.size(); i += 2) {
            CItem_Symbol s = before[i];
            c.change(s);
            after.push_back({i, s});
        }
        const std::size_t bytesBefore = v.session.stepBytes();
        v.session.ChangeSymbols(after, QStringLiteral("change"));
        const std::vector<CItem_Symbol> changed = Records(v.doc);
        v.session.MoveSymbols({0}, {1, 1}); // seals the change
        v.session.Undo();
        const std::size_t kept = v.session.stepBytes() - bytesBefore;
        EXPECT_LE(kept, 1024 + c.perSymbol * after.size()) << c.what;
        v.session.Undo();
        EXPECT_EQ(Records(v.doc), before) << c.what;
        v.session.Redo();
        EXPECT_EQ(Records(v.doc), changed) << c.what;
    }
}

// The stack keeps to its byte budget by dropping its oldest steps: what is
// left undoes back to the first step kept, and no further.
TEST(EditSession, TheByteBudgetDropsTheOldestSteps)
{
    FakeToolView v;
    std::vector<CItem_Symbol> placed;
    for (int i = 0; i < 2000; ++i)
        placed.push_back(Sym(i, 0));
    v.session.PlaceSymbols(placed);
    v.session.SetByteBudget(64 * 1024);
    std::vector<std::size_t> odd;
    for (std::size_t i = 1; i < placed.size(); i += 2)
        odd.push_back(i);
    std::vector<std::vector<CItem_Symbol>> states{Records(v.doc)};
    for (int step = 0; step < 40; ++step) {
        v.session.MoveSymbols(odd, {1, step});
        states.push_back(Records(v.doc));
        EXPECT_LE(v.session.stepBytes(), v.session.byteBudget()) << step;
    }
    const int floor = v.session.floor();
    EXPECT_GT(floor, 1) << "the placement and the first moves were dropped";
    int undone = 0;
    while (v.session.CanUndo()) {
        v.session.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 41 - floor);
    EXPECT_EQ(Records(v.doc), states[size_t(floor - 1)]);
    v.session.Undo(); // past the floor: nothing
    EXPECT_EQ(Records(v.doc), states[size_t(floor - 1)]);
    while (v.session.CanRedo())
        v.session.Redo();
    EXPECT_EQ(Records(v.doc), states.back());
    // A budget of 0 keeps everything from then on.
    v.session.SetByteBudget(0);
    for (int step = 0; step < 40; ++step)
        v.session.MoveSymbols(odd, {1, 1});
    EXPECT_EQ(v.session.floor(), floor);
}

} // namespace
} // namespace halvo
