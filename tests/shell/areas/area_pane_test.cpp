// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_test_support.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "controls/title_strip.h"
#include "model/draw_obj.h"
#include "model/layout_file.h"
#include "shell/area_dialogs.h"
#include "shell/rules/command_ids.h"
#include "shell/child_frame.h"
#include "shell/file_view.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "tools/undo/edit_session.h"
#include "tools/dialogs/named_colours.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

namespace halvo {
namespace {

using test::DialogScript;
using test::StartDirectory;

// Writes a layout file holding rectangle areas with these names.
void WriteLayoutWithAreas(const QString& path, const QString& name, const QStringList& areas)
{
    test::WriteLayoutFile(path, name, {0, 0, 1000, 800}, {}, [&areas](CHalvoEditorDoc& doc) {
        int x = 0;
        for (const QString& area : areas) {
            CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{x, 0, x + 50, 50}, DrawShape::rect));
            obj->name = area;
            x += 60;
        }
    });
}

class AreaPaneTest : public test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        pane = frame->fileView();
    }
    CHalvoEditorDoc* Open(const QString& name, const QStringList& areas)
    {
        const QString path = start.layoutFolder() + QLatin1Char('/') + name + QStringLiteral(".hed");
        WriteLayoutWithAreas(path, name, areas);
        EXPECT_TRUE(frame->OpenLayout(path));
        QCoreApplication::processEvents();
        return frame->activeDocument();
    }
    CEditSession& Session() { return *frame->activeChild()->editSession(); }
    void SelectEntry(const QString& text)
    {
        for (QTreeWidgetItem* item : pane->tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
            pane->tree()->setCurrentItem(item);
    }
    QTreeWidgetItem* Root() { return pane->tree()->topLevelItem(0); }

    CFileView* pane = nullptr;
};

TEST_F(AreaPaneTest, ListsTheAreasSortedUnderTheLayout)
{
    CHalvoEditorDoc* doc = Open(QStringLiteral("Hall"), {QStringLiteral("Stage"), QStringLiteral("bar"),
                                                         QStringLiteral("Area_0002"), QStringLiteral("Bar")});
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("エリアリスト<Hall>"));
    ASSERT_EQ(pane->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Root()->text(0), QStringLiteral("Hall"));
    EXPECT_TRUE(Root()->isExpanded());
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Area_0002"), QStringLiteral("bar"),
                                               QStringLiteral("Bar"), QStringLiteral("Stage")}));
    for (int i = 0; i < Root()->childCount(); ++i) {
        EXPECT_EQ(Root()->child(i)->foreground(0).color(), QColor(0, 0, 160));
        EXPECT_EQ(doc->objects[std::size_t(doc->IndexOfObject(
                                   reinterpret_cast<CDrawObj*>(Root()->child(i)->data(0, Qt::UserRole).value<quintptr>())))]
                      ->listItem,
                  Root()->child(i));
    }
    EXPECT_EQ(Root()->foreground(0).color(), QColor(0, 0, 160));

    // Nothing selected, or the root: edit and delete disabled, nothing selected in the layout.
    EXPECT_FALSE(pane->editAction()->isEnabled());
    pane->tree()->setCurrentItem(Root());
    EXPECT_FALSE(pane->editAction()->isEnabled());
    EXPECT_FALSE(pane->deleteAction()->isEnabled());
    for (const auto& o : doc->objects)
        EXPECT_EQ(o->selected, 0);

    // An area entry: enabled, and exactly that area selected.
    SelectEntry(QStringLiteral("Stage"));
    EXPECT_TRUE(pane->editAction()->isEnabled());
    EXPECT_TRUE(pane->deleteAction()->isEnabled());
    EXPECT_EQ(doc->objects[0]->selected, 1);
    EXPECT_EQ(doc->objects[1]->selected, 0);

    // A right click on an entry selects it and opens no menu.
    QTreeWidgetItem* bar = Root()->child(1);
    const QRect r = pane->tree()->visualItemRect(bar);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, r.center(), pane->tree()->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(pane->tree()->viewport(), &menu);
    EXPECT_EQ(pane->tree()->currentItem(), bar);
    EXPECT_EQ(doc->objects[1]->selected, 1);
    EXPECT_EQ(doc->objects[0]->selected, 0);
}

TEST_F(AreaPaneTest, EmptyLayoutShowsOnlyItsRoot)
{
    Open(QStringLiteral("Empty"), {});
    EXPECT_EQ(pane->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Root()->childCount(), 0);
    pane->tree()->setCurrentItem(Root());
    EXPECT_FALSE(pane->editAction()->isEnabled());
    EXPECT_FALSE(pane->deleteAction()->isEnabled());
    pane->OnDeleteArea();
    EXPECT_TRUE(script.messages.empty());
}

