// SPDX-License-Identifier: GPL-3.0-or-later
// A designer on a small laptop screen (1366 x 768) under a window manager:
// the palette opens beside the plan, not over it, and comes back where it
// was left.
//
// These journeys run in a server of that size with openbox (the ctest
// journeys_small_screen); the others run without a window manager.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "model/draw_obj.h"
#include "shell/file_view.h"
#include "shell/halvo_editor_view.h"
#include "shell/schedule_pane.h"
#include "shell/main_frame.h"
#include "shell/new_symbol.h"
#include "shell/rules/command_ids.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace halvo::journey {
namespace {

// The view's client area on the screen.
QRect ViewOnScreen(Journey& j)
{
    return j.Gui([&] {
        QWidget* port = j.view()->viewport();
        return QRect(port->mapToGlobal(QPoint(0, 0)), port->size());
    });
}

TEST(SmallScreenJourney, PaletteBesideThePlanAndWhereItWasLeft)
{
    Journey j(QStringLiteral("small-screen-palette"));
    const int code = j.Run([&](Journey& j) {
        const QSize screen = j.Gui([] { return QGuiApplication::primaryScreen()->size(); });
        EXPECT_EQ(screen, QSize(1366, 768)) << "run in a server of a laptop's size";
        OpenPreparedLayout(j, QStringLiteral("Floor_00"), {0, 0, 1600, 1000});

        j.ClickRibbon(ID_MODE_SYMBOL);
        QPointer<QWidget> palette = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()); });
        j.WaitFor([&] { return palette && palette->isVisible(); }, QStringLiteral("the palette"));
        j.Shot(QStringLiteral("palette-beside-the-plan"));
        const QRect view = ViewOnScreen(j);
        const QRect shown = j.Gui([&] { return palette->frameGeometry(); });
        EXPECT_TRUE(view.contains(shown)) << "inside the view: " << view.x() << "," << view.y() << " " << view.width() << "x" << view.height() << " palette " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_FALSE(shown.contains(view.center())) << "not over the middle of the plan";
        EXPECT_GT(shown.left(), view.center().x()) << "at the right edge";
        EXPECT_LE(view.right() - shown.right(), 16);

        // A click meant for the plan reaches it (and is undone).
        j.ClickRibbon(ID_PLACE_SINGLE);
        j.ClickLayout({400, 300});
        EXPECT_EQ(j.Gui([&] { return int(j.view()->document().symbols.size()); }), 1);
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().symbols.empty(); }, QStringLiteral("the symbol undone"));

        // Left elsewhere, it comes back there in the next view. (Under the
        // window manager the title strip hands the drag to it, which follows
        // the real pointer only; the window is moved as its drag moves it.)
        const QPoint left = j.Gui([&] { return palette->pos() + QPoint(-300, 120); });
        j.Gui([&] { palette->move(left); });
        j.WaitFor([&] { return palette->pos() == left; }, QStringLiteral("the palette moved"));
        j.Shot(QStringLiteral("palette-moved"));
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("閉じる"));
        j.WaitFor([&] { return j.frame()->childFrames().isEmpty(); }, QStringLiteral("no layout open"));
        OpenPreparedLayout(j, QStringLiteral("Floor_01"), {0, 0, 1600, 1000});
        j.ClickRibbon(ID_MODE_SYMBOL);
        QPointer<QWidget> again = j.Gui([&] { return QPointer<QWidget>(j.view()->palette()); });
        j.WaitFor([&] { return again && again->isVisible(); }, QStringLiteral("the palette again"));
        EXPECT_EQ(j.Gui([&] { return again->pos(); }), left);
        j.Shot(QStringLiteral("palette-where-it-was-left"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
}

// Where a count dialog and its warning stand: the warning over the middle of
// its dialog, and the dialog's place told to assistive technology as it is.
struct CountWarning {
    QRect dialog;
    QRect accessible;
    QRect warning;
};

CountWarning WarnForCount(Journey& j, const QString& what)
{
    CountWarning w;
    QPointer<QWidget> dialog = j.Modal(what);
    w.dialog = j.Gui([&] { return dialog->frameGeometry(); });
    w.accessible = j.Gui([&] {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dialog.data());
        return a ? a->rect() : QRect();
    });
    j.Click(j.Find(QStringLiteral("OK")));
    QPointer<QWidget> box;
    j.WaitFor([&] {
        box = QApplication::activeModalWidget();
        return box && box != dialog && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed();
    },
              QStringLiteral("the warning"));
    j.Shot(QStringLiteral("count-warning"));
    w.warning = j.Gui([&] { return box->frameGeometry(); });
    j.Key(Qt::Key_Return);
    j.WaitFor([&] { return QApplication::activeModalWidget() == dialog.data(); }, QStringLiteral("the dialog again"));
    j.Key(Qt::Key_Escape);
    j.WaitNoModal();
    return w;
}

