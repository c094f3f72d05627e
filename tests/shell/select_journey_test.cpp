// SPDX-License-Identifier: GPL-3.0-or-later
// The selection mode in the real window: a layout with symbols is opened,
// its symbols are selected, moved, copied, turned and deleted with the mouse
// and the keys, and the saved file holds the result.
#include "frame_test_support.h"

#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/new_symbol.h"
#include "controls/shade_button.h"
#include "controls/colour_list.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "shell/ribbon_bar.h"
#include "shell/status_bar.h"
#include "tools/undo/edit_session.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace halvo {
namespace {

CItem_Symbol Sym(int x, int y, int type = 0, int angle = 0)
{
    return {y, x, 0x00FF0000, type, angle};
}

class SelectJourney : public test::FrameTest {
protected:
    // A layout file holding the symbols (head first), opened with "開く".
    QString OpenWithSymbols(const std::vector<CItem_Symbol>& symbols, const QString& name = QStringLiteral("J_00"))
    {
        const QString path = start.layoutFolder() + QLatin1Char('/') + name + QStringLiteral(".hed");
        test::WriteLayoutFile(path, name, {0, 0, 600, 400}, {}, [&symbols](CHalvoEditorDoc& doc) {
            // Loading puts each record at the head: the file holds them tail first.
            for (const CItem_Symbol& s : symbols)
                doc.InsertSymbolAtHead(s);
        });
        script.files = {path};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        QCoreApplication::processEvents();
        frame->UpdateCommandStates();
        return path;
    }
    CHalvoEditorView* View() { return frame->activeView(); }
    // The client point of a layout point.
    QPoint At(int x, int y) { return View()->viewGeometry().LogicalToClient(View()->viewGeometry().LayoutToLogical(LayoutPoint{x, y})); }
    QString Count() { return frame->ribbonStatusBar()->selectionPane()->text(); }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(View(), Qt::Key(key), m);
    }
};

TEST_F(SelectJourney, SelectMoveCopyTurnDeleteAndSave)
{
    const QString path = OpenWithSymbols({Sym(100, 100), Sym(160, 100, 5), Sym(400, 300, 3)});
    ASSERT_TRUE(View());
    // The mode's button sits after "エリア" and is chosen like the others.
    QAbstractButton* button = qobject_cast<QAbstractButton*>(frame->ribbon()->element(ID_MODE_SELECT));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("選択"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("選択"));
    QTest::mouseClick(button, Qt::LeftButton);
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(ID_MODE_SELECT)->isChecked());
    EXPECT_TRUE(frame->ribbonStatusBar()->selectionPane()->isVisibleTo(frame.get()));
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(0));
    View()->setFocus();
    QWidget* port = View()->viewport();

    // A rubber band around the first two, then a drag of one of them.
    QTest::mousePress(port, Qt::LeftButton, {}, At(60, 80));
    QTest::mouseMove(port, At(120, 90));
    QTest::mouseMove(port, At(200, 120));
    QTest::mouseRelease(port, Qt::LeftButton, {}, At(200, 120));
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(2));
    QTest::mousePress(port, Qt::LeftButton, {}, At(100, 100));
    QTest::mouseMove(port, At(110, 105));
    QTest::mouseMove(port, At(120, 110));
    QTest::mouseRelease(port, Qt::LeftButton, {}, At(120, 110));
    EXPECT_EQ(View()->doc()->symbols[0], Sym(120, 110));
    EXPECT_EQ(View()->doc()->symbols[1], Sym(180, 110, 5));

    // Copy, paste at the mouse, turn the pasted pair, nudge it.
    Key(Qt::Key_C, Qt::ControlModifier);
    test::MovePointer(port, At(300, 200));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(View()->doc()->symbols.size(), 5u);
    EXPECT_EQ(View()->doc()->symbols[0], Sym(270, 200));
    EXPECT_EQ(View()->doc()->symbols[1], Sym(330, 200, 5));
    Key(Qt::Key_R);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(View()->doc()->symbols[0], Sym(300, 180, 0, 90));
    EXPECT_EQ(View()->doc()->symbols[1], Sym(300, 240, 5, 90));

    // Delete the square alone, picked with a click; Esc clears.
    QTest::mouseClick(port, Qt::LeftButton, {}, At(400, 300));
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(1));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(0));
    QTest::mouseClick(port, Qt::LeftButton, {}, At(120, 110));
    frame->ExecuteCommand(ID_ESCAPE);
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(0));

    // Saved: the file holds the edited symbols.
    frame->UpdateCommandStates();
    ASSERT_TRUE(frame->action(ID_LAYOUT_SAVE)->isEnabled());
    EXPECT_TRUE(frame->ExecuteCommand(ID_LAYOUT_SAVE));
    OpenedLayout reread = OpenLayoutFile(path);
    ASSERT_TRUE(reread.result.ok());
    // Read back, the list runs the other way round (each record goes to the head).
    const std::vector<CItem_Symbol> saved(reread.document->symbols.begin(), reread.document->symbols.end());
    EXPECT_EQ(saved, (std::vector<CItem_Symbol>{Sym(180, 110, 5), Sym(120, 110), Sym(300, 240, 5, 90),
                                                Sym(300, 180, 0, 90)}));

    // Leaving the mode hides the count.
    frame->ExecuteCommand(ID_MODE_DEFAULT);
    EXPECT_FALSE(frame->ribbonStatusBar()->selectionPane()->isVisibleTo(frame.get()));
}

