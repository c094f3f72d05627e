// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_test_support.h"

#include "model/draw_obj.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/ribbon_bar.h"
#include "shell/schedule_pane.h"
#include "shell/ribbon_keys.h"
#include "shell/status_bar.h"
#include "tools/tool_registry.h"
#include "shell/rules/window_placement.h"
#include "shell/rules/zoom_slider.h"

#include "drawing/view_paint.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QEventLoop>

#include <memory>

namespace halvo {
namespace {

using test::DialogScript;
using test::StartDirectory;

class MainFrameTest : public test::FrameTest {
protected:
    // A layout file in the layout folder; its stored name is name.
    QString MakeLayout(const QString& fileName, const QString& name,
                       LayoutRect extent = {0, 0, 1000, 800}, const QString& image = {})
    {
        const QString path = start.layoutFolder() + QLatin1Char('/') + fileName;
        test::WriteLayoutFile(path, name, extent, image);
        return path;
    }

    // Runs "開く" with the dialog answering path.
    void Open(const QString& path)
    {
        script.files = {path};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        QCoreApplication::processEvents();
        frame->UpdateCommandStates();
    }

    bool Enabled(int id) { return frame->action(id)->isEnabled(); }
    bool Checked(int id) { return frame->action(id)->isChecked(); }
    CHalvoEditorView* View() { return frame->activeView(); }
    CHalvoEditorDoc* Doc() { return frame->activeDocument(); }
    QString ZoomPane() { return frame->ribbonStatusBar()->zoomPane()->text(); }
    void Settle()
    {
        QCoreApplication::processEvents();
        frame->UpdateCommandStates();
    }
};

TEST_F(MainFrameTest, WithNoLayoutOnlyNewAndOpenAreAvailable)
{
    frame->UpdateCommandStates();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("HalvoEditor"));
    EXPECT_TRUE(QFileInfo(start.layoutFolder()).isDir());

    for (int id : {ID_LAYOUT_MENU, ID_LAYOUT_NEW, ID_LAYOUT_OPEN, ID_FILE_NEW, ID_FILE_OPEN})
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {ID_LAYOUT_CLOSE, ID_LAYOUT_SAVE, ID_LAYOUT_EXPORT, ID_STATUSBAR_ZOOM_SLIDER,
                   ID_MODE_DEFAULT, ID_MODE_SYMBOL, ID_MODE_AREA, ID_MODE_SCALE, ID_PLACE_SINGLE,
                   ID_PLACE_LINE, ID_PLACE_GRID, ID_PLACE_DELETE, ID_AREA_LINE, ID_AREA_LINE90,
                   ID_AREA_ARC, ID_AREA_RECT, ID_VIEW_BACKGROUND, ID_VIEW_GRID, ID_VIEW_SNAP, ID_VIEW_ILLUMINANCE,
                   ID_GRID_SETTINGS, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100, ID_FILE_SAVE})
        EXPECT_FALSE(Enabled(id)) << id;

    // What the user sees follows the actions.
    CRibbonBar* ribbon = frame->ribbon();
    EXPECT_TRUE(ribbon->element(ID_LAYOUT_MENU)->isEnabled());
    EXPECT_FALSE(ribbon->element(ID_ZOOM_IN)->isEnabled());
    EXPECT_FALSE(ribbon->element(ID_VIEW_GRID)->isEnabled());
    EXPECT_FALSE(frame->ribbonStatusBar()->zoomSlider()->isEnabled());
    EXPECT_FALSE(frame->ribbonStatusBar()->zoomResetButton()->isEnabled());
    EXPECT_TRUE(Checked(ID_VIEW_AREA_LIST));

    // Greyed for the eye too: no pixel of a greyed area tool ("直線", dense
    // kanji and a dark line icon) is as dark as the text of a usable one.
    auto darkest = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    QWidget* line = ribbon->element(ID_AREA_LINE);
    ASSERT_FALSE(line->isEnabled());
    EXPECT_GE(darkest(line), 148);
    EXPECT_LT(darkest(ribbon->element(ID_LAYOUT_MENU)), 110) << "a usable element stays dark";

    // A slider move with no view does nothing.
    frame->ribbonStatusBar()->zoomSlider()->setValue(300);
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(100));

    // Ctrl+N and Ctrl+O end at the application and do nothing.
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_TRUE(frame->ExecuteCommand(ID_LAYOUT_NEW));
    EXPECT_TRUE(frame->childFrames().isEmpty());
    EXPECT_TRUE(script.messages.empty());
    EXPECT_TRUE(script.requests.empty());
    EXPECT_EQ(frame->action(ID_FILE_SAVE)->shortcut(), QKeySequence(QKeySequence::Save));
}

TEST_F(MainFrameTest, OpenShowsTheLayoutUnderItsStoredName)
{
    // The file was renamed outside the program: the stored name still counts.
    const QString path = MakeLayout(QStringLiteral("renamed.hed"), QStringLiteral("Office_03"));
    Open(path);

    ASSERT_EQ(script.requests.size(), 1u);
    EXPECT_EQ(script.requests[0].kind, FileDialogRequest::OpenFile);
    EXPECT_EQ(script.requests[0].directory, start.layoutFolder());
    EXPECT_EQ(script.requests[0].filter, QStringLiteral("Halvo Layout Files(*.hed)"));
    EXPECT_TRUE(script.messages.empty());

    ASSERT_EQ(frame->childFrames().size(), 1);
    ASSERT_EQ(frame->openLayouts().size(), 1u);
    CItem_Layout* layout = frame->openLayouts()[0].get();
    EXPECT_EQ(layout->name, QStringLiteral("Office_03"));
    EXPECT_EQ(layout->filePath, path);
    EXPECT_EQ(layout->document, Doc());
    EXPECT_EQ(Doc()->layout, layout);
    EXPECT_EQ(frame->shownLayout(), layout);

    EXPECT_EQ(frame->activeChild()->windowTitle(), QStringLiteral("renamed.hed"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("HalvoEditor - renamed.hed"));
    EXPECT_EQ(View()->zoom(), 100.0);
    EXPECT_EQ(Doc()->extentWidth, 1000);
    EXPECT_EQ(View()->viewGeometry().scrollSize(), QSize(1001, 801));
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(100));

    for (int id : {ID_LAYOUT_CLOSE, ID_LAYOUT_EXPORT, ID_LAYOUT_PRINT, ID_LAYOUT_PDF, ID_STATUSBAR_ZOOM_SLIDER,
                   ID_ZOOM_IN, ID_MODE_DEFAULT, ID_VIEW_GRID, ID_FILE_SAVE})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(ID_LAYOUT_SAVE)) << "nothing changed yet";
    EXPECT_FALSE(Enabled(ID_VIEW_BACKGROUND)) << "the layout has no background";
    EXPECT_FALSE(Enabled(ID_PLACE_LINE)) << "not in the symbol mode";
    EXPECT_TRUE(Checked(ID_MODE_DEFAULT));
    EXPECT_TRUE(frame->ribbonStatusBar()->zoomSlider()->isEnabled());
}

