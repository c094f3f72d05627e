#include "controls/colour_button.h"
#include "controls/filename_edit.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "drawing/view_images.h"
#include "drawing/view_paint.h"
#include "model/export_file.h"
#include "model/layout_store.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/new_layout_dlg.h"
#include "shell/set_grid.h"

#include "shell/frame_test_support.h"

#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace halvo {
namespace {

class DialogsTest : public test::FrameTest {
protected:
    // Plays the user on the new-layout dialog: fill, then OK; the dialog's
    // result, or -1 when it stayed open.
    void ScriptNewLayout(std::function<void(CNewLayoutDlg&)> fill)
    {
        script.dialogs.push_back([fill](QDialog& d) {
            auto& dlg = dynamic_cast<CNewLayoutDlg&>(d);
            fill(dlg);
            dlg.okButton()->click();
            return dlg.result() == QDialog::Accepted ? int(QDialog::Accepted) : -1;
        });
    }
};

TEST_F(DialogsTest, NewLayoutDialogStartsAndEnablesAsItShould)
{
    CNewLayoutDlg dlg(frame->baseFolder(), nullptr, frame.get());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("新規レイアウト"));
    EXPECT_EQ(dlg.numberEdit()->displayText(), QStringLiteral("00"));
    EXPECT_EQ(dlg.nameEdit()->maxLength(), 64);
    EXPECT_EQ(dlg.sizeList()->currentIndex(), 0);
    EXPECT_EQ(dlg.sizeList()->count(), 11);
    EXPECT_EQ(dlg.widthEdit()->value(), 1280);
    EXPECT_EQ(dlg.heightEdit()->value(), 1024);
    EXPECT_EQ(dlg.widthEdit()->model().maximum(), 1920);
    EXPECT_EQ(dlg.heightEdit()->model().maximum(), 1080);
    EXPECT_EQ(dlg.widthEdit()->shownText(), QStringLiteral("1280 Pixel"));
    EXPECT_TRUE(dlg.noImageRadio()->isChecked());

    struct State {
        bool sizes, spins, browse;
    };
    auto state = [&] {
        return State{dlg.sizeList()->isEnabled(),
                     dlg.widthEdit()->isEnabled() && dlg.heightEdit()->isEnabled() &&
                         dlg.widthLabel()->isEnabled() && dlg.heightLabel()->isEnabled(),
                     dlg.browseButton()->isEnabled() && dlg.imagePathEdit()->isEnabled()};
    };
    State s = state();
    EXPECT_TRUE(s.sizes && s.spins && !s.browse);
    dlg.sizeList()->setCurrentIndex(3);
    s = state();
    EXPECT_TRUE(s.sizes && !s.spins && !s.browse);
    dlg.imageRadio()->click();
    s = state();
    EXPECT_TRUE(!s.sizes && !s.spins && s.browse);
    dlg.noImageRadio()->click();
    dlg.sizeList()->setCurrentIndex(0);
    s = state();
    EXPECT_TRUE(s.sizes && s.spins && !s.browse);

    // The browse button puts the chosen path into the field.
    dlg.imageRadio()->click();
    script.files = {QStringLiteral("/some/where/plan.png")};
    dlg.browseButton()->click();
    EXPECT_EQ(dlg.imagePathEdit()->GetPath(), QStringLiteral("/some/where/plan.png"));
    ASSERT_EQ(script.requests.size(), 1u);
    EXPECT_TRUE(script.requests[0].filter.startsWith(QStringLiteral("Image File (*.bmp *.jpg *.jpeg *.png *.pdf *.dxf")));
}