// Completion, deletion and rename each show in the pane, and so do their
// undo and redo.
TEST_F(AreaPaneTest, FollowsEveryEditAndItsUndo)
{
    CHalvoEditorDoc* doc = Open(QStringLiteral("Hall"), {QStringLiteral("B"), QStringLiteral("D")});
    const QStringList start = {QStringLiteral("B"), QStringLiteral("D")};

    // A new area while it is drawn is not listed; completed it is, selected.
    CHalvoEditorView* view = frame->activeView();
    auto rect = std::make_unique<CDrawRect>(LayoutRect{0, 0, 10, 10}, DrawShape::rect);
    view->editState().pendingRect = rect.get();
    view->editState().drawing = 1;
    CDrawObj* area = Session().StartArea(std::move(rect));
    EXPECT_EQ(pane->entryTexts(), start);
    pane->ShowLayoutAreas(nullptr, nullptr);
    pane->ShowLayoutAreas(doc->layout, &Session());
    EXPECT_EQ(pane->entryTexts(), start) << "nor when the pane is refilled";
    view->editState().pendingRect = nullptr;
    view->editState().drawing = 0;
    area->name = QStringLiteral("C");
    doc->SelectOnly(area);
    Session().CompleteArea(area);
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(pane->selectedArea(), area);
    Session().Undo();
    EXPECT_EQ(pane->entryTexts(), start);
    EXPECT_NE(pane->selectedArea(), area) << "no entry keeps the object the undo took";
    Session().Redo();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

    // Delete: No keeps it; Yes deletes it after the question.
    SelectEntry(QStringLiteral("D"));
    script.answers = {QMessageBox::No};
    pane->OnDeleteArea();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("エリア[D]を削除しますか？"));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(script.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(doc->objects.size(), 3u);
    script.answers = {QMessageBox::Yes};
    pane->OnDeleteArea();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(doc->objects.size(), 2u);
    Session().Undo();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    // It comes back selected, and it alone.
    EXPECT_EQ(pane->tree()->currentItem()->text(0), QStringLiteral("D"));
    int selected = 0;
    for (const auto& o : doc->objects)
        selected += o->selected;
    EXPECT_EQ(selected, 1);

    // Edit: a name that sorts earlier moves the entry up; undo moves it back.
    SelectEntry(QStringLiteral("D"));
    AnswerNextDialog([](QDialog* d) {
        auto* dlg = qobject_cast<CNewAreaDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->titleStrip()->title(), QStringLiteral("エリア編集"));
        dlg->nameField()->setText(QStringLiteral("A"));
        dlg->colourList()->setCurrentIndex(12);
        dlg->okButton()->click();
    });
    pane->OnEditArea();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(pane->tree()->currentItem()->text(0), QStringLiteral("A"));
    EXPECT_TRUE(doc->IsModified());
    Session().Undo();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

    // Enter on an entry edits it as well; Cancel changes nothing.
    SelectEntry(QStringLiteral("C"));
    bool shown = false;
    AnswerNextDialog([&shown](QDialog* d) {
        shown = qobject_cast<CNewAreaDlg*>(d) != nullptr;
        d->reject();
    });
    emit pane->tree()->itemActivated(pane->tree()->currentItem(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

    // An edit that changes nothing is no step.
    const int steps = Session().undoStack().count();
    SelectEntry(QStringLiteral("B"));
    AnswerNextDialog([](QDialog* d) { static_cast<CNewAreaDlg*>(d)->okButton()->click(); });
    pane->OnEditArea();
    EXPECT_EQ(Session().undoStack().index(), steps - 1);
}

// The view tells its document what it is still drawing: Ctrl+S during a
// reference line saves the layout without it.
TEST_F(AreaPaneTest, CtrlSDuringAReferenceLineLeavesItOut)
{
    CHalvoEditorDoc* doc = Open(QStringLiteral("Hall"), {QStringLiteral("B")});
    const QString path = doc->layout->filePath;
    Session().SetGrid({500, 500, 0x000000FF, 1});
    frame->ExecuteCommand(ID_MODE_SCALE);
    CHalvoEditorView* view = frame->activeView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    ASSERT_NE(view->editState().pendingScale, nullptr);
    ASSERT_EQ(doc->objects.size(), 2u);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_FALSE(doc->IsModified());
    OpenedLayout back = OpenLayoutFile(path);
    ASSERT_TRUE(back.result.ok());
    ASSERT_EQ(back.document->objects.size(), 1u);
    EXPECT_EQ(back.document->objects[0]->name, QStringLiteral("B"));
    EXPECT_EQ(back.document->gridSizeX, 500);
}

TEST_F(AreaPaneTest, ShowsTheActivatedLayoutAndForgetsAClosedOne)
{
    Open(QStringLiteral("One"), {QStringLiteral("X")});
    Open(QStringLiteral("Two"), {QStringLiteral("Y"), QStringLiteral("Z")});
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("エリアリスト<Two>"));
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Y"), QStringLiteral("Z")}));
    QList<CChildFrame*> children = frame->childFrames();
    ASSERT_EQ(children.size(), 2);
    QTreeWidgetItem* before = Root();
    frame->ShowLayoutAreas(frame->shownLayout());
    EXPECT_EQ(Root(), before) << "the shown layout is not refilled";

    // A layout that is not shown closing leaves the pane alone.
    pane->ClearLayoutAreas(children[0]->document()->layout);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("エリアリスト<Two>"));
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Y"), QStringLiteral("Z")}));

    frame->ShowLayoutAreas(children[0]->document()->layout);
    EXPECT_EQ(pane->entryTexts(), QStringList{QStringLiteral("X")});
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("エリアリスト<One>"));
    children[0]->CloseWithoutAsking();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("エリアリスト"));
    EXPECT_EQ(pane->tree()->topLevelItemCount(), 0);
    frame->ShowLayoutAreas(children[1]->document()->layout);
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Y"), QStringLiteral("Z")}));
}