// The highlight: drawn around selected symbols only, the rest of the picture
// as it was; also for a selection so large that it is found through the index.
TEST_F(SelectJourney, HighlightMarksSelectedSymbolsAndLeavesTheRestAlone)
{
    std::vector<CItem_Symbol> symbols;
    for (int y = 20; y < 400; y += 8)
        for (int x = 20; x < 600; x += 8)
            symbols.push_back(Sym(x, y));
    ASSERT_GT(symbols.size(), 3000u);
    OpenWithSymbols(symbols);
    frame->ExecuteCommand(ID_MODE_SELECT);
    QWidget* port = View()->viewport();
    auto shot = [&] {
        QCoreApplication::processEvents();
        return port->grab().toImage();
    };
    auto bluish = [](QRgb c) { return qBlue(c) > qRed(c) + 60; };
    const QImage before = shot();
    // Below the symbol at (100, 100), between it and its neighbour.
    const QPoint ring = At(100, 100) + QPoint(0, 5);
    EXPECT_FALSE(bluish(before.pixel(ring)));

    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(int(symbols.size())));
    const QImage all = shot();
    EXPECT_TRUE(bluish(all.pixel(ring)));

    // One symbol selected: only the pixels around it change.
    QTest::mouseClick(port, Qt::LeftButton, {}, At(300, 300));
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(1));
    const QImage one = shot();
    const QRect around(At(300, 300) - QPoint(12, 12), QSize(25, 25));
    int changed = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(around.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 10);
    Key(Qt::Key_Escape);
    frame->ExecuteCommand(ID_ESCAPE);
    EXPECT_EQ(shot(), before) << "nothing of the highlight remains";
}

