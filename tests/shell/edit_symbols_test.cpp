#include "frame_test_support.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "model/draw_obj.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/new_symbol.h"
#include "shell/ribbon_bar.h"
#include "shell/symbol_count_dlg.h"
#include "tools/undo/edit_session.h"
#include "tools/dialogs/named_colours.h"
#include "tools/tool_registry.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace halvo {
namespace {

using test::DialogScript;
using test::StartDirectory;

class EditSymbolsTest : public test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        path = start.layoutFolder() + QStringLiteral("/p.hed");
        test::WriteLayoutFile(path, QStringLiteral("P_00"), {0, 0, 2000, 1500});
        script.files = {path};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        Settle();
        ASSERT_NE(View(), nullptr);
    }
    CToolRegistry* toolRegistry() override { return &tools; }

    CHalvoEditorView* View() { return frame->activeView(); }
    CHalvoEditorDoc* Doc() { return frame->activeDocument(); }
    QWidget* Port() { return View()->viewport(); }
    bool Enabled(int id) { return frame->action(id)->isEnabled(); }
    void Settle()
    {
        QCoreApplication::processEvents();
        frame->UpdateCommandStates();
    }
    // A client point of a layout point.
    QPoint At(int x, int y) { return View()->viewGeometry().LayoutToLogical(LayoutPoint{x, y}) + View()->viewGeometry().origin(); }
    // A mouse move delivered at once (a real pointer move would arrive later).
    void Move(QPoint p)
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(p), QPointF(Port()->mapToGlobal(p)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Port(), &ev);
    }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Move(p);
        QTest::mouseClick(Port(), b, Qt::NoModifier, p);
        Settle();
    }

    CToolRegistry tools;
    QString path;
};

TEST_F(EditSymbolsTest, PaletteFollowsTheModeAndKeepsItsChoice)
{
    EXPECT_EQ(View()->palette(), nullptr);
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    Settle();
    CNewSymbol* palette = View()->palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->state().shown);
    EXPECT_EQ(tools.currentShape, DrawShape::symbol);
    ASSERT_EQ(palette->typeList()->count(), 16);
    EXPECT_EQ(palette->typeList()->itemText(5), QStringLiteral("40W 1灯 (1.2M)"));
    EXPECT_FALSE(palette->typeList()->itemIcon(3).isNull()) << "each type has its picture";
    EXPECT_EQ(palette->choice().colour, 0x0000FFFFu);

    QSignalSpy changes(palette, &CNewSymbol::choiceChanged);
    palette->typeList()->setCurrentIndex(14); // "Sensor"
    EXPECT_FALSE(palette->colourGroup()->isVisible());
    EXPECT_FALSE(palette->angleGroup()->isVisible());
    palette->angleField()->SetValue(30);
    palette->typeList()->setCurrentIndex(13); // "Tri"
    EXPECT_TRUE(palette->colourGroup()->isVisible());
    EXPECT_EQ(palette->choice().angle, 30) << "hidden controls keep their values";
    EXPECT_EQ(changes.count(), 3);

    // It follows a change of the application look.
    const QColor before = palette->palette().color(QPalette::Window);
    frame->SetAppLook(216); // black
    EXPECT_NE(palette->palette().color(QPalette::Window), before);
    frame->SetAppLook(215);

    // Leaving the symbol mode hides it; "Close" returns to the default mode.
    frame->ExecuteCommand(ID_MODE_AREA);
    EXPECT_FALSE(palette->isVisible());
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    EXPECT_EQ(View()->palette(), palette);
    EXPECT_EQ(palette->choice().type, 13);
    QTest::mouseClick(palette->okButton(), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(View()->editState().mode, kModeDefault);
    EXPECT_EQ(tools.currentShape, DrawShape::selection);
    EXPECT_TRUE(frame->action(ID_MODE_DEFAULT)->isChecked());
}

// Each view keeps its mode and palette; activating a layout derives the tool
// from its own mode and shows only its own palette.
TEST_F(EditSymbolsTest, PalettesFollowTheirLayouts)
{
    CChildFrame* a = frame->activeChild();
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    Settle();
    CNewSymbol* paletteA = View()->palette();
    const QString other = start.layoutFolder() + QStringLiteral("/q.hed");
    test::WriteLayoutFile(other, QStringLiteral("Q_00"), {0, 0, 800, 600});
    script.files = {other};
    frame->ExecuteCommand(ID_LAYOUT_OPEN);
    Settle();
    CChildFrame* b = frame->activeChild();
    ASSERT_NE(a, b);
    EXPECT_FALSE(paletteA->isVisible()) << "the palette goes with its layout";
    EXPECT_EQ(tools.currentShape, DrawShape::selection);

    frame->mdiArea()->setActiveSubWindow(a);
    Settle();
    EXPECT_TRUE(paletteA->isVisible());
    EXPECT_EQ(tools.currentShape, DrawShape::symbol);
    EXPECT_EQ(b->view()->palette(), nullptr);
}

