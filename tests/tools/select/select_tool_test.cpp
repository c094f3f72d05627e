// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_tool_view.h"

#include "drawing/symbol_draw.h"
#include "model/layout_file.h"
#include "shell/rules/command_ids.h"
#include "tools/select/symbol_clipboard.h"
#include "tools/select/symbol_hit.h"
#include "tools/select/symbol_index.h"
#include "tools/select/symbol_select_tool.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace halvo {
namespace {

using test::FakeToolView;

constexpr uint32_t kRed = 0x00FF0000;

// A view in the selection mode at 100 % with the origin at 0, so that client
// points are layout units. Symbols are given head first.
struct SelectView {
    explicit SelectView(std::vector<CItem_Symbol> symbols = {})
        : tool(v.SymbolSelectTool())
    {
        for (auto it = symbols.rbegin(); it != symbols.rend(); ++it)
            v.doc.InsertSymbolAtHead(*it);
        v.Command(ID_MODE_SELECT);
        saved = v.Bytes();
    }
    std::vector<std::size_t> Selected() const { return v.state.selection.indices(); }
    std::vector<CItem_Symbol> Symbols() const { return {v.doc.symbols.begin(), v.doc.symbols.end()}; }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { tool.OnKey(v, key, m); }
    void Drag(QPoint from, QPoint to, unsigned keys = 0)
    {
        v.Press(from, keys);
        v.Move((from + to) / 2, MK_LBUTTON | keys);
        v.Move(to, MK_LBUTTON | keys);
        v.Release(to, keys);
    }
    // Undo back to the start restores the bytes; redo comes back to now.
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

CItem_Symbol Sym(int x, int y, int type = 0, int angle = 0, uint32_t colour = kRed)
{
    return {y, x, colour, type, angle};
}

// Clicks and Shift+clicks: the topmost symbol by its drawn shape, rotation
// included; empty space clears.
TEST(SelectTool, ClicksPickTheTopmostDrawnShape)
{
    // Head first: index 2 is drawn last, on top of index 0 at (100, 100).
    // Index 1 is a 1.2 m tube turned upright about (300, 300): it reaches
    // from y 276 to 324 but only from x 296 to 304.
    const std::vector<CItem_Symbol> symbols = {Sym(100, 100), Sym(300, 300, 5, 90), Sym(101, 100, 2),
                                               Sym(600, 100, 13, 180)};
    struct Step {
        const char* what;
        QPoint at;
        unsigned keys;
        std::vector<std::size_t> selected;
    };
    const Step steps[] = {
        {"the top one of two", {100, 100}, 0, {2}},
        {"the end of a turned tube", {300, 322}, 0, {1}},
        {"beside it, where the unturned tube would be", {320, 300}, 0, {}},
        {"the tube again", {301, 280}, 0, {1}},
        {"Shift adds", {100, 100}, MK_SHIFT, {1, 2}},
        {"Shift on the apex of an upside-down triangle", {600, 107}, MK_SHIFT, {1, 2, 3}},
        {"Shift removes", {300, 300}, MK_SHIFT, {2, 3}},
        {"a click on one of several selects it alone", {600, 100}, 0, {3}},
        {"empty space clears", {900, 900}, 0, {}},
    };
    SelectView s(symbols);
    for (const Step& step : steps) {
        s.v.Click(step.at, step.keys);
        EXPECT_EQ(s.Selected(), step.selected) << step.what;
    }
    // The cursor tells where a drag moves the selection.
    s.v.Click({300, 300});
    s.v.Move({300, 320});
    EXPECT_EQ(s.v.cursor, ToolCursor::Move);
    s.v.Move({100, 100});
    EXPECT_EQ(s.v.cursor, ToolCursor::Arrow) << "not selected";
    EXPECT_EQ(s.v.Bytes(), s.saved);
    EXPECT_FALSE(s.v.doc.IsModified()) << "selecting is no edit";
    EXPECT_FALSE(s.v.session.CanUndo());
}

TEST(SelectTool, RubberBandSelectsWhatLiesWhollyInside)
{
    SelectView s({Sym(100, 100), Sym(150, 100, 5), Sym(200, 200, 7, 90), Sym(400, 400)});
    // The tube at (150, 100) spans x 126..174 and stays out of a band to 170.
    s.Drag({90, 90}, {170, 110});
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{0}));
    EXPECT_FALSE(s.v.state.coverShown);
    // Dragged from the other corner, wider: both; the upright tube turned
    // flat spans x 176..224, y 196..204.
    s.Drag({230, 210}, {90, 90});
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{0, 1, 2}));
    // Shift adds the band's symbols to the selection.
    s.v.Click({100, 100});
    s.Drag({390, 390}, {410, 410}, MK_SHIFT);
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{0, 3}));
    // Esc during a band leaves the selection alone.
    s.v.Press({500, 500});
    s.v.Move({50, 50}, MK_LBUTTON);
    EXPECT_TRUE(s.v.state.coverShown);
    s.tool.OnEscape(s.v);
    EXPECT_FALSE(s.v.state.coverShown);
    s.v.Release({50, 50});
    EXPECT_TRUE(s.Selected().empty()) << "the press on empty space cleared it";
    EXPECT_FALSE(s.v.doc.IsModified());
}

