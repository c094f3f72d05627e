// SPDX-License-Identifier: GPL-3.0-or-later
// A designer makes two new layouts: one from a preset size (after a first
// try without a name), whose grid they then change; and one from a scanned
// plan larger than the editor takes (after trying a name already in use),
// which they export.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWindow>

namespace halvo::journey {
namespace {

TEST(Journey, NewLayoutsFromAPresetAndFromAnImage)
{
    Journey j(QStringLiteral("new-layouts"));
    const QString office = j.layoutFolder() + QStringLiteral("/Office_05.hed");
    const QString plan = j.layoutFolder() + QStringLiteral("/Plan_01.hed");
    const QString scan = j.outsideDir() + QStringLiteral("/scan.png");
    const QString exportDir = j.outsideDir() + QStringLiteral("/out");

    const int code = j.Run([&](Journey& j) {
        QImage scanned(2400, 1200, QImage::Format_RGB32);
        scanned.fill(QColor(250, 250, 240));
        {
            QPainter p(&scanned);
            p.setPen(QPen(Qt::black, 12));
            p.drawRect(100, 100, 2200, 1000);
            p.drawLine(1200, 100, 1200, 1100);
        }
        ASSERT_TRUE(scanned.save(scan, "PNG"));
        ASSERT_TRUE(QDir().mkpath(exportDir));

        // ---- From a preset -------------------------------------------------
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("新規作成"));
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the new-layout dialog"));
        j.Shot(QStringLiteral("new-layout-dialog"));
        // OK without a name: refused, the dialog stays.
        j.Click(j.Find(QStringLiteral("OK")));
        QPointer<QWidget> refusal = j.Modal(QStringLiteral("the refusal"));
        EXPECT_NE(refusal, dialog);
        j.Shot(QStringLiteral("no-name"));
        j.Key(Qt::Key_Return);
        j.WaitFor([&] { return QApplication::activeModalWidget() == dialog.data(); },
                  QStringLiteral("back in the dialog"));

        j.Click(j.Find(QStringLiteral("レイアウト名")));
        j.Type(QStringLiteral("Office"));
        j.Click(j.Find(QStringLiteral("レイアウト名 <00-31>")));
        j.Key(Qt::Key_Home);
        j.Type(QStringLiteral("05"));
        j.ChooseInList(QStringLiteral("大きさ"), QStringLiteral("[04] Layout 15M X 15M"));
        j.Shot(QStringLiteral("preset-chosen"));
        j.DocShot(QStringLiteral("new-layout.png"), dialog);
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog; }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the new layout"));
        j.Shot(QStringLiteral("office-created"));
        EXPECT_TRUE(QFileInfo::exists(office));
        EXPECT_EQ(j.Gui([&] { return j.view()->document().layout->extent; }),
                  (LayoutRect{0, 0, 600, 600}));

        // The grid: dashed lines, 500 mm along x.
        j.ClickRibbon(ID_GRID_SETTINGS);
        QPointer<QWidget> grid = j.Modal(QStringLiteral("the grid dialog"));
        j.Click(j.Find(QStringLiteral("破線")));
        j.Retype(QStringLiteral("X軸"), QStringLiteral("500"));
        j.Key(Qt::Key_Tab);
        j.Shot(QStringLiteral("grid-dialog"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !grid || !grid->isVisible(); }, QStringLiteral("the grid dialog to close"));
        j.WaitFor([&] { return j.view()->document().gridSizeX == 500; }, QStringLiteral("the new grid"));
        j.Shot(QStringLiteral("grid-changed"));
        // The change is one step of undo.
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().gridSizeX == 1000; }, QStringLiteral("the grid undone"));
        j.Key(Qt::Key_Y, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().gridSizeX == 500; }, QStringLiteral("the grid redone"));
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));

        // ---- From an image ---------------------------------------------------
        // The name Office_05 is taken: refused, with the earlier files left
        // alone; the number 01 makes it free.
        const QByteArray officeBytes = FileBytes(office);
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("新規作成"));
        dialog = j.Modal(QStringLiteral("the new-layout dialog again"));
        j.Click(j.Find(QStringLiteral("レイアウト名")));
        j.Type(QStringLiteral("Office"));
        j.Click(j.Find(QStringLiteral("レイアウト名 <00-31>")));
        j.Key(Qt::Key_Home);
        j.Type(QStringLiteral("05"));
        j.Key(Qt::Key_Return);
        refusal = j.Modal(QStringLiteral("the name in use"));
        EXPECT_NE(refusal, dialog);
        j.Shot(QStringLiteral("name-in-use"));
        j.Key(Qt::Key_Return);
        j.WaitFor([&] { return QApplication::activeModalWidget() == dialog.data(); },
                  QStringLiteral("back in the dialog"));
        EXPECT_EQ(FileBytes(office), officeBytes);
        j.Retype(QStringLiteral("レイアウト名"), QStringLiteral("Plan"));
        j.Click(j.Find(QStringLiteral("レイアウト名 <00-31>")));
        j.Key(Qt::Key_Home);
        j.Type(QStringLiteral("01"));
        j.Click(j.Find(QStringLiteral("イメージファイル読み込み")));
        j.Click(j.Find(QStringLiteral("イメージファイルを選ぶ")));
        j.AnswerFileDialog(scan);
        j.WaitFor([&] { return QApplication::activeModalWidget() == dialog.data(); },
                  QStringLiteral("back in the dialog"));
        j.Shot(QStringLiteral("image-chosen"));
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog; }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] {
            return j.view() && j.view()->document().layout &&
                   j.view()->document().layout->name == QStringLiteral("Plan_01");
        },
                  QStringLiteral("the layout from the image"));
        j.Shot(QStringLiteral("plan-created"));

        j.ExportTo(exportDir, QStringLiteral("Plan_01.hvi"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    // The preset layout: 600 x 600 over a white copy of that size, with the grid
    // as set.
    const auto officeDoc = ReadLayoutFile(office);
    ASSERT_TRUE(officeDoc);
    EXPECT_EQ(officeDoc->storedName, QStringLiteral("Office_05"));
    EXPECT_EQ(officeDoc->storedExtent, (LayoutRect{0, 0, 600, 600}));
    EXPECT_EQ(officeDoc->gridSizeX, 500);
    EXPECT_EQ(officeDoc->gridSizeY, 1000);
    EXPECT_EQ(officeDoc->gridLineType, 2);
    const QImage white(j.layoutFolder() + QStringLiteral("/Office_05.heg"));
    EXPECT_EQ(white.size(), QSize(600, 600));
    EXPECT_EQ(white.pixel(300, 300), qRgb(255, 255, 255));

    // The image layout: fitted to 1920 x 960, exported with its copy.
    const auto planDoc = ReadLayoutFile(plan);
    ASSERT_TRUE(planDoc);
    EXPECT_EQ(planDoc->storedExtent, (LayoutRect{0, 0, 1920, 960}));
    const QString copy = j.layoutFolder() + QStringLiteral("/Plan_01.heg");
    EXPECT_EQ(QImage(copy).size(), QSize(1920, 960));
    const auto exported = ReadExport(FileBytes(exportDir + QStringLiteral("/Plan_01.hve")));
    ASSERT_TRUE(exported);
    ExpectExportOf(*exported, *planDoc);
    EXPECT_EQ(FileBytes(exportDir + QStringLiteral("/Plan_01.hvi")), FileBytes(copy));
}

} // namespace
} // namespace halvo::journey
