// SPDX-License-Identifier: GPL-3.0-or-later
// A designer fills an office on a grid, runs a corridor of downlights at a
// spacing, and saves the fixture schedule for the order.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "drawing/fixture_schedule.h"
#include "model/draw_obj.h"
#include "shell/rules/command_ids.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/schedule_pane.h"

#include <QFileInfo>
#include <QLabel>
#include <QTreeView>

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

// Types value over a field of the open dialog, leaves it with Tab and waits
// until the dialog's "配置数" shows count.
void RetypeAndAwaitCount(Journey& j, const QString& field, const QString& value, int count, const QString& what)
{
    j.Retype(field, value);
    j.Key(Qt::Key_Tab);
    const QString expected = QStringLiteral("配置数: %1").arg(count);
    j.WaitFor([&] { return LabelText(j, QStringLiteral("配置数")) == expected; }, what);
}

QPointer<QWidget> OkOf(Journey& j, QPointer<QWidget> dialog)
{
    return j.Gui([dialog] { return QPointer<QWidget>(dialog ? dialog->findChild<QWidget*>(QStringLiteral("okButton")) : nullptr); });
}

TEST(Journey, FillARoomPlaceBySpacingAndSaveTheSchedule)
{
    Journey j(QStringLiteral("design-aids"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Office_02.hed");
    const QString csvFile = j.outsideDir() + QStringLiteral("/order.csv");

    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        CHalvoEditorDoc plan;
        // A 12 m x 9 m office (40 units per metre) and a corridor below it.
        for (auto [name, rect] : {std::pair{u"事務室", LayoutRect{100, 100, 580, 460}},
                                  std::pair{u"廊下", LayoutRect{80, 500, 620, 560}}}) {
            CDrawObj* obj = plan.AddObject(std::make_unique<CDrawRect>(rect, DrawShape::rect));
            obj->name = QString::fromUtf16(name);
        }
        WriteLayoutFile(layoutFile, plan, QStringLiteral("Office_02"), {0, 0, 800, 600}, {});
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Office_02.hed"));
        j.Viewport();
        QPointer<QWidget> schedule = j.Find(QStringLiteral("器具リスト"));

        // Fill the office: the dialog shows how many its grid gives; a
        // larger distance to the walls gives fewer.
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.ChooseInList(QStringLiteral("タイプ"), QStringLiteral("□ 450"));
        j.ClickRibbon(ID_PLACE_AREA);
        j.ClickLayout({300, 300});
        QPointer<QWidget> fill = j.Modal(QStringLiteral("the area fill dialog"));
        EXPECT_EQ(LabelText(j, QStringLiteral("エリア")), QStringLiteral("エリア: 事務室"));
        EXPECT_EQ(LabelText(j, QStringLiteral("配置数")), QStringLiteral("配置数: 25"));
        RetypeAndAwaitCount(j, QStringLiteral("壁からの距離"), QStringLiteral("1200"), 20,
                            QStringLiteral("the count for 1.2 m from the walls"));
        j.Shot(QStringLiteral("fill-dialog"));
        j.DocShot(QStringLiteral("area-fill.png"), fill);
        j.Click(OkOf(j, fill));
        j.WaitNoModal();
        j.WaitFor([&] { return SymbolCount(j) == 20; }, QStringLiteral("the office filled"));
        j.Shot(QStringLiteral("filled"));

        // Along the corridor, every 1.2 m over 12 m.
        j.ChooseInList(QStringLiteral("タイプ"), QString::fromUtf16(u"40W 1灯 (1.2M)"));
        j.ClickRibbon(ID_PLACE_LINE);
        j.ClickLayout({124, 530});
        j.Move(j.Viewport(), j.ClientOf({604, 530}));
        j.ClickLayout({604, 530});
        QPointer<QWidget> line = j.Modal(QStringLiteral("the line count dialog"));
        j.Click(j.Find(QStringLiteral("間隔で配置")));
        RetypeAndAwaitCount(j, QStringLiteral("間隔"), QStringLiteral("1200"), 11,
                            QStringLiteral("the count for 1.2 m"));
        j.Shot(QStringLiteral("spacing-dialog"));
        j.DocShot(QStringLiteral("line-spacing.png"), line);
        j.Click(OkOf(j, line));
        j.WaitNoModal();
        j.WaitFor([&] { return SymbolCount(j) == 31; }, QStringLiteral("the corridor placed"));

        // The palette goes; the pane lists both rooms; its button saves the CSV.
        j.Click(j.Find(QStringLiteral("Close")));
        j.WaitFor([&] {
            return j.Gui([&] {
                const QAbstractItemModel* rows = j.frame()->schedulePane()->tree()->model();
                return rows->rowCount() == 3 && rows->index(0, 1).data().toString() == QStringLiteral("20") &&
                       rows->index(1, 1).data().toString() == QStringLiteral("11");
            });
        },
                  QStringLiteral("the schedule"));
        j.Shot(QStringLiteral("schedule"));
        j.DocShot(QStringLiteral("design-aids.png"));
        j.Click(j.Find(QStringLiteral("CSV保存")));
        j.AnswerFileDialog(csvFile);
        j.WaitFor([&] { return QFileInfo::exists(csvFile); }, QStringLiteral("the CSV file"));

        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    const auto doc = ReadLayoutFile(layoutFile);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->symbols.size(), 31u);
    EXPECT_EQ(FileBytes(csvFile), FixtureScheduleCsv(BuildFixtureSchedule(*doc)));
    EXPECT_TRUE(FileBytes(csvFile).contains(QString::fromUtf16(u"事務室,3,□ 450,20\r\n").toUtf8()));
    EXPECT_TRUE(FileBytes(csvFile).contains(QString::fromUtf16(u"廊下,5,40W 1灯 (1.2M) 横,11\r\n").toUtf8()));
}

} // namespace
} // namespace halvo::journey