TEST_F(AreaPaneTest, PaneIsReachableAndNamed)
{
    EXPECT_EQ(pane->tree()->accessibleName(), QStringLiteral("エリアリスト"));
    for (QAction* a : {pane->editAction(), pane->deleteAction()}) {
        QWidget* button = pane->toolBar()->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->accessibleName().isEmpty());
        EXPECT_NE(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(a->shortcut().isEmpty());
    }
}

// ---- dialogs --------------------------------------------------------------------

class AreaDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureApp();
        first = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 1, 1}, DrawShape::rect));
        second = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 2, 2}, DrawShape::rect));
    }
    CHalvoEditorDoc doc;
    CDrawObj* first = nullptr;
    CDrawObj* second = nullptr;
    DialogScript script;
};

TEST_F(AreaDialogTest, OpensByMode)
{
    second->colour = SwapRedBlue(NamedColours()[12].colorRef); // Red
    CNewAreaDlg add(doc, *second, area_dialog::Add);
    EXPECT_EQ(add.titleStrip()->title(), QStringLiteral("エリア追加"));
    EXPECT_EQ(add.nameField()->text(), QStringLiteral("Area_0002"));
    EXPECT_EQ(add.nameField()->maxLength(), 30);
    EXPECT_EQ(add.colourList()->currentIndex(), 0) << "add mode starts at the first entry";
    EXPECT_EQ(add.colourList()->count(), 16);
    EXPECT_EQ(add.nameField()->accessibleName(), QStringLiteral("エリア名"));
    EXPECT_EQ(add.colourList()->accessibleName(), QStringLiteral("色"));

    CNewAreaDlg edit(doc, *second, area_dialog::Edit);
    EXPECT_EQ(edit.titleStrip()->title(), QStringLiteral("エリア編集"));
    EXPECT_EQ(edit.colourList()->currentIndex(), 12);
    second->colour = 0x00123456; // no entry has it
    CNewAreaDlg other(doc, *second, area_dialog::Edit);
    EXPECT_EQ(other.colourList()->currentIndex(), 0);
}

TEST_F(AreaDialogTest, OkChecksTheNameAndStaysOpenOnAWarning)
{
    CNewAreaDlg dlg(doc, *second, area_dialog::Edit);
    dlg.show();
    dlg.nameField()->setText(QString());
    dlg.okButton()->click();
    dlg.nameField()->setText(QStringLiteral("Area_0001"));
    dlg.okButton()->click();
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("エリア名を入力してください"));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(script.messages[0].title, QStringLiteral("Halvo Editor"));
    EXPECT_EQ(script.messages[1].text, QStringLiteral("Area[Area_0001] has been already registered."));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.nameField()->text(), QStringLiteral("Area_0001")) << "the entered text stays";
    EXPECT_EQ(second->name, QStringLiteral("Area_0002")) << "nothing changed";

    dlg.nameField()->setText(QStringLiteral("Area_0002"));
    dlg.okButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.changed()) << "its own name, no check, no change";
    EXPECT_EQ(dlg.answer()->name, QStringLiteral("Area_0002"));
}

TEST_F(AreaDialogTest, ScaleDialogAlwaysOpensAt1000)
{
    for (int round = 0; round < 2; ++round) {
        CSetScale dlg;
        CSpinEdit* field = dlg.lengthField();
        EXPECT_EQ(dlg.titleStrip()->title(), QStringLiteral("スケール"));
        EXPECT_EQ(field->value(), 1000);
        EXPECT_EQ(field->model().minimum(), 100);
        EXPECT_EQ(field->model().maximum(), 100000);
        EXPECT_EQ(field->model().step(), 100);
        EXPECT_EQ(field->shownText(), QStringLiteral("1000 mm"));
        EXPECT_FALSE(field->accessibleName().isEmpty());
        field->SetValue(2500);
        dlg.okButton()->click();
        EXPECT_EQ(dlg.length(), 2500);
    }
    // A length still in the field's editor when OK is pressed counts.
    CSetScale dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.lengthField()->setFocus();
    dlg.lengthField()->OpenEditor('7');
    ASSERT_TRUE(dlg.lengthField()->isEditing());
    QTest::keyClicks(dlg.lengthField()->editor(), QStringLiteral("300"));
    dlg.okButton()->click();
    EXPECT_EQ(dlg.length(), 7300);
}

} // namespace
} // namespace halvo