// Every edit of the mode, as mouse or key sequences, with the document it
// gives and undo back to the saved bytes.
TEST(SelectTool, EditsGiveTheExpectedDocumentAndUndoRestoresTheBytes)
{
    const std::vector<CItem_Symbol> start = {Sym(100, 100), Sym(200, 100, 5, 0), Sym(500, 500, 3, 45)};
    struct Case {
        const char* what;
        std::function<void(SelectView&)> act;
        std::vector<CItem_Symbol> expected;
        std::vector<std::size_t> selected;
    };
    const Case cases[] = {
        {"drag a selected symbol moves the selection",
         [](SelectView& s) {
             s.v.Click({100, 100});
             s.v.Click({200, 100}, MK_SHIFT);
             s.Drag({200, 100}, {230, 140});
         },
         {Sym(130, 140), Sym(230, 140, 5, 0), Sym(500, 500, 3, 45)},
         {0, 1}},
        {"dragging an unselected symbol selects and moves it",
         [](SelectView& s) { s.Drag({500, 500}, {480, 520}); },
         {Sym(100, 100), Sym(200, 100, 5, 0), Sym(480, 520, 3, 45)},
         {2}},
        {"arrows nudge by 1, Shift+arrows by 10",
         [](SelectView& s) {
             s.v.Click({100, 100});
             s.Key(Qt::Key_Right);
             s.Key(Qt::Key_Down, Qt::ShiftModifier);
             s.Key(Qt::Key_Up);
             s.Key(Qt::Key_Left, Qt::ShiftModifier);
         },
         {Sym(91, 109), Sym(200, 100, 5, 0), Sym(500, 500, 3, 45)},
         {0}},
        {"Delete removes the selection",
         [](SelectView& s) {
             s.v.Click({100, 100});
             s.v.Click({500, 500}, MK_SHIFT);
             s.Key(Qt::Key_Delete);
         },
         {Sym(200, 100, 5, 0)},
         {}},
        {"R turns the selection about its centre",
         [](SelectView& s) {
             s.Key(Qt::Key_A, Qt::ControlModifier);
             s.Key(Qt::Key_R);
         },
         // Centre (300, 300): (100, 100) -> (500, 100); (500, 500) -> (100, 500).
         {Sym(500, 100, 0, 90), Sym(500, 200, 5, 90), Sym(100, 500, 3, 135)},
         {0, 1, 2}},
        {"four turns come back, with the angles within 0 to 359",
         [](SelectView& s) {
             s.Key(Qt::Key_A, Qt::ControlModifier);
             for (int i = 0; i < 4; ++i)
                 s.Key(Qt::Key_R);
         },
         {Sym(100, 100), Sym(200, 100, 5, 0), Sym(500, 500, 3, 45)},
         {0, 1, 2}},
        {"the palette's type, then colour and angle, apply to the selection",
         [](SelectView& s) {
             s.v.Click({100, 100});
             s.v.Click({500, 500}, MK_SHIFT);
             s.tool.ApplyToSelection(s.v, {.type = 6});
             s.tool.ApplyToSelection(s.v, {.colour = 0x000000FF, .angle = 30});
             s.tool.ApplyToSelection(s.v, {.angle = 30}); // no change, no step
             EXPECT_EQ(s.v.session.undoStack().count(), 2);
         },
         {Sym(100, 100, 6, 30, 0x000000FF), Sym(200, 100, 5, 0), Sym(500, 500, 6, 30, 0x000000FF)},
         {0, 2}},
        {"a drag that comes back to its start changes nothing",
         [](SelectView& s) {
             s.v.Press({100, 100});
             s.v.Move({150, 150}, MK_LBUTTON);
             s.v.Move({100, 100}, MK_LBUTTON);
             s.v.Release({100, 100});
         },
         {Sym(100, 100), Sym(200, 100, 5, 0), Sym(500, 500, 3, 45)},
         {0}},
        {"Esc during a move drops it",
         [](SelectView& s) {
             s.v.Press({100, 100});
             s.v.Move({150, 150}, MK_LBUTTON);
             s.tool.OnEscape(s.v);
             s.v.Release({150, 150});
         },
         {Sym(100, 100), Sym(200, 100, 5, 0), Sym(500, 500, 3, 45)},
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectView s(start);
        c.act(s);
        EXPECT_EQ(s.Symbols(), c.expected);
        EXPECT_EQ(s.Selected(), c.selected);
        EXPECT_FALSE(s.v.state.selection.moving);
        s.ExpectUndoRestores();
    }
}

// R turns about the exact centre of the positions' box, a half unit rounding
// up; four turns in a row bring any group back, also one of odd width.
TEST(SelectTool, TurnsAboutTheExactCentre)
{
    struct Case {
        const char* what;
        std::vector<CItem_Symbol> group;
        std::vector<CItem_Symbol> once;
    };
    const Case cases[] = {
        {"width 1: the centre lies between two units", {Sym(0, 0), Sym(1, 0, 5, 270)}, {Sym(1, 0, 0, 90), Sym(1, 1, 5, 0)}},
        {"an odd box whose centre turns whole points into whole points",
         {Sym(10, 20), Sym(13, 20), Sym(10, 25, 3, 45)},
         {Sym(14, 21, 0, 90), Sym(14, 24, 0, 90), Sym(9, 21, 3, 135)}},
        {"negative positions", {Sym(-3, -1), Sym(0, -1)}, {Sym(-1, -2, 0, 90), Sym(-1, 1, 0, 90)}},
        {"a single symbol turns in place", {Sym(5, 7, 0, 350)}, {Sym(5, 7, 0, 80)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectView s(c.group);
        s.Key(Qt::Key_A, Qt::ControlModifier);
        s.Key(Qt::Key_R);
        EXPECT_EQ(s.Symbols(), c.once);
        for (int i = 0; i < 3; ++i)
            s.Key(Qt::Key_R);
        EXPECT_EQ(s.Symbols(), c.group) << "four turns come back";
        EXPECT_EQ(s.v.session.undoStack().count(), 4);
        s.ExpectUndoRestores();
    }
}

// The palette's changes of one selection, one right after another, are one
// undo step (a held angle spin button ticks twice a second); another field,
// another selection or an edit in between starts a new step.
// The view reaches the tool of its mode only through the tool protocol:
// keys and palette edits go to the selection tool, Enter opens the palette,
// and the other tools take no key.
TEST(SelectTool, KeysAndPaletteEditsComeThroughTheToolSlots)
{
    SelectView s({Sym(100, 100), Sym(300, 100)});
    CDrawTool& tool = *s.v.tools.FindTool(DeriveCurrentShape(s.v.state));
    EXPECT_TRUE(tool.OnKey(s.v, Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(s.v.paletteShows, 1);
    EXPECT_TRUE(tool.OnKey(s.v, Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{0, 1}));
    tool.OnChoiceEdited(s.v, {.type = 4});
    EXPECT_EQ(s.Symbols(), (std::vector<CItem_Symbol>{Sym(100, 100, 4), Sym(300, 100, 4)}));
    for (int shape = DrawShape::selection; shape <= DrawShape::rect; ++shape)
        EXPECT_FALSE(s.v.tools.FindTool(shape)->OnKey(s.v, Qt::Key_Delete, Qt::NoModifier)) << shape;
}

TEST(SelectTool, PaletteChangesInARowAreOneStep)
{
    const std::vector<CItem_Symbol> start = {Sym(100, 100), Sym(200, 100, 5, 30), Sym(500, 500, 3, 45)};
    struct Case {
        const char* what;
        std::function<void(SelectView&)> act;
        int steps;
        std::vector<CItem_Symbol> expected;
    };
    auto angles = [](SelectView& s, std::initializer_list<int> values) {
        for (int a : values)
            s.tool.ApplyToSelection(s.v, {.angle = a});
    };
    const Case cases[] = {
        {"a held spin button", [&](SelectView& s) { s.v.Click({100, 100}); angles(s, {1, 2, 3, 4, 5}); }, 1, {Sym(100, 100, 0, 5), Sym(200, 100, 5, 30), Sym(500, 500, 3, 45)}},
        {"symbols that had the value already join later ticks",
         [&](SelectView& s) {
             s.Key(Qt::Key_A, Qt::ControlModifier);
             angles(s, {30, 31, 32});
         },
         1,
         {Sym(100, 100, 0, 32), Sym(200, 100, 5, 32), Sym(500, 500, 3, 32)}},
        {"ticks that come back to the start leave no step",
         [&](SelectView& s) { s.v.Click({100, 100}); angles(s, {1, 2, 1, 0}); }, 0, start},
        {"another field is another step",
         [&](SelectView& s) {
             s.v.Click({100, 100});
             angles(s, {1, 2});
             s.tool.ApplyToSelection(s.v, {.type = 4});
             s.tool.ApplyToSelection(s.v, {.type = 3});
         },
         2,
         {Sym(100, 100, 3, 2), Sym(200, 100, 5, 30), Sym(500, 500, 3, 45)}},
        {"another selection is another step",
         [&](SelectView& s) {
             s.v.Click({100, 100});
             angles(s, {1, 2});
             s.v.Click({500, 500});
             angles(s, {50, 51});
         },
         2,
         {Sym(100, 100, 0, 2), Sym(200, 100, 5, 30), Sym(500, 500, 3, 51)}},
        {"a move in between is a step of its own",
         [&](SelectView& s) {
             s.v.Click({100, 100});
             angles(s, {1});
             s.Key(Qt::Key_Right);
             angles(s, {2, 3});
         },
         3,
         {Sym(101, 100, 0, 3), Sym(200, 100, 5, 30), Sym(500, 500, 3, 45)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectView s(start);
        c.act(s);
        EXPECT_EQ(s.Symbols(), c.expected);
        EXPECT_EQ(s.v.session.undoStack().count(), c.steps);
        EXPECT_EQ(s.v.doc.IsModified(), c.steps > 0);
        s.ExpectUndoRestores();
    }
}

TEST(SelectTool, CopyCutAndPasteBetweenTwoLayouts)
{
    std::unique_ptr<QMimeData> clipboard;
    SelectView a({Sym(100, 100, 5, 90, 0x0000FF00), Sym(140, 120, 14), Sym(900, 900)});
    SelectView b({Sym(10, 10)});
    a.v.clipboard = b.v.clipboard = &clipboard;

    a.Drag({50, 50}, {200, 200});
    ASSERT_EQ(a.Selected(), (std::vector<std::size_t>{0, 1}));
    a.Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(clipboard);
    EXPECT_EQ(clipboard->text(), QStringLiteral("100\t100\t5\t#00ff00\t90\n140\t120\t14\t#ff0000\t0\n"));
    EXPECT_FALSE(a.v.doc.IsModified()) << "copying is no edit";

    // Pasted at the mouse: the centre of the group's positions, (120, 110),
    // lands there, in the same order at the head, and becomes the selection.
    b.v.Move({400, 300});
    b.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.Symbols(), (std::vector<CItem_Symbol>{Sym(380, 290, 5, 90, 0x0000FF00), Sym(420, 310, 14), Sym(10, 10)}));
    EXPECT_EQ(b.Selected(), (std::vector<std::size_t>{0, 1}));
    b.ExpectUndoRestores();

    // Cut: copied, then deleted, one step.
    a.Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(a.Symbols(), (std::vector<CItem_Symbol>{Sym(900, 900)}));
    EXPECT_TRUE(a.Selected().empty());
    a.v.Move({120, 110});
    a.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(a.Symbols(), (std::vector<CItem_Symbol>{Sym(100, 100, 5, 90, 0x0000FF00), Sym(140, 120, 14), Sym(900, 900)}))
        << "pasted back where it was cut";
    a.ExpectUndoRestores();

    // Text of another program: pasted when valid, refused whole otherwise.
    clipboard = std::make_unique<QMimeData>();
    clipboard->setText(QStringLiteral("0\t0\t3\t#123456\t10\nnot a symbol\n"));
    b.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.v.doc.symbols.size(), 3u) << "nothing of a faulty text";
    clipboard->setText(QStringLiteral("0\t0\t3\t#123456\t10\n"));
    b.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.v.doc.symbols[0], Sym(400, 300, 3, 10, 0x00123456));
}

// Copy and cut never put on the clipboard what the paste refuses (a cut
// would lose the symbols for good), and every refused paste says why.
TEST(SelectTool, CopyAndCutNeverProduceWhatPasteRefuses)
{
    std::unique_ptr<QMimeData> clipboard;
    const std::size_t many = kMaxClipboardSymbols + 1;
    std::vector<CItem_Symbol> crowd(many, Sym(10, 10));
    SelectView big(crowd);
    big.v.clipboard = &clipboard;
    big.Key(Qt::Key_A, Qt::ControlModifier);
    big.Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(big.v.doc.symbols.size(), many) << "nothing cut";
    EXPECT_FALSE(clipboard) << "nothing copied";
    ASSERT_EQ(big.v.refusals.size(), 1u);
    EXPECT_TRUE(big.v.refusals[0].contains(QString::number(kMaxClipboardSymbols)))
        << big.v.refusals[0].toStdString();

    // Positions and types that a layout may hold but the clipboard does not.
    for (const CItem_Symbol& odd : {Sym(INT32_MAX, 0), Sym(0, 0, 20)}) {
        SelectView s({odd, Sym(0, 0)});
        s.v.clipboard = &clipboard;
        s.Key(Qt::Key_A, Qt::ControlModifier);
        s.Key(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(s.v.doc.symbols.size(), 2u);
        EXPECT_FALSE(clipboard);
        EXPECT_EQ(s.v.refusals.size(), 1u);
    }

    QString tooMany;
    for (std::size_t i = 0; i < many; ++i)
        tooMany += QStringLiteral("1\t2\t3\t#000000\t0\n");
    const struct {
        const char* what;
        std::function<void(QMimeData&)> fill; // none: an empty clipboard
        const char* said;
    } refused[] = {
        {"an empty clipboard", {}, "ありません"},
        {"a picture", [](QMimeData& m) { m.setImageData(QImage(2, 2, QImage::Format_RGB32)); }, "ありません"},
        {"text that is not symbols", [](QMimeData& m) { m.setText(QStringLiteral("0\t0\t3\t#123456\t10\nnot a symbol\n")); }, "2 行目"},
        {"too many lines", [&](QMimeData& m) { m.setText(tooMany); }, "200000"},
        {"our form damaged", [](QMimeData& m) { m.setData(QString::fromLatin1(kSymbolMimeType), "HVSY"); }, "壊れて"},
    };
    SelectView target({Sym(5, 5)});
    target.v.clipboard = &clipboard;
    for (const auto& c : refused) {
        clipboard.reset();
        if (c.fill) {
            clipboard = std::make_unique<QMimeData>();
            c.fill(*clipboard);
        }
        target.v.refusals.clear();
        target.Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(target.v.doc.symbols.size(), 1u) << c.what;
        ASSERT_EQ(target.v.refusals.size(), 1u) << c.what;
        EXPECT_TRUE(target.v.refusals[0].contains(QString::fromUtf8(c.said)))
            << c.what << ": " << target.v.refusals[0].toStdString();
    }
}

// The selection follows the list through undo and redo and never names a
// symbol that is gone.
TEST(SelectTool, SelectionFollowsUndoAndRedo)
{
    SelectView s({Sym(100, 100), Sym(200, 200), Sym(300, 300)});
    s.v.Click({300, 300});
    s.v.session.PlaceSymbols({Sym(700, 700), Sym(800, 800)});
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{4})) << "renumbered past the new head";
    EXPECT_EQ(s.v.doc.symbols[4], Sym(300, 300));
    s.v.session.DeleteSymbols({0, 3});
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{2}));
    s.v.session.Undo();
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{4}));
    s.Key(Qt::Key_A, Qt::ControlModifier);
    s.v.session.Undo(); // the placement goes: two of five selected symbols with it
    EXPECT_EQ(s.Selected(), (std::vector<std::size_t>{0, 1, 2}));
    s.Key(Qt::Key_Delete);
    s.v.session.Undo();
    s.v.session.Redo();
    EXPECT_TRUE(s.Selected().empty());
    for (std::size_t i : s.Selected())
        EXPECT_LT(i, s.v.doc.symbols.size());
    // Leaving the mode drops the selection; the mode's command waits for a
    // pending two-click operation.
    s.v.Click({100, 100});
    s.Key(Qt::Key_A, Qt::ControlModifier);
    s.v.session.Undo();
    s.v.Command(ID_MODE_DEFAULT);
    EXPECT_TRUE(s.Selected().empty());
    EXPECT_EQ(s.v.tools.currentShape, DrawShape::selection);
    CCmdUI ui{ID_MODE_SELECT};
    s.v.state.drawing = 1;
    ASSERT_TRUE(UpdateViewCommand(ui, s.v.doc, s.v.state));
    EXPECT_FALSE(ui.enabled);
}

