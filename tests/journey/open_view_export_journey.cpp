// SPDX-License-Identifier: GPL-3.0-or-later
// A designer opens an existing layout, looks around it (zoom, scroll,
// display toggles), closes and reopens it, and exports it for the
// commissioning system.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/status_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace halvo::journey {
namespace {

// A hall with an outline area (straight, axis-parallel and arc pieces), a
// rectangle area and a few symbols, over a background image.
void PrepareHall(const QString& folder)
{
    const QString image = folder + QStringLiteral("/Hall_00.heg");
    QImage plan(1600, 1000, QImage::Format_RGB32);
    plan.fill(Qt::white);
    {
        QPainter p(&plan);
        p.setPen(QPen(Qt::darkGray, 6));
        p.drawRect(40, 40, 1520, 920);
        p.drawLine(800, 40, 800, 600);
    }
    ASSERT_TRUE(plan.save(image, "PNG"));

    CHalvoEditorDoc doc;
    auto line = std::make_unique<CDrawLine>(LayoutRect{100, 100, 100, 100}, 0);
    line->items[0].end = {400, 100};
    line->items[0].endFixed = 1;
    line->AppendItem({400, 100}, 0) = {1, 0, {400, 100}, {400, 300}, {}};
    line->AppendItem({400, 300}, 1) = {1, 1, {400, 300}, {100, 300}, {250, 380}};
    line->AppendItem({100, 300}, 0) = {1, 0, {100, 300}, {100, 100}, {}};
    line->position = {100, 100, 400, 380};
    line->kind = DrawShape::line;
    line->name = QStringLiteral("会議室");
    line->colour = 0x00FF8000;
    doc.objects.push_back(std::move(line));
    auto rect = std::make_unique<CDrawRect>(LayoutRect{900, 400, 600, 150}, DrawShape::rect);
    rect->name = QStringLiteral("Area_0002");
    rect->colour = 0x0000C000;
    doc.objects.push_back(std::move(rect));
    doc.nextAreaNumber = 3;
    doc.unitsPerMetre = 50;
    doc.InsertSymbolAtHead({200, 200, 0x00FF0000, 0, 0});
    doc.InsertSymbolAtHead({200, 300, 0x0000FF00, 5, 0});
    doc.InsertSymbolAtHead({250, 700, 0x000000FF, 13, 45});
    doc.InsertSymbolAtHead({800, 1200, 0x00FFFF00, 14, 90});
    WriteLayoutFile(folder + QStringLiteral("/Hall_00.hed"), doc, QStringLiteral("Hall_00"),
                    {0, 0, 1600, 1000}, image);
}

TEST(Journey, OpenLookAroundReopenAndExport)
{
    Journey j(QStringLiteral("open-view-export"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Hall_00.hed");
    const QString exportDir = j.outsideDir();

    QByteArray before;
    const int code = j.Run([&](Journey& j) {
        // The editor made its Layout folder; the designer's file goes there.
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        PrepareHall(j.layoutFolder());
        before = FileBytes(layoutFile);

        // The open dialog starts in the Layout folder: the file name is enough.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Hall_00.hed"));
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the layout's view"));
        j.Shot(QStringLiteral("opened"));
        j.DocShot(QStringLiteral("editing.png"));
        EXPECT_TRUE(j.Gui([&] {
            return j.frame()->windowTitle().contains(QStringLiteral("Hall_00.hed"));
        }));
        // Opening it again only brings it forward.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Hall_00.hed"));
        EXPECT_EQ(j.Gui([&] { return j.frame()->childFrames().size(); }), 1);

        // Zoom in twice from the ribbon (110 %, 140 %), out once with Control and the wheel.
        j.ClickRibbon(ID_ZOOM_IN);
        j.ClickRibbon(ID_ZOOM_IN);
        j.WaitFor([&] { return j.view()->zoom() == 140; }, QStringLiteral("zoom 140 %"));
        EXPECT_EQ(j.Gui([&] { return j.frame()->ribbonStatusBar()->zoomPane()->text(); }),
                  CRibbonStatusBar::ZoomText(140));
        j.Shot(QStringLiteral("zoomed-in"));
        QPointer<QWidget> viewport = j.Gui([&] { return QPointer<QWidget>(j.view()->viewport()); });
        j.Wheel(viewport, {200, 200}, -120, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->zoom() == 110; }, QStringLiteral("zoom 110 %"));
        // The zoom keys: Ctrl+= in, Ctrl+- out.
        j.Key(Qt::Key_Equal, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->zoom() == 140; }, QStringLiteral("Ctrl+= to 140 %"));
        j.Key(Qt::Key_Minus, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->zoom() == 110; }, QStringLiteral("Ctrl+- to 110 %"));

        // Scroll right and down with the scroll bars' tracks.
        const QPoint originBefore = j.Gui([&] { return j.view()->viewGeometry().origin(); });
        QPointer<QWidget> hbar =
            j.Gui([&] { return QPointer<QWidget>(j.view()->horizontalScrollBar()); });
        QPointer<QWidget> vbar =
            j.Gui([&] { return QPointer<QWidget>(j.view()->verticalScrollBar()); });
        j.Click(hbar, j.Gui([&] { return QPoint(hbar->width() - 30, hbar->height() / 2); }));
        j.Click(vbar, j.Gui([&] { return QPoint(vbar->width() / 2, vbar->height() - 30); }));
        j.WaitFor([&] {
            const QPoint o = j.view()->viewGeometry().origin();
            return o.x() < originBefore.x() && o.y() < originBefore.y();
        },
                  QStringLiteral("the view to scroll"));
        j.Shot(QStringLiteral("scrolled"));

        // Pan back with Control held and the left button dragged: the layout
        // follows the hand.
        const QPoint scrolled = j.Gui([&] { return j.view()->viewGeometry().origin(); });
        j.Drag(viewport, {300, 300}, {380, 340}, Qt::ControlModifier);
        j.WaitFor([&] { return j.view()->viewGeometry().origin() == scrolled + QPoint(80, 40); },
                  QStringLiteral("the view to pan"));
        j.Shot(QStringLiteral("panned"));

        // The cursor's layout position shows in the status bar.
        j.Move(viewport, {300, 200});
        const LayoutPoint under = j.Gui([&] { return j.view()->viewGeometry().ClientToLayout({300, 200}); });
        EXPECT_EQ(j.Gui([&] { return j.frame()->ribbonStatusBar()->xPane()->text(); }),
                  CRibbonStatusBar::XPosText(under.x));
        EXPECT_EQ(j.Gui([&] { return j.frame()->ribbonStatusBar()->yPane()->text(); }),
                  CRibbonStatusBar::YPosText(under.y));

        // Back to 100 % from the status bar's reset button.
        j.Click(j.Gui([&] { return QPointer<QWidget>(static_cast<QWidget*>(j.frame()->ribbonStatusBar()->zoomResetButton())); }));
        j.WaitFor([&] { return j.view()->zoom() == 100; }, QStringLiteral("zoom 100 %"));

        // Displays: grid off, snap marks on, background off.
        j.ClickRibbon(ID_VIEW_GRID);
        j.ClickRibbon(ID_VIEW_SNAP);
        j.ClickRibbon(ID_VIEW_BACKGROUND);
        j.WaitFor([&] {
            const CHalvoEditorDoc* d = &j.view()->document();
            return d->gridVisible == 0 && d->showSnapMarks == 1 && d->showBackground == 0;
        },
                  QStringLiteral("the display toggles"));
        j.Shot(QStringLiteral("displays-toggled"));
        // Looking is no change: the layout is not marked modified.
        EXPECT_FALSE(j.Gui([&] { return j.view()->document().IsModified(); }));
        EXPECT_FALSE(j.Gui([&] { return j.frame()->action(ID_LAYOUT_SAVE)->isEnabled(); }));

        // Close and open again, from the keyboard this time (Alt, then the key
        // tips H, L and O): it comes back at 100 % as it was stored.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("閉じる"));
        j.WaitFor([&] { return j.frame()->childFrames().isEmpty(); }, QStringLiteral("no layout open"));
        j.Shot(QStringLiteral("closed"));
        j.Key(Qt::Key_Alt);
        j.Shot(QStringLiteral("key-tips"));
        j.Key(Qt::Key_H);
        j.Key(Qt::Key_L);
        j.Shot(QStringLiteral("key-tips-layout"));
        j.Key(Qt::Key_O);
        j.AnswerFileDialog(layoutFile);
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the layout again"));
        EXPECT_EQ(j.Gui([&] { return j.view()->document().gridVisible; }), 1);
        EXPECT_EQ(j.Gui([&] { return j.view()->zoom(); }), 100);
        j.Shot(QStringLiteral("reopened"));

        // Export into a folder outside the start directory.
        j.ExportTo(exportDir, QStringLiteral("Hall_00.hve"));
        j.WaitFor([&] { return j.frame()->ribbonStatusBar()->currentMessage().startsWith(QStringLiteral("出力しました")); },
                  QStringLiteral("the export's notice"));
        EXPECT_EQ(j.Gui([&] { return j.frame()->ribbonStatusBar()->currentMessage(); }),
                  QStringLiteral("出力しました: %1 (2 ファイル)")
                      .arg(QDir::toNativeSeparators(exportDir + QStringLiteral("/Hall_00.hve"))));
        j.Shot(QStringLiteral("exported"));

        // The designer ends the editor.
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    // Looking around wrote nothing: the layout file is as it was.
    EXPECT_EQ(FileBytes(layoutFile), before);
    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    const auto exported = ReadExport(FileBytes(exportDir + QStringLiteral("/Hall_00.hve")));
    ASSERT_TRUE(exported) << "the export file cannot be read";
    ExpectExportOf(*exported, *doc);
    EXPECT_EQ(exported->objects.size(), 2u);
    EXPECT_EQ(exported->symbols.size(), 4u);
    // The background travels with it.
    EXPECT_EQ(FileBytes(exportDir + QStringLiteral("/Hall_00.hvi")),
              FileBytes(j.layoutFolder() + QStringLiteral("/Hall_00.heg")));
}

} // namespace
} // namespace halvo::journey
