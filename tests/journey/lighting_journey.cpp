// SPDX-License-Identifier: GPL-3.0-or-later
// A designer enters the data of a square panel and of a hall, fills the hall
// to its target illuminance and reads the lumen-method figures in the pane.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "model/design_data.h"
#include "model/draw_obj.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/schedule_pane.h"

#include <QFileInfo>
#include <QLabel>
#include <QTreeView>

#include <cmath>

namespace halvo::journey {
namespace {

int SymbolCount(Journey& j)
{
    return j.Gui([&] { return int(j.view()->document().symbols.size()); });
}

QString LabelText(Journey& j, const QString& name)
{
    QPointer<QWidget> w = j.Find(name);
    return j.Gui([w] {
        auto* label = qobject_cast<QLabel*>(w.data());
        return label ? label->text() : QString();
    });
}

QPointer<QWidget> OkOf(Journey& j, QPointer<QWidget> dialog)
{
    return j.Gui([dialog] {
        return QPointer<QWidget>(dialog ? dialog->findChild<QWidget*>(QStringLiteral("okButton")) : nullptr);
    });
}

// Types value over a field of the open dialog and leaves it with Tab.
void Enter(Journey& j, const QString& field, const QString& value, QPointer<QWidget> within)
{
    j.Retype(field, value, within);
    j.Key(Qt::Key_Tab);
}

TEST(Journey, FixtureAndRoomDataThenFillToTheTarget)
{
    Journey j(QStringLiteral("lighting"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Hall_03.hed");

    // The figures the lumen method gives, worked out here: a 20 x 10 m hall,
    // panels of 5440 lm 40 W hung 2.0 m over the work plane, 250 lx, MF 0.63.
    // RI = 2 x 200 / (2.0 x 60) = 3.33; the default panel table (0.7/0.5/0.2)
    // has 0.82 at RI 3 and 0.86 at RI 4, so UF = 0.8333. N = ceil(250 x 200 /
    // (5440 x 0.8333 x 0.63)) = ceil(17.5) = 18, but SHR 1.25 x 2.0 m allows
    // 2.5 m: 8 x 4 = 32 panels, giving 32 x 5440 x 0.8333 x 0.63 / 200 = 457 lx
    // and 1280 W, 6.4 W/m².
    const double uf = 0.82 + (400.0 / 120.0 - 3.0) * 0.04;
    const int needed = int(std::ceil(250.0 * 200 / (5440 * uf * 0.63)));
    const double average = 32 * 5440 * uf * 0.63 / 200;
    ASSERT_EQ(needed, 18);

    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        CHalvoEditorDoc plan;
        CDrawObj* hall = plan.AddObject(std::make_unique<CDrawRect>(LayoutRect{100, 100, 900, 500}, DrawShape::rect));
        hall->name = QStringLiteral("ホール");
        WriteLayoutFile(layoutFile, plan, QStringLiteral("Hall_03"), {0, 0, 1000, 600}, {});
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Hall_03.hed"));
        j.Viewport();

        // The panel's data.
        j.ClickRibbon(ID_FIXTURE_DATA);
        QPointer<QWidget> fixtures = j.Modal(QStringLiteral("the fixture data dialog"));
        j.ChooseInList(QStringLiteral("シンボルのタイプ"), QString::fromUtf16(u"4: □ 600"));
        Enter(j, QStringLiteral("光束"), QStringLiteral("5440"), fixtures);
        Enter(j, QStringLiteral("消費電力"), QStringLiteral("40"), fixtures);
        Enter(j, QStringLiteral("取付高さ"), QStringLiteral("2.85"), fixtures);
        Enter(j, QStringLiteral("SHR"), QStringLiteral("1.25"), fixtures);
        j.Shot(QStringLiteral("fixture-data"));
        j.DocShot(QStringLiteral("fixture-data.png"), fixtures);
        j.Click(OkOf(j, fixtures));
        j.WaitNoModal();

        // The hall's data, from the schedule pane.
        // The pane widened to show its figures; the hall's row clicked by its name.
        j.Gui([&] {
            j.frame()->resizeDocks({j.frame()->schedulePane()}, {620}, Qt::Horizontal);
            return true;
        });
        const QRect rowRect = j.Gui([&] {
            const QTreeView* tree = j.frame()->schedulePane()->tree();
            return tree->visualRect(tree->model()->index(0, 0));
        });
        j.Click(j.Gui([&] { return QPointer<QWidget>(j.frame()->schedulePane()->tree()->viewport()); }),
                QPoint(rowRect.left() + 30, rowRect.center().y()));
        j.Click(j.Find(QStringLiteral("部屋データ")));
        QPointer<QWidget> room = j.Modal(QStringLiteral("the room data dialog"));
        Enter(j, QStringLiteral("目標照度"), QStringLiteral("250"), room);
        Enter(j, QStringLiteral("保守率"), QStringLiteral("0.63"), room);
        j.Shot(QStringLiteral("room-data"));
        j.Click(OkOf(j, room));
        j.WaitNoModal();

        // Fill to the target with the panel.
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.ChooseInList(QStringLiteral("タイプ"), QString::fromUtf16(u"□ 600"));
        j.ClickRibbon(ID_PLACE_AREA);
        j.ClickLayout({500, 300});
        QPointer<QWidget> fill = j.Modal(QStringLiteral("the area fill dialog"));
        j.Click(j.Find(QStringLiteral("目標照度"), fill));
        const QString expected = QStringLiteral("目標 250 lx・必要 %1 台・配置 32 台・平均 %2 lx")
                                     .arg(needed)
                                     .arg(average, 0, 'f', 0);
        j.WaitFor([&] { return LabelText(j, QStringLiteral("照度基準の配置")) == expected; },
                  QStringLiteral("the fill to the target"));
        EXPECT_EQ(LabelText(j, QStringLiteral("配置数")), QStringLiteral("配置数: 32"));
        j.Shot(QStringLiteral("fill-to-target"));
        j.DocShot(QStringLiteral("fill-to-target.png"), fill);
        j.Click(OkOf(j, fill));
        j.WaitNoModal();
        j.WaitFor([&] { return SymbolCount(j) == 32; }, QStringLiteral("the hall filled"));
        j.Click(j.Find(QStringLiteral("Close")));

        // The pane's figures.
        QString row;
        j.WaitFor([&] {
            row = j.Gui([&] {
                const QAbstractItemModel* rows = j.frame()->schedulePane()->tree()->model();
                QStringList cells;
                for (int c = 0; rows->rowCount() > 0 && c < CSchedulePane::ColumnCount; ++c)
                    cells << rows->index(0, c).data().toString();
                return cells.join(u'|');
            });
            return row == QStringLiteral("ホール|32|200.0|250|%1|%2|1280|6.4|").arg(needed).arg(average, 0, 'f', 0);
        },
                  QStringLiteral("the pane's figures"));
        j.Shot(QStringLiteral("figures"));
        j.ClickRibbon(ID_ZOOM_OUT);
        j.DocShot(QStringLiteral("lighting.png"));

        // One undo takes the whole fill back.
        j.Key(Qt::Key_Z, Qt::ControlModifier);
        j.WaitFor([&] { return SymbolCount(j) == 0; }, QStringLiteral("the fill undone"));
        j.Key(Qt::Key_Y, Qt::ControlModifier);
        j.WaitFor([&] { return SymbolCount(j) == 32; }, QStringLiteral("the fill redone"));

        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->symbols.size(), 32u);
    const DesignDataLoad design = LoadDesignData(layoutFile);
    EXPECT_TRUE(design.warning.isEmpty());
    ASSERT_TRUE(design.data.fixture(4));
    EXPECT_EQ(design.data.fixture(4)->fluxLm, 5440);
    EXPECT_EQ(design.data.fixture(4)->shr, 1.25);
    ASSERT_TRUE(design.data.room(QStringLiteral("ホール")));
    EXPECT_EQ(design.data.room(QStringLiteral("ホール"))->targetLux, 250);
    EXPECT_EQ(design.data.room(QStringLiteral("ホール"))->mf, 0.63);
}

} // namespace
} // namespace halvo::journey