// What the layout will be is shown before OK: a preset's size beside the
// list (the fields, which give only a size entered directly, show none), an
// image's size and the size it is fitted to; the filter finds every
// spelling of a JPEG.
TEST_F(DialogsTest, NewLayoutDialogShowsTheSizeItWillMake)
{
    CNewLayoutDlg dlg(frame->baseFolder(), nullptr, frame.get());
    EXPECT_TRUE(dlg.sizeInfo()->text().isEmpty());
    dlg.sizeList()->setCurrentIndex(4); // "[04] Layout 15M X 15M"
    EXPECT_EQ(dlg.sizeInfo()->text(), QStringLiteral("作成される大きさ: 600 × 600 Pixel"));
    EXPECT_TRUE(dlg.widthEdit()->shownText().isEmpty());
    EXPECT_TRUE(dlg.heightEdit()->shownText().isEmpty());
    dlg.sizeList()->setCurrentIndex(6);
    EXPECT_EQ(dlg.sizeInfo()->text(), QStringLiteral("作成される大きさ: 600 × 130 Pixel"));
    dlg.sizeList()->setCurrentIndex(0);
    EXPECT_EQ(dlg.widthEdit()->shownText(), QStringLiteral("1280 Pixel"));
    EXPECT_TRUE(dlg.sizeInfo()->text().isEmpty());

    const QString wide = start.path() + QStringLiteral("/wide.PNG");
    QImage(3840, 1080, QImage::Format_RGB32).save(wide, "PNG");
    dlg.imageRadio()->click();
    dlg.SetImagePath(wide);
    EXPECT_EQ(dlg.imageInfo()->text(),
              QStringLiteral("画像: 3840 × 1080 Pixel  →  作成される大きさ: 1920 × 540 Pixel"));
    const QString small = start.path() + QStringLiteral("/small.jpeg");
    QImage(800, 600, QImage::Format_RGB32).save(small, "JPEG");
    dlg.SetImagePath(small);
    EXPECT_EQ(dlg.imageInfo()->text(), QStringLiteral("画像: 800 × 600 Pixel  (この大きさのまま)"));

    for (const char* name : {"plan.jpeg", "PLAN.JPG", "scan.JPEG", "a.PNG", "b.bmp"}) {
        bool matched = false;
        for (const QString& filter : QStringList{CNewLayoutDlg::ImageFilter().split(QStringLiteral(";;")).front()}) {
            const QString patterns = filter.section(u'(', 1).chopped(1);
            for (const QString& pattern : patterns.split(u' '))
                matched = matched || QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(QString::fromLatin1(name)).hasMatch();
        }
        EXPECT_TRUE(matched) << name;
    }
}

TEST_F(DialogsTest, EveryControlHasANameAndIsReachableByTab)
{
    CNewLayoutDlg newLayout(frame->baseFolder(), nullptr, frame.get());
    CSetGrid grid(GridValues{}, frame.get());
    for (QDialog* dlg : {static_cast<QDialog*>(&newLayout), static_cast<QDialog*>(&grid)}) {
        SCOPED_TRACE(dlg->windowTitle().toStdString());
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        // Walk the tab chain once round from the first field.
        QList<QWidget*> reached;
        QWidget* w = dlg->nextInFocusChain();
        while (w != dlg) {
            if ((w->focusPolicy() & Qt::TabFocus) && !reached.contains(w))
                reached << w;
            w = w->nextInFocusChain();
        }
        for (QWidget* c : dlg->findChildren<QWidget*>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || qobject_cast<QLineEdit*>(c->parentWidget()) ||
                c->objectName() == QStringLiteral("spinEditEditor") ||
                c->inherits("QComboBoxPrivateContainer") || c->window() != dlg)
                continue;
            EXPECT_TRUE(reached.contains(c)) << c->metaObject()->className();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
                << c->metaObject()->className();
        }
        // OK and Cancel come last: after them Tab goes round to the first field.
        auto* header = static_cast<CHeaderDialog*>(dlg);
        auto nextTab = [](QWidget* from) {
            QWidget* next = from->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            return next;
        };
        EXPECT_EQ(nextTab(header->okButton()), header->cancelButton());
        QWidget* first = dlg == &newLayout ? static_cast<QWidget*>(newLayout.nameEdit())
                                           : static_cast<QWidget*>(grid.colourButton());
        EXPECT_EQ(nextTab(header->cancelButton()), first);
        dlg->hide();
    }
}

