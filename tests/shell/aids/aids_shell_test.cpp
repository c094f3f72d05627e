// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_test_support.h"

#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "drawing/fixture_schedule.h"
#include "model/draw_obj.h"
#include "shell/area_fill_dlg.h"
#include "shell/child_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_app.h"
#include "shell/halvo_editor_view.h"
#include "shell/line_spacing_group.h"
#include "shell/main_frame.h"
#include "shell/schedule_pane.h"
#include "shell/status_bar.h"
#include "shell/symbol_count_dlg.h"
#include "tools/undo/edit_session.h"
#include "tools/tool_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace halvo {
namespace {

// A layout with an office and a store beside it.
void WriteOffice(const QString& path)
{
    test::WriteLayoutFile(path, QStringLiteral("Office_01"), {0, 0, 1200, 900}, {}, [](CHalvoEditorDoc& doc) {
        for (auto [name, rect] : {std::pair{u"事務室", LayoutRect{100, 100, 580, 460}},
                                  std::pair{u"倉庫", LayoutRect{600, 100, 800, 300}}}) {
            CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(rect, DrawShape::rect));
            obj->name = QString::fromUtf16(name);
        }
        doc.InsertSymbolAtHead({150, 650, 0x00FF0000, 14, 0});
    });
}

class AidsShellTest : public test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        path = start.layoutFolder() + QStringLiteral("/Office_01.hed");
        WriteOffice(path);
        ASSERT_TRUE(frame->OpenLayout(path));
        Settle();
        pane = frame->schedulePane();
        // The first build of an opened layout runs off the GUI thread.
        pane->WaitForSchedule();
    }
    CToolRegistry* toolRegistry() override { return &tools; }
    CHalvoEditorView* View() { return frame->activeView(); }
    CHalvoEditorDoc* Doc() { return frame->activeDocument(); }
    void Settle()
    {
        QCoreApplication::processEvents();
        frame->UpdateCommandStates();
    }
    QPoint At(int x, int y) { return View()->viewGeometry().LayoutToLogical(LayoutPoint{x, y}) + View()->viewGeometry().origin(); }
    void Click(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(View()->viewport()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View()->viewport(), &move);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        Settle();
    }
    // The pane's rows as "name: count", top level and children indented.
    QStringList Rows()
    {
        QStringList rows;
        pane->WaitForSchedule();
        const QAbstractItemModel* model = pane->tree()->model();
        auto text = [model](int row, int column, const QModelIndex& parent = {}) {
            return model->index(row, column, parent).data().toString();
        };
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex top = model->index(i, 0);
            rows << text(i, 0) + QStringLiteral(": ") + text(i, 1);
            for (int c = 0; c < model->rowCount(top); ++c)
                rows << QStringLiteral("  ") + text(c, 0, top) + QStringLiteral(": ") + text(c, 1, top);
        }
        return rows;
    }

    CToolRegistry tools;
    QString path;
    CSchedulePane* pane = nullptr;
};