// The warnings of both count dialogs stand over their dialogs, and each
// dialog tells assistive technology where it is.
TEST(SmallScreenJourney, CountWarningsStandOverTheirDialogs)
{
    Journey j(QStringLiteral("small-screen-count-warnings"));
    const int code = j.Run([&](Journey& j) {
        OpenPreparedLayout(j, QStringLiteral("Count_00"), {0, 0, 800, 500});
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.ClickRibbon(ID_PLACE_LINE);
        j.ClickLayout({100, 100});
        j.Move(j.Viewport(), j.ClientOf({300, 100}));
        j.ClickLayout({300, 100});
        const CountWarning line = WarnForCount(j, QStringLiteral("the line count dialog"));
        j.ClickRibbon(ID_PLACE_GRID);
        j.ClickLayout({100, 200});
        j.Move(j.Viewport(), j.ClientOf({300, 300}));
        j.ClickLayout({300, 300});
        const CountWarning grid = WarnForCount(j, QStringLiteral("the grid count dialog"));
        for (const CountWarning* w : {&line, &grid}) {
            SCOPED_TRACE(w == &line ? "line" : "grid");
            EXPECT_NE(w->dialog.topLeft(), QPoint(0, 0));
            EXPECT_TRUE(w->warning.contains(w->dialog.center()) || w->dialog.contains(w->warning.center()))
                << "dialog " << w->dialog.x() << "," << w->dialog.y() << " warning " << w->warning.x() << ","
                << w->warning.y();
            EXPECT_LE((w->accessible.center() - w->dialog.center()).manhattanLength(), 40)
                << "accessible " << w->accessible.x() << "," << w->accessible.y();
        }
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
}

// The screen's pixels of a widget, as the user sees them.
QImage OnScreen(Journey& j, QPointer<QWidget> w)
{
    j.Sync();
    return j.Gui([&] {
        QCoreApplication::processEvents();
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    });
}

// "レイアウト" opened from the keyboard's key tips looks as before once its
// drop-down has done its work.
TEST(SmallScreenJourney, LayoutButtonAfterKeyTips)
{
    Journey j(QStringLiteral("small-screen-key-tips"));
    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        QPointer<QWidget> button = j.Ribbon(ID_LAYOUT_MENU);
        const QImage before = OnScreen(j, button);
        j.Key(Qt::Key_Alt);
        j.Key(Qt::Key_H);
        j.Key(Qt::Key_L);
        j.Shot(QStringLiteral("key-tips-layout"));
        j.Key(Qt::Key_N);
        j.Modal(QStringLiteral("the new-layout dialog"));
        j.Key(Qt::Key_Escape);
        j.WaitNoModal();
        j.Shot(QStringLiteral("after-the-dialog"));
        j.WaitFor([&] { return true; }, QStringLiteral("idle"));
        EXPECT_EQ(OnScreen(j, button), before) << "the button is drawn as it was";
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
}

// The fonts of a pane's tree, its items and its header, as text.
// Every row of a tree's model, parents before their children.
std::vector<QModelIndex> RowsOf(const QTreeView* tree)
{
    std::vector<QModelIndex> rows;
    const QAbstractItemModel* model = tree->model();
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex row = model->index(r, 0, parent);
            rows.push_back(row);
            walk(row);
        }
    };
    walk({});
    return rows;
}

QString FontsOf(QTreeView* tree)
{
    QStringList fonts{tree->font().toString(), tree->header()->font().toString()};
    for (const QModelIndex& row : RowsOf(tree))
        fonts << row.data(Qt::FontRole).value<QFont>().toString();
    return fonts.join(u'|');
}

