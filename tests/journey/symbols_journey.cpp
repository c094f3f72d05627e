// A designer places symbols on a layout, changes their mind with undo and
// redo, saves with the keyboard, thinks twice about ending the editor, and
// closes the tab with a change not saved.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "shell/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/ribbon_bar.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QTabBar>
#include <QToolButton>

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

TEST(Journey, PlaceSymbolsUndoRedoSaveAndCloseUnsaved)
{
    Journey j(QStringLiteral("symbols"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Plan_00.hed");
    const std::vector<LayoutPoint> clicks = {{100, 120}, {300, 120}, {500, 300}, {650, 450}};

    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        CHalvoEditorDoc empty;
        WriteLayoutFile(layoutFile, empty, QStringLiteral("Plan_00"), {0, 0, 800, 600}, {});
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Plan_00.hed"));
        j.Viewport();

        // Symbol mode, one symbol per click.
        j.ClickRibbon(ID_MODE_SYMBOL);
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

        // Ctrl+S saves; the tab loses its mark.
        j.Key(Qt::Key_S, Qt::ControlModifier);
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        EXPECT_EQ(TabTitle(j), QStringLiteral("Plan_00.hed"));
        j.Shot(QStringLiteral("saved"));

        // One more symbol, then the tab's close box: the editor asks, and
        // "いいえ" drops the change.
        j.ClickLayout(clicks[3]);
        j.WaitFor([&] { return SymbolCount(j) == 3; }, QStringLiteral("a fourth click"));

        // Ending the editor asks too; "キャンセル" keeps it running with the change.
        j.CloseEditor();
        j.Modal(QStringLiteral("the question at the end"));
        j.Click(j.Find(QStringLiteral("キャンセル")));
        j.WaitNoModal();
        EXPECT_TRUE(j.Gui([&] { return j.frame()->isVisible() && SymbolCount(j) == 3; }));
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

    // The file holds the two symbols of the save with the palette's first
    // type and colour and no angle. It lists them from the head (the later
    // one); reading inserts each at the head, so they come back reversed.
    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->symbols.size(), 2u);
    EXPECT_EQ(doc->symbols[0], (CItem_Symbol{clicks[0].y, clicks[0].x, 0x0000FFFF, 0, 0}));
    EXPECT_EQ(doc->symbols[1], (CItem_Symbol{clicks[1].y, clicks[1].x, 0x0000FFFF, 0, 0}));
}

} // namespace
} // namespace halvo::journey
