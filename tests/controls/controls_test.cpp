// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/colour_button.h"
#include "controls/colour_list.h"
#include "controls/filename_edit.h"
#include "controls/header_dialog.h"
#include "controls/shade_button.h"
#include "controls/sx_group_box.h"
#include "controls/title_strip.h"

#include "controls_support.h"

#include <QAccessible>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(ShortenPath, KeepsRootEllipsisAndEnd)
{
    // One unit per character keeps the cases readable.
    auto chars = [](const QString& s) { return static_cast<int>(s.size()); };
    struct Case {
        const char* path;
        int width;
        const char* want;
    };
    const Case cases[] = {
        {"/home/user/plan.png", 40, "/home/user/plan.png"},
        {"/home/user/scans/plan.png", 20, "/.../scans/plan.png"},
        {"/home/user/scans/plan.png", 13, "/.../plan.png"},
        {"C:\\Users\\me\\Pictures\\plan.png", 17, "C:\\...\\plan.png"},
        {"/a/very_long_file_name.png", 12, "..._name.png"},
        {"relative/dir/file.bmp", 13, ".../file.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString got = ShortenPath(QString::fromUtf8(c.path), c.width, chars);
        EXPECT_EQ(got.toStdString(), c.want);
        EXPECT_LE(got.size(), std::max<qsizetype>(c.width, 3));
    }
}

TEST(FilenameEdit, ShowsShortTextButGivesTheFullPath)
{
    test::EnsureControlsApp();
    CFilenameEdit edit;
    edit.resize(120, 24);
    edit.show();
    const QString path = QStringLiteral("/home/user/some/deep/folder/of/scans/floor_plan_level_3.png");
    edit.SetPath(path);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.GetPath(), path);
    EXPECT_EQ(edit.toolTip(), path);
    EXPECT_NE(edit.text(), path);
    EXPECT_TRUE(edit.text().contains(QStringLiteral("...")));
    EXPECT_TRUE(edit.text().endsWith(QStringLiteral("3.png")));
    // Typing changes nothing.
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    EXPECT_EQ(edit.GetPath(), path);
    // Wide enough: the whole path.
    edit.resize(2000, 24);
    EXPECT_EQ(edit.text(), path);
}

TEST(SxGroupBox, CaptionPlacedByAlignment)
{
    test::EnsureControlsApp();
    CSxGroupBox box(QStringLiteral("大きさ"));
    box.resize(200, 60);
    const int tw = QFontMetrics(box.captionFont()).horizontalAdvance(QStringLiteral(" 大きさ "));
    box.setAlignment(Qt::AlignLeft);
    CSxGroupBox::Frame f = box.CaptionFrame();
    EXPECT_EQ(f.x0, 8);
    EXPECT_EQ(f.x1, 8 + tw);
    box.setAlignment(Qt::AlignRight);
    f = box.CaptionFrame();
    EXPECT_EQ(f.x1, 200 - 8);
    EXPECT_EQ(f.x0, 200 - 8 - tw);
    box.setAlignment(Qt::AlignHCenter);
    f = box.CaptionFrame();
    EXPECT_EQ(f.x0, (200 - tw) / 2);
    // An empty caption leaves no gap in the frame.
    CSxGroupBox empty;
    empty.resize(200, 60);
    EXPECT_EQ(empty.CaptionFrame().x0, empty.CaptionFrame().x1);
}

TEST(TitleStrip, FontCellHeightIsNineteen)
{
    test::EnsureControlsApp();
    const QFont f = CTitleStrip::TitleFont();
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    const QFontMetrics fm(f);
    EXPECT_LE(fm.height(), 19);
    // The largest size that fits: one pixel more would not.
    QFont bigger = f;
    bigger.setPixelSize(f.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(bigger).height(), 19);
}

