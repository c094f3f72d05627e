// SPDX-License-Identifier: GPL-3.0-or-later
// The lighting design dialogs: fixture data per type (with the defaults for
// new layouts), room data in the area dialog's second tab and from the
// schedule pane, and the area fill to the room's target.
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "model/layout_file.h"
#include "shell/area_dialogs.h"
#include "shell/area_fill_dlg.h"
#include "shell/fixture_data_dlg.h"
#include "shell/halvo_editor_view.h"
#include "shell/lighting_settings.h"
#include "shell/new_layout_dlg.h"
#include "shell/room_data_form.h"
#include "shell/room_types_dlg.h"
#include "shell/rules/command_ids.h"
#include "shell/schedule_pane.h"
#include "tools/undo/edit_session.h"

#include "shell/frame_test_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace halvo {
namespace {

class LightingDialogs : public test::FrameTest {
protected:
    // Opens a layout with one 20 x 10 m area at 40 units per metre.
    CHalvoEditorDoc* OpenHall()
    {
        const QString path = start.layoutFolder() + QStringLiteral("/Hall_01.hed");
        test::WriteLayoutFile(path, QStringLiteral("Hall_01"), {0, 0, 1000, 600}, {}, [](CHalvoEditorDoc& doc) {
            CDrawObj* hall = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 800, 400}, DrawShape::rect));
            hall->name = QStringLiteral("ホール");
        });
        script.files = {path};
        frame->ExecuteCommand(ID_LAYOUT_OPEN);
        return frame->activeDocument();
    }
    CEditSession& session() { return frame->activeView()->editSession(); }
    // Runs the fixture data command with the user's moves on the dialog.
    void FixtureDialog(std::function<void(CFixtureDataDlg&)> play)
    {
        script.dialogs.push_back([play](QDialog& d) {
            play(dynamic_cast<CFixtureDataDlg&>(d));
            return d.result();
        });
        frame->UpdateCommandStates();
        ASSERT_TRUE(frame->ExecuteCommand(ID_FIXTURE_DATA));
    }
};

TEST_F(LightingDialogs, FixtureDataIsOneStepAndRefusesWhatIsNotANumber)
{
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->action(ID_FIXTURE_DATA)->isEnabled()) << "no layout open";
    CHalvoEditorDoc* doc = OpenHall();
    ASSERT_NE(doc, nullptr);

    FixtureDialog([](CFixtureDataDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("器具データ"));
        d.typeField()->setCurrentIndex(4);
        EXPECT_EQ(d.kindField()->currentData().toString(), QStringLiteral("panel"));
        EXPECT_EQ(d.ufTable()->columnCount(), 4) << "room index and three reflectance sets";
        d.fluxField()->setValue(5440);
        d.powerField()->setValue(40);
        d.okButton()->click();
    });
    ASSERT_TRUE(doc->designData().fixture(4));
    EXPECT_EQ(doc->designData().fixture(4)->fluxLm, 5440);
    EXPECT_EQ(doc->designData().fixture(4)->powerW, 40);
    EXPECT_FALSE(doc->designData().fixture(0)) << "types left as they were are not written";
    EXPECT_TRUE(doc->IsModified());
    session().Undo();
    EXPECT_FALSE(doc->designData().fixture(4));
    EXPECT_FALSE(doc->IsModified());
    session().Redo();
    EXPECT_EQ(doc->designData().fixture(4)->fluxLm, 5440);

    // A UF that is not a number: the reason, and the dialog stays open.
    FixtureDialog([](CFixtureDataDlg& d) {
        d.ufTable()->item(2, 1)->setText(QStringLiteral("abc"));
        d.okButton()->click();
        EXPECT_NE(d.QDialog::result(), QDialog::Accepted);
        d.cancelButton()->click();
    });
    ASSERT_FALSE(script.messages.empty());
    EXPECT_TRUE(script.messages.back().text.contains(QStringLiteral("3 行目の照明率が数ではありません")));

    frame->ExecuteCommand(ID_LAYOUT_SAVE);
    QFile f(start.layoutFolder() + QStringLiteral("/Hall_01.design.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object()[u"fixtures"][u"4"][u"flux_lm"].toDouble(), 5440);
}

// "既定として保存" keeps the shown data for the layouts made later.
TEST_F(LightingDialogs, SavedDefaultsStartEveryNewLayout)
{
    ASSERT_NE(OpenHall(), nullptr);
    FixtureDialog([](CFixtureDataDlg& d) {
        d.typeField()->setCurrentIndex(2);
        d.fluxField()->setValue(4200);
        d.saveDefaultsButton()->click();
        d.cancelButton()->click();
    });
    EXPECT_EQ(FixtureDefaults(*settings).fixture(2)->fluxLm, 4200);
    EXPECT_FALSE(FixtureDefaults(*settings).fixture(3)) << "types at their defaults are not kept";

    script.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CNewLayoutDlg&>(d);
        dlg.nameEdit()->setText(QStringLiteral("Next"));
        dlg.numberEdit()->setText(QStringLiteral("02"));
        dlg.okButton()->click();
        return dlg.result();
    });
    frame->ExecuteCommand(ID_LAYOUT_NEW);
    CHalvoEditorDoc* next = frame->activeDocument();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->designData().fixture(2)->fluxLm, 4200);
    EXPECT_EQ(LoadDesignData(start.layoutFolder() + QStringLiteral("/Next_02.hed")).data.fixture(2)->fluxLm, 4200);

    // A damaged setting is ignored.
    settings->setValue(QStringLiteral("LightingDesign/FixtureDefaults"), QStringLiteral("{not json"));
    EXPECT_TRUE(FixtureDefaults(*settings).isEmpty());
}

