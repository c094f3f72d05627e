// SPDX-License-Identifier: GPL-3.0-or-later
// A designer sets up the symbol palette, places symbols singly, along a line
// and as a grid, deletes some with a rectangle, selects, moves and deletes
// some in the selection mode, changes their mind with undo
// and redo, saves with the keyboard, thinks twice about ending the editor,
// and closes the tab with a change not saved.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/ribbon_bar.h"

#include "controls/title_strip.h"
#include "controls/sx_group_box.h"
#include "shell/new_symbol.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <tuple>

namespace halvo::journey {
namespace {

int SymbolCount(Journey& j)
{
    return j.Gui([&] { return int(j.view()->document().symbols.size()); });
}

QString TabTitle(Journey& j)
{
    return j.Gui([&] {
        auto* tabs = j.frame()->mdiArea()->findChild<QTabBar*>();
        return tabs ? tabs->tabText(tabs->currentIndex()) : QString();
    });
}

// What a symbol record holds, for comparing lists regardless of order.
using SymbolKey = std::tuple<int32_t, int32_t, int32_t, uint32_t, int32_t>;

SymbolKey KeyOf(const CItem_Symbol& s)
{
    return {s.x, s.y, s.type, s.colour, s.angle};
}

TEST(Journey, PlaceSymbolsUndoRedoSaveAndCloseUnsaved)
{
    Journey j(QStringLiteral("symbols"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Plan_00.hed");
    const std::vector<LayoutPoint> clicks = {{100, 120}, {300, 120}, {500, 300}, {650, 450}};
    constexpr int32_t kTri = 13;
    constexpr uint32_t kRed = 0x00FF0000;

    const int code = j.Run([&](Journey& j) {
        OpenPreparedLayout(j, QStringLiteral("Plan_00"), {0, 0, 800, 600});

        // Symbol mode: the palette opens. It goes aside, by its title strip,
        // and is set to a red Tri turned by 45 degrees.
        j.ClickRibbon(ID_MODE_SYMBOL);
        QPointer<QWidget> palette = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()); });
        j.WaitFor([&] { return palette && palette->isVisible(); }, QStringLiteral("the palette"));
        j.Shot(QStringLiteral("palette-opened"));
        QPointer<QWidget> strip = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()->titleStrip()); });
        const QPoint grip = j.Gui([&] { return QPoint(strip->width() / 3, strip->height() / 2); });
        const QPoint aside = j.Gui([&] {
            const QRect area = j.frame()->geometry();
            return grip + QPoint(area.right() - 40 - palette->frameGeometry().right(),
                                 area.bottom() - 60 - palette->frameGeometry().bottom());
        });
        j.Drag(strip, grip, aside);
        // A Sensor has no colour or angle: the palette hides them, and shows
        // them again for the Tri.
        j.ChooseInList(QStringLiteral("タイプ"), QStringLiteral("Sensor"));
        j.WaitFor([&] { return !j.view()->palette()->colourGroup()->isVisible(); },
                  QStringLiteral("the colour hidden"));
        j.Shot(QStringLiteral("palette-sensor"));
        j.ChooseInList(QStringLiteral("タイプ"), QStringLiteral("Tri"));
        j.WaitFor([&] { return j.view()->palette()->angleGroup()->isVisible(); },
                  QStringLiteral("the angle shown"));
        j.ChooseInList(QStringLiteral("色"), QStringLiteral("Red"));
        j.Retype(QStringLiteral("角度"), QStringLiteral("45"), palette);
        j.Key(Qt::Key_Tab);
        j.WaitFor([&] { return j.view()->palette()->choice().angle == 45; }, QStringLiteral("45 degrees"));
        j.Shot(QStringLiteral("palette-set"));

        // One symbol per click.
        j.ClickRibbon(ID_PLACE_SINGLE);
        for (int i = 0; i < 3; ++i)
            j.ClickLayout(clicks[i]);
        j.WaitFor([&] { return SymbolCount(j) == 3; }, QStringLiteral("three symbols"));
        EXPECT_EQ(TabTitle(j), QStringLiteral("Plan_00.hed *"));
        j.Shot(QStringLiteral("three-placed"));