TEST(ColourButton, AutomaticEntryAndPalette)
{
    test::EnsureControlsApp();
    CColourButton button;
    button.SetAutomatic(QStringLiteral("標準の色"), QColor(0, 0, 0));
    button.SetOtherText(QStringLiteral("その他の色"));
    button.SetColour(QColor(160, 160, 160));
    EXPECT_EQ(button.colour(), QColor(160, 160, 160));
    EXPECT_EQ(button.columns(), 10);
    EXPECT_EQ(button.paletteColours().size() % 10, 0);

    button.show();
    button.ShowPalette();
    CColourPopup* popup = button.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->automaticButton()->text(), QStringLiteral("標準の色"));
    EXPECT_EQ(popup->otherButton()->text(), QStringLiteral("その他の色"));
    popup->cells()[13]->click();
    EXPECT_FALSE(button.isAutomatic());
    EXPECT_EQ(button.colour(), button.paletteColours()[13]);

    // The palette closed and went away; a new one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button.popup(), nullptr);
    button.ShowPalette();
    button.popup()->automaticButton()->click();
    EXPECT_TRUE(button.isAutomatic());
    EXPECT_EQ(button.colour(), QColor(0, 0, 0));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->text(QAccessible::Value).contains(QStringLiteral("RGB(0, 0, 0)")));
}

TEST(ColourButton, DrivenFromTheKeyboard)
{
    test::EnsureControlsApp();
    CColourButton button;
    button.SetAutomatic(QStringLiteral("標準の色"), QColor(0, 0, 0));
    button.SelectAutomatic();
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    CColourPopup* popup = button.popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // From the automatic entry: down into the grid, one row down, one right.
    EXPECT_EQ(popup->focusWidget(), popup->automaticButton());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Right);
    EXPECT_EQ(popup->focusWidget(), popup->cells()[11]);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(button.isAutomatic());
    EXPECT_EQ(button.colour(), button.paletteColours()[11]);
}

TEST(TitleStrip, DragsItsWindow)
{
    test::EnsureControlsApp();
    CHeaderDialog dialog(QStringLiteral("グリッド"));
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint before = dialog.pos();
    CTitleStrip* strip = dialog.titleStrip();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), strip->mapToGlobal(QPointF(50, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(50, 30));
    // The offscreen platform moves no windows itself: the strip follows the mouse.
    EXPECT_EQ(dialog.pos() - before, QPoint(30, 20));
}

TEST(ColourList, EntriesAndValues)
{
    test::EnsureControlsApp();
    CColourList list;
    list.SetEntries({{QStringLiteral("  Aqua"), QColor(0, 255, 255), 0x00FFFF00},
                     {QStringLiteral("  Red"), QColor(255, 0, 0), 0x000000FF}});
    EXPECT_EQ(list.currentValue(), 0x00FFFF00u);
    EXPECT_TRUE(list.SelectValue(0x000000FF));
    EXPECT_EQ(list.currentText(), QStringLiteral("  Red"));
    EXPECT_FALSE(list.SelectValue(0x12345678));
    EXPECT_FALSE(list.itemIcon(1).isNull());
}