TEST_F(MainFrameTest, OpeningAnOpenLayoutBringsItToTheTop)
{
    const QString a = MakeLayout(QStringLiteral("a.hed"), QStringLiteral("A_00"));
    const QString b = MakeLayout(QStringLiteral("b.hed"), QStringLiteral("B_01"));
    Open(a);
    CChildFrame* first = frame->activeChild();
    Open(b);
    ASSERT_NE(frame->activeChild(), first);
    Open(a);
    EXPECT_EQ(frame->childFrames().size(), 2);
    EXPECT_EQ(frame->openLayouts().size(), 2u);
    EXPECT_EQ(frame->activeChild(), first);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("HalvoEditor - a.hed"));
}

// Each view keeps its own zoom and mode; activating its tab shows them.
TEST_F(MainFrameTest, ActivatingAnotherLayoutShowsItsZoomAndTool)
{
    Open(MakeLayout(QStringLiteral("a.hed"), QStringLiteral("A_00")));
    CChildFrame* a = frame->activeChild();
    frame->ExecuteCommand(ID_MODE_AREA);
    frame->ExecuteCommand(ID_AREA_RECT);
    frame->ExecuteCommand(ID_ZOOM_IN);
    Open(MakeLayout(QStringLiteral("b.hed"), QStringLiteral("B_00")));
    CChildFrame* b = frame->activeChild();
    ASSERT_NE(a, b);
    EXPECT_EQ(frame->toolRegistry().currentShape, DrawShape::selection);
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(100));

    frame->mdiArea()->setActiveSubWindow(a);
    Settle();
    EXPECT_EQ(frame->toolRegistry().currentShape, DrawShape::rect);
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(110));
    EXPECT_EQ(frame->shownLayout(), a->document()->layout);
    EXPECT_TRUE(Checked(ID_MODE_AREA));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("HalvoEditor - a.hed"));

    frame->mdiArea()->setActiveSubWindow(b);
    Settle();
    EXPECT_EQ(frame->toolRegistry().currentShape, DrawShape::selection);
    EXPECT_TRUE(Checked(ID_MODE_DEFAULT));
    EXPECT_EQ(frame->shownLayout(), b->document()->layout);
}

TEST_F(MainFrameTest, OpenRefusals)
{
    const QString good = MakeLayout(QStringLiteral("good.hed"), QStringLiteral("G_00"));
    const QString garbage = start.layoutFolder() + QStringLiteral("/garbage.hed");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a layout at all, just some bytes");
    }
    const QString other = start.layoutFolder() + QStringLiteral("/notes.txt");
    QFile::copy(good, other);

    struct Case {
        QString path;
        QString message; // empty: nothing is said
    };
    const Case cases[] = {
        {QString(), {}}, // Cancel
        // No ".hed" in the path, or nothing before it: said so.
        {other, QStringLiteral("[%1]はレイアウトファイル(*.hed)ではありません.")
                    .arg(QDir::toNativeSeparators(other))},
        {QStringLiteral(".hed"), QStringLiteral("[.hed]はレイアウトファイル(*.hed)ではありません.")},
        {garbage, BadFormatMessage()},
        {start.layoutFolder() + QStringLiteral("/missing.hed"),
         QStringLiteral("%1 を開けませんでした。\nファイルまたはフォルダーが見つかりません。")
             .arg(QDir::toNativeSeparators(start.layoutFolder() + "/missing.hed"))},
    };
    for (const Case& c : cases) {
        script.messages.clear();
        Open(c.path);
        EXPECT_TRUE(frame->childFrames().isEmpty()) << c.path.toStdString();
        EXPECT_TRUE(frame->openLayouts().empty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.messages.empty()) << c.path.toStdString();
        } else {
            ASSERT_EQ(script.messages.size(), 1u) << c.path.toStdString();
            EXPECT_EQ(script.messages[0].text, c.message);
            EXPECT_EQ(script.messages[0].title, QStringLiteral("Halvo Editor"));
            EXPECT_EQ(script.messages[0].icon, QMessageBox::Warning);
        }
    }
}

TEST_F(MainFrameTest, MissingBackgroundIsReportedAndTheLayoutStaysOpen)
{
    const QString image = start.layoutFolder() + QStringLiteral("/gone.heg");
    Open(MakeLayout(QStringLiteral("bg.hed"), QStringLiteral("Bg_00"), {0, 0, 300, 200}, image));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("背景ファイル[%1]が見つかりません").arg(image));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(script.messages[0].title, QStringLiteral("Halvo Editor"));
    ASSERT_EQ(frame->openLayouts().size(), 1u);
    EXPECT_TRUE(Enabled(ID_VIEW_BACKGROUND));
    EXPECT_TRUE(Checked(ID_VIEW_BACKGROUND));
}