        // Undo twice (keyboard, then the quick-access strip), redo twice.
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return SymbolCount(j) == 2; }, QStringLiteral("undo to two"));
        j.Click(j.Gui([&] {
            return QPointer<QWidget>(j.frame()->ribbon()->quickAccessButton(ID_EDIT_UNDO));
        }));
        j.WaitFor([&] { return SymbolCount(j) == 1; }, QStringLiteral("undo to one"));
        j.Shot(QStringLiteral("undone"));
        j.Key(Qt::Key_Y, Qt::ControlModifier);
        j.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        j.WaitFor([&] { return SymbolCount(j) == 3; }, QStringLiteral("redo to three"));
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return SymbolCount(j) == 2; }, QStringLiteral("undo to two again"));

        // Five along a line.
        j.ClickRibbon(ID_PLACE_LINE);
        j.ClickLayout({100, 500});
        j.ClickLayout({500, 500});
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the count dialog"));
        j.Retype(QStringLiteral("個数"), QStringLiteral("5"));
        j.Shot(QStringLiteral("line-count"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return SymbolCount(j) == 7; }, QStringLiteral("five more"));

        // A grid of two rows and two columns.
        j.ClickRibbon(ID_PLACE_GRID);
        j.ClickLayout({600, 100});
        j.Move(j.Viewport(), j.ClientOf({700, 200}));
        j.Shot(QStringLiteral("grid-rectangle"));
        j.ClickLayout({700, 200});
        dialog = j.Modal(QStringLiteral("the grid count dialog"));
        j.Retype(QStringLiteral("行"), QStringLiteral("2"));
        j.Retype(QStringLiteral("列"), QStringLiteral("2"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return SymbolCount(j) == 11; }, QStringLiteral("four more"));

        // Delete the grid's first row with a rectangle.
        j.ClickRibbon(ID_PLACE_DELETE);
        j.ClickLayout({550, 50});
        j.Move(j.Viewport(), j.ClientOf({750, 150}));
        // The rectangle shows over the layout while it is dragged, and goes
        // with the second click.
        EXPECT_TRUE(j.Gui([&] { return j.view()->editState().coverShown; }));
        j.Shot(QStringLiteral("delete-rectangle"));
        j.ClickLayout({750, 150});
        j.WaitFor([&] { return SymbolCount(j) == 9; }, QStringLiteral("two deleted"));
        EXPECT_FALSE(j.Gui([&] { return j.view()->editState().coverShown; }));
        j.Shot(QStringLiteral("deleted"));
        j.DocShot(QStringLiteral("symbols.png"));

        // Selection: a rubber band around the line, moved 10 to the right with
        // Shift+Right; then the first single symbol clicked and deleted.
        j.ClickRibbon(ID_MODE_SELECT);
        j.Drag(j.Viewport(), j.ClientOf({70, 470}), j.ClientOf({530, 530}));
        j.WaitFor([&] { return j.view()->editState().selection.count() == 5; },
                  QStringLiteral("the line selected"));
        j.Shot(QStringLiteral("line-selected"));
        j.Key(Qt::Key_Right, Qt::ShiftModifier);
        j.WaitFor([&] {
            const auto& all = j.view()->document().symbols;
            return std::any_of(all.begin(), all.end(), [](const CItem_Symbol& s) { return s.x == 110 && s.y == 500; });
        },
                  QStringLiteral("the line moved"));
        j.ClickLayout(clicks[0]);
        j.WaitFor([&] { return j.view()->editState().selection.count() == 1; },
                  QStringLiteral("one symbol selected"));
        j.Key(Qt::Key_Delete);
        j.WaitFor([&] { return SymbolCount(j) == 8; }, QStringLiteral("the symbol deleted"));
        j.Shot(QStringLiteral("selection-edited"));

        // Ctrl+S, with the palette as the window in front, saves; the tab
        // loses its mark.
        j.Click(strip, grip);
        j.WaitFor([&] { return palette->isActiveWindow(); }, QStringLiteral("the palette in front"));
        j.Key(Qt::Key_S, Qt::ControlModifier);
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        EXPECT_EQ(TabTitle(j), QStringLiteral("Plan_00.hed"));
        j.Shot(QStringLiteral("saved"));

        // One more symbol, back in the symbol mode.
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.ClickRibbon(ID_PLACE_SINGLE);
        j.ClickLayout(clicks[3]);
        j.WaitFor([&] { return SymbolCount(j) == 9; }, QStringLiteral("one more click"));

        // Ending the editor asks; "キャンセル" keeps it running with the change.
        j.CloseEditor();
        j.Modal(QStringLiteral("the question at the end"));
        j.Click(j.Find(QStringLiteral("キャンセル")));
        j.WaitNoModal();
        EXPECT_TRUE(j.Gui([&] { return j.frame()->isVisible() && SymbolCount(j) == 9; }));

        // The tab's close box asks too, and "いいえ" drops the change.
        QPointer<QWidget> closeBox = j.Gui([&] {
            auto* tabs = j.frame()->mdiArea()->findChild<QTabBar*>();
            return QPointer<QWidget>(tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide));
        });
        j.Click(closeBox);
        j.Modal(QStringLiteral("the question whether to save"));
        j.Shot(QStringLiteral("asked"));
        j.Click(j.Find(QStringLiteral("いいえ")));
        j.WaitFor([&] { return j.frame()->childFrames().isEmpty(); }, QStringLiteral("the tab to close"));
        j.Shot(QStringLiteral("closed"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    // The file holds what was saved: every symbol a red Tri at 45 degrees.
    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    std::vector<SymbolKey> stored;
    for (const CItem_Symbol& s : doc->symbols)
        stored.push_back(KeyOf(s));
    std::vector<SymbolKey> expected;
    for (LayoutPoint p : std::vector<LayoutPoint>{clicks[1], {110, 500}, {210, 500}, {310, 500}, {410, 500}, {510, 500}, {600, 200}, {700, 200}})
        expected.push_back({p.x, p.y, kTri, kRed, 45});
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
}

} // namespace
} // namespace halvo::journey