TEST_F(DialogsTest, ARefusalKeepsTheDialogOpenWithTheInput)
{
    ScriptNewLayout([](CNewLayoutDlg& d) {
        d.nameEdit()->setText(QStringLiteral("a/b"));
        d.numberEdit()->setText(QStringLiteral("05"));
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_LAYOUT_NEW));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("有効なlayoutの名前を入力して下さい."));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(frame->openLayouts().empty());
    EXPECT_TRUE(QDir(start.layoutFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(DialogsTest, ALayoutFromAPresetOpensAtFullSizeAndIsSaved)
{
    ScriptNewLayout([](CNewLayoutDlg& d) {
        d.nameEdit()->setText(QStringLiteral("Office"));
        d.numberEdit()->setText(QStringLiteral("05"));
        d.sizeList()->setCurrentIndex(6);
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_LAYOUT_NEW));
    EXPECT_TRUE(script.messages.empty());
    ASSERT_EQ(frame->openLayouts().size(), 1u);
    const CItem_Layout& layout = *frame->openLayouts()[0];
    const QString hed = start.layoutFolder() + QStringLiteral("/Office_05.hed");
    const QString heg = start.layoutFolder() + QStringLiteral("/Office_05.heg");
    EXPECT_EQ(layout.filePath, hed);
    EXPECT_EQ(layout.name, QStringLiteral("Office_05"));
    EXPECT_EQ(layout.imagePath, heg);
    EXPECT_EQ(frame->activeView()->zoom(), 100);
    CHalvoEditorDoc* doc = frame->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->title(), QStringLiteral("Office_05.hed"));
    EXPECT_EQ(doc->extentWidth, 600);
    EXPECT_EQ(doc->extentHeight, 130);
    EXPECT_EQ(frame->shownLayout(), &layout);
    EXPECT_EQ(QImage(heg).size(), QSize(600, 130));

    const OpenedLayout reread = OpenLayoutFile(hed);
    ASSERT_TRUE(reread.result.ok());
    EXPECT_EQ(reread.document->storedName, QStringLiteral("Office_05"));
    EXPECT_EQ(reread.document->storedImagePath, heg);
    EXPECT_EQ(reread.document->storedExtent.width(), 600);

    // The same name and number again: refused, the first layout untouched.
    const QByteArray before = [&] {
        QFile f(hed);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ScriptNewLayout([](CNewLayoutDlg& d) {
        d.nameEdit()->setText(QStringLiteral("Office"));
        d.numberEdit()->setText(QStringLiteral("05"));
    });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("[Office_05]の名前も持つlayoutが既に使用中です."));
    QFile f(hed);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(DialogsTest, ALayoutFromAnImageTakesItsFittedSize)
{
    const QString image = start.path() + QStringLiteral("/scan.bmp");
    QImage scan(1000, 3000, QImage::Format_RGB32);
    scan.fill(QColor(200, 10, 10));
    ASSERT_TRUE(scan.save(image, "BMP"));
    ScriptNewLayout([&](CNewLayoutDlg& d) {
        d.nameEdit()->setText(QStringLiteral("Scan"));
        d.numberEdit()->setText(QStringLiteral("31"));
        d.imageRadio()->click();
        script.files = {image};
        d.browseButton()->click();
    });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    EXPECT_TRUE(script.messages.empty());
    CHalvoEditorDoc* doc = frame->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->extentWidth, 360);
    EXPECT_EQ(doc->extentHeight, 1080);
    const QImage copy(start.layoutFolder() + QStringLiteral("/Scan_31.heg"), "PNG");
    EXPECT_EQ(copy.size(), QSize(360, 1080));
    EXPECT_EQ(copy.pixelColor(180, 540), QColor(200, 10, 10));
}

TEST_F(DialogsTest, GridDialogShowsClampedValuesAndMapsTheRadios)
{
    GridValues stored{50, 2000, 0x00A0A0A0, 7};
    CSetGrid dlg(stored, frame.get());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("グリッド"));
    EXPECT_EQ(dlg.sizeXEdit()->value(), 100);
    EXPECT_EQ(dlg.sizeYEdit()->value(), 1000);
    EXPECT_EQ(dlg.sizeXEdit()->shownText(), QStringLiteral("100 mm"));
    EXPECT_EQ(dlg.sizeXEdit()->model().step(), 10);
    EXPECT_TRUE(dlg.lineTypeRadio(3)->isChecked()); // any other type: " 実線"
    EXPECT_EQ(dlg.lineTypeRadio(0)->text(), QStringLiteral(" 点"));
    EXPECT_EQ(dlg.lineTypeRadio(1)->text(), QStringLiteral(" 点線"));
    EXPECT_EQ(dlg.lineTypeRadio(2)->text(), QStringLiteral(" 破線"));
    EXPECT_EQ(dlg.colourButton()->colour(), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(dlg.colourButton()->columns(), 10);

    dlg.lineTypeRadio(1)->setChecked(true);
    dlg.colourButton()->SelectAutomatic();
    dlg.okButton()->click();
    EXPECT_EQ(dlg.values(), (GridValues{100, 1000, 0x000000, 1}));

    struct Case {
        int32_t lineType;
        int radio;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{-1, 3}, Case{4, 3}}) {
        EXPECT_EQ(GridRadioOfLineType(c.lineType), c.radio);
        EXPECT_EQ(GridLineTypeOfRadio(c.radio), c.radio);
    }
    EXPECT_EQ(GridLineTypeOfRadio(-1), 3);
    EXPECT_EQ(ColorToColorRef(QColor(0x11, 0x22, 0x33)), 0x00332211u);
    EXPECT_EQ(ColorRefToColor(0x00332211), QColor(0x11, 0x22, 0x33));
}