TEST_F(AidsShellTest, FillARoomAndTheScheduleFollows)
{
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("器具リスト<Office_01>"));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("事務室: 0"), QStringLiteral("倉庫: 1"), QStringLiteral("  Sensor: 1"),
                                   QStringLiteral("合計: 1"), QStringLiteral("  Sensor: 1")}));
    EXPECT_TRUE(frame->action(ID_VIEW_FIXTURE_LIST)->isChecked());

    frame->ExecuteCommand(ID_MODE_SYMBOL);
    Settle();
    EXPECT_TRUE(frame->action(ID_PLACE_AREA)->isEnabled());
    frame->ExecuteCommand(ID_PLACE_AREA);
    Settle();
    EXPECT_TRUE(frame->action(ID_PLACE_AREA)->isChecked());
    QString shownCount;
    script.dialogs.push_back([&shownCount](QDialog& d) {
        auto* dlg = qobject_cast<CAreaFillDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->spacingXField()->SetValue(2400);
        dlg->spacingYField()->SetValue(1800);
        EXPECT_EQ(dlg->wallField()->value(), 900) << "half the smaller spacing";
        dlg->wallField()->SetValue(1200);
        shownCount = dlg->countLabel()->text();
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        return dlg->result();
    });
    Click(At(300, 300));
    EXPECT_EQ(script.dialogTitles, std::vector<QString>{QStringLiteral("エリア配置")});
    EXPECT_EQ(shownCount, QStringLiteral("配置数: 20"));
    ASSERT_EQ(Doc()->symbols.size(), 21u);
    EXPECT_EQ(Rows().mid(0, 2), (QStringList{QStringLiteral("事務室: 20"), QStringLiteral("  Φ 100 (タイプ 0): 20")}));

    // Undo is one step and the pane follows it.
    frame->ExecuteCommand(ID_EDIT_UNDO);
    Settle();
    EXPECT_EQ(Doc()->symbols.size(), 1u);
    EXPECT_EQ(Rows().front(), QStringLiteral("事務室: 0"));
    frame->ExecuteCommand(ID_EDIT_REDO);
    Settle();

    // Saved as CSV through the button; the name is suggested beside the layout.
    const QString csv = start.path() + QStringLiteral("/schedule");
    script.files = {csv};
    QTest::mouseClick(pane->saveButton(), Qt::LeftButton);
    ASSERT_FALSE(script.requests.empty());
    EXPECT_EQ(script.requests.back().kind, FileDialogRequest::SaveFile);
    EXPECT_EQ(script.requests.back().directory, start.layoutFolder() + QStringLiteral("/Office_01_器具リスト.csv"));
    QFile saved(csv + QStringLiteral(".csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), FixtureScheduleCsv(BuildFixtureSchedule(*Doc())));
    EXPECT_EQ(frame->ribbonStatusBar()->currentMessage(),
              QStringLiteral("保存しました: %1").arg(QDir::toNativeSeparators(csv + QStringLiteral(".csv"))));

    // Closing the layout empties the pane.
    frame->activeChild()->CloseWithoutAsking();
    Settle();
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("器具リスト"));
    EXPECT_EQ(pane->tree()->model()->rowCount(), 0);
    EXPECT_FALSE(pane->saveButton()->isEnabled());
}

// Tubes along x and their twins along y share the palette's text; the pane
// tells them apart by its text and by the picture beside it.
TEST_F(AidsShellTest, TheScheduleTellsTwinTypesApart)
{
    for (int i = 0; i < 13; ++i)
        Doc()->InsertSymbolAtHead({200, 150 + 20 * i, 0x00FF0000, 5, 0});
    Doc()->InsertSymbolAtHead({400, 200, 0x00FF0000, 7, 0});
    Doc()->InsertSymbolAtHead({400, 300, 0x00FF0000, 0, 0});
    Doc()->InsertSymbolAtHead({420, 300, 0x00FF0000, 1, 0});
    pane->RefreshNow();
    EXPECT_EQ(Rows().mid(0, 5), (QStringList{QStringLiteral("事務室: 16"), QStringLiteral("  Φ 100 (タイプ 0): 1"),
                                             QStringLiteral("  Φ 100 (タイプ 1): 1"),
                                             QString::fromUtf16(u"  40W 1灯 (1.2M) 横: 13"),
                                             QString::fromUtf16(u"  40W 1灯 (1.2M) 縦: 1")}));
    const QAbstractItemModel* model = pane->tree()->model();
    const QModelIndex office = model->index(0, 0);
    const int picture = pane->pictureColumn();
    auto icon = [&](const QModelIndex& at) { return at.data(Qt::DecorationRole).value<QIcon>(); };
    const QHeaderView* header = pane->tree()->header();
    EXPECT_EQ(header->visualIndex(picture), 1) << "the picture stands beside the name";
    EXPECT_TRUE(icon(model->index(0, picture)).isNull());
    const QImage along = icon(model->index(2, picture, office)).pixmap(28, 14).toImage();
    const QImage across = icon(model->index(3, picture, office)).pixmap(28, 14).toImage();
    ASSERT_FALSE(along.isNull());
    ASSERT_FALSE(across.isNull());
    EXPECT_NE(along, across);
    EXPECT_EQ(model->index(3, picture, office).data(Qt::AccessibleTextRole).toString(),
              QString::fromUtf16(u"40W 1灯 (1.2M) 縦"));
}

