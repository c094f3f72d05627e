// SPDX-License-Identifier: GPL-3.0-or-later
// Areas and the scale edited through the real view with the mouse, as a
// designer does it: every outline tool, a rectangle, a rename and a delete from
// the pane, a reference line; undo and redo of each; the saved file holds
// exactly what is shown.

#include "frame_test_support.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "model/draw_obj.h"
#include "shell/area_dialogs.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/file_view.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "tools/undo/edit_session.h"

#include <QLineEdit>
#include <QSettings>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

namespace halvo {
namespace {

using test::DialogScript;
using test::StartDirectory;

class AreaEditTest : public test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        path = start.layoutFolder() + QStringLiteral("/Plan_00.hed");
        test::WriteLayoutFile(path, QStringLiteral("Plan_00"), {0, 0, 800, 600});
        ASSERT_TRUE(frame->OpenLayout(path));
        QCoreApplication::processEvents();
        view = frame->activeView();
        doc = frame->activeDocument();
    }
    // Names and colours the next area dialog, then OK.
    void AnswerArea(const QString& name, int colour = 0)
    {
        AnswerNextDialog([name, colour](QDialog* d) {
            auto* dlg = qobject_cast<CNewAreaDlg*>(d);
            ASSERT_NE(dlg, nullptr);
            if (!name.isEmpty())
                dlg->nameField()->setText(name);
            dlg->colourList()->setCurrentIndex(colour);
            dlg->okButton()->click();
        });
    }
    void Run(int id)
    {
        frame->UpdateCommandStates();
        EXPECT_TRUE(frame->ExecuteCommand(id)) << id;
    }
    // The client point of a layout point (at 100 %).
    QPoint At(QPoint layout) const { return layout + view->viewGeometry().origin(); }
    void Move(QPoint p) { test::MovePointer(view->viewport(), At(p)); }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Move(p);
        QTest::mouseClick(view->viewport(), b, {}, At(p));
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& o : doc->objects)
            names << o->name;
        return names;
    }

    QString path;
    CHalvoEditorView* view = nullptr;
    CHalvoEditorDoc* doc = nullptr;
};