// A change repaints only what it touched, from the kept picture: after each
// kind of edit (move, delete, retype, an area's new colour, undo) the view
// shows the same picture, pixel for pixel, as a repaint of everything, with
// the selection's highlight over it; and for the symbols only part of the
// picture was painted again.
TEST_F(SelectJourney, PartRepaintAfterEachEditEqualsAWholeRepaint)
{
    std::vector<CItem_Symbol> symbols;
    for (int i = 0; i < 48; ++i)
        symbols.push_back(Sym(40 + (i % 8) * 65, 40 + (i / 8) * 55, i % 16, (i * 37) % 360));
    const QString path = start.layoutFolder() + QStringLiteral("/R_00.hed");
    test::WriteLayoutFile(path, QStringLiteral("R_00"), {0, 0, 600, 400}, {}, [&](CHalvoEditorDoc& doc) {
        for (const CItem_Symbol& s : symbols)
            doc.InsertSymbolAtHead(s);
        auto area = std::make_unique<CDrawRect>(LayoutRect{120, 90, 330, 260}, DrawShape::rect);
        area->colour = 0x0000A000;
        doc.AddObject(std::move(area));
    });
    script.files = {path};
    frame->ExecuteCommand(ID_LAYOUT_OPEN);
    frame->ExecuteCommand(ID_MODE_SELECT);
    QWidget* port = View()->viewport();
    CEditSession& session = View()->editSession();
    CHalvoEditorDoc& doc = *View()->doc();
    QTest::mouseClick(port, Qt::LeftButton, {}, At(105, 40));
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, At(300, 205));
    ASSERT_EQ(Count(), CRibbonStatusBar::SelectionText(2));
    auto shot = [&] {
        QCoreApplication::processEvents();
        return port->grab().toImage();
    };
    shot();
    const QRect whole = port->rect();
    struct Edit {
        const char* name;
        std::function<void()> run;
        bool part;
    };
    const Edit edits[] = {
        {"move", [&] { session.MoveSymbols(View()->editState().selection.indices(), QPoint(70, 50)); }, true},
        {"delete", [&] { session.DeleteSymbols({5, 17}); }, true},
        {"retype", [&] {
             CItem_Symbol s = doc.symbols[20];
             s.type = 10;
             s.angle = 30;
             s.colour = 0x000000FF;
             session.ChangeSymbols({{20, s}}, QStringLiteral("retype"));
         },
         true},
        {"area", [&] { session.ChangeArea(doc.objects.front().get(), QStringLiteral("Area_0001"), 0x00FF00FF); }, false},
        {"undo", [&] { session.Undo(); }, false},
        {"undo", [&] { session.Undo(); }, true},
        {"undo", [&] { session.Undo(); }, true},
        {"undo", [&] { session.Undo(); }, true},
    };
    for (const Edit& edit : edits) {
        edit.run();
        const QRegion dirty = View()->picture().dirty();
        EXPECT_FALSE(dirty.isEmpty()) << edit.name;
        if (edit.part) {
            EXPECT_NE(dirty, QRegion(whole)) << edit.name << ": only a part is painted again";
        }
        const QImage part = shot();
        View()->Repaint();
        const QImage all = shot();
        EXPECT_TRUE(part == all) << edit.name;
    }
    EXPECT_EQ(doc.symbols.size(), symbols.size());
}