TEST_F(AidsShellTest, AnAreaBeingDrawnJoinsTheScheduleWhenComplete)
{
    frame->ExecuteCommand(ID_MODE_AREA);
    Settle();
    frame->ExecuteCommand(ID_AREA_RECT);
    Settle();
    Click(At(620, 120));
    QMouseEvent move(QEvent::MouseMove, QPointF(At(790, 290)), QPointF(View()->viewport()->mapToGlobal(At(790, 290))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &move);
    pane->RefreshNow();
    EXPECT_EQ(pane->schedule().areas.size(), 2u) << "the pending rectangle is not listed";
    EXPECT_EQ(Rows()[1], QStringLiteral("倉庫: 1")) << "the Sensor stays in the store";
    script.dialogs.push_back([](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        return d.result();
    });
    Click(At(790, 290));
    pane->RefreshNow();
    ASSERT_EQ(pane->schedule().areas.size(), 3u);
    EXPECT_EQ(pane->schedule().areas[0].name, QStringLiteral("Area_0003"));
    EXPECT_EQ(pane->schedule().areas[0].total, 1) << "the smaller new area takes the Sensor";
}

TEST_F(AidsShellTest, PaneToggleAndWarningsOfTheFillDialog)
{
    frame->ExecuteCommand(ID_VIEW_FIXTURE_LIST);
    Settle();
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(frame->action(ID_VIEW_FIXTURE_LIST)->isChecked());
    frame->ExecuteCommand(ID_VIEW_FIXTURE_LIST);
    Settle();
    EXPECT_TRUE(pane->isVisible());

    AreaFillRequest request;
    request.areaName = QStringLiteral("Room");
    request.preview = [](const AreaFillAnswer& a) {
        return AreaFillPreview{a.wallMm >= 5000 ? 0 : 12, a.spacingXMm < 300};
    };
    CAreaFillDlg dlg(request);
    dlg.wallField()->SetValue(6000);
    EXPECT_EQ(dlg.countLabel()->text(), QStringLiteral("配置数: 0"));
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("この間隔と壁からの距離ではエリアに配置できません"));
    dlg.wallField()->SetValue(100);
    dlg.spacingXField()->SetValue(200);
    EXPECT_EQ(dlg.countLabel()->text(), QStringLiteral("配置数: 10000個を超えます"));
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(script.messages.size(), 2u);
    EXPECT_FALSE(dlg.result() == QDialog::Accepted);
    dlg.spacingXField()->SetValue(1200);
    EXPECT_EQ(dlg.wallField()->value(), 100) << "an edited wall distance stays";
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.answer().spacingXMm, 1200);
}