TEST_F(LightingDialogs, AreaDialogsSecondTabHoldsTheRoomData)
{
    CHalvoEditorDoc* doc = OpenHall();
    ASSERT_NE(doc, nullptr);
    CDrawObj* hall = doc->objects.front().get();
    {
        CNewAreaDlg dlg(*doc, *hall, area_dialog::Edit, frame.get());
        ASSERT_EQ(dlg.tabs()->count(), 2);
        EXPECT_EQ(dlg.tabs()->tabText(1), QStringLiteral("部屋データ"));
        CRoomDataForm* form = dlg.roomForm();
        form->typeField()->setCurrentIndex(form->typeField()->findData(QStringLiteral("drawing")));
        EXPECT_EQ(form->targetField()->value(), 750);
        EXPECT_TRUE(form->sourceLabel()->text().contains(QStringLiteral("JIS Z 9110")));
        form->ceilingField()->setValue(2.85);
        dlg.okButton()->click();
        ASSERT_TRUE(dlg.answer());
        EXPECT_TRUE(dlg.changed());
        session().EditArea(hall, *dlg.answer());
    }
    EXPECT_EQ(doc->designData().room(QStringLiteral("ホール"))->targetLux, 750);
    EXPECT_EQ(doc->designData().room(QStringLiteral("ホール"))->roomType, QStringLiteral("drawing"));

    // A rename and a room change are one step.
    {
        CNewAreaDlg dlg(*doc, *hall, area_dialog::Edit, frame.get());
        dlg.nameField()->setText(QStringLiteral("製図室"));
        dlg.roomForm()->targetField()->setValue(1000);
        dlg.okButton()->click();
        session().EditArea(hall, *dlg.answer());
    }
    EXPECT_EQ(doc->designData().room(QStringLiteral("製図室"))->targetLux, 1000);
    EXPECT_FALSE(doc->designData().room(QStringLiteral("ホール")));
    session().Undo();
    EXPECT_EQ(hall->name, QStringLiteral("ホール"));
    EXPECT_EQ(doc->designData().room(QStringLiteral("ホール"))->targetLux, 750);

    // Impossible values: the reason, the room tab shown, the dialog open.
    {
        CNewAreaDlg dlg(*doc, *hall, area_dialog::Edit, frame.get());
        dlg.roomForm()->workPlaneField()->setValue(3.0);
        dlg.okButton()->click();
        EXPECT_FALSE(dlg.answer());
        EXPECT_EQ(dlg.tabs()->currentIndex(), 1);
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back().text, QStringLiteral("作業面は天井より低くしてください"));
    }
    // A new area whose tab was left alone gets no room data.
    {
        CDrawRect other(LayoutRect{0, 0, 10, 10}, DrawShape::rect);
        CNewAreaDlg fresh(*doc, other, area_dialog::Add, frame.get());
        EXPECT_FALSE(fresh.roomForm()->result());
    }
}

