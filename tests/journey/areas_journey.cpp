// SPDX-License-Identifier: GPL-3.0-or-later
// A designer draws the areas of a floor: an outline of straight,
// axis-parallel and arc pieces, and two rectangles; names and colours them;
// renames one and deletes another from the area list; sets the scale from a
// wall of known length, undoes and redoes it; fills a room with symbols;
// hides the grid, saves, closes,
// opens the layout again and exports it.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QTreeView>

namespace halvo::journey {
namespace {

int AreaCount(Journey& j)
{
    return j.Gui([&] { return int(j.view()->document().objects.size()); });
}

// Answers the area dialog: a name typed over the proposed one and a colour.
void NameArea(Journey& j, const QString& name, const QString& colour, const QString& shot)
{
    QPointer<QWidget> dialog = j.Modal(QStringLiteral("the area dialog"));
    j.Retype(QStringLiteral("エリア名"), name);
    j.ChooseInList(QStringLiteral("色"), colour);
    j.Shot(shot);
    j.Click(j.Find(QStringLiteral("OK")));
    j.WaitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the area dialog to close"));
}

TEST(Journey, DrawNameRenameAndDeleteAreasSetTheScale)
{
    Journey j(QStringLiteral("areas"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Floor_00.hed");
    const QString exportDir = j.outsideDir();

    const int code = j.Run([&](Journey& j) {
        OpenPreparedLayout(j, QStringLiteral("Floor_00"), {0, 0, 800, 600});
        QPointer<QWidget> viewport = j.Viewport();

        // The outline: straight, then axis-parallel, then an arc, closed by a
        // straight piece along the mouse and the right button.
        j.ClickRibbon(ID_MODE_AREA);
        j.ClickRibbon(ID_AREA_LINE);
        j.ClickLayout({100, 100});
        j.ClickLayout({300, 100});
        j.ClickRibbon(ID_AREA_LINE90);
        j.ClickLayout({310, 250}); // held to the vertical: the corner is (300, 250)
        j.ClickRibbon(ID_AREA_ARC);
        j.ClickLayout({100, 250}); // the arc's end
        j.ClickLayout({200, 330}); // a point on the arc
        j.ClickRibbon(ID_AREA_LINE);
        j.Move(viewport, j.ClientOf({100, 100}));
        j.Shot(QStringLiteral("outline-drawn"));
        j.Click(viewport, j.ClientOf({100, 100}), Qt::RightButton);
        NameArea(j, QStringLiteral("会議室"), QStringLiteral("Orange"), QStringLiteral("outline-named"));

        // Two rectangles, the second with the name it is offered.
        j.ClickRibbon(ID_AREA_RECT);
        j.ClickLayout({450, 150});
        j.ClickLayout({700, 400});
        NameArea(j, QStringLiteral("Stage"), QStringLiteral("Lime"), QStringLiteral("rect-named"));
        j.ClickLayout({600, 550});
        j.ClickLayout({450, 450});
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the area dialog"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] { return AreaCount(j) == 3; }, QStringLiteral("three areas"));
        j.Shot(QStringLiteral("three-areas"));
        // A fourth rectangle, thought better of: Esc in its dialog takes it away.
        j.ClickLayout({150, 450});
        j.ClickLayout({300, 550});
        dialog = j.Modal(QStringLiteral("the area dialog"));
        j.Key(Qt::Key_Escape);
        j.WaitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] { return AreaCount(j) == 3; }, QStringLiteral("still three areas"));

        // The area list: rename "Stage", delete "Area_0003".
        QPointer<QWidget> pane = j.Gui([&] { return QPointer<QWidget>(j.frame()->areaPane()); });
        j.ClickTreeItem(QStringLiteral("エリアリスト"), QStringLiteral("Stage"));
        j.Click(j.Find(QStringLiteral("編集"), pane));
        NameArea(j, QStringLiteral("ステージ"), QStringLiteral("Lime"), QStringLiteral("renaming"));
        j.ClickTreeItem(QStringLiteral("エリアリスト"), QStringLiteral("Area_0003"));
        j.Click(j.Find(QStringLiteral("削除"), pane));
        j.Modal(QStringLiteral("the question before deleting"));
        j.Shot(QStringLiteral("delete-question"));
        j.Click(j.Find(QStringLiteral("はい")));
        j.WaitFor([&] { return AreaCount(j) == 2; }, QStringLiteral("two areas"));
        j.Shot(QStringLiteral("renamed-and-deleted"));
        j.DocShot(QStringLiteral("areas.png"));

        // The scale: a wall 400 pixels long is 8 m.
        j.ClickRibbon(ID_MODE_SCALE);
        j.ClickLayout({100, 500});
        j.ClickLayout({500, 520});
        dialog = j.Modal(QStringLiteral("the scale dialog"));
        j.Retype(QStringLiteral("長さ"), QStringLiteral("8000"));
        j.Key(Qt::Key_Tab);
        j.Shot(QStringLiteral("scale-dialog"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return j.view()->document().unitsPerMetre == 50; }, QStringLiteral("scale 50"));
        // Undo and redo the scale.
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().unitsPerMetre == 40; }, QStringLiteral("scale undone"));
        j.Key(Qt::Key_Y, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().unitsPerMetre == 50; }, QStringLiteral("scale redone"));

