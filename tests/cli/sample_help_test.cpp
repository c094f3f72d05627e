// SPDX-License-Identifier: GPL-3.0-or-later
// halvo sample, --help and --version, run as a user would.
#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QtEndian>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using halvo::test::CliRun;
using halvo::test::RunHalvo;

TEST(HalvoSample, WritesLayoutsThatTheToolReadsBack)
{
    QTemporaryDir dir;
    struct Case {
        const char* kind;
        const char* file;
        int areas;
        int atLeastSymbols;
        QSize size;
    };
    const Case cases[] = {
        {"office", "Office_00.hed", 7, 50, {1200, 800}},
        {"warehouse", "Warehouse_01.hed", 6, 2000, {1900, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString out = dir.filePath(QLatin1String(c.file));
        const CliRun made = RunHalvo({QStringLiteral("sample"), QLatin1String(c.kind), out});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        const CliRun info = RunHalvo({QStringLiteral("info"), QStringLiteral("--json"), out});
        ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
        const QJsonObject doc = QJsonDocument::fromJson(info.out.toUtf8()).object();
        EXPECT_EQ(doc[u"objects"].toArray().size(), c.areas);
        EXPECT_GE(doc[u"symbols"].toArray().size(), c.atLeastSymbols);
        const QString name = QString::fromLatin1(c.file).chopped(4);
        EXPECT_EQ(doc[u"name"].toString(), name);
        EXPECT_EQ(doc[u"imagePath"].toString(), QStringLiteral("Layout/") + name + QStringLiteral(".heg"));
        // The floor plan beside it is a PNG of the layout's size.
        QFile plan(dir.filePath(name + QStringLiteral(".heg")));
        ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
        const QByteArray head = plan.read(24);
        ASSERT_EQ(head.size(), 24);
        EXPECT_TRUE(head.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(QSize(int(qFromBigEndian<quint32>(head.constData() + 16)),
                        int(qFromBigEndian<quint32>(head.constData() + 20))),
                  c.size);
    }
    EXPECT_EQ(RunHalvo({QStringLiteral("sample"), QStringLiteral("castle"), dir.filePath(QStringLiteral("x.hed"))}).exitCode, 2);
}

// The pair is written as the export writes its pair: when the layout
// cannot be written, the old background stays (no new picture beside an old
// layout).
TEST(HalvoSample, AFailedLayoutLeavesTheOldBackground)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("Plan_00.hed"));
    ASSERT_TRUE(QDir().mkdir(out)); // a folder where the layout should go
    QFile old(dir.filePath(QStringLiteral("Plan_00.heg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
    old.close();
    const CliRun made = RunHalvo({QStringLiteral("sample"), QStringLiteral("office"), out});
    EXPECT_EQ(made.exitCode, 1);
    EXPECT_TRUE(made.err.contains(QStringLiteral("Plan_00.hed"))) << made.err.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2)
        << "no temporary left";
}

TEST(HalvoSample, HelpAndVersion)
{
    const CliRun help = RunHalvo({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"info", "resave", "export", "render", "sample"})
        EXPECT_TRUE(help.out.contains(QLatin1String(command))) << command;
    const CliRun version = RunHalvo({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.trimmed(), QStringLiteral("halvo 1.2.2"));
}

} // namespace