// The pane shows each area's figures and opens its room data.
TEST_F(LightingDialogs, SchedulePaneShowsTheFiguresAndEditsRoomData)
{
    CHalvoEditorDoc* doc = OpenHall();
    ASSERT_NE(doc, nullptr);
    CSchedulePane* pane = frame->schedulePane();
    pane->RefreshNow();
    const QAbstractItemModel* rows = pane->tree()->model();
    auto hall = [rows](int column) { return rows->index(0, column).data().toString(); };
    ASSERT_GT(rows->rowCount(), 0);
    EXPECT_EQ(hall(CSchedulePane::AreaColumn), QStringLiteral("200.0"));
    EXPECT_EQ(hall(CSchedulePane::TargetColumn), QStringLiteral("—"));

    pane->tree()->setCurrentIndex(rows->index(0, 0));
    ASSERT_TRUE(pane->roomButton()->isEnabled());
    script.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CRoomDataDlg&>(d);
        dlg.form()->targetField()->setValue(250);
        dlg.form()->mfField()->setValue(0.63);
        dlg.form()->ceilingField()->setValue(2.85);
        dlg.okButton()->click();
        return dlg.result();
    });
    pane->roomButton()->click();
    EXPECT_EQ(doc->designData().room(QStringLiteral("ホール"))->targetLux, 250);
    EXPECT_TRUE(doc->IsModified());
    pane->RefreshNow();
    EXPECT_EQ(hall(CSchedulePane::TargetColumn), QStringLiteral("250"));
    session().Undo();
    pane->RefreshNow();
    EXPECT_EQ(hall(CSchedulePane::TargetColumn), QStringLiteral("—"));
}

TEST_F(LightingDialogs, FillDialogTargetChoice)
{
    AreaFillRequest request;
    request.areaName = QStringLiteral("ホール");
    request.preview = [](const AreaFillAnswer& a) { return AreaFillPreview{a.toTarget ? 32 : 7, false}; };
    int asked = 0;
    request.target = [&asked] {
        ++asked;
        TargetFillPreview t;
        t.targetLux = 250;
        t.needed = 22;
        t.placed = 32;
        t.averageLux = 378.4;
        t.spacingXMm = 2500;
        t.spacingYMm = 2500;
        t.wallMm = 1250;
        return t;
    };
    CAreaFillDlg dlg(request, frame.get());
    EXPECT_EQ(dlg.targetChoice()->text(), QStringLiteral("目標照度"));
    dlg.targetChoice()->setChecked(true);
    EXPECT_EQ(dlg.targetLabel()->text(), QStringLiteral("目標 250 lx・必要 22 台・配置 32 台・平均 378 lx"));
    EXPECT_EQ(dlg.spacingXField()->value(), 2500);
    EXPECT_EQ(dlg.wallField()->value(), 1250);
    EXPECT_FALSE(dlg.spacingXField()->isEnabled());
    EXPECT_EQ(dlg.countLabel()->text(), QStringLiteral("配置数: 32"));
    dlg.targetChoice()->setChecked(false);
    dlg.targetChoice()->setChecked(true);
    EXPECT_EQ(asked, 1) << "planned once";
    dlg.okButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.answer().toTarget);

    // No target: the reason, and OK stays open.
    request.target = [] {
        TargetFillPreview t;
        t.problem = QStringLiteral("エリアの部屋データに目標照度がありません");
        return t;
    };
    CAreaFillDlg none(request, frame.get());
    none.targetChoice()->setChecked(true);
    EXPECT_EQ(none.targetLabel()->text(), QStringLiteral("エリアの部屋データに目標照度がありません"));
    none.okButton()->click();
    EXPECT_NE(none.result(), QDialog::Accepted);
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back().text, QStringLiteral("エリアの部屋データに目標照度がありません"));
}