TEST_F(MainFrameTest, SaveIsOfferedAfterAChangeAndRetitles)
{
    const QString path = MakeLayout(QStringLiteral("renamed.hed"), QStringLiteral("Shop_02"));
    Open(path);
    Doc()->AddObject(std::make_unique<CDrawRect>(LayoutRect{10, 10, 50, 40}, DrawShape::rect));
    Settle();
    EXPECT_TRUE(Enabled(ID_LAYOUT_SAVE));
    EXPECT_EQ(frame->activeChild()->windowTitle(), QStringLiteral("Shop_02.hed *"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("HalvoEditor - Shop_02.hed *"));

    frame->ribbonStatusBar()->clearMessage();
    EXPECT_TRUE(frame->ExecuteCommand(ID_LAYOUT_SAVE));
    Settle();
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Enabled(ID_LAYOUT_SAVE));
    EXPECT_EQ(frame->ribbonStatusBar()->currentMessage(),
              QStringLiteral("保存しました: %1").arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(frame->activeChild()->windowTitle(), QStringLiteral("Shop_02.hed"));
    // Written to the file it was opened from.
    OpenedLayout reread = OpenLayoutFile(path);
    ASSERT_TRUE(reread.result.ok());
    EXPECT_EQ(reread.document->objects.size(), 1u);

    // The keyboard's save titles the window with the file name instead.
    Doc()->MarkModified();
    Settle();
    frame->ribbonStatusBar()->clearMessage();
    frame->action(ID_FILE_SAVE)->trigger();
    Settle();
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(frame->ribbonStatusBar()->currentMessage().startsWith(QStringLiteral("保存しました: ")));
    EXPECT_EQ(frame->activeChild()->windowTitle(), QStringLiteral("renamed.hed"));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(MainFrameTest, FailedSaveIsReportedAndKeepsTheChange)
{
    Open(MakeLayout(QStringLiteral("f.hed"), QStringLiteral("F_00")));
    Doc()->MarkModified();
    Settle();
    ASSERT_TRUE(QDir(start.layoutFolder()).removeRecursively());
    // The report names the file and the cause, from the command and from
    // the keyboard's save alike.
    frame->ExecuteCommand(ID_LAYOUT_SAVE);
    frame->action(ID_FILE_SAVE)->trigger();
    Settle();
    ASSERT_EQ(script.messages.size(), 2u);
    for (const auto& m : script.messages) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("ドキュメントの保存に失敗しました。"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("f.hed"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("見つかりません。"))) << m.text.toStdString();
    }
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(frame->activeChild()->windowTitle(), QStringLiteral("F_00.hed *"));
}

TEST_F(MainFrameTest, CloseOfAnUnchangedLayoutAsksNothing)
{
    const QString path = MakeLayout(QStringLiteral("c.hed"), QStringLiteral("C_00"));
    Open(path);
    EXPECT_TRUE(frame->ExecuteCommand(ID_LAYOUT_CLOSE));
    Settle();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_TRUE(frame->childFrames().isEmpty());
    EXPECT_TRUE(frame->openLayouts().empty());
    EXPECT_EQ(frame->shownLayout(), nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("HalvoEditor"));
    EXPECT_FALSE(Enabled(ID_LAYOUT_CLOSE));

    Open(path); // opened anew
    EXPECT_EQ(frame->childFrames().size(), 1);
}

// The frame deletes the child frames that are still open when it goes, the
// active one included; the child's state changes while it is torn down must
// not reach its own handlers any more.
TEST_F(MainFrameTest, TheFrameGoesWithItsLayoutsStillOpen)
{
    Open(MakeLayout(QStringLiteral("a.hed"), QStringLiteral("A_00")));
    Open(MakeLayout(QStringLiteral("b.hed"), QStringLiteral("B_00")));
    ASSERT_EQ(frame->childFrames().size(), 2);
    frame.reset();
}

// "閉じる" and the close box ask before a change is lost.
TEST_F(MainFrameTest, ClosingAChangedLayoutAsksWhetherToSave)
{
    struct Case {
        bool closeBox;
        QMessageBox::StandardButton answer;
        bool closed;
        bool saved;
    };
    const Case cases[] = {
        {false, QMessageBox::Cancel, false, false},
        {false, QMessageBox::No, true, false},
        {false, QMessageBox::Yes, true, true},
        {true, QMessageBox::Cancel, false, false},
        {true, QMessageBox::Yes, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path =
            MakeLayout(QStringLiteral("q%1.hed").arg(n), QStringLiteral("Q_%1").arg(n));
        ++n;
        Open(path);
        Doc()->AddObject(std::make_unique<CDrawRect>(LayoutRect{1, 1, 9, 9}, DrawShape::rect));
        script.messages.clear();
        script.answers = {c.answer};
        if (c.closeBox)
            frame->activeChild()->close();
        else
            frame->ExecuteCommand(ID_LAYOUT_CLOSE);
        Settle();
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0].text,
                  QStringLiteral("%1 への変更を保存しますか?").arg(QFileInfo(path).fileName()));
        EXPECT_EQ(script.messages[0].buttons,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(frame->childFrames().isEmpty(), c.closed);
        EXPECT_EQ(OpenLayoutFile(path).document->objects.size(), c.saved ? 1u : 0u);
        if (!c.closed) {
            frame->activeChild()->CloseWithoutAsking();
            Settle();
        }
    }
}

TEST_F(MainFrameTest, ClosingTheProgramAsksForEveryChangedLayout)
{
    const QString a = MakeLayout(QStringLiteral("a.hed"), QStringLiteral("A_00"));
    const QString b = MakeLayout(QStringLiteral("b.hed"), QStringLiteral("B_00"));
    Open(a);
    Doc()->MarkModified();
    Open(b);
    Doc()->MarkModified();

    script.answers = {QMessageBox::No, QMessageBox::Cancel};
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(frame->childFrames().size(), 2) << "Cancel keeps every layout open";

    script.messages.clear();
    script.answers = {QMessageBox::No, QMessageBox::No};
    EXPECT_TRUE(frame->close());
    Settle();
    EXPECT_EQ(script.messages.size(), 2u);
    EXPECT_TRUE(frame->childFrames().isEmpty());
    EXPECT_TRUE(frame->openLayouts().empty());
}

// A reopened layout comes back at the zoom and the place it was left at.
TEST_F(MainFrameTest, AReopenedLayoutComesBackAsItWasLeft)
{
    const QString path = MakeLayout(QStringLiteral("v.hed"), QStringLiteral("View_00"), {0, 0, 3000, 2000});
    Open(path);
    frame->ExecuteCommand(ID_ZOOM_IN);
    frame->ExecuteCommand(ID_ZOOM_IN);
    View()->horizontalScrollBar()->setValue(300);
    View()->verticalScrollBar()->setValue(200);
    QCoreApplication::processEvents();
    const double zoom = View()->zoom();
    const LayoutPoint topLeft = View()->topLeft();
    ASSERT_EQ(zoom, 140.0);
    ASSERT_NE(topLeft, (LayoutPoint{0, 0}));
    frame->activeChild()->CloseWithoutAsking();
    QCoreApplication::processEvents();
    Open(path);
    EXPECT_EQ(View()->zoom(), zoom);
    EXPECT_EQ(View()->topLeft(), topLeft);
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(140));
}

