// A designer makes two layouts of their own, one of a preset size and one
// over a scanned floor plan, then sets the grid of one and saves it; the
// dialogs are looked at in every look.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "controls/filename_edit.h"
#include "controls/spin_edit.h"
#include "controls/shade_button.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/new_layout_dlg.h"
#include "shell/set_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

namespace halvo::journey {
namespace {

template <class W>
QPointer<QWidget> Widget(W* w)
{
    return QPointer<QWidget>(static_cast<QWidget*>(w));
}

TEST(Journey, NewLayoutsAndTheGrid)
{
    Journey j(QStringLiteral("new-layout-grid"));
    const QString scan = j.outsideDir() + QStringLiteral("/scan.png");
    {
        QImage plan(3000, 1500, QImage::Format_RGB32);
        plan.fill(Qt::white);
        QPainter p(&plan);
        p.fillRect(0, 0, 1500, 750, QColor(40, 90, 160));
        ASSERT_TRUE(p.end() && plan.save(scan, "PNG"));
    }
    const QString office = j.layoutFolder() + QStringLiteral("/Office_05.hed");

    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));

        // A preset size: "[06] Layout 15M X 3.25M".
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("新規作成"));
        auto* dlg = qobject_cast<CNewLayoutDlg*>(j.Modal(QStringLiteral("the new-layout dialog")).data());
        ASSERT_NE(dlg, nullptr);
        j.Shot(QStringLiteral("new-layout"));
        j.Click(j.Gui([&] { return Widget(dlg->nameEdit()); }));
        j.Type(QStringLiteral("Office"));
        j.Click(j.Gui([&] { return Widget(dlg->numberEdit()); }));
        j.Retype(QStringLiteral("05"));
        j.Key(Qt::Key_Tab);
        j.Key(Qt::Key_Tab);
        for (int i = 0; i < 6; ++i)
            j.Key(Qt::Key_Down);
        j.WaitFor([&] { return dlg->sizeList()->currentIndex() == 6; }, QStringLiteral("preset 06"));
        EXPECT_FALSE(j.Gui([&] { return dlg->widthEdit()->isEnabled(); }));
        j.Shot(QStringLiteral("preset-chosen"));
        j.Click(j.Gui([&] { return Widget(dlg->okButton()); }));
        j.WaitNoModal();
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the new layout"));
        EXPECT_EQ(j.Gui([&] { return j.view()->zoom(); }), 100);
        EXPECT_EQ(j.Gui([&] { return j.view()->document().extentWidth; }), 600);
        EXPECT_EQ(j.Gui([&] { return j.view()->document().extentHeight; }), 130);
        j.Shot(QStringLiteral("preset-layout"));

        // Over a scanned plan, fitted into 1920 x 1080.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("新規作成"));
        dlg = qobject_cast<CNewLayoutDlg*>(j.Modal(QStringLiteral("the new-layout dialog")).data());
        ASSERT_NE(dlg, nullptr);
        j.Click(j.Gui([&] { return Widget(dlg->nameEdit()); }));
        j.Type(QStringLiteral("Scan"));
        j.Click(j.Gui([&] { return Widget(dlg->numberEdit()); }));
        j.Retype(QStringLiteral("07"));
        // On the button's circle: the row is wider than the button and its text.
        j.Click(j.Gui([&] { return Widget(dlg->imageRadio()); }),
                j.Gui([&] { return QPoint(8, dlg->imageRadio()->height() / 2); }));
        j.Click(j.Gui([&] { return Widget(dlg->browseButton()); }));
        // The file dialog opens over the new-layout dialog.
        j.WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
                  QStringLiteral("the file dialog"));
        j.AnswerFileDialog(scan);
        j.WaitFor([&] { return dlg->imagePathEdit()->GetPath() == scan; }, QStringLiteral("the image path"));
        j.Shot(QStringLiteral("image-chosen"));
        j.Click(j.Gui([&] { return Widget(dlg->okButton()); }));
        j.WaitNoModal();
        j.WaitFor([&] { return j.frame()->childFrames().size() == 2 && j.view() &&
                               j.view()->document().extentWidth == 1920; },
                  QStringLiteral("the layout over the plan"));
        EXPECT_EQ(j.Gui([&] { return j.view()->document().extentHeight; }), 960);
        EXPECT_EQ(j.Gui([&] { return j.view()->zoom(); }), 100);
        j.Shot(QStringLiteral("image-layout"));

        // The grid of the plan: 250 mm, dotted; then saved.
        j.ClickRibbon(ID_GRID_SETTINGS);
        auto* grid = qobject_cast<CSetGrid*>(j.Modal(QStringLiteral("the grid dialog")).data());
        ASSERT_NE(grid, nullptr);
        j.Shot(QStringLiteral("grid-dialog"));
        j.Click(j.Gui([&] { return Widget(grid->sizeXEdit()); }));
        j.Type(QStringLiteral("250"));
        j.Key(Qt::Key_Return);
        j.Click(j.Gui([&] { return Widget(grid->lineTypeRadio(1)); }),
                j.Gui([&] { return QPoint(8, grid->lineTypeRadio(1)->height() / 2); }));
        j.WaitFor([&] { return grid->sizeXEdit()->value() == 250; }, QStringLiteral("X 250 mm"));
        j.Shot(QStringLiteral("grid-changed"));
        j.Click(j.Gui([&] { return Widget(grid->okButton()); }));
        j.WaitNoModal();
        EXPECT_EQ(j.Gui([&] { return j.view()->document().gridSizeX; }), 250);
        EXPECT_EQ(j.Gui([&] { return j.view()->document().gridLineType; }), 1);
        EXPECT_TRUE(j.Gui([&] { return j.view()->document().IsModified(); }));
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("saved"));
        j.Shot(QStringLiteral("grid-saved"));

        // The dialogs in every look.
        for (const QString& look : {QStringLiteral("Black Style"), QStringLiteral("Silver Style"),
                                    QStringLiteral("Aqua Style"), QStringLiteral("Blue Style")}) {
            j.Choose(QStringLiteral("Style"), look);
            j.ClickRibbon(ID_GRID_SETTINGS);
            grid = qobject_cast<CSetGrid*>(j.Modal(QStringLiteral("the grid dialog")).data());
            ASSERT_NE(grid, nullptr);
            j.Shot(QStringLiteral("grid-") + look.section(u' ', 0, 0).toLower());
            j.Click(j.Gui([&] { return Widget(grid->cancelButton()); }));
            j.WaitNoModal();
            j.Choose(QStringLiteral("レイアウト"), QStringLiteral("新規作成"));
            j.Modal(QStringLiteral("the new-layout dialog"));
            j.Shot(QStringLiteral("new-layout-") + look.section(u' ', 0, 0).toLower());
            j.Key(Qt::Key_Escape);
            j.WaitNoModal();
        }

        j.Gui([&] { return j.frame()->close(); });
    });
    EXPECT_EQ(code, 0);

    // Both layouts are in the Layout folder with their backgrounds.
    const QString folder = QFileInfo(office).absolutePath();
    EXPECT_EQ(QImage(folder + QStringLiteral("/Office_05.heg")).size(), QSize(600, 130));
    EXPECT_EQ(QImage(folder + QStringLiteral("/Scan_07.heg")).size(), QSize(1920, 960));
    const auto preset = ReadLayoutFile(office);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->storedName, QStringLiteral("Office_05"));
    const auto scanned = ReadLayoutFile(folder + QStringLiteral("/Scan_07.hed"));
    ASSERT_TRUE(scanned);
    EXPECT_EQ(scanned->storedExtent.width(), 1920);
    EXPECT_EQ(scanned->gridSizeX, 250);
    EXPECT_EQ(scanned->gridLineType, 1);
}

} // namespace
} // namespace halvo::journey
