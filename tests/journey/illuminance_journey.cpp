// SPDX-License-Identifier: GPL-3.0-or-later
// A designer attaches the downlights' photometric file, turns on the
// illuminance plan and reads the room's figures in the fixture list, which
// are those the command line gives for the saved layout.

#include "cli_process.h"
#include "journey/journey.h"
#include "journey/journey_files.h"
#include "photometry_files.h"

#include "model/design_data.h"
#include "model/draw_obj.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/schedule_pane.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeView>

namespace halvo::journey {
namespace {

QPointer<QWidget> OkButton(Journey& j, QPointer<QWidget> dialog)
{
    return j.Gui([dialog] { return QPointer<QWidget>(dialog ? dialog->findChild<QWidget*>(QStringLiteral("okButton")) : nullptr); });
}

// The figures of the pane's first area: Ē, Emin, Emax, U0 as shown.
QStringList PaneFigures(Journey& j)
{
    return j.Gui([&] {
        const QAbstractItemModel* rows = j.frame()->schedulePane()->tree()->model();
        QStringList cells;
        if (rows->columnCount() < 6 || rows->rowCount() == 0)
            return cells;
        for (int c = 2; c < 6; ++c)
            cells << rows->index(0, c).data().toString();
        return cells;
    });
}

TEST(Journey, AttachAPhotometricFileAndReadTheIlluminance)
{
    Journey j(QStringLiteral("illuminance"));
    const QString layoutFile = j.layoutFolder() + QStringLiteral("/Meeting_03.hed");
    const QString iesFile = j.outsideDir() + QStringLiteral("/downlight.ies");
    QStringList shown;

    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        // A 12 m x 9 m meeting room (40 units per metre) with 3 x 3 downlights
        // and a target of 300 lx in its room data.
        CHalvoEditorDoc plan;
        CDrawObj* room = plan.AddObject(std::make_unique<CDrawRect>(LayoutRect{100, 100, 580, 460}, DrawShape::rect));
        room->name = QStringLiteral("会議室");
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                plan.InsertSymbolAtHead({160 + k * 120, 180 + i * 160, 0x00FF8000, 2, 0});
        WriteLayoutFile(layoutFile, plan, QStringLiteral("Meeting_03"), {0, 0, 700, 560}, {});
        DesignData data;
        RoomData target;
        target.targetLux = 300;
        data.setRoom(QStringLiteral("会議室"), target);
        ASSERT_TRUE(SaveDesignData(layoutFile, data).ok());
        test::IesParams params;
        params.lumensPerLamp = 3000;
        params.intensity = test::Lambertian(3000 / std::numbers::pi);
        QFile ies(iesFile);
        ASSERT_TRUE(ies.open(QIODevice::WriteOnly));
        ies.write(test::IesFile(params));
        ies.close();

        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Meeting_03.hed"));
        j.Viewport();

        // The fixture list's button: the type (Φ 200 is offered first), then the file.
        j.Click(j.Find(QStringLiteral("配光ファイルの割り当て")));
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the photometry type dialog"));
        j.Shot(QStringLiteral("type"));
        j.Click(OkButton(j, dialog));
        j.AnswerFileDialog(iesFile);
        j.WaitFor([&] { return PaneFigures(j).size() == 4 && !PaneFigures(j)[0].isEmpty(); },
                  QStringLiteral("the room's illuminance in the fixture list"));

        j.ClickRibbon(ID_VIEW_ILLUMINANCE);
        j.WaitFor([&] { return j.Gui([&] { return j.view()->document().showIlluminance == 1; }); },
                  QStringLiteral("the illuminance plan on"));
        // Wide enough for the figures' columns.
        j.Gui([&] { j.frame()->resizeDocks({j.frame()->schedulePane()}, {430}, Qt::Horizontal); });
        j.Sync();
        j.Shot(QStringLiteral("plan"));
        j.DocShot(QStringLiteral("illuminance.png"));
        shown = PaneFigures(j);

        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("保存"));
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);

    // The file was copied beside the layout and the saved design data names it.
    EXPECT_TRUE(QFileInfo::exists(j.layoutFolder() + QStringLiteral("/Meeting_03.photometry/type2.ies")));
    const test::CliRun r = test::RunHalvo({QStringLiteral("illuminance"), layoutFile, QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject area = QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("areas")][0].toObject();
    ASSERT_EQ(shown.size(), 4);
    // Below its target the average is marked "▼".
    EXPECT_TRUE(shown[0].startsWith(u'▼')) << shown[0].toStdString();
    EXPECT_EQ(shown[0].mid(1), QString::number(area[QStringLiteral("average_lux")].toDouble(), 'f', 0));
    EXPECT_EQ(shown[1], QString::number(area[QStringLiteral("min_lux")].toDouble(), 'f', 0));
    EXPECT_EQ(shown[2], QString::number(area[QStringLiteral("max_lux")].toDouble(), 'f', 0));
    EXPECT_EQ(shown[3], QString::number(area[QStringLiteral("u0")].toDouble(), 'f', 2));
}

} // namespace
} // namespace halvo::journey