// The grid answers as a walk over every symbol does, through edits that
// renumber, move and replace the symbols.
TEST(SymbolIndex, AgreesWithAWalkOverAllSymbols)
{
    FakeToolView v({4000, 3000});
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> pos(0, 2999), type(0, 17), angle(-400, 400);
    for (int i = 0; i < 3000; ++i)
        v.doc.InsertSymbolAtHead(Sym(pos(rng), pos(rng), type(rng), angle(rng)));
    auto walkTop = [&](QPoint p, double zoom) -> std::optional<std::size_t> {
        const int base = SymbolBase(v.doc.unitsPerMetre);
        for (std::size_t i = v.doc.symbols.size(); i-- > 0;)
            if (SymbolHit(v.doc.symbols[i], base, zoom, QPointF(p), SymbolHitTolerance(zoom)))
                return i;
        return std::nullopt;
    };
    for (int round = 0; round < 6; ++round) {
        for (double zoom : {10.0, 100.0, 250.0}) {
            for (int k = 0; k < 100; ++k) {
                const QPoint p(pos(rng) * zoom / 100, pos(rng) * zoom / 100);
                ASSERT_EQ(FindTopSymbol(v.doc, v.session.symbolIndex(), zoom, p), walkTop(p, zoom)) << round << " " << zoom;
            }
        }
        // Edits between rounds: a move, a paste at the head, a deletion.
        std::vector<std::size_t> some;
        for (std::size_t i = round; i < v.doc.symbols.size(); i += 7)
            some.push_back(i);
        v.session.MoveSymbols(some, {round * 37 - 90, 55});
        v.session.PasteSymbols({Sym(pos(rng), pos(rng), 5, 30), Sym(-5000, 9000, 2)});
        v.session.DeleteSymbols({1, 2, 50});
    }
}