TEST_F(AreaEditTest, DrawNameRenameDeleteScaleUndoAndSave)
{
    const QByteArray opened = WriteLayout(*doc);
    Run(ID_MODE_AREA);

    // A straight outline, closed with the right button.
    Run(ID_AREA_LINE);
    for (QPoint p : {QPoint(50, 50), QPoint(200, 50), QPoint(200, 150)})
        Click(p);
    AnswerArea(QStringLiteral("Stage"), 4);
    Click({60, 160}, Qt::RightButton);
    ASSERT_EQ(Names(), QStringList{QStringLiteral("Stage")});
    const auto* stage = static_cast<const CDrawLine*>(doc->objects[0].get());
    ASSERT_EQ(stage->items.size(), 4);
    EXPECT_EQ(stage->items[3].end, (LayoutPoint{50, 50})) << "closed back to the start";
    EXPECT_EQ(stage->colour, 0x00008000u);

    // An arc outline: start, end, a point on the arc, then a right click.
    Run(ID_AREA_ARC);
    for (QPoint p : {QPoint(300, 100), QPoint(450, 100), QPoint(375, 40)})
        Click(p);
    AnswerArea({});
    Click({0, 0}, Qt::RightButton);
    const auto* arc = static_cast<const CDrawLine*>(doc->objects[1].get());
    ASSERT_GE(arc->items.size(), 2);
    EXPECT_EQ(arc->items[0].endFixed, 1);
    EXPECT_EQ(arc->items[0].isArc, 1);
    EXPECT_EQ(arc->items[0].through, (LayoutPoint{375, 40}));

    // An axis-parallel outline.
    Run(ID_AREA_LINE90);
    for (QPoint p : {QPoint(50, 300), QPoint(210, 320), QPoint(220, 450)})
        Click(p);
    AnswerArea({});
    Click({0, 0}, Qt::RightButton);
    const auto* line90 = static_cast<const CDrawLine*>(doc->objects[2].get());
    EXPECT_EQ(line90->items[0].end, (LayoutPoint{210, 300}));
    EXPECT_EQ(line90->items[1].end, (LayoutPoint{210, 450}));

    // A rectangle, dragged from bottom right to top left.
    Run(ID_AREA_RECT);
    Click({700, 500});
    AnswerArea(QStringLiteral("Bar"));
    Move({550, 380});
    Click({550, 380});
    EXPECT_EQ(doc->objects[3]->position, (LayoutRect{700, 500, 550, 380}));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Stage"), QStringLiteral("Area_0002"),
                                    QStringLiteral("Area_0003"), QStringLiteral("Bar")}));
    CFileView* pane = frame->fileView();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Area_0002"), QStringLiteral("Area_0003"),
                                               QStringLiteral("Bar"), QStringLiteral("Stage")}));
    EXPECT_EQ(pane->tree()->currentItem()->text(0), QStringLiteral("Bar")) << "the new area is selected";

    // Rename from the pane, delete from the pane.
    pane->tree()->setCurrentItem(pane->tree()->findItems(QStringLiteral("Stage"), Qt::MatchRecursive)[0]);
    AnswerArea(QStringLiteral("Aisle"), 4);
    pane->OnEditArea();
    pane->tree()->setCurrentItem(pane->tree()->findItems(QStringLiteral("Area_0003"), Qt::MatchRecursive)[0]);
    script.answers = {QMessageBox::Yes};
    pane->OnDeleteArea();
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Aisle"), QStringLiteral("Area_0002"),
                                               QStringLiteral("Bar")}));

    // The scale from a line drawn right to left: 400 units are 5 m.
    Run(ID_MODE_SCALE);
    Click({600, 550});
    AnswerNextDialog([](QDialog* d) {
        auto* dlg = qobject_cast<CSetScale*>(d);
        ASSERT_NE(dlg, nullptr);
        // It shows what was measured and what each length makes of it.
        ASSERT_NE(dlg->measuredLabel(), nullptr);
        EXPECT_EQ(dlg->measuredLabel()->text(), QStringLiteral("引いた線の長さ: 400 単位"));
        EXPECT_EQ(dlg->resultLabel()->text(), QStringLiteral("スケール: 1 m あたり 400 単位"));
        dlg->lengthField()->SetValue(5000);
        EXPECT_EQ(dlg->resultLabel()->text(), QStringLiteral("スケール: 1 m あたり 80 単位"));
        dlg->okButton()->click();
    });
    Move({200, 500});
    Click({200, 500});
    EXPECT_EQ(doc->unitsPerMetre, 80);
    EXPECT_EQ(doc->objects.size(), 3u) << "the reference line is gone";

    // Undo everything back to the file as it was opened, then redo it all.
    const QByteArray edited = WriteLayout(*doc);
    Run(ID_MODE_DEFAULT);
    int steps = 0;
    while (frame->CommandState(ID_EDIT_UNDO).enabled) {
        Run(ID_EDIT_UNDO);
        ++steps;
    }
    EXPECT_EQ(steps, 7) << "four areas, a rename, a delete, a scale";
    EXPECT_EQ(WriteLayout(*doc), opened);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(pane->entryTexts(), QStringList{});
    while (frame->CommandState(ID_EDIT_REDO).enabled)
        Run(ID_EDIT_REDO);
    EXPECT_EQ(WriteLayout(*doc), edited);
    EXPECT_EQ(pane->entryTexts(), (QStringList{QStringLiteral("Aisle"), QStringLiteral("Area_0002"),
                                               QStringLiteral("Bar")}));

    // Saved, the file holds exactly these areas and this scale.
    ASSERT_TRUE(frame->SaveDocument(doc));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), edited);
    CHalvoEditorDoc reread;
    ASSERT_TRUE(ReadLayout(edited, reread).ok());
    EXPECT_EQ(reread.unitsPerMetre, 80);
    EXPECT_EQ(reread.nextAreaNumber, 5);
    ASSERT_EQ(reread.objects.size(), 3u);
    EXPECT_EQ(reread.objects[0]->name, QStringLiteral("Aisle"));
    EXPECT_EQ(reread.objects[2]->name, QStringLiteral("Bar"));
}

} // namespace
} // namespace halvo