// What the screen shows after a change of the selection equals a repaint of
// everything: a click, Shift+click, a new click, Esc, Ctrl+A, a nudge, a
// delete and its undo; a change of a few symbols' selection paints only
// around them.
TEST_F(SelectJourney, SelectionChangesPaintOnlyWhereHighlightsCameOrWent)
{
    std::vector<CItem_Symbol> symbols;
    for (int i = 0; i < 48; ++i)
        symbols.push_back(Sym(40 + (i % 8) * 65, 40 + (i / 8) * 55, i % 16, (i * 37) % 360));
    OpenWithSymbols(symbols, QStringLiteral("H_00"));
    frame->ExecuteCommand(ID_MODE_SELECT);
    QWidget* port = View()->viewport();
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    // The viewport's paint events since the last look, and what the screen shows.
    struct PaintLog : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } log;
    port->installEventFilter(&log);
    auto screen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = port->mapTo(frame.get(), QPoint(0, 0));
        return window->screen()
            ->grabWindow(frame->winId(), at.x(), at.y(), port->width(), port->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QTest::mouseClick(port, Qt::LeftButton, {}, At(40, 40));
    screen();
    struct Step {
        const char* name;
        std::function<void()> run;
        bool part; // only around the symbols concerned
    };
    const Step steps[] = {
        {"click", [&] { QTest::mouseClick(port, Qt::LeftButton, {}, At(105, 95)); }, true},
        {"shift+click", [&] { QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, At(300, 205)); }, true},
        {"shift+click off", [&] { QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, At(105, 95)); }, true},
        {"click another", [&] { QTest::mouseClick(port, Qt::LeftButton, {}, At(495, 315)); }, true},
        {"esc", [&] { Key(Qt::Key_Escape); }, true},
        {"ctrl+a", [&] { Key(Qt::Key_A, Qt::ControlModifier); }, false},
        {"click one of all", [&] { QTest::mouseClick(port, Qt::LeftButton, {}, At(170, 150)); }, false},
        {"nudge", [&] { Key(Qt::Key_Right); }, true},
        {"delete", [&] { Key(Qt::Key_Delete); }, true},
        {"undo", [&] { frame->ExecuteCommand(ID_EDIT_UNDO); }, true},
        {"click empty", [&] { QTest::mouseClick(port, Qt::LeftButton, {}, At(590, 390)); }, true},
    };
    for (const Step& step : steps) {
        log.painted = QRegion();
        step.run();
        const QImage shown = screen();
        if (step.part) {
            EXPECT_FALSE((QRegion(port->rect()) - log.painted).isEmpty()) << step.name << ": only a part is painted again";
        }
        View()->Repaint();
        const QImage all = screen();
        EXPECT_TRUE(shown == all) << step.name;
    }
    port->removeEventFilter(&log);
}

// With the palette open, its type, colour and angle go to the selected
// symbols, each change one step; closing it keeps the mode.
TEST_F(SelectJourney, PaletteRetypesTheSelection)
{
    OpenWithSymbols({Sym(100, 100), Sym(200, 100, 5), Sym(300, 100, 3)});
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    CNewSymbol* palette = View()->palette();
    ASSERT_TRUE(palette);
    frame->ExecuteCommand(ID_MODE_SELECT);
    EXPECT_TRUE(palette->state().shown) << "the open palette stays in the selection mode";
    QWidget* port = View()->viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, At(100, 100));
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, At(300, 100));
    const QByteArray saved = WriteLayout(*View()->doc());

    palette->typeList()->setCurrentIndex(10);
    palette->colourList()->setCurrentIndex(12); // "  Red"
    emit palette->colourList()->valueChosen(palette->colourList()->currentValue());
    palette->angleField()->SetValue(45);
    const auto& symbols = View()->doc()->symbols;
    EXPECT_EQ(symbols[0], (CItem_Symbol{100, 100, 0x00FF0000, 10, 45}));
    EXPECT_EQ(symbols[1], Sym(200, 100, 5)) << "not selected";
    EXPECT_EQ(symbols[2], (CItem_Symbol{100, 300, 0x00FF0000, 10, 45}));
    for (int i = 0; i < 3; ++i)
        frame->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(WriteLayout(*View()->doc()), saved);

    // Closed, it leaves the mode and the selection alone; Enter opens it again.
    palette->okButton()->click();
    EXPECT_FALSE(palette->state().shown);
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(ID_MODE_SELECT)->isChecked());
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(2));
    View()->setFocus();
    Key(Qt::Key_Return);
    EXPECT_TRUE(palette->state().shown);
    // Leaving the mode hides it; the symbol mode's placement is as before.
    frame->ExecuteCommand(ID_MODE_DEFAULT);
    EXPECT_FALSE(palette->state().shown);
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    EXPECT_TRUE(palette->state().shown);
    palette->typeList()->setCurrentIndex(3);
    EXPECT_EQ(View()->doc()->symbols[0], Sym(100, 100)) << "no selection outside the mode";
}

