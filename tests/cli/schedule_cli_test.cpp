// SPDX-License-Identifier: GPL-3.0-or-later
// halvo schedule, run as a user would.
#include "cli_process.h"

#include "model/document.h"
#include "model/layout_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvo {
namespace {

using test::CliRun;
using test::RunHalvo;

// Two rooms, symbols in both and one outside.
QByteArray TwoRooms()
{
    CItem_Layout layout(QStringLiteral("/plans/Floor_01.hed"));
    layout.name = QStringLiteral("Floor_01");
    layout.extent = {0, 0, 800, 600};
    CHalvoEditorDoc doc;
    doc.layout = &layout;
    for (auto [name, rect] : {std::pair{u"事務室", LayoutRect{0, 0, 400, 300}},
                              std::pair{u"廊下", LayoutRect{400, 0, 800, 100}}}) {
        CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(rect, DrawShape::rect));
        obj->name = QString::fromUtf16(name);
    }
    for (auto [x, y, type] : {std::tuple{50, 50, 3}, {150, 50, 3}, {250, 50, 9}, {500, 50, 0}, {700, 500, 14}})
        doc.InsertSymbolAtHead({y, x, 0x00FF0000, type, 0});
    const QByteArray bytes = WriteLayout(doc);
    doc.layout = nullptr;
    return bytes;
}

class ScheduleCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("Floor_01.hed"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TwoRooms());
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(ScheduleCli, CsvIsTheSavedFilesBytes)
{
    QProcess p;
    p.start(QStringLiteral(HALVO_CLI), {QStringLiteral("schedule"), path, QStringLiteral("--csv")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") + QString::fromUtf16(u"エリア,タイプ,器具,個数\r\n"
                                                                                u"事務室,3,□ 450,2\r\n"
                                                                                u"事務室,9,40W 2灯 (1.2M) 横,1\r\n"
                                                                                u"廊下,0,Φ 100 (タイプ 0),1\r\n"
                                                                                u"エリア外,14,Sensor,1\r\n")
                                                                 .toUtf8();
    EXPECT_EQ(p.readAllStandardOutput(), expected);
}

TEST_F(ScheduleCli, JsonAndText)
{
    const CliRun json = RunHalvo({QStringLiteral("schedule"), QStringLiteral("--json"), path});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root[u"symbols"].toInt(), 5);
    EXPECT_EQ(root[u"areas"].toArray().size(), 3);
    EXPECT_EQ(root[u"areas"][0][u"total"].toInt(), 3);

    const CliRun text = RunHalvo({QStringLiteral("schedule"), path});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains(QString::fromUtf16(u"事務室: 3\n   3  □ 450  2\n"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QString::fromUtf16(u"合計: 5\n   0  Φ 100 (タイプ 0)  1\n   3  □ 450  2\n"
                                                     u"   9  40W 2灯 (1.2M) 横  1\n  14  Sensor  1\n")));
    // The lighting figures follow: 10 x 7.5 m at the default scale, no room data yet.
    EXPECT_TRUE(text.out.contains(QString::fromUtf16(u"照度 (光束法)\n"))) << text.out.toStdString();
    const QJsonArray lighting = root[u"lighting"][u"areas"].toArray();
    ASSERT_EQ(lighting.size(), 2);
    EXPECT_EQ(lighting[0][u"name"].toString(), QString::fromUtf16(u"事務室"));
    EXPECT_DOUBLE_EQ(lighting[0][u"area_m2"].toDouble(), 75.0);
    EXPECT_EQ(lighting[0][u"placed"].toInt(), 3);
    EXPECT_TRUE(lighting[0][u"target_lux"].isNull());
}

TEST_F(ScheduleCli, WrongUseAndBadFiles)
{
    EXPECT_EQ(RunHalvo({QStringLiteral("schedule")}).exitCode, 2);
    EXPECT_EQ(RunHalvo({QStringLiteral("schedule"), path, QStringLiteral("--csv"), QStringLiteral("--json")}).exitCode,
              2);
    EXPECT_EQ(RunHalvo({QStringLiteral("schedule"), path, QStringLiteral("--xml")}).exitCode, 2);
    const CliRun missing = RunHalvo({QStringLiteral("schedule"), dir.filePath(QStringLiteral("none.hed"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    EXPECT_TRUE(missing.out.isEmpty());
}

} // namespace
} // namespace halvo