// The grid follows each kind of edit (and its undo and redo) without a
// build: its cells hold what a fresh fill of the same grid holds, and the
// selection stays on the same records.
TEST(SymbolIndex, FollowsEditsAsAFreshFillWould)
{
    struct Edit {
        const char* name;
        std::function<void(CEditSession&, std::size_t size)> run;
    };
    auto spread = [](std::size_t size, std::size_t from, std::size_t step) {
        std::vector<std::size_t> out;
        for (std::size_t i = from; i < size; i += step)
            out.push_back(i);
        return out;
    };
    const std::vector<Edit> edits = {
        {"delete scattered", [&](CEditSession& e, std::size_t n) { e.DeleteSymbols(spread(n, 3, 97)); }},
        {"delete first and last", [](CEditSession& e, std::size_t n) { e.DeleteSymbols({0, n - 1}); }},
        {"delete a block", [](CEditSession& e, std::size_t) { e.DeleteSymbols({10, 11, 12, 13, 14, 15}); }},
        {"place at head", [](CEditSession& e, std::size_t) { e.PlaceSymbols({Sym(5, 5), Sym(2990, 2990, 3)}); }},
        {"paste at head", [](CEditSession& e, std::size_t) { e.PasteSymbols({Sym(40, 50), Sym(41, 51), Sym(42, 52)}); }},
        {"move some", [&](CEditSession& e, std::size_t n) { e.MoveSymbols(spread(n, 1, 13), {70, -35}); }},
        {"move one far out", [](CEditSession& e, std::size_t) { e.MoveSymbols({2}, {90000, 0}); }},
        {"retype", [](CEditSession& e, std::size_t) {
             CItem_Symbol s = e.document().symbols[4];
             s.type = 9;
             s.angle = 45;
             e.ChangeSymbols({{4, s}}, QStringLiteral("t"));
         }},
    };
    FakeToolView v({4000, 3000});
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pos(0, 2999);
    // Each record told apart by its colour, for the selection's check.
    for (int i = 0; i < 2000; ++i)
        v.doc.InsertSymbolAtHead(Sym(pos(rng), pos(rng), i % 16, 0, 0x00100000u + uint32_t(i)));
    auto selectedColours = [&] {
        std::set<uint32_t> colours;
        for (std::size_t i : v.state.selection.indices())
            colours.insert(v.doc.symbols[i].colour);
        return colours;
    };
    CSymbolIndex& index = v.session.symbolIndex();
    index.Sync(v.doc);
    auto expectFresh = [&](const std::string& what) {
        ASSERT_FALSE(index.stale()) << what;
        ASSERT_EQ(index.size(), v.doc.symbols.size()) << what;
        CSymbolIndex fresh = index;
        fresh.Refill(v.doc);
        ASSERT_EQ(index.Cells(), fresh.Cells()) << what;
    };
    // Each edit on its own, undone, redone and undone again; then all of
    // them in a row, undone from the last, and redone.
    for (const Edit& edit : edits) {
        const std::vector<CItem_Symbol> before(v.doc.symbols.begin(), v.doc.symbols.end());
        // Every fifth record selected: after the edit the selection names the
        // same records less the removed ones, and the undo brings those back
        // unselected.
        v.state.selection.Set(spread(before.size(), 0, 5));
        const std::set<uint32_t> picked = selectedColours();
        edit.run(v.session, v.doc.symbols.size());
        expectFresh(std::string(edit.name));
        std::set<uint32_t> kept;
        for (const CItem_Symbol& s : v.doc.symbols)
            if (picked.count(s.colour))
                kept.insert(s.colour);
        EXPECT_EQ(selectedColours(), kept) << edit.name;
        EXPECT_EQ(v.state.selection.count(), kept.size()) << edit.name;
        v.session.Undo();
        expectFresh(std::string(edit.name) + ", undone");
        ASSERT_EQ(std::vector<CItem_Symbol>(v.doc.symbols.begin(), v.doc.symbols.end()), before) << edit.name;
        EXPECT_EQ(selectedColours(), kept) << edit.name << ", undone";
        v.session.Redo();
        expectFresh(std::string(edit.name) + ", redone");
        v.session.Undo();
        expectFresh(std::string(edit.name) + ", undone again");
    }
    for (const Edit& edit : edits) {
        edit.run(v.session, v.doc.symbols.size());
        expectFresh(std::string("in a row: ") + edit.name);
    }
    while (v.session.CanUndo()) {
        v.session.Undo();
        expectFresh("undone from the last");
    }
    while (v.session.CanRedo()) {
        v.session.Redo();
        expectFresh("redone");
    }
    // Many deletions and their undos, past the point where the handles are
    // numbered anew.
    for (std::size_t round = 0; round < 150; ++round) {
        v.session.DeleteSymbols(spread(v.doc.symbols.size(), round % 7, 50));
        v.session.Undo();
        if (round % 10 == 0)
            expectFresh("round " + std::to_string(round));
    }
    expectFresh("after the rounds");
}