TEST_F(DialogsTest, GridCommandWritesBackOnlyAChange)
{
    const QString path = start.layoutFolder() + QStringLiteral("/G_00.hed");
    test::WriteLayoutFile(path, QStringLiteral("G_00"), {0, 0, 400, 300});
    script.files = {path};
    frame->ExecuteCommand(ID_LAYOUT_OPEN);
    CHalvoEditorDoc* doc = frame->activeDocument();
    ASSERT_NE(doc, nullptr);
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(ID_GRID_SETTINGS)->isEnabled());

    // Confirmed without a change: nothing happens.
    script.dialogs.push_back([](QDialog& d) {
        static_cast<CSetGrid&>(d).okButton()->click();
        return d.result();
    });
    frame->ExecuteCommand(ID_GRID_SETTINGS);
    EXPECT_FALSE(doc->IsModified());

    // Cancelled after changes: nothing either.
    script.dialogs.push_back([](QDialog& d) {
        auto& g = static_cast<CSetGrid&>(d);
        g.sizeXEdit()->SetValue(250);
        g.cancelButton()->click();
        return d.result();
    });
    frame->ExecuteCommand(ID_GRID_SETTINGS);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->gridSizeX, 1000);

    // Changed: written, marked, and saved with the layout.
    script.dialogs.push_back([](QDialog& d) {
        auto& g = static_cast<CSetGrid&>(d);
        g.sizeXEdit()->SetValue(250);
        g.lineTypeRadio(0)->setChecked(true);
        g.colourButton()->SelectAutomatic();
        g.okButton()->click();
        return d.result();
    });
    frame->ExecuteCommand(ID_GRID_SETTINGS);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->gridSizeX, 250);
    EXPECT_EQ(doc->gridLineType, 0);
    EXPECT_EQ(doc->gridColour, 0x000000u);
    // One step of the undo history: undone, the grid and the saved state come back.
    frame->UpdateCommandStates();
    ASSERT_TRUE(frame->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(doc->gridSizeX, 1000);
    EXPECT_EQ(doc->gridLineType, 3);
    EXPECT_EQ(doc->gridColour, 0x00A0A0A0u);
    EXPECT_FALSE(doc->IsModified());
    frame->UpdateCommandStates();
    ASSERT_TRUE(frame->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(doc->gridSizeX, 250);
    EXPECT_TRUE(doc->IsModified());

    frame->ExecuteCommand(ID_LAYOUT_SAVE);
    const OpenedLayout reread = OpenLayoutFile(path);
    ASSERT_TRUE(reread.result.ok());
    EXPECT_EQ(reread.document->gridSizeX, 250);
    EXPECT_EQ(reread.document->gridSizeY, 1000);
    EXPECT_EQ(reread.document->gridLineType, 0);
    EXPECT_EQ(reread.document->gridColour, 0x000000u);
}

TEST_F(DialogsTest, AMovedLayoutFolderOpensWithItsBackground)
{
    // Made elsewhere: the stored path names a folder that is not here.
    const QString hed = start.layoutFolder() + QStringLiteral("/Moved_01.hed");
    const QString heg = start.layoutFolder() + QStringLiteral("/Moved_01.heg");
    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(heg, "PNG"));
    for (const QString& stored :
         {QStringLiteral("/nowhere/else/Layout/Moved_01.heg"),
          QStringLiteral("C:\\Users\\someone\\Halvo\\Layout\\Moved_01.heg")}) {
        SCOPED_TRACE(stored.toStdString());
        test::WriteLayoutFile(hed, QStringLiteral("Moved_01"), {0, 0, 50, 40}, stored);
        script.messages.clear();
        script.files = {hed};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        EXPECT_TRUE(script.messages.empty());
        ASSERT_EQ(frame->openLayouts().size(), 1u);
        EXPECT_EQ(frame->openLayouts()[0]->imagePath, heg);
        // The next save stores the path that was found.
        CHalvoEditorDoc* doc = frame->activeDocument();
        doc->MarkModified();
        ASSERT_TRUE(doc->SaveLayout());
        EXPECT_EQ(OpenLayoutFile(hed).document->storedImagePath, heg);
        frame->activeChild()->CloseWithoutAsking();
        QCoreApplication::processEvents();
    }
    // Drawn (as the view and `halvo render` paint) and exported from beside the layout too.
    test::WriteLayoutFile(hed, QStringLiteral("Moved_01"), {0, 0, 50, 40},
                          QStringLiteral("/nowhere/else/Layout/Moved_01.heg"));
    const OpenedLayout moved = OpenLayoutFile(hed);
    ASSERT_TRUE(moved.result.ok());
    QImage painted(51, 41, QImage::Format_RGB32);
    {
        QPainter p(&painted);
        PaintLayout(p, *moved.document, 100, QRect(), ViewPaintOptions{});
    }
    EXPECT_EQ(painted.pixelColor(25, 20), QColor(0, 0, 255));
    QTemporaryDir out;
    const ExportResult exported = ExportLayout(*moved.document, out.path(), DecodesAsImage);
    ASSERT_TRUE(exported.ok()) << exported.message.toStdString();
    EXPECT_EQ(QImage(exported.imagePath).size(), QSize(50, 40));

    EXPECT_EQ(FindBackgroundImage(QStringLiteral("/nowhere/Gone.heg"), hed),
              QStringLiteral("/nowhere/Gone.heg"));
    EXPECT_EQ(FindBackgroundImage(QString(), hed), QString());
    EXPECT_EQ(FindBackgroundImage(QStringLiteral("C:\\x\\"), hed), QStringLiteral("C:\\x\\"));
    // A base name beginning with ':' is a file beside the layout, not a resource.
    const QString colon = QFileInfo(hed).absolutePath() + QStringLiteral("/:Moved.heg");
    ASSERT_TRUE(QFile::copy(heg, colon));
    EXPECT_EQ(FindBackgroundImage(QStringLiteral("C:\\plans\\:Moved.heg"), hed), colon);

    // Neither the stored file nor one beside the layout: the warning names the stored path.
    test::WriteLayoutFile(hed, QStringLiteral("Moved_01"), {0, 0, 50, 40},
                          QStringLiteral("/nowhere/Other.heg"));
    script.messages.clear();
    script.files = {hed};
    frame->ExecuteCommand(ID_LAYOUT_OPEN);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("背景ファイル[/nowhere/Other.heg]が見つかりません"));
}

TEST_F(DialogsTest, OpenTakesTheExtensionInAnyCase)
{
    const QString path = start.layoutFolder() + QStringLiteral("/UPPER.HED");
    test::WriteLayoutFile(path, QStringLiteral("UPPER"), {0, 0, 100, 100});
    script.files = {path};
    frame->ExecuteCommand(ID_LAYOUT_OPEN);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(frame->openLayouts().size(), 1u);
}

} // namespace
} // namespace halvo
