// halvo calc, run as a user would: the worked examples through the design
// data beside a layout and through the what-if options.
#include "cli_process.h"

#include "model/design_data.h"
#include "model/document.h"
#include "model/layout_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvo {
namespace {

using test::CliRun;
using test::RunHalvo;

// A 20 x 10 m hall and a 10 x 10 m room at 40 units per metre, with the
// design data of the second worked example for the hall.
class CalcCli : public ::testing::Test {
protected:
    void SetUp() override { Write(40); }
    void Write(int32_t unitsPerMetre)
    {
        path = dir.filePath(QStringLiteral("Hall_01.hed"));
        CItem_Layout layout(path);
        layout.name = QStringLiteral("Hall_01");
        layout.extent = {0, 0, 1400, 400};
        CHalvoEditorDoc doc;
        doc.layout = &layout;
        doc.unitsPerMetre = unitsPerMetre;
        for (auto [name, rect] : {std::pair{u"ホール", LayoutRect{0, 0, 800, 400}},
                                  std::pair{u"室", LayoutRect{1000, 0, 1400, 400}}}) {
            CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(rect, DrawShape::rect));
            obj->name = QString::fromUtf16(name);
        }
        for (int i = 0; i < 4; ++i)
            doc.InsertSymbolAtHead({200, 100 + 200 * i, 0, 4, 0});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteLayout(doc));
        doc.layout = nullptr;

        DesignData d;
        FixtureData panel;
        panel.kind = QStringLiteral("panel");
        panel.fluxLm = 5440;
        panel.powerW = 40;
        panel.shr = 1.25;
        panel.mountingHeightM = 2.85; // Hm 2.0 over the 0.85 m work plane
        panel.uf.ri = {0.5, 5};
        panel.uf.sets = {UfSet{{0.7, 0.5, 0.2}, {0.69, 0.69}}};
        d.setFixture(4, panel);
        RoomData hall;
        hall.targetLux = 250;
        hall.mf = 0.63;
        d.setRoom(QString::fromUtf16(u"ホール"), hall);
        ASSERT_TRUE(SaveDesignData(path, d).ok());
    }
    QJsonArray Areas(const QStringList& extra)
    {
        const CliRun r = RunHalvo(QStringList{QStringLiteral("calc"), path, QStringLiteral("--json")} + extra);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object()[u"areas"].toArray();
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(CalcCli, FiguresPerAreaFromTheDesignData)
{
    const QJsonArray areas = Areas({});
    ASSERT_EQ(areas.size(), 2);
    const QJsonObject hall = areas[0].toObject();
    EXPECT_EQ(hall[u"name"].toString(), QString::fromUtf16(u"ホール"));
    EXPECT_DOUBLE_EQ(hall[u"area_m2"].toDouble(), 200);
    EXPECT_EQ(hall[u"target_lux"].toDouble(), 250);
    EXPECT_EQ(hall[u"placed"].toInt(), 4);
    EXPECT_EQ(hall[u"needed"].toInt(), 22); // 21.14 rounded up
    EXPECT_NEAR(hall[u"average_lux"].toDouble(), 4 * 5440 * 0.69 * 0.63 / 200, 1e-9);
    EXPECT_EQ(hall[u"watts"].toDouble(), 160);
    EXPECT_DOUBLE_EQ(hall[u"watts_per_m2"].toDouble(), 0.8);
    EXPECT_TRUE(hall[u"below_target"].toBool());
    EXPECT_TRUE(hall[u"breaks_shr"].toBool()) << "one row of four across 10 m";
    // The room without room data has no target and so no need.
    EXPECT_TRUE(areas[1][u"target_lux"].isNull());
    EXPECT_TRUE(areas[1][u"needed"].isNull());

    const CliRun text = RunHalvo({QStringLiteral("calc"), path});
    EXPECT_TRUE(text.out.contains(QString::fromUtf16(u"ホール\t200.00\t250\t4\t22\t")))
        << text.out.toStdString();
}

// The first worked example as a what-if on the 10 x 10 m room: 750 lx,
// 2 x 3000 lm, UF 0.7, MF 0.8 need 23 fittings.
TEST_F(CalcCli, OptionsOverrideTheDataWithoutChangingIt)
{
    const QByteArray before = [&] {
        QFile f(DesignDataPath(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QJsonArray areas = Areas({QStringLiteral("--area"), QString::fromUtf16(u"室"), QStringLiteral("--lux"),
                                    QStringLiteral("750"), QStringLiteral("--flux"), QStringLiteral("6000"),
                                    QStringLiteral("--uf"), QStringLiteral("0.7"), QStringLiteral("--mf"),
                                    QStringLiteral("0.8")});
    ASSERT_EQ(areas.size(), 1);
    EXPECT_DOUBLE_EQ(areas[0][u"area_m2"].toDouble(), 100);
    EXPECT_EQ(areas[0][u"needed"].toInt(), 23);
    QFile f(DesignDataPath(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(CalcCli, WrongValuesAndNoScale)
{
    const struct {
        QStringList args;
        int exit;
        const char16_t* message;
    } cases[] = {
        {{QStringLiteral("--mf"), QStringLiteral("1.5")}, 2, u"--mf は 0 より大きく 1 以下です"},
        {{QStringLiteral("--mf"), QStringLiteral("0")}, 2, u"--mf"},
        {{QStringLiteral("--flux"), QStringLiteral("-5")}, 2, u"--flux"},
        {{QStringLiteral("--uf"), QStringLiteral("x")}, 2, u"--uf"},
        {{QStringLiteral("--lux")}, 2, u"使い方"},
        {{QStringLiteral("--area"), QStringLiteral("nowhere")}, 1, u"エリア[nowhere]がありません"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunHalvo(QStringList{QStringLiteral("calc"), path} + c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    Write(0); // a layout without a scale
    const QJsonArray areas = Areas({});
    EXPECT_TRUE(areas[0][u"area_m2"].isNull());
    EXPECT_TRUE(areas[0][u"needed"].isNull());
    EXPECT_TRUE(areas[0][u"average_lux"].isNull());
    EXPECT_TRUE(areas[0][u"notes"].toArray().contains(QString::fromUtf16(u"縮尺が設定されていないため面積を出せません")));
}

} // namespace
} // namespace halvo