// The palette shows what the selection holds (blank where its symbols
// differ), a change gives the selection that one value, and the placement
// values come back when the mode ends.
TEST_F(SelectJourney, PaletteShowsTheSelection)
{
    OpenWithSymbols({Sym(100, 100, 14), {100, 200, 0x0000FFFF, 13, 30}, Sym(300, 100, 13, 30)});
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    CNewSymbol* palette = View()->palette();
    ASSERT_TRUE(palette);
    palette->typeList()->setCurrentIndex(2);
    palette->angleField()->SetValue(15);
    const SymbolChoice placing = palette->choice();
    EXPECT_EQ(placing.type, 2);
    EXPECT_EQ(placing.angle, 15);

    frame->ExecuteCommand(ID_MODE_SELECT);
    QWidget* port = View()->viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, At(100, 100)); // the red Sensor
    EXPECT_EQ(palette->typeList()->currentIndex(), 14);
    EXPECT_EQ(palette->colourList()->currentText(), QStringLiteral("  Red"));
    EXPECT_EQ(palette->angleField()->shownText(), QStringLiteral("0 °"));
    EXPECT_FALSE(palette->colourGroup()->isVisibleTo(palette)) << "hidden for a Sensor";

    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, At(200, 100)); // an aqua Tri at 30°
    EXPECT_EQ(palette->typeList()->currentIndex(), -1);
    EXPECT_EQ(palette->colourList()->currentIndex(), -1);
    EXPECT_TRUE(palette->angleField()->isBlank());
    EXPECT_TRUE(palette->colourGroup()->isVisibleTo(palette));

    QTest::mouseClick(port, Qt::LeftButton, {}, At(200, 100));
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, At(300, 100)); // and the red one
    EXPECT_EQ(palette->typeList()->currentIndex(), 13);
    EXPECT_EQ(palette->colourList()->currentIndex(), -1);
    EXPECT_EQ(palette->angleField()->shownText(), QStringLiteral("30 °"));
    palette->angleField()->StepUp();
    const auto& symbols = View()->doc()->symbols;
    EXPECT_EQ(symbols[1], (CItem_Symbol{100, 200, 0x0000FFFF, 13, 31})) << "only the angle changes";
    EXPECT_EQ(symbols[2], Sym(300, 100, 13, 31));
    EXPECT_EQ(symbols[0], Sym(100, 100, 14)) << "not selected";
    EXPECT_EQ(palette->choice(), placing) << "the selection's angle is not the next placement's";

    frame->ExecuteCommand(ID_MODE_SYMBOL);
    EXPECT_EQ(palette->typeList()->currentIndex(), 2);
    EXPECT_EQ(palette->colourList()->currentText(), QStringLiteral("  Aqua"));
    EXPECT_EQ(palette->angleField()->shownText(), QStringLiteral("15 °"));
    EXPECT_EQ(palette->choice(), placing);
}

// Copied in one layout, pasted into another through the system clipboard.
TEST_F(SelectJourney, PasteIntoAnotherLayout)
{
    OpenWithSymbols({Sym(100, 100, 9, 30), Sym(140, 100, 13)}, QStringLiteral("A_00"));
    CHalvoEditorView* first = View();
    frame->ExecuteCommand(ID_MODE_SELECT);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    OpenWithSymbols({Sym(10, 10)}, QStringLiteral("B_00"));
    ASSERT_NE(View(), first);
    frame->ExecuteCommand(ID_MODE_SELECT);
    test::MovePointer(View()->viewport(), At(300, 200));
    Key(Qt::Key_V, Qt::ControlModifier);
    const std::vector<CItem_Symbol> pasted(View()->doc()->symbols.begin(), View()->doc()->symbols.end());
    EXPECT_EQ(pasted, (std::vector<CItem_Symbol>{Sym(280, 200, 9, 30), Sym(320, 200, 13), Sym(10, 10)}));
    EXPECT_EQ(Count(), CRibbonStatusBar::SelectionText(2));
    EXPECT_EQ(first->doc()->symbols.size(), 2u);
}

} // namespace
} // namespace halvo
