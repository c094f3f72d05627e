// SPDX-License-Identifier: GPL-3.0-or-later
// halvo new: layouts made in ./Layout from a size, a preset or a DXF plan,
// never replacing one, and nothing written when the input is refused.
#include "cli_process.h"
#include "fixtures/plan_fixtures.h"
#include "model/document.h"
#include "model/layout_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace halvo;
using namespace halvo::test;

namespace {

CliRun New(const QString& folder, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(HALVO_CLI), QStringList{QStringLiteral("new")} + args);
    CliRun r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList LayoutFiles(const QString& folder)
{
    return QDir(folder + QStringLiteral("/Layout")).entryList(QDir::Files, QDir::Name);
}

// The stored extent and scale of a layout file.
std::pair<LayoutRect, int> Stored(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    CHalvoEditorDoc doc;
    EXPECT_TRUE(ReadLayout(f.readAll(), doc).ok());
    return {doc.storedExtent, doc.unitsPerMetre};
}

} // namespace

TEST(NewCommand, SizesAndPresetsAsTheDialogGivesThem)
{
    QTemporaryDir dir;
    const CliRun preset = New(dir.path(), {QStringLiteral("Hall_06"), QStringLiteral("--preset"), QStringLiteral("6")});
    ASSERT_EQ(preset.exitCode, 0) << preset.err.toStdString();
    EXPECT_TRUE(preset.out.contains(QStringLiteral("600 x 130")));
    const auto [extent, scale] = Stored(dir.filePath(QStringLiteral("Layout/Hall_06.hed")));
    EXPECT_EQ(extent.width(), 600);
    EXPECT_EQ(extent.height(), 130);
    EXPECT_EQ(scale, 40);

    const CliRun size = New(dir.path(), {QStringLiteral("Hall_07"), QStringLiteral("--size"), QStringLiteral("1500x900")});
    ASSERT_EQ(size.exitCode, 0);
    EXPECT_EQ(Stored(dir.filePath(QStringLiteral("Layout/Hall_07.hed"))).first.width(), 1500);
    EXPECT_EQ(LayoutFiles(dir.path()), (QStringList{QStringLiteral("Hall_06.hed"), QStringLiteral("Hall_06.heg"),
                                                    QStringLiteral("Hall_07.hed"), QStringLiteral("Hall_07.heg")}));

    // Refused before anything is written: a bad number, a size out of range,
    // and wrong usage.
    EXPECT_EQ(New(dir.path(), {QStringLiteral("Hall_32")}).exitCode, 1);
    EXPECT_EQ(New(dir.path(), {QStringLiteral("Hall_08"), QStringLiteral("--size"), QStringLiteral("100x100")}).exitCode, 1);
    EXPECT_EQ(New(dir.path(), {QStringLiteral("Hall_08"), QStringLiteral("--preset"), QStringLiteral("2"),
                               QStringLiteral("--size"), QStringLiteral("300x300")})
                  .exitCode,
              2);
    EXPECT_EQ(New(dir.path(), {QStringLiteral("Hall_08"), QStringLiteral("--page"), QStringLiteral("2")}).exitCode, 2);
    EXPECT_EQ(LayoutFiles(dir.path()).size(), 4);
}

TEST(NewCommand, DxfPlanGivesItsScaleAndNeverReplacesALayout)
{
    if (DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    QTemporaryDir dir;
    const QString mm = DxfPlan(QStringLiteral("room_mm.dxf"));
    const CliRun made = New(dir.path(), {QStringLiteral("Room_01"), QStringLiteral("--from"), mm});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("Layout/Room_01.hed"))) << made.out.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("縮尺 176 単位/m")));
    const auto [extent, scale] = Stored(dir.filePath(QStringLiteral("Layout/Room_01.hed")));
    EXPECT_EQ(scale, 176);
    EXPECT_EQ(extent.width(), 1781);
    EXPECT_EQ(extent.height(), 1077);

    // Again under the same name: refused, both files as they were.
    QFile heg(dir.filePath(QStringLiteral("Layout/Room_01.heg")));
    ASSERT_TRUE(heg.open(QIODevice::ReadOnly));
    const QByteArray before = heg.readAll();
    heg.close();
    const CliRun again = New(dir.path(), {QStringLiteral("Room_01"), QStringLiteral("--from"),
                                          DxfPlan(QStringLiteral("room_m.dxf"))});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("[Room_01]の名前も持つlayoutが既に使用中です.")));
    ASSERT_TRUE(heg.open(QIODevice::ReadOnly));
    EXPECT_EQ(heg.readAll(), before);

    // Only the walls: the same scale, the extents are the walls'.
    const CliRun walls = New(dir.path(), {QStringLiteral("Room_02"), QStringLiteral("--from"), mm,
                                          QStringLiteral("--layers"), QStringLiteral("WALL")});
    ASSERT_EQ(walls.exitCode, 0) << walls.err.toStdString();
    EXPECT_EQ(Stored(dir.filePath(QStringLiteral("Layout/Room_02.hed"))).second, 176);

    // A drawing without units asks for them; with them it is made.
    const QString none = DxfPlan(QStringLiteral("room_none.dxf"));
    const CliRun unitless = New(dir.path(), {QStringLiteral("Room_03"), QStringLiteral("--from"), none});
    EXPECT_EQ(unitless.exitCode, 1);
    EXPECT_TRUE(unitless.err.contains(QStringLiteral("--units")));
    const CliRun inCentimetres = New(dir.path(), {QStringLiteral("Room_03"), QStringLiteral("--from"), none,
                                                  QStringLiteral("--units"), QStringLiteral("cm")});
    ASSERT_EQ(inCentimetres.exitCode, 0) << inCentimetres.err.toStdString();
    // 100 m x 60 m: 17 pixels per metre (1059 / 60 = 17.65).
    EXPECT_TRUE(inCentimetres.out.contains(QStringLiteral("縮尺 17 単位/m")));

    // Refusals that write nothing: an unknown layer, unknown units, a
    // PDF option for a DXF, a damaged drawing.
    const int filesBefore = int(LayoutFiles(dir.path()).size());
    const CliRun layer = New(dir.path(), {QStringLiteral("Room_04"), QStringLiteral("--from"), mm,
                                          QStringLiteral("--layers"), QStringLiteral("NOPE")});
    EXPECT_EQ(layer.exitCode, 1);
    EXPECT_TRUE(layer.err.contains(QStringLiteral("画層「NOPE」")));
    EXPECT_EQ(New(dir.path(), {QStringLiteral("Room_04"), QStringLiteral("--from"), mm, QStringLiteral("--units"),
                               QStringLiteral("furlong")})
                  .exitCode,
              1);
    EXPECT_EQ(New(dir.path(), {QStringLiteral("Room_04"), QStringLiteral("--from"), mm,
                               QStringLiteral("--paper-scale"), QStringLiteral("100")})
                  .exitCode,
              1);
    const QString broken = dir.filePath(QStringLiteral("broken.dxf"));
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(EntitiesFile(Line(0, 0, 1, 1)).left(30));
    b.close();
    const CliRun damaged = New(dir.path(), {QStringLiteral("Room_04"), QStringLiteral("--from"), broken});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("壊れています")));
    EXPECT_EQ(int(LayoutFiles(dir.path()).size()), filesBefore);
}