TEST_F(MainFrameTest, ExportWritesIntoTheChosenFolder)
{
    Open(MakeLayout(QStringLiteral("e.hed"), QStringLiteral("Exp_00")));
    QTemporaryDir out;

    script.files = {QString()}; // Cancel
    frame->ExecuteCommand(ID_LAYOUT_EXPORT);
    ASSERT_EQ(script.requests.back().kind, FileDialogRequest::Folder);
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    EXPECT_TRUE(frame->ribbonStatusBar()->currentMessage().isEmpty()) << "a cancel says nothing";
    script.files = {out.path()};
    frame->ExecuteCommand(ID_LAYOUT_EXPORT);
    EXPECT_TRUE(QFileInfo::exists(out.path() + QStringLiteral("/Exp_00.hve")));
    EXPECT_EQ(frame->ribbonStatusBar()->currentMessage(),
              QStringLiteral("出力しました: %1 (1 ファイル)") // no background to copy
                  .arg(QDir::toNativeSeparators(out.path() + QStringLiteral("/Exp_00.hve"))))
        << frame->ribbonStatusBar()->currentMessage().toStdString();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_FALSE(Doc()->IsModified());

    script.files = {out.path() + QStringLiteral("/no/such/folder")};
    frame->ExecuteCommand(ID_LAYOUT_EXPORT);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("レイアウトを出力できませんでした。")));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Warning);
}

// A background that is no image is not copied into the folder the user hands
// on; the export file is written and the background reported as missing.
TEST_F(MainFrameTest, ExportLeavesABackgroundThatIsNoImage)
{
    const QString note = start.layoutFolder() + QStringLiteral("/private.txt");
    {
        QFile f(note);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    Open(MakeLayout(QStringLiteral("n.hed"), QStringLiteral("Note_00"), {0, 0, 1000, 800}, note));
    script.messages.clear(); // the open's own warnings
    QTemporaryDir out;
    script.files = {out.path()};
    frame->ExecuteCommand(ID_LAYOUT_EXPORT);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("Note_00.hve")});
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("背景ファイル[%1]が見つかりません").arg(note));
}

TEST_F(MainFrameTest, ZoomCommandsAndTheSlider)
{
    Open(MakeLayout(QStringLiteral("z.hed"), QStringLiteral("Z_00")));
    QSlider* slider = frame->ribbonStatusBar()->zoomSlider();

    frame->ExecuteCommand(ID_ZOOM_IN);
    EXPECT_EQ(View()->zoom(), 110.0);
    EXPECT_EQ(Doc()->extentWidth, 1100);
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(110));
    EXPECT_EQ(slider->value(), SliderPositionFromZoom(110.0f));
    frame->ExecuteCommand(ID_ZOOM_OUT); // the step above 100 is 30
    EXPECT_EQ(View()->zoom(), 80.0);
    frame->ExecuteCommand(ID_ZOOM_OUT);
    EXPECT_EQ(View()->zoom(), 70.0);

    frame->ExecuteCommand(ID_ZOOM_100);
    EXPECT_EQ(View()->zoom(), 100.0);
    EXPECT_EQ(slider->value(), kZoomSliderMiddle);

    // Ctrl+9: the whole layout in the view, centred; nothing scrolls.
    EXPECT_EQ(frame->action(ID_ZOOM_FIT)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    frame->ExecuteCommand(ID_ZOOM_FIT);
    const QSize port = View()->viewport()->size();
    EXPECT_EQ(View()->zoom(), CViewGeometry::FitZoom(1000, 800, port));
    EXPECT_LT(Doc()->extentWidth, port.width());
    EXPECT_LT(Doc()->extentHeight, port.height());
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(int(View()->zoom())));
    frame->ExecuteCommand(ID_ZOOM_100);

    struct Case {
        int position;
        double zoom;
    };
    for (const Case c : {Case{10, 10.0}, Case{400, 400.0}, Case{205, 100.0}}) {
        slider->setValue(c.position);
        EXPECT_NEAR(View()->zoom(), c.zoom, 1e-4) << c.position;
        EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(int(c.zoom))) << c.position;
        EXPECT_EQ(slider->value(), c.position);
    }

    // The status bar's 100 % button is the same command.
    frame->ExecuteCommand(ID_ZOOM_IN);
    Settle();
    ASSERT_TRUE(frame->ribbonStatusBar()->zoomResetButton()->isEnabled());
    frame->ribbonStatusBar()->zoomResetButton()->click();
    EXPECT_EQ(View()->zoom(), 100.0);
}

