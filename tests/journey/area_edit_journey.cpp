// SPDX-License-Identifier: GPL-3.0-or-later
// A designer corrects a floor after the architect's revision: draws a room
// and a triangular hall, then in the selection mode moves the room by
// dragging it and nudging it with an arrow, stretches it by its corner,
// drags a corner of the hall and adds one by a double click, saves, and the
// file holds the new shapes as the same kinds of area, which the export and
// halvo info read as any.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "cli_process.h"
#include "model/export_file.h"

#include "shell/halvo_editor_view.h"
#include "shell/file_view.h"
#include "shell/main_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/status_bar.h"
#include "tools/select/area_select.h"

#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace halvo::journey {
namespace {

void ConfirmArea(Journey& j, const QString& name)
{
    QPointer<QWidget> dialog = j.Modal(QStringLiteral("the area dialog"));
    j.Retype(QStringLiteral("エリア名"), name);
    j.Click(j.Find(QStringLiteral("OK")));
    j.WaitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the area dialog to close"));
}

// A double click as the window system delivers it to the view.
void DoubleClick(Journey& j, QPointer<QWidget> w, QPoint at)
{
    j.Move(w, at);
    j.Post([w, at] {
        if (!w)
            return;
        QWidget* top = w->window();
        QTest::mouseEvent(QTest::MouseDClick, top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, at));
    });
}

LayoutRect RectOf(Journey& j, int index)
{
    return j.Gui([&] { return j.view()->document().objects[std::size_t(index)]->position; });
}