TEST_F(EditSymbolsTest, CountDialogsReadTheirFields)
{
    CSymbolCount_Line line(View());
    line.countField()->setText(QStringLiteral("150"));
    EXPECT_EQ(line.countField()->text(), QStringLiteral("100"));
    EXPECT_EQ(line.count(), 100);
    line.countField()->clear();
    QTest::mouseClick(line.okButton(), Qt::LeftButton);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("1～100の数値を入力してください"));
    EXPECT_EQ(line.result(), 0) << "the dialog stays open";

    CSymbolCount_Rect rect(View());
    rect.rowField()->setText(QStringLiteral("3"));
    QTest::mouseClick(rect.okButton(), Qt::LeftButton);
    EXPECT_EQ(script.messages.size(), 2u) << "no columns yet";
    rect.columnField()->setText(QStringLiteral("4"));
    QTest::mouseClick(rect.okButton(), Qt::LeftButton);
    EXPECT_EQ(rect.result(), int(QDialog::Accepted));
    EXPECT_EQ(rect.rows(), 3);
    EXPECT_EQ(rect.columns(), 4);
}

// A user's round: place in every mode, delete, undo and redo, save.
TEST_F(EditSymbolsTest, PlaceDeleteUndoRedoAndSave)
{
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    Settle();
    CNewSymbol* palette = View()->palette();
    palette->typeList()->setCurrentIndex(5);
    palette->colourList()->setCurrentIndex(12); // "  Red"
    emit palette->colourList()->valueChosen(palette->colourList()->currentValue());
    palette->angleField()->SetValue(90);

    QToolButton* undo = frame->ribbon()->quickAccessButton(ID_EDIT_UNDO);
    QToolButton* redo = frame->ribbon()->quickAccessButton(ID_EDIT_REDO);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    // Along a line: five symbols.
    Click(At(100, 100));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "nothing to undo";
    Move(At(500, 100));
    AnswerNextDialog([](QDialog* d) {
        auto* dlg = qobject_cast<CSymbolCount_Line*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->countField()->setText(QStringLiteral("5"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    Click(At(500, 100), Qt::RightButton);
    ASSERT_EQ(Doc()->symbols.size(), 5u);
    EXPECT_EQ(Doc()->symbols.front(), (CItem_Symbol{100, 500, 0x00FF0000, 5, 90}));
    EXPECT_TRUE(Doc()->objects.empty());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(Doc()->title().endsWith(QStringLiteral(" *")));

    // A 2 x 3 grid, pending: undo waits.
    frame->ExecuteCommand(ID_PLACE_GRID);
    Click(At(100, 300));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "a pending operation blocks undo";
    EXPECT_FALSE(Enabled(ID_PLACE_DELETE));
    Move(At(300, 400));
    AnswerNextDialog([](QDialog* d) {
        auto* dlg = qobject_cast<CSymbolCount_Rect*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->rowField()->setText(QStringLiteral("2"));
        dlg->columnField()->setText(QStringLiteral("3"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    Click(At(300, 400));
    EXPECT_EQ(Doc()->symbols.size(), 11u);
    EXPECT_FALSE(View()->editState().coverShown);

    // One of every type, each coloured and turned, one step each.
    frame->ExecuteCommand(ID_PLACE_SINGLE);
    for (int t = 0; t < 16; ++t) {
        palette->typeList()->setCurrentIndex(t);
        palette->colourList()->setCurrentIndex(t);
        emit palette->colourList()->valueChosen(palette->colourList()->currentValue());
        palette->angleField()->SetValue(t * 20);
        Click(At(700 + t * 40, 900));
        const CItem_Symbol& s = Doc()->symbols.front();
        EXPECT_EQ(s, (CItem_Symbol{900, 700 + t * 40, NamedColourRgb(t), t, t * 20})) << "type " << t;
    }
    EXPECT_EQ(Doc()->symbols.size(), 11u + 16u);

    // Delete the grid's first row.
    frame->ExecuteCommand(ID_PLACE_DELETE);
    Click(At(50, 250));
    Move(At(350, 350));
    Click(At(350, 350));
    EXPECT_EQ(Doc()->symbols.size(), 24u);

    // Undo the deletion and the last placements by key and button, then redo them.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Doc()->symbols.size(), 27u);
    for (int i = 0; i < 18; ++i) {
        undo->click();
        Settle();
    }
    EXPECT_TRUE(Doc()->symbols.empty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->title(), QStringLiteral("P_00.hed")) << "back at the saved state, titled as saving titles it";
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(Doc()->symbols.size(), 11u);
    for (int i = 0; i < 17; ++i)
        redo->click();
    Settle();
    EXPECT_EQ(Doc()->symbols.size(), 24u);
    EXPECT_FALSE(redo->isEnabled());

    // Saving writes exactly these symbols and makes this the saved step.
    const std::vector<CItem_Symbol> placed(Doc()->symbols.begin(), Doc()->symbols.end());
    frame->ExecuteCommand(ID_LAYOUT_SAVE);
    Settle();
    EXPECT_FALSE(Doc()->IsModified());
    CHalvoEditorDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path).ok());
    // The file holds them head to tail; reading inserts each at the head.
    EXPECT_EQ(std::vector<CItem_Symbol>(reread.symbols.storage().begin(), reread.symbols.storage().end()),
              placed);
    EXPECT_NE(before, QByteArray());
    undo->click();
    Settle();
    EXPECT_TRUE(Doc()->IsModified());
    redo->click();
    Settle();
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
} // namespace halvo