TEST_F(MainFrameTest, ControlWheelZoomsOnlyWithExactlyControl)
{
    Open(MakeLayout(QStringLiteral("w.hed"), QStringLiteral("W_00")));
    QWidget* port = View()->viewport();
    struct Case {
        QPoint delta;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers mods;
        double zoom;
    };
    const Case cases[] = {
        {{0, 120}, Qt::NoButton, Qt::ControlModifier, 110},
        {{0, -120}, Qt::NoButton, Qt::ControlModifier, 90},
        {{0, 255}, Qt::NoButton, Qt::ControlModifier, 110},
        {{0, -256}, Qt::NoButton, Qt::ControlModifier, 90},
        {{0, 256}, Qt::NoButton, Qt::ControlModifier, 100},
        {{0, 360}, Qt::NoButton, Qt::ControlModifier, 100},
        {{0, -360}, Qt::NoButton, Qt::ControlModifier, 100},
        {{0, 120}, Qt::NoButton, Qt::ControlModifier | Qt::ShiftModifier, 100},
        {{0, 120}, Qt::LeftButton, Qt::ControlModifier, 100},
        {{0, 120}, Qt::NoButton, Qt::NoModifier, 100},
        {{120, 0}, Qt::NoButton, Qt::ControlModifier, 100}, // horizontal wheel
        {{0, 0}, Qt::NoButton, Qt::ControlModifier, 100},   // gesture notice
    };
    for (const Case& c : cases) {
        frame->ExecuteCommand(ID_ZOOM_100);
        const QPointF at(40, 40);
        QWheelEvent ev(at, port->mapToGlobal(at), QPoint(), c.delta, c.buttons, c.mods,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(port, &ev);
        EXPECT_EQ(View()->zoom(), c.zoom) << c.delta.x() << "," << c.delta.y() << " mods "
                                          << int(c.mods) << " buttons " << int(c.buttons);
    }
}

// A tool stand-in that records what reaches it.
struct RecordingInput : CViewInputHandler {
    struct Call {
        char what;
        unsigned flags;
        QPoint at;
    };
    std::vector<Call> calls;
    void OnLButtonDown(unsigned f, QPoint p) override { calls.push_back({'D', f, p}); }
    void OnLButtonUp(unsigned f, QPoint p) override { calls.push_back({'U', f, p}); }
    void OnRButtonDown(unsigned f, QPoint p) override { calls.push_back({'R', f, p}); }
    void OnMouseMove(unsigned f, QPoint p) override { calls.push_back({'M', f, p}); }
    void OnEscape() override { calls.push_back({'E', 0, {}}); }
};

TEST_F(MainFrameTest, MouseInputReportsThePositionAndReachesTheTool)
{
    Open(MakeLayout(QStringLiteral("m.hed"), QStringLiteral("M_00"), {0, 0, 3000, 2000}));
    RecordingInput input;
    View()->SetInputHandler(&input);
    QWidget* port = View()->viewport();
    frame->ExecuteCommand(ID_ZOOM_IN); // 110: positions are converted
    input.calls.clear();

    const QPoint at(120, 77);
    test::MovePointer(port, at);
    const LayoutPoint expected = View()->viewGeometry().ClientToLayout(at);
    const int logicalX = 120 - View()->viewGeometry().originX();
    EXPECT_EQ(expected.x, int(std::floor(logicalX * 100 / 110.0 + 0.5)));
    EXPECT_EQ(frame->ribbonStatusBar()->xPane()->text(), CRibbonStatusBar::XPosText(expected.x));
    EXPECT_EQ(frame->ribbonStatusBar()->yPane()->text(), CRibbonStatusBar::YPosText(expected.y));

    QTest::mousePress(port, Qt::LeftButton, Qt::ControlModifier, at);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::ControlModifier, at);
    QTest::mousePress(port, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_GE(input.calls.size(), 4u);
    const auto& down = input.calls[input.calls.size() - 3];
    EXPECT_EQ(down.what, 'D');
    EXPECT_EQ(down.flags, unsigned(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(down.at, at);
    EXPECT_EQ(input.calls[input.calls.size() - 2].flags, unsigned(MK_CONTROL));
    EXPECT_EQ(input.calls.back().what, 'R');

    // Esc reaches the tool in the area mode only.
    frame->ExecuteCommand(ID_ESCAPE);
    frame->ExecuteCommand(ID_MODE_AREA);
    frame->ExecuteCommand(ID_ESCAPE);
    EXPECT_EQ(std::count_if(input.calls.begin(), input.calls.end(),
                            [](const auto& c) { return c.what == 'E'; }),
              1);

    // A zoom step lets the tool follow the new mapping at once.
    input.calls.clear();
    frame->ExecuteCommand(ID_ZOOM_IN);
    ASSERT_FALSE(input.calls.empty());
    EXPECT_EQ(input.calls.back().what, 'M');
    EXPECT_EQ(input.calls.back().flags, 0u);
    input.calls.clear();
    frame->ExecuteCommand(ID_ZOOM_100);
    EXPECT_TRUE(input.calls.empty()) << "the return to 100 % does not";

    View()->SetViewCursor(Qt::CrossCursor);
    EXPECT_EQ(port->cursor().shape(), Qt::CrossCursor);
    View()->SetInputHandler(nullptr);
}

TEST_F(MainFrameTest, ASmallLayoutIsCentredAndThePanesShowNegativePositions)
{
    Open(MakeLayout(QStringLiteral("s.hed"), QStringLiteral("S_00"), {0, 0, 100, 60}));
    const QSize client = View()->viewport()->size();
    EXPECT_EQ(View()->viewGeometry().originX(), client.width() / 2 - 100 / 2);
    EXPECT_EQ(View()->viewGeometry().originY(), client.height() / 2 - 60 / 2);
    test::MovePointer(View()->viewport(), QPoint(3, 4));
    const LayoutPoint p = View()->viewGeometry().ClientToLayout(QPoint(3, 4));
    ASSERT_LT(p.x, 0);
    EXPECT_EQ(frame->ribbonStatusBar()->xPane()->text(), QString::asprintf(" X Pos:% 6d", p.x));
    EXPECT_EQ(frame->ribbonStatusBar()->yPane()->text(), QString::asprintf(" Y Pos:% 6d", p.y));
}

TEST_F(MainFrameTest, DisplayTogglesFlipTheDocumentAndTheirChecks)
{
    Open(MakeLayout(QStringLiteral("t.hed"), QStringLiteral("T_00"), {0, 0, 400, 300},
                    start.layoutFolder() + QStringLiteral("/t.heg")));
    script.messages.clear();
    struct Case {
        int id;
        int32_t CHalvoEditorDoc::*field;
        bool initially;
    };
    const Case cases[] = {
        {ID_VIEW_GRID, &CHalvoEditorDoc::gridVisible, true},
        {ID_VIEW_SNAP, &CHalvoEditorDoc::showSnapMarks, false},
        {ID_VIEW_ILLUMINANCE, &CHalvoEditorDoc::showIlluminance, false},
        {ID_VIEW_BACKGROUND, &CHalvoEditorDoc::showBackground, true},
    };
    for (const Case& c : cases) {
        Settle();
        EXPECT_EQ(Checked(c.id), c.initially) << c.id;
        // Through the ribbon's check box, as a user clicks it.
        auto* box = qobject_cast<QAbstractButton*>(frame->ribbon()->element(c.id));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled()) << c.id;
        box->click();
        Settle();
        EXPECT_EQ(Doc()->*c.field, c.initially ? 0 : 1) << c.id;
        EXPECT_EQ(Checked(c.id), !c.initially) << c.id;
        EXPECT_EQ(box->isChecked(), !c.initially) << c.id;
        frame->ExecuteCommand(c.id);
        EXPECT_EQ(Doc()->*c.field, c.initially ? 1 : 0) << c.id;
    }
    EXPECT_FALSE(Doc()->IsModified()) << "display toggles are no change of the layout";
}

TEST_F(MainFrameTest, LayoutMenuIsBlockedWhileAnOperationIsPending)
{
    Open(MakeLayout(QStringLiteral("p.hed"), QStringLiteral("P_00")));
    CDrawRect pending;
    View()->editState().mode = kModeArea;
    View()->editState().drawing = 1;
    View()->editState().pendingRect = &pending;
    Settle();
    EXPECT_FALSE(Enabled(ID_LAYOUT_MENU));
    EXPECT_FALSE(frame->ribbon()->element(ID_LAYOUT_MENU)->isEnabled());
    View()->editState() = CViewEditState{};
    Settle();
    EXPECT_TRUE(Enabled(ID_LAYOUT_MENU));
}

TEST_F(MainFrameTest, StatesFollowWhenTheEventLoopGoesIdle)
{
    Open(MakeLayout(QStringLiteral("i.hed"), QStringLiteral("I_00")));
    ASSERT_FALSE(Enabled(ID_LAYOUT_SAVE));
    Doc()->MarkModified();
    // No explicit update: the evaluation when the loop waits for events does it.
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(Enabled(ID_LAYOUT_SAVE));
}

TEST_F(MainFrameTest, AreaListPaneFollowsItsCheckBox)
{
    Settle();
    ASSERT_TRUE(Checked(ID_VIEW_AREA_LIST));
    EXPECT_EQ(frame->dockWidgetArea(frame->areaPane()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->areaPane()->windowTitle(), QStringLiteral("エリアリスト"));
    frame->ExecuteCommand(ID_VIEW_AREA_LIST);
    Settle();
    EXPECT_FALSE(frame->areaPane()->isVisible());
    EXPECT_FALSE(Checked(ID_VIEW_AREA_LIST));
    frame->ExecuteCommand(ID_VIEW_AREA_LIST);
    Settle();
    EXPECT_TRUE(frame->areaPane()->isVisible());
    // Its own close box clears the check.
    frame->areaPane()->close();
    Settle();
    EXPECT_FALSE(Checked(ID_VIEW_AREA_LIST));
}

TEST_F(MainFrameTest, LookChoiceIsMarkedAndStored)
{
    EXPECT_EQ(frame->appLook(), ID_VIEW_APPLOOK_BLUE); // nothing stored yet
    auto* black = frame->action(ID_VIEW_APPLOOK_BLACK);
    ASSERT_TRUE(frame->ribbon()->lookMenu()->actions().contains(black));
    black->trigger();
    Settle();
    EXPECT_EQ(frame->appLook(), ID_VIEW_APPLOOK_BLACK);
    EXPECT_TRUE(black->isChecked());
    EXPECT_FALSE(Checked(ID_VIEW_APPLOOK_BLUE));
    EXPECT_EQ(settings->value(QStringLiteral("ApplicationLook")).toInt(), ID_VIEW_APPLOOK_BLACK);

    // The next start reads it back.
    CMainFrame next(&app, settings.get());
    next.UpdateCommandStates();
    EXPECT_EQ(next.appLook(), ID_VIEW_APPLOOK_BLACK);
    EXPECT_TRUE(next.action(ID_VIEW_APPLOOK_BLACK)->isChecked());

    // An older look that only a stored setting holds is kept as it is; no
    // entry of the look menu is marked then.
    settings->setValue(QStringLiteral("ApplicationLook"), ID_VIEW_APPLOOK_LEGACY_3);
    CMainFrame legacy(&app, settings.get());
    legacy.UpdateCommandStates();
    EXPECT_EQ(legacy.appLook(), ID_VIEW_APPLOOK_LEGACY_3);
    for (QAction* entry : legacy.ribbon()->lookMenu()->actions())
        EXPECT_FALSE(entry->isChecked()) << entry->text().toStdString();
    EXPECT_EQ(settings->value(QStringLiteral("ApplicationLook")).toInt(), ID_VIEW_APPLOOK_LEGACY_3);
}

TEST_F(MainFrameTest, FramePlacementAndPaneStateSurviveARestart)
{
    // Within the offscreen platform's 800 x 600 screen, title bar allowed for.
    test::ResizeWindow(frame.get(), {700, 500});
    frame->ExecuteCommand(ID_VIEW_AREA_LIST); // hide the pane
    Settle();
    frame->SaveFrameState(*settings);

    CMainFrame next(&app, settings.get());
    next.RestoreFrameState(*settings);
    next.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.size(), QSize(700, 500));
    EXPECT_FALSE(next.areaPane()->isVisible());
}

// Layouts of the panes that the frame itself stores are restored; damaged
// ones (Qt indexes its dock areas with the stored number and would crash)
// are passed over and leave the frame as it was.
TEST_F(MainFrameTest, DamagedPaneLayoutsArePassedOver)
{
    Settle();
    QDockWidget* areas = frame->areaPane();
    QDockWidget* fixtures = frame->schedulePane();
    const QByteArray plain = frame->saveState();
    std::vector<QByteArray> real = {plain};
    frame->tabifyDockWidget(areas, fixtures);
    Settle();
    real.push_back(frame->saveState());
    frame->addDockWidget(Qt::RightDockWidgetArea, fixtures);
    fixtures->setFloating(true);
    areas->hide();
    Settle();
    real.push_back(frame->saveState());
    for (const QByteArray& state : real) {
        EXPECT_TRUE(FrameStateIsSound(state)) << state.toHex().toStdString();
        CMainFrame next(&app, nullptr);
        EXPECT_TRUE(next.restoreState(state));
    }

    // Offsets in the frame's own first layout: the first dock area's number
    // at 13, the group's orientation at 26, its count at 27; the tabbed one
    // has its tab group at 48, its index at 49.
    auto patched = [](QByteArray bytes, int at, QByteArray with) {
        return bytes.replace(at, with.size(), with);
    };
    const QByteArray tabbed = real[1];
    ASSERT_EQ(uchar(tabbed[48]), 0xfa);
    const struct {
        const char* name;
        QByteArray state;
    } damaged[] = {
        {"dock area far out", patched(plain, 13, QByteArray::fromHex("7fffffff"))},
        {"dock area 4", patched(plain, 13, QByteArray::fromHex("00000004"))},
        {"dock area -1", patched(plain, 13, QByteArray::fromHex("ffffffff"))},
        {"orientation 7", patched(plain, 26, QByteArray::fromHex("07"))},
        {"count huge", patched(plain, 27, QByteArray::fromHex("7fffffff"))},
        {"tab index past the tabs", patched(tabbed, 49, QByteArray::fromHex("00000009"))},
        {"a trailing byte", plain + QByteArray(1, '\0')},
        {"another version", patched(plain, 4, QByteArray::fromHex("00000001"))},
        {"not a layout", QByteArray("@garbage")},
    };
    for (const auto& c : damaged)
        EXPECT_FALSE(FrameStateIsSound(c.state)) << c.name;
    for (qsizetype n = 0; n < plain.size(); ++n)
        EXPECT_FALSE(FrameStateIsSound(plain.left(n))) << "cut at " << n;

    // Through the settings, as a start restores it.
    for (const auto& c : damaged) {
        settings->setValue(CMainFrame::StateSettingsKey(), c.state);
        CMainFrame next(&app, settings.get());
        next.RestoreFrameState(*settings);
        next.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(next.areaPane()->isVisible()) << c.name;
        EXPECT_EQ(next.dockWidgetArea(next.areaPane()), Qt::LeftDockWidgetArea) << c.name;
    }
}

// Scrolling moves what is on screen and paints only the uncovered strips; the
// result must be the picture a full paint gives at the new origin.
TEST_F(MainFrameTest, ScrolledPictureEqualsAFullPaint)
{
    Open(MakeLayout(QStringLiteral("s.hed"), QStringLiteral("S_00"), {0, 0, 1000, 800}));
    Doc()->AddObject(std::make_unique<CDrawRect>(LayoutRect{120, 90, 610, 470}, DrawShape::rect));
    View()->ZoomTo(400);
    QWidget* viewport = View()->viewport();
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    auto grabViewport = [&] {
        QCoreApplication::processEvents();
        const QPoint at = viewport->mapTo(frame.get(), QPoint(0, 0));
        return window->screen()->grabWindow(frame->winId(), at.x(), at.y(), viewport->width(),
                                            viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    grabViewport();
    for (const QPoint step : {QPoint(37, 23), QPoint(-11, 150), QPoint(300, -7)}) {
        View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->value() + step.x());
        View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->value() + step.y());
        const QImage shown = grabViewport();

        QImage expected(viewport->size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        p.translate(View()->viewGeometry().origin());
        PaintLayout(p, *Doc(), View()->zoom(), QRect(-View()->viewGeometry().origin(), viewport->size()));
        p.end();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected) << "after scrolling by " << step.x() << ", " << step.y();
    }
}

// The menu at the right edge of the tab row lists the open layouts and
// brings the chosen one to the top; the tabs end before it.
TEST_F(MainFrameTest, DocumentMenuListsTheOpenLayouts)
{
    QToolButton* button = frame->documentMenuButton();
    ASSERT_NE(button, nullptr);
    Settle();
    EXPECT_FALSE(button->isVisible());

    Open(MakeLayout(QStringLiteral("a.hed"), QStringLiteral("A_00")));
    Open(MakeLayout(QStringLiteral("b.hed"), QStringLiteral("B_00")));
    Settle();
    ASSERT_TRUE(button->isVisible());
    QTabBar* tabs = frame->mdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_LT(tabs->geometry().right(), button->geometry().left());

    QMenu* menu = button->menu();
    emit menu->aboutToShow();
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("a.hed"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("b.hed"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());

    entries[0]->trigger();
    Settle();
    EXPECT_EQ(Doc()->title(), QStringLiteral("a.hed"));

    for (CChildFrame* child : frame->childFrames())
        child->CloseWithoutAsking();
    Settle();
    EXPECT_FALSE(button->isVisible());
}

TEST_F(MainFrameTest, EveryRibbonAndStatusControlHasALabelAndDescriptionTip)
{
    CRibbonBar* ribbon = frame->ribbon();
    auto hasTip = [](QWidget* w, const QString& label) {
        const QString tip = w->toolTip();
        // Bold label, then a second line that says more.
        return tip.contains(QStringLiteral("<b>") + label + QStringLiteral("</b>")) &&
               tip.contains(QStringLiteral("<br>")) && tip.section(QStringLiteral("<br>"), 1).size() > 5;
    };
    for (int id : ribbon->elementIds()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(hasTip(ribbon->element(id), frame->action(id)->text()))
            << ribbon->element(id)->toolTip().toStdString();
    }
    for (QAction* a : ribbon->layoutMenu()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_TRUE(a->toolTip().contains(QStringLiteral("<br>"))) << a->text().toStdString();
        }
    }
    EXPECT_TRUE(ribbon->layoutMenu()->toolTipsVisible());
    CRibbonStatusBar* bar = frame->ribbonStatusBar();
    for (QWidget* w : std::initializer_list<QWidget*>{bar->versionPane(), bar->zoomPane(), bar->zoomSlider(),
                                                      bar->zoomOutStep(), bar->zoomInStep(), bar->zoomResetButton(), bar->xPane(),
                                                      bar->yPane()}) {
        EXPECT_TRUE(w->toolTip().contains(QStringLiteral("<br>"))) << w->objectName().toStdString();
    }
    // The shortcuts are shown in the tips.
    const auto keys = [](QKeyCombination k) { return QKeySequence(k).toString(QKeySequence::NativeText); };
    EXPECT_TRUE(ribbon->element(ID_ZOOM_IN)->toolTip().contains(keys(Qt::CTRL | Qt::Key_Plus)));
    EXPECT_TRUE(ribbon->element(ID_ZOOM_OUT)->toolTip().contains(keys(Qt::CTRL | Qt::Key_Minus)));
    EXPECT_TRUE(ribbon->element(ID_ZOOM_100)->toolTip().contains(keys(Qt::CTRL | Qt::Key_0)));
    EXPECT_TRUE(bar->zoomResetButton()->toolTip().contains(keys(Qt::CTRL | Qt::Key_0)));
}

TEST_F(MainFrameTest, ZoomKeys)
{
    Open(MakeLayout(QStringLiteral("z.hed"), QStringLiteral("Z_00")));
    ASSERT_NE(View(), nullptr);
    frame->activateWindow();
    View()->setFocus();
    Settle();
    ASSERT_DOUBLE_EQ(View()->zoom(), 100.0);
    struct Step {
        QKeyCombination key;
        bool larger; // than before
    };
    const Step steps[] = {
        {Qt::CTRL | Qt::Key_Equal, true},
        {Qt::CTRL | Qt::Key_Plus, true},
        {Qt::CTRL | Qt::Key_Minus, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
        const double before = View()->zoom();
        QTest::keyClick(View(), s.key.key(), s.key.keyboardModifiers());
        Settle();
        EXPECT_EQ(View()->zoom() > before, s.larger) << View()->zoom();
        EXPECT_NE(View()->zoom(), before);
    }
    QTest::keyClick(View(), Qt::Key_0, Qt::ControlModifier);
    Settle();
    EXPECT_DOUBLE_EQ(View()->zoom(), 100.0);
    EXPECT_EQ(ZoomPane(), CRibbonStatusBar::ZoomText(100));
}

TEST_F(MainFrameTest, KeyTipsAndFocusThroughTheRibbon)
{
    // Wide enough for every panel to show its elements.
    test::ResizeWindow(frame.get(), {1600, 900});
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    Settle();
    CRibbonBar* ribbon = frame->ribbon();
    CRibbonKeyboard* keys = ribbon->keyboard();
    QWidget* target = frame->mdiArea();
    target->setFocus();
    ASSERT_TRUE(target->hasFocus());
    using L = CRibbonKeyboard::Level;
    auto tap = [&](QWidget* w, Qt::Key key) { QTest::keyClick(w ? w : target, key); };
    auto altTap = [&] {
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt);
    };

    // Alt used with another key is no tap.
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(target, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt);
    EXPECT_EQ(keys->level(), L::Off);

    // A lone tap: the tab, the application button and "Style" get tips.
    altTap();
    ASSERT_EQ(keys->level(), L::Top);
    EXPECT_EQ(keys->tipOf(ribbon->applicationButton()), QStringLiteral("F"));
    EXPECT_EQ(keys->tipOf(ribbon->styleButton()), QStringLiteral("S"));
    EXPECT_EQ(keys->tipOf(ribbon->quickAccessButton(ID_EDIT_UNDO)), QStringLiteral("1"));
    EXPECT_EQ(ribbon->findChildren<QLabel*>(QStringLiteral("ribbonKeyTip")).size(), 5);

    // The tab's tip shows one per element, all different.
    tap(nullptr, Qt::Key_H);
    ASSERT_EQ(keys->level(), L::Home);
    QStringList tips;
    for (int id : ribbon->elementIds())
        tips << keys->tipOf(ribbon->element(id));
    EXPECT_EQ(tips.size(), ribbon->elementIds().size());
    EXPECT_FALSE(tips.contains(QString()));
    EXPECT_EQ(QStringList(tips).removeDuplicates(), 0);
    EXPECT_EQ(keys->tipOf(ribbon->element(ID_LAYOUT_MENU)), QStringLiteral("L"));

    // The drop-down's tip opens it with tips for its entries; one runs its command.
    tap(nullptr, Qt::Key_L);
    ASSERT_EQ(keys->level(), L::Menu);
    EXPECT_TRUE(ribbon->layoutMenu()->isVisible());
    EXPECT_EQ(keys->tipOf(frame->action(ID_LAYOUT_OPEN)), QStringLiteral("O"));
    tap(ribbon->layoutMenu(), Qt::Key_O);
    Settle();
    EXPECT_EQ(keys->level(), L::Off);
    EXPECT_FALSE(ribbon->layoutMenu()->isVisible());
    EXPECT_EQ(script.requests.size(), 1u) << "the open dialog was asked for";
    // Some platforms leave the closed menu active for a moment.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    if (QApplication::activeWindow() != frame.get())
        QApplication::setActiveWindow(frame.get());
    target->setFocus();

    // Esc goes back a level, then out.
    altTap();
    tap(nullptr, Qt::Key_H);
    tap(nullptr, Qt::Key_Escape);
    EXPECT_EQ(keys->level(), L::Top);
    tap(nullptr, Qt::Key_Escape);
    EXPECT_EQ(keys->level(), L::Off);

    // F10 and an arrow: the focus goes through the enabled elements; Space
    // uses the focused one, Esc gives the focus back.
    tap(nullptr, Qt::Key_F10);
    ASSERT_EQ(keys->level(), L::Top);
    tap(nullptr, Qt::Key_Right);
    ASSERT_EQ(keys->level(), L::Focus);
    EXPECT_EQ(keys->focused(), ribbon->element(ID_LAYOUT_MENU));
    EXPECT_TRUE(ribbon->element(ID_LAYOUT_MENU)->hasFocus());
    tap(keys->focused(), Qt::Key_Right); // the disabled editing elements are skipped
    EXPECT_EQ(keys->focused(), ribbon->element(ID_VIEW_AREA_LIST));
    const bool paneShown = frame->areaPane()->isVisibleTo(frame.get());
    tap(keys->focused(), Qt::Key_Space);
    Settle();
    EXPECT_NE(frame->areaPane()->isVisibleTo(frame.get()), paneShown);
    EXPECT_EQ(keys->level(), L::Off);
    EXPECT_TRUE(target->hasFocus()) << "the focus is back where it was";

    tap(nullptr, Qt::Key_F10);
    tap(nullptr, Qt::Key_Left);
    EXPECT_EQ(keys->focused(), ribbon->styleButton()) << "Left from the start wraps to the end";
    tap(keys->focused(), Qt::Key_Escape);
    EXPECT_EQ(keys->level(), L::Off);
    EXPECT_TRUE(target->hasFocus());
}

} // namespace
} // namespace halvo