TEST_F(AidsShellTest, LineDialogShowsTheCountOfASpacing)
{
    CSymbolCount_Line dlg;
    dlg.AddSpacingWay([](int mm) { return int64_t(12000 / mm + 1); });
    CLineSpacingGroup* way = dlg.spacingWay();
    ASSERT_NE(way, nullptr);
    EXPECT_FALSE(way->chosen());
    EXPECT_FALSE(way->spacingField()->isEnabled());
    EXPECT_TRUE(dlg.countField()->isEnabled());
    way->choice()->setChecked(true);
    EXPECT_FALSE(dlg.countField()->isEnabled());
    EXPECT_TRUE(way->spacingField()->isEnabled());
    way->spacingField()->SetValue(1500);
    EXPECT_EQ(way->countLabel()->text(), QStringLiteral("配置数: 9"));
    way->spacingField()->SetValue(150);
    EXPECT_EQ(way->spacingField()->value(), 150);
    EXPECT_EQ(way->spacingField()->model().ShownText(), QStringLiteral("150 mm"));
    // The count path's own check is not asked for: OK takes the spacing.
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(AidsShellTest, LineBySpacingInTheView)
{
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    Settle();
    frame->ExecuteCommand(ID_PLACE_LINE);
    Settle();
    Click(At(100, 600));
    script.dialogs.push_back([](QDialog& d) {
        auto* dlg = qobject_cast<CSymbolCount_Line*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->spacingWay()->choice()->setChecked(true);
        dlg->spacingWay()->spacingField()->SetValue(1200);
        EXPECT_EQ(dlg->spacingWay()->countLabel()->text(), QStringLiteral("配置数: 9"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        return dlg->result();
    });
    QMouseEvent move(QEvent::MouseMove, QPointF(At(500, 600)), QPointF(View()->viewport()->mapToGlobal(At(500, 600))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &move);
    Click(At(500, 600));
    ASSERT_EQ(Doc()->symbols.size(), 10u);
    EXPECT_EQ(Doc()->symbols.front().x, 100 + 8 * 48);
    EXPECT_EQ(Doc()->symbols[8].x, 100);
}

// The way in by spacing needs a scale above 0: with none it says so on OK
// instead of placing nothing. The spacing is offered again only after OK.
TEST_F(AidsShellTest, LineBySpacingNeedsAScaleAndRemembersOnlyOnOK)
{
    struct Case {
        const char* what;
        int32_t scale;
        int spacingMm;
        bool pressOk;
        QStringList messages;
        QString countText;
        std::size_t placed;
        bool remembered;
    };
    const QString none = QStringLiteral("配置数: - (スケールが正しくありません)");
    const QString noScale =
        QStringLiteral("レイアウトのスケールが正しくないため、間隔では配置できません。スケールを設定してください");
    const Case cases[] = {
        {"a usable scale: OK places and is remembered", 40, 1500, true, {}, QStringLiteral("配置数: 7"), 7, true},
        {"Cancel forgets the spacing", 40, 1800, false, {}, QStringLiteral("配置数: 6"), 0, false},
        {"scale 0: OK says there is no usable scale", 0, 1300, true, {noScale}, none, 0, false},
        {"a negative scale: the same", -40, 1300, true, {noScale}, none, 0, false},
    };
    frame->ExecuteCommand(ID_MODE_SYMBOL);
    Settle();
    frame->ExecuteCommand(ID_PLACE_LINE);
    Settle();
    auto offered = [] {
        CSymbolCount_Line dlg;
        dlg.AddSpacingWay([](int) { return int64_t(1); });
        return dlg.spacingWay()->spacingMm();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.messages.clear();
        const int before = offered();
        const std::size_t symbols = Doc()->symbols.size();
        Doc()->unitsPerMetre = c.scale;
        QString countText;
        script.dialogs.push_back([&](QDialog& d) {
            auto* dlg = qobject_cast<CSymbolCount_Line*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->spacingWay()->choice()->setChecked(true);
            dlg->spacingWay()->spacingField()->SetValue(c.spacingMm);
            countText = dlg->spacingWay()->countLabel()->text();
            QTest::mouseClick(c.pressOk ? static_cast<QWidget*>(dlg->okButton()) : dlg->cancelButton(),
                              Qt::LeftButton);
            return dlg->result();
        });
        // A line of 400 units: 10 m at 40 units per metre.
        Click(At(100, 600));
        QMouseEvent move(QEvent::MouseMove, QPointF(At(500, 600)),
                         QPointF(View()->viewport()->mapToGlobal(At(500, 600))), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(View()->viewport(), &move);
        Click(At(500, 600));
        EXPECT_TRUE(script.dialogs.empty());
        EXPECT_EQ(countText, c.countText);
        QStringList messages;
        for (const auto& m : script.messages)
            messages << m.text;
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(Doc()->symbols.size() - symbols, c.placed);
        EXPECT_EQ(offered(), c.remembered ? c.spacingMm : before);
    }
}

} // namespace
} // namespace halvo