        // The meeting room filled with the symbol palette's symbols, as the
        // area fill dialog offers them.
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.ClickRibbon(ID_PLACE_AREA);
        j.ClickLayout({130, 130});
        dialog = j.Modal(QStringLiteral("the area fill dialog"));
        j.Shot(QStringLiteral("area-fill"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the fill dialog to close"));
        j.WaitFor([&] { return !j.view()->document().symbols.empty(); }, QStringLiteral("the room filled"));
        j.Shot(QStringLiteral("room-filled"));
        // The fixture schedule counts them in the room and in the total.
        QPointer<QTreeView> schedule = qobject_cast<QTreeView*>(j.Find(QStringLiteral("器具リスト")).data());
        ASSERT_TRUE(schedule);
        j.WaitFor([&] {
            return j.Gui([&] {
                const QAbstractItemModel* rows = schedule->model();
                auto find = [rows](const QString& name) {
                    return rows->rowCount() > 0 ? rows->match(rows->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly)
                                                : QModelIndexList();
                };
                const QModelIndexList total = find(QStringLiteral("合計"));
                const QModelIndexList room = find(QStringLiteral("会議室"));
                const QString count = QString::number(j.view()->document().symbols.size());
                return total.size() == 1 && room.size() == 1 && total[0].siblingAtColumn(1).data().toString() == count &&
                       room[0].siblingAtColumn(1).data().toString() == count;
            });
        },
                  QStringLiteral("the schedule to count the fill"));

        // The grid goes off for the print-out; the layout is saved with it so.
        j.ClickRibbon(ID_VIEW_GRID);
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));

        // Closed and opened again, the layout lists its areas and keeps the grid off.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("閉じる"));
        j.WaitFor([&] { return j.frame()->childFrames().isEmpty(); }, QStringLiteral("no layout open"));
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Floor_00.hed"));
        j.Viewport();
        j.ClickTreeItem(QStringLiteral("エリアリスト"), QStringLiteral("会議室"));
        j.ClickTreeItem(QStringLiteral("エリアリスト"), QStringLiteral("ステージ"));
        EXPECT_FALSE(j.Gui([&] { return j.frame()->action(ID_VIEW_GRID)->isChecked(); }));
        j.Shot(QStringLiteral("reopened"));

        j.ExportTo(exportDir, QStringLiteral("Floor_00.hve"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->unitsPerMetre, 50);
    EXPECT_EQ(doc->gridVisible, 0);
    ASSERT_EQ(doc->objects.size(), 2u);

    const auto* outline = dynamic_cast<const CDrawLine*>(doc->objects[0].get());
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->name, QStringLiteral("会議室"));
    EXPECT_EQ(outline->colour, 0x00DF5B29u); // Orange
    EXPECT_EQ(outline->kind, DrawShape::line);
    ASSERT_EQ(outline->items.size(), 4);
    const LayoutPoint corners[] = {{100, 100}, {300, 100}, {300, 250}, {100, 250}, {100, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outline->items[i].start, corners[i]) << "piece " << i;
        EXPECT_EQ(outline->items[i].end, corners[i + 1]) << "piece " << i;
        EXPECT_EQ(outline->items[i].isArc, i == 2 ? 1 : 0) << "piece " << i;
    }
    EXPECT_EQ(outline->items[2].endFixed, 1);
    EXPECT_EQ(outline->items[2].through, (LayoutPoint{200, 330}));

    const CDrawObj& stage = *doc->objects[1];
    EXPECT_EQ(stage.name, QStringLiteral("ステージ"));
    EXPECT_EQ(stage.colour, 0x0000FF00u); // Lime
    EXPECT_EQ(stage.kind, DrawShape::rect);
    EXPECT_EQ(stage.position, (LayoutRect{450, 150, 700, 400}));

    // The fill lies in the meeting room.
    EXPECT_FALSE(doc->symbols.empty());
    for (const CItem_Symbol& s : doc->symbols) {
        EXPECT_TRUE(s.x > 100 && s.x < 300 && s.y > 100 && s.y < 330) << s.x << "," << s.y;
    }

    const auto exported = ReadExport(FileBytes(exportDir + QStringLiteral("/Floor_00.hve")));
    ASSERT_TRUE(exported);
    ExpectExportOf(*exported, *doc);
}

} // namespace
} // namespace halvo::journey