// "照度基準": the table of room types is edited, kept in the settings and
// offered by every room data form after it.
TEST_F(LightingDialogs, RoomTypeTableIsEditedAndKept)
{
    ASSERT_NE(OpenHall(), nullptr);
    script.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CRoomTypesDlg&>(d);
        QTableWidget* t = dlg.table();
        EXPECT_EQ(t->rowCount(), int(DefaultRoomTypes().size()));
        dlg.addButton()->click();
        const int row = t->rowCount() - 1;
        t->item(row, 0)->setText(QStringLiteral("lab"));
        t->item(row, 1)->setText(QStringLiteral("実験室"));
        t->item(row, 2)->setText(QStringLiteral("abc"));
        dlg.okButton()->click(); // refused: not a number
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        t->item(row, 2)->setText(QStringLiteral("500"));
        t->item(row, 3)->setText(QStringLiteral("社内基準"));
        dlg.okButton()->click();
        return dlg.result();
    });
    frame->UpdateCommandStates();
    ASSERT_TRUE(frame->ExecuteCommand(ID_ROOM_TYPES));
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back().text,
              QStringLiteral("%1 行目の目標照度は 0 より大きい数にしてください").arg(DefaultRoomTypes().size() + 1));
    const std::optional<RoomType> lab = FindRoomType(RoomTypeTable(*settings), QStringLiteral("lab"));
    ASSERT_TRUE(lab);
    EXPECT_EQ(lab->lux, 500);
    CRoomDataForm form;
    form.typeField()->setCurrentIndex(form.typeField()->findData(QStringLiteral("lab")));
    EXPECT_EQ(form.targetField()->value(), 500);
    EXPECT_EQ(form.sourceLabel()->text(), QStringLiteral("社内基準"));
    CRoomDataForm::SetRoomTypes(DefaultRoomTypes());
}

// A layout recovered from its copy keeps the design data beside the
// original: saving it does not empty the file.
TEST_F(LightingDialogs, RecoveredLayoutKeepsItsDesignData)
{
    const QString original = start.layoutFolder() + QStringLiteral("/Kept_04.hed");
    const QString copy = start.path() + QStringLiteral("/copy.hed");
    test::WriteLayoutFile(original, QStringLiteral("Kept_04"), {0, 0, 400, 300});
    test::WriteLayoutFile(copy, QStringLiteral("Kept_04"), {0, 0, 400, 300});
    DesignData d;
    RoomData room;
    room.targetLux = 300;
    d.setRoom(QStringLiteral("Area_0001"), room);
    ASSERT_TRUE(SaveDesignData(original, d).ok());
    QString error;
    CHalvoEditorDoc* doc = frame->OpenRecoveredLayout(copy, original, &error);
    ASSERT_NE(doc, nullptr) << error.toStdString();
    EXPECT_EQ(doc->designData(), d);
    frame->ExecuteCommand(ID_LAYOUT_SAVE);
    EXPECT_EQ(LoadDesignData(original).data, d);
}

// Every control of the new dialogs has a name and is reached by Tab.
TEST_F(LightingDialogs, EveryControlHasANameAndIsReachableByTab)
{
    CHalvoEditorDoc* doc = OpenHall();
    ASSERT_NE(doc, nullptr);
    CFixtureDataDlg fixtures(doc->designData(), settings.get(), frame.get());
    CNewAreaDlg area(*doc, *doc->objects.front(), area_dialog::Edit, frame.get());
    CRoomDataDlg room(QStringLiteral("ホール"), std::nullopt, frame.get());
    AreaFillRequest request;
    request.target = [] { return TargetFillPreview{}; };
    CAreaFillDlg fill(request, frame.get());
    CRoomTypesDlg types(DefaultRoomTypes(), frame.get());
    for (QDialog* dlg : std::initializer_list<QDialog*>{&fixtures, &area, &room, &fill, &types}) {
        SCOPED_TRACE(dlg->objectName().toStdString());
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        if (dlg == &area)
            area.tabs()->setCurrentIndex(1); // the fields of the second tab too
        QList<QWidget*> reached;
        for (QWidget* w = dlg->nextInFocusChain(); w != dlg; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && !reached.contains(w))
                reached << w;
        }
        for (QWidget* c : dlg->findChildren<QWidget*>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisibleTo(dlg) ||
                qobject_cast<QLineEdit*>(c->parentWidget()) || qobject_cast<QAbstractSpinBox*>(c->parentWidget()) ||
                c->objectName() == QStringLiteral("spinEditEditor") || c->inherits("QComboBoxPrivateContainer") ||
                c->window() != dlg)
                continue;
            EXPECT_TRUE(reached.contains(c)) << c->metaObject()->className();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
                << c->metaObject()->className() << " " << c->objectName().toStdString();
        }
        dlg->hide();
    }
}

} // namespace
} // namespace halvo