// Typed letters choose an entry though the names begin with blanks: "l"
// gives "  Lake Blue", "li" then "  Lime"; a letter no name begins with
// changes nothing.
TEST(ColourList, TypeAheadSkipsTheLeadingBlanks)
{
    test::EnsureControlsApp();
    CColourList list;
    list.SetEntries({{QStringLiteral("  Aqua"), QColor(0, 255, 255), 1},
                     {QStringLiteral("  Lake Blue"), QColor(71, 141, 168), 2},
                     {QStringLiteral("  Lime"), QColor(0, 255, 0), 3},
                     {QStringLiteral("  Red"), QColor(255, 0, 0), 4}});
    std::vector<uint32_t> chosen;
    QObject::connect(&list, &CColourList::valueChosen, [&](uint32_t v) { chosen.push_back(v); });
    QTest::keyClick(&list, Qt::Key_L);
    EXPECT_EQ(list.currentText(), QStringLiteral("  Lake Blue"));
    QTest::keyClick(&list, Qt::Key_I);
    EXPECT_EQ(list.currentText(), QStringLiteral("  Lime"));
    QTest::keyClick(&list, Qt::Key_Z);
    EXPECT_EQ(list.currentText(), QStringLiteral("  Lime"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(&list, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(list.currentText(), QStringLiteral("  Red"));
    EXPECT_EQ(chosen, (std::vector<uint32_t>{2, 3, 4}));
}

// The next widget that Tab reaches.
QWidget* NextTab(QWidget* w)
{
    QWidget* next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

class CheckingDialog : public CHeaderDialog {
public:
    using CHeaderDialog::CHeaderDialog;
    bool allow = false;
    int asked = 0;

protected:
    void OnOK() override
    {
        ++asked;
        if (allow)
            accept();
    }
};

TEST(HeaderDialog, TitleButtonsAndTabOrder)
{
    test::EnsureControlsApp();
    CheckingDialog dialog(QStringLiteral("グリッド"));
    auto* box = new QVBoxLayout(dialog.body());
    auto* first = new QLineEdit(dialog.body());
    auto* second = new QLineEdit(dialog.body());
    box->addWidget(first);
    box->addWidget(second);
    EXPECT_EQ(dialog.titleStrip()->title(), QStringLiteral("グリッド"));
    ASSERT_NE(dialog.cancelButton(), nullptr);
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The dialog's own fields come first, then OK and Cancel.
    EXPECT_EQ(NextTab(first), second);
    EXPECT_EQ(NextTab(second), dialog.okButton());
    EXPECT_EQ(NextTab(dialog.okButton()), dialog.cancelButton());
    EXPECT_EQ(NextTab(dialog.cancelButton()), first);

    // OK asks the dialog; it stays open after a refusal.
    dialog.okButton()->click();
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_TRUE(dialog.isVisible());
    dialog.allow = true;
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    CHeaderDialog palette(QStringLiteral("シンボル"), nullptr, CHeaderDialog::Buttons::CloseOnly);
    EXPECT_EQ(palette.cancelButton(), nullptr);
    EXPECT_EQ(palette.okButton()->text(), QStringLiteral("Close"));
}

TEST(HeaderDialog, TakesTheColoursItIsGiven)
{
    test::EnsureControlsApp();
    const DialogColours saved = CHeaderDialog::dialogColours();
    DialogColours c = saved;
    c.captionStart = QColor(1, 2, 3);
    c.captionEnd = QColor(4, 5, 6);
    c.captionText = QColor(7, 8, 9);
    CHeaderDialog::SetDialogColours(c);
    CHeaderDialog dialog(QStringLiteral("新規レイアウト"));
    EXPECT_EQ(dialog.titleStrip()->startColour(), QColor(1, 2, 3));
    EXPECT_EQ(dialog.titleStrip()->endColour(), QColor(4, 5, 6));
    EXPECT_EQ(dialog.titleStrip()->textColour(), QColor(7, 8, 9));
    CHeaderDialog::SetDialogColours(saved);
    EXPECT_FALSE(CShadeButton::OkIcon().isNull());
    EXPECT_FALSE(CShadeButton::CancelIcon().isNull());
}

// A body that fits is laid out as a plain layout lays it out, without a
// scroll bar, and one that grows while shown grows the dialog at once: the
// frame of one pixel and the top row of 30 around the body's own size. Grown
// past the screen, it scrolls at once and stays inside the screen; shrunk
// again, it no longer scrolls.
TEST(HeaderDialog, BodyThatFitsIsLaidOutPlainlyAndGrows)
{
    test::EnsureControlsApp();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    CHeaderDialog dialog(QStringLiteral("グリッド"));
    auto* box = new QVBoxLayout(dialog.body());
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto block = [&](int height) {
        auto* w = new QWidget(dialog.body());
        w->setFixedSize(400, height);
        box->addWidget(w);
        return w;
    };
    block(200);
    QWidget* more = block(100);
    QWidget* lots = block(available.height());
    more->hide();
    lots->hide();
    dialog.adjustSize();
    EXPECT_EQ(dialog.size(), QSize(402, 232));

    dialog.move(available.topLeft() + QPoint(10, 50));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(QRect(dialog.body()->mapTo(&dialog, QPoint(0, 0)), dialog.body()->size()), QRect(1, 31, 400, 200));
    more->show();
    dialog.adjustSize();
    EXPECT_EQ(dialog.size(), QSize(402, 332));
    EXPECT_TRUE(dialog.findChildren<QScrollBar*>().isEmpty());

    lots->show();
    dialog.adjustSize();
    EXPECT_EQ(dialog.height(), available.height());
    EXPECT_TRUE(available.contains(dialog.frameGeometry()));
    auto* bar = dialog.findChild<QScrollBar*>(QStringLiteral("dialogVerticalBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The body's 300 + H in a port of H - 32.
    EXPECT_EQ(bar->maximum(), 332);
    auto* across = dialog.findChild<QScrollBar*>(QStringLiteral("dialogHorizontalBar"));
    EXPECT_TRUE(!across || !across->isVisible());

    // Shrunk again, once the layouts have heard of it (a hidden widget tells
    // them later), it is laid out plainly again.
    lots->hide();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    dialog.adjustSize();
    EXPECT_EQ(dialog.size(), QSize(402, 332));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QRect(dialog.body()->mapTo(&dialog, QPoint(0, 0)), dialog.body()->size()), QRect(1, 31, 400, 300));
}

// Whether all of `w` is in the part of the dialog's body that shows.
bool InView(CHeaderDialog& dialog, QWidget* w)
{
    auto* scroller = dialog.findChild<QWidget*>(QStringLiteral("dialogScroller"));
    QRect port(scroller->mapTo(&dialog, QPoint(0, 0)), scroller->size());
    for (auto* bar : dialog.findChildren<QScrollBar*>()) {
        if (bar->isVisible() && bar->orientation() == Qt::Vertical)
            port.setRight(port.right() - bar->width());
        if (bar->isVisible() && bar->orientation() == Qt::Horizontal)
            port.setBottom(port.bottom() - bar->height());
    }
    return port.contains(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()));
}

// A body taller or wider than the screen (a large text scale, a small
// screen): the dialog takes the screen's available area, the body scrolls,
// and the keyboard reaches every field, each scrolled into view, the icon
// buttons still last; the wheel scrolls too.
TEST(HeaderDialog, BodyLargerThanTheScreenScrollsToTheFocus)
{
    test::EnsureControlsApp();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool tall : {true, false}) {
        SCOPED_TRACE(tall ? "tall" : "wide");
        CHeaderDialog dialog(QStringLiteral("器具データ"));
        auto* grid = new QGridLayout(dialog.body());
        std::vector<QLineEdit*> fields;
        const int count = tall ? 2 * available.height() / 40 : 2 * available.width() / 120;
        for (int i = 0; i < count; ++i) {
            auto* field = new QLineEdit(dialog.body());
            field->setFixedSize(120, 40);
            field->setAccessibleName(QString::number(i));
            grid->addWidget(field, tall ? i : 0, tall ? 0 : i);
            fields.push_back(field);
        }
        dialog.adjustSize();
        EXPECT_EQ(tall ? dialog.height() : dialog.width(), tall ? available.height() : available.width());
        EXPECT_LE(dialog.width(), available.width());
        EXPECT_LE(dialog.height(), available.height());

        dialog.move(available.topLeft());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        fields.front()->setFocus();
        EXPECT_TRUE(InView(dialog, fields.front()));
        EXPECT_FALSE(InView(dialog, fields.back()));
        for (int i = 1; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), fields[size_t(i)]);
            ASSERT_TRUE(InView(dialog, fields[size_t(i)])) << i;
        }
        EXPECT_EQ(NextTab(fields.back()), dialog.okButton());
        EXPECT_EQ(NextTab(dialog.cancelButton()), fields.front());
        // Round to the start again: Tab past OK and Cancel brings it back.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), fields.front());
        EXPECT_TRUE(InView(dialog, fields.front()));

        // The wheel, which a field leaves to its parents, scrolls the body.
        auto* scroller = dialog.findChild<QWidget*>(QStringLiteral("dialogScroller"));
        QWheelEvent wheel(QPointF(10, 10), scroller->mapToGlobal(QPointF(10, 10)), QPoint(),
                          tall ? QPoint(0, -120) : QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroller, &wheel);
        auto* bar = dialog.findChild<QScrollBar*>(tall ? QStringLiteral("dialogVerticalBar") : QStringLiteral("dialogHorizontalBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(bar->value(), 0);

        // A click leaves the body where it is (the field would move away
        // under the pointer); a mnemonic brings its field into view.
        fields.back()->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(InView(dialog, fields.back()));
        fields.front()->setFocus(Qt::ShortcutFocusReason);
        EXPECT_TRUE(InView(dialog, fields.front()));
    }
}

} // namespace
} // namespace halvo