TEST(Journey, MoveAndReshapeRoomsInTheSelectionMode)
{
    Journey j(QStringLiteral("area_edit"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Rooms_00.hed");

    const int code = j.Run([&](Journey& j) {
        OpenPreparedLayout(j, QStringLiteral("Rooms_00"), {0, 0, 800, 600});
        QPointer<QWidget> viewport = j.Viewport();

        j.ClickRibbon(ID_MODE_AREA);
        j.ClickRibbon(ID_AREA_RECT);
        j.ClickLayout({100, 100});
        j.ClickLayout({300, 200});
        ConfirmArea(j, QStringLiteral("Room A"));
        j.ClickRibbon(ID_AREA_LINE);
        j.ClickLayout({400, 100});
        j.ClickLayout({600, 100});
        j.ClickLayout({500, 300});
        j.Move(viewport, j.ClientOf({400, 100}));
        j.Click(viewport, j.ClientOf({400, 100}), Qt::RightButton);
        ConfirmArea(j, QStringLiteral("Hall"));

        // The room: picked inside, dragged by (50, 30), one unit right with
        // the arrow, its bottom right corner pulled out by (50, 30).
        j.ClickRibbon(ID_MODE_SELECT);
        j.ClickLayout({150, 150});
        j.WaitFor([&] { return j.Gui([&] { return SelectedAreas(j.view()->document()).size() == 1; }); },
                  QStringLiteral("the room selected"));
        // The status bar counts it.
        j.WaitFor([&] {
            return j.Gui([&] {
                return j.frame()->ribbonStatusBar()->selectionPane()->text() == CRibbonStatusBar::SelectionText(1);
            });
        },
                  QStringLiteral("one selected in the status bar"));
        j.Shot(QStringLiteral("room-selected"));
        j.Drag(viewport, j.ClientOf({150, 150}), j.ClientOf({200, 180}));
        j.WaitFor([&] { return RectOf(j, 0) == LayoutRect{150, 130, 350, 230}; }, QStringLiteral("the room moved"));
        j.Key(Qt::Key_Right);
        j.WaitFor([&] { return RectOf(j, 0) == LayoutRect{151, 130, 351, 230}; }, QStringLiteral("the nudge"));
        j.Drag(viewport, j.ClientOf({351, 230}), j.ClientOf({401, 260}));
        j.WaitFor([&] { return RectOf(j, 0) == LayoutRect{151, 130, 401, 260}; },
                  QStringLiteral("the room stretched"));
        j.Shot(QStringLiteral("room-reshaped"));

        // The hall: picked by its edge, its lower corner dragged, a corner
        // added on its top edge by a double click.
        j.ClickLayout({500, 102});
        j.Drag(viewport, j.ClientOf({500, 300}), j.ClientOf({520, 340}));
        DoubleClick(j, viewport, j.ClientOf({500, 101}));
        j.WaitFor(
            [&] {
                return j.Gui([&] {
                    const auto* hall = dynamic_cast<const CDrawLine*>(j.view()->document().objects[1].get());
                    return hall && hall->items.size() == 4 && hall->items[2].end == LayoutPoint{520, 340};
                });
            },
            QStringLiteral("the hall's corner moved"));
        j.Shot(QStringLiteral("hall-reshaped"));
        j.DocShot(QStringLiteral("area-edit.png"));

        // The area list shows the area picked in the view, and the view the
        // one picked in the list.
        auto listed = [&] {
            return j.Gui([&] {
                auto* tree = j.frame()->areaPane()->findChild<QTreeWidget*>();
                return tree && tree->currentItem() ? tree->currentItem()->text(0) : QString();
            });
        };
        j.WaitFor([&] { return listed() == QStringLiteral("Hall"); }, QStringLiteral("the hall in the area list"));
        j.ClickTreeItem(QStringLiteral("エリアリスト"), QStringLiteral("Room A"));
        j.WaitFor(
            [&] {
                return j.Gui([&] {
                    const std::vector<CDrawObj*> chosen = SelectedAreas(j.view()->document());
                    return chosen.size() == 1 && chosen[0]->name == QStringLiteral("Room A");
                });
            },
            QStringLiteral("the room selected from the list"));

        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->objects.size(), 2u);
    const CDrawObj* room = doc->objects[0].get();
    EXPECT_EQ(room->drawClass(), DrawClass::Rect);
    EXPECT_EQ(room->kind, DrawShape::rect);
    EXPECT_EQ(room->name, QStringLiteral("Room A"));
    EXPECT_EQ(room->position, (LayoutRect{151, 130, 401, 260}));
    const auto* hall = dynamic_cast<const CDrawLine*>(doc->objects[1].get());
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->name, QStringLiteral("Hall"));
    ASSERT_EQ(hall->items.size(), 4);
    const LayoutPoint corners[] = {{400, 100}, {500, 100}, {600, 100}, {520, 340}, {400, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hall->items[i].start, corners[i]) << "piece " << i;
        EXPECT_EQ(hall->items[i].end, corners[i + 1]) << "piece " << i;
    }

    // The export carries them as any drawn area.
    CItem_Layout descriptor(layoutFile);
    descriptor.name = doc->storedName;
    descriptor.extent = doc->storedExtent;
    doc->layout = &descriptor;
    QByteArray bytes;
    const bool built = BuildExportBytes(*doc, bytes).ok();
    doc->layout = nullptr;
    ASSERT_TRUE(built);
    const std::optional<ExportedLayout> exported = ReadExport(bytes);
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->objects.size(), 2u);
    EXPECT_EQ(exported->objects[0].rect, (LayoutRect{151, 130, 401, 260}));
    EXPECT_EQ(exported->objects[0].kind, DrawShape::rect);
    ASSERT_EQ(exported->objects[1].pieces.size(), 4u);
    EXPECT_EQ(exported->objects[1].pieces[2].end, (LayoutPoint{520, 340}));
    // And so does halvo info.
    const test::CliRun info = test::RunHalvo({QStringLiteral("info"), QStringLiteral("--json"), layoutFile});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QJsonArray objects = QJsonDocument::fromJson(info.out.toUtf8()).object()[u"objects"].toArray();
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0].toObject()[u"class"].toString(), QStringLiteral("CDrawRect"));
    EXPECT_EQ(objects[0].toObject()[u"position"].toArray(), (QJsonArray{151, 130, 401, 260}));
    EXPECT_EQ(objects[1].toObject()[u"items"].toArray()[2].toObject()[u"end"].toArray(), (QJsonArray{520, 340}));
}

} // namespace
} // namespace halvo::journey