// Changing the look and changing it back leaves the panes as they were: the
// same fonts, and the fixture names not cut.
TEST(SmallScreenJourney, LooksLeaveThePanesFontsAlone)
{
    Journey j(QStringLiteral("small-screen-looks"));
    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        CHalvoEditorDoc doc;
        auto hall = std::make_unique<CDrawRect>(LayoutRect{50, 50, 900, 600}, DrawShape::rect);
        hall->name = QStringLiteral("倉庫 A");
        doc.objects.push_back(std::move(hall));
        doc.nextAreaNumber = 2;
        for (int i = 0; i < 40; ++i)
            doc.InsertSymbolAtHead({100 + 10 * (i % 8), 100 + 60 * (i / 8), 0x00FF0000, i < 35 ? 10 : 12, 0});
        doc.InsertSymbolAtHead({300, 300, 0x00FF0000, 0, 0});
        doc.InsertSymbolAtHead({320, 300, 0x00FF0000, 1, 0});
        WriteLayoutFile(j.layoutFolder() + QStringLiteral("/Depot_00.hed"), doc, QStringLiteral("Depot_00"),
                        {0, 0, 1000, 700}, {});
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Depot_00.hed"));
        j.Viewport();
        QPointer<QTreeView> areas = j.Gui([&] { return QPointer<QTreeView>(j.frame()->fileView()->tree()); });
        QPointer<QTreeView> fixtures = j.Gui([&] { return QPointer<QTreeView>(j.frame()->schedulePane()->tree()); });
        j.WaitFor([&] { return j.Gui([&] { return fixtures->model()->rowCount() == 2; }); }, QStringLiteral("the schedule"));
        j.Shot(QStringLiteral("schedule-rows-told-apart"));
        const QString areaFonts = j.Gui([&] { return FontsOf(areas); });
        const QString fixtureFonts = j.Gui([&] { return FontsOf(fixtures); });
        const QStringList rows = j.Gui([&] {
            QStringList r;
            for (const QModelIndex& row : RowsOf(fixtures))
                r << row.data().toString();
            return r;
        });
        EXPECT_TRUE(rows.contains(QString::fromUtf16(u"110W 2灯 (2.4M) 横")));
        EXPECT_TRUE(rows.contains(QString::fromUtf16(u"110W 2灯 (2.4M) 縦")));
        EXPECT_TRUE(rows.contains(QStringLiteral("Φ 100 (タイプ 0)")));
        // Each fixture name has room in its column.
        auto cut = [&] {
            return j.Gui([&] {
                QStringList names;
                for (const QModelIndex& row : RowsOf(fixtures)) {
                    // The row's cells in sight, the indentation left out, less the text margins.
                    const QHeaderView* header = fixtures->header();
                    const int first = header->logicalIndexAt(-header->offset());
                    const int last = header->logicalIndexAt(header->length() - header->offset() - 1);
                    const QRect cells = fixtures->visualRect(row.siblingAtColumn(first)) |
                                        fixtures->visualRect(row.siblingAtColumn(last));
                    const int room = cells.width() - 8;
                    const QString name = row.data().toString();
                    if (QFontMetrics(row.data(Qt::FontRole).value<QFont>()).horizontalAdvance(name) > room)
                        names << name;
                }
                return names;
            });
        };
        EXPECT_EQ(cut().join(u'/').toStdString(), "");

        for (const QString& look : {QStringLiteral("Black Style"), QStringLiteral("Silver Style"),
                                    QStringLiteral("Aqua Style"), QStringLiteral("Blue Style")}) {
            j.Choose(QStringLiteral("Style"), look);
            j.Shot(QStringLiteral("look-") + look.section(u' ', 0, 0).toLower());
            EXPECT_EQ(j.Gui([&] { return FontsOf(areas); }).toStdString(), areaFonts.toStdString()) << look.toStdString();
            EXPECT_EQ(j.Gui([&] { return FontsOf(fixtures); }).toStdString(), fixtureFonts.toStdString())
                << look.toStdString();
        }
        EXPECT_EQ(cut().join(u'/').toStdString(), "") << "back in Blue";
        // The areas' names on the plan, and the whole layout in the window.
        // (On this screen the display panel folds into a drop-down.)
        j.Gui([&] { j.frame()->ExecuteCommand(ID_VIEW_AREA_NAMES); });
        j.Key(Qt::Key_9, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->document().showAreaNames == 1 && j.view()->zoom() < 100; },
                  QStringLiteral("names shown, the layout fitted"));
        j.Shot(QStringLiteral("area-names-fitted"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace halvo::journey