// The reach of the longest tube, half its 2.4 m by 0.4 m diagonal
// (sqrt(1.48) = 1.2166 m) and two units of rounding, also for the largest
// scale a file may store, where it no longer fits 32 bits; a click there
// looks for it without fault (a shape too large to draw is not hit).
TEST(SymbolHit, ReachAtEveryScale)
{
    EXPECT_EQ(SymbolReachUnits(40), 49 + 2);
    EXPECT_EQ(SymbolReachUnits(6), 8 + 2);
    EXPECT_EQ(SymbolReachUnits(INT32_MAX), int64_t(2612526613) + 2);
    FakeToolView v({800, 600});
    v.doc.unitsPerMetre = INT32_MAX;
    v.doc.InsertSymbolAtHead(Sym(100, 100, 0));
    EXPECT_EQ(FindTopSymbol(v.doc, v.session.symbolIndex(), 100, {100, 100}), std::nullopt);
}

TEST(SymbolClipboard, RoundTripAndRefusal)
{
    const std::vector<CItem_Symbol> group = {Sym(-3, 7, 15, -720, 0x00ABCDEF), Sym(1 << 30, 0, 0, 2147483647)};
    EXPECT_EQ(DecodeSymbols(EncodeSymbols(group)), group);
    EXPECT_EQ(ParseSymbolsText(SymbolsText(group)), group);

    QByteArray bytes = EncodeSymbols(group);
    auto broken = [&](auto change) {
        QByteArray b = bytes;
        change(b);
        return !DecodeSymbols(b).has_value();
    };
    EXPECT_TRUE(broken([](QByteArray& b) { b[0] = 'X'; })) << "magic";
    EXPECT_TRUE(broken([](QByteArray& b) { b.chop(1); })) << "short";
    EXPECT_TRUE(broken([](QByteArray& b) { b.append('\0'); })) << "long";
    EXPECT_TRUE(broken([](QByteArray& b) { b[8] = char(0xFF); })) << "count";
    EXPECT_TRUE(broken([](QByteArray& b) { b[12 + 12] = 16; })) << "type 16";
    EXPECT_TRUE(broken([](QByteArray& b) { b[12 + 11] = 1; })) << "colour with a top byte";
    EXPECT_TRUE(broken([](QByteArray& b) { b[12 + 4 + 3] = 0x50; })) << "x out of range";
    EXPECT_TRUE(broken([](QByteArray& b) { b.truncate(12); b[8] = 0; })) << "no symbols";

    for (const char* text : {"", "1\t2\t3\t#000000", "1\t2\t3\t000000\t0", "1\t2\t16\t#000000\t0",
                             "1\t2\t3\t#0000000\t0", "x\t2\t3\t#000000\t0", "1\t2\t3\t#00000g\t0"})
        EXPECT_FALSE(ParseSymbolsText(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(PlaceGroupAt({Sym(0, 0), Sym(100, 0)}, {INT32_MAX - 10, 0})) << "would leave the range";
}

} // namespace
} // namespace halvo
