// The new-layout dialog with a PDF or DXF plan: its pages and paper scale,
// its layers and units, and the refusals of files it cannot use.
#include "fixtures/pdf_plans.h"
#include "fixtures/plan_fixtures.h"
#include "controls/shade_button.h"
#include "shell/main_frame.h"
#include "shell/new_layout_dlg.h"
#include "shell/rules/command_ids.h"

#include "shell/frame_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include "controls/spin_edit.h"
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvo {
namespace {

class PlanDialogTest : public test::FrameTest {
protected:
    // Fills the dialog (name Plan_NN, image mode, the file chosen through
    // the browse button), lets more be changed, then presses OK.
    void ScriptPlan(const QString& number, const QString& file, std::function<void(CNewLayoutDlg&)> more = {})
    {
        script.dialogs.push_back([=, this](QDialog& d) {
            auto& dlg = dynamic_cast<CNewLayoutDlg&>(d);
            dlg.nameEdit()->setText(QStringLiteral("Plan"));
            dlg.numberEdit()->setText(number);
            dlg.imageRadio()->click();
            script.files = {file};
            dlg.browseButton()->click();
            if (more)
                more(dlg);
            dlg.okButton()->click();
            return dlg.result() == QDialog::Accepted ? int(QDialog::Accepted) : -1;
        });
    }
    static QListWidgetItem* Layer(CNewLayoutDlg& d, const QString& name)
    {
        const auto items = d.layerList()->findItems(name, Qt::MatchExactly);
        return items.isEmpty() ? nullptr : items.front();
    }
};

TEST_F(PlanDialogTest, DxfShowsItsLayersAndUnitsAndGivesTheScale)
{
    if (test::DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    bool checked = false;
    ScriptPlan(QStringLiteral("01"), test::DxfPlan(QStringLiteral("room_mm.dxf")), [&](CNewLayoutDlg& d) {
        EXPECT_TRUE(d.planGroup()->isVisibleTo(&d));
        EXPECT_EQ(d.unitsList()->currentText(), QStringLiteral("mm"));
        ASSERT_NE(Layer(d, QStringLiteral("HIDDEN")), nullptr);
        EXPECT_EQ(Layer(d, QStringLiteral("HIDDEN"))->checkState(), Qt::Unchecked); // off in the file
        EXPECT_EQ(Layer(d, QStringLiteral("WALL"))->checkState(), Qt::Checked);
        Layer(d, QStringLiteral("FURN"))->setCheckState(Qt::Unchecked);
        checked = true;
    });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(script.messages.empty());
    CHalvoEditorDoc* doc = frame->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->unitsPerMetre, 176);
    EXPECT_EQ(doc->extentWidth, 1781);
    EXPECT_EQ(doc->extentHeight, 1077);
    // The desk's edge (x = 5000 mm at y = 4500 mm) is not drawn with FURN off;
    // the wall at x = 0 is.
    const QImage copy(start.layoutFolder() + QStringLiteral("/Plan_01.heg"), "PNG");
    EXPECT_GT(qGray(copy.pixel(10 + 880, 10 + 264)), 250);
    EXPECT_LT(qGray(copy.pixel(10, 10 + 264)), 170);
}

TEST_F(PlanDialogTest, PdfPageAndPaperScaleGiveTheScale)
{
    const QString pdf = start.path() + QStringLiteral("/plan.pdf");
    test::WritePdfPlan(pdf);
    ScriptPlan(QStringLiteral("02"), pdf, [&](CNewLayoutDlg& d) {
        EXPECT_TRUE(d.planGroup()->isVisibleTo(&d));
        EXPECT_EQ(d.pageEdit()->model().maximum(), 2);
        EXPECT_FALSE(d.thumbnail()->pixmap().isNull());
        // No paper scale at first: the scale tool would set it.
        EXPECT_FALSE(d.paperScaleCheck()->isChecked());
        EXPECT_EQ(d.request().plan.paperScale, 0);
        d.pageEdit()->SetValue(2);
        d.paperScaleCheck()->setChecked(true);
        d.paperScaleEdit()->SetValue(50);
        EXPECT_EQ(d.request().plan.page, 1);
    });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    EXPECT_TRUE(script.messages.empty());
    CHalvoEditorDoc* doc = frame->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->unitsPerMetre, 72); // 1:50 on A3 fitted into 1920 x 1080
}

TEST_F(PlanDialogTest, UnusablePlansAreRefusedAndTheDialogStays)
{
    const QString broken = start.path() + QStringLiteral("/broken.dxf");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(test::EntitiesFile(test::Line(0, 0, 1, 1)).left(40));
    f.close();
    ScriptPlan(QStringLiteral("03"), broken, [](CNewLayoutDlg& d) { EXPECT_FALSE(d.planGroup()->isVisibleTo(&d)); });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    // Once when chosen, once more at OK: the dialog stayed open.
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("DXF ファイルが壊れています")));
    EXPECT_EQ(script.messages[1].text, script.messages[0].text);
    EXPECT_EQ(frame->activeDocument(), nullptr);
    EXPECT_FALSE(QFile::exists(start.layoutFolder() + QStringLiteral("/Plan_03.heg")));

    if (test::DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    script.messages.clear();
    ScriptPlan(QStringLiteral("04"), test::DxfPlan(QStringLiteral("room_none.dxf")), [](CNewLayoutDlg& d) {
        EXPECT_EQ(d.unitsList()->currentIndex(), 0); // "単位を選んでください"
    });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("単位がわかりません")));
}

} // namespace
} // namespace halvo
