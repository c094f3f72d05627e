// SPDX-License-Identifier: GPL-3.0-or-later
// halvo info and halvo resave, run as a user would.
#include "cli_process.h"
#include "model/file_bytes.h"
#include "model/layout_bytes.h"
#include "model/recovery_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using halvo::test::Bytes;
using halvo::test::ReadAll;
using halvo::test::WriteAll;

namespace {

using halvo::test::CliRun;
using halvo::test::RunHalvo;

class HalvoCli : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    QByteArray Read(const QString& path) { return ReadAll(path); }
    QJsonObject InfoJson(const QString& path)
    {
        const CliRun r = RunHalvo({QStringLiteral("info"), QStringLiteral("--json"), path});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    QTemporaryDir dir;
};

// One area of each outline kind, a rectangle and two symbols; the stored
// extent (0, 0, 800, 600) and the zoomed extent agree, so a resave at 100 %
// changes nothing but the order of the symbols.
QByteArray SmallLayout()
{
    Bytes b;
    b.header(QStringLiteral("/plans/f3.heg"), QStringLiteral("Floor_03"), 800, 600);
    b.u16(2);
    b.newClass("CDrawLine").base(QStringLiteral("Area_0001"), 10, 20, 10, 20, 4, 0xFFFFFFFFu);
    b.i32(2).item(0, 0, {10, 20, 100, 20, 0, 0}).item(1, 1, {100, 20, 10, 20, 55, 60});
    b.newClass("CDrawRect").base(QStringLiteral("会議室"), 300, 200, 100, 50, 5, 0x0000FF00);
    b.i32(2).symbol(10, 11, 0xFF0000, 0, 0).symbol(20, 21, 0x00FF00, 14, 45);
    return b;
}

} // namespace

TEST_F(HalvoCli, InfoJsonHasExactlyTheDocumentFields)
{
    const QJsonObject o = InfoJson(Write(QStringLiteral("a.hed"), SmallLayout()));
    QStringList keys = o.keys();
    keys.sort();
    QStringList expected = {"imagePath", "name", "extent", "gridSizeX", "gridSizeY", "gridColour",
                            "extentWidth", "extentHeight", "gridLineType", "unitsPerMetre",
                            "nextAreaNumber", "showBackground", "gridVisible", "objects", "symbols"};
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(o[u"name"].toString(), QStringLiteral("Floor_03"));
    EXPECT_EQ(o[u"imagePath"].toString(), QStringLiteral("/plans/f3.heg"));
    EXPECT_EQ(o[u"extent"].toArray(), (QJsonArray{0, 0, 800, 600}));
    EXPECT_EQ(o[u"gridColour"].toInteger(), 0x00A0A0A0);

    const QJsonArray objects = o[u"objects"].toArray();
    ASSERT_EQ(objects.size(), 2);
    const QJsonObject line = objects[0].toObject();
    EXPECT_EQ(line[u"class"].toString(), QStringLiteral("CDrawLine"));
    EXPECT_EQ(line[u"colour"].toInteger(), 0xFFFFFFFFll); // unsigned
    const QJsonArray items = line[u"items"].toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].toObject(), (QJsonObject{{"endFixed", 1}, {"isArc", 1}, {"start", QJsonArray{100, 20}}, {"end", QJsonArray{10, 20}}, {"through", QJsonArray{55, 60}}}));
    const QJsonObject rect = objects[1].toObject();
    EXPECT_EQ(rect, (QJsonObject{{"class", "CDrawRect"}, {"name", QStringLiteral("会議室")}, {"position", QJsonArray{300, 200, 100, 50}}, {"kind", 5}, {"colour", 0xFF00}}));

    // Head first: the last record of the file comes first.
    const QJsonArray symbols = o[u"symbols"].toArray();
    ASSERT_EQ(symbols.size(), 2);
    EXPECT_EQ(symbols[0].toObject(),
              (QJsonObject{{"x", 21}, {"y", 20}, {"colour", 0x00FF00}, {"type", 14}, {"angle", 45}}));
}

TEST_F(HalvoCli, InfoSummaryForPeople)
{
    const CliRun r = RunHalvo({QStringLiteral("info"), Write(QStringLiteral("a.hed"), SmallLayout())});
    ASSERT_EQ(r.exitCode, 0);
    const QString& out = r.out;
    EXPECT_TRUE(out.contains(QStringLiteral("Floor_03")));
    EXPECT_TRUE(out.contains(QStringLiteral("Sensor"))) << out.toStdString();
}

TEST_F(HalvoCli, EmptyFileIsANewLayoutWithDefaults)
{
    const QJsonObject o = InfoJson(Write(QStringLiteral("new.hed"), {}));
    EXPECT_EQ(o[u"gridSizeX"].toInteger(), 1000);
    EXPECT_EQ(o[u"unitsPerMetre"].toInteger(), 40);
    EXPECT_EQ(o[u"gridLineType"].toInteger(), 3);
    EXPECT_TRUE(o[u"objects"].toArray().isEmpty());
}

TEST_F(HalvoCli, ResaveWritesTheLoadedDocument)
{
    const QByteArray source = SmallLayout();
    const QString out = dir.filePath(QStringLiteral("out.hed"));
    const CliRun r = RunHalvo({QStringLiteral("resave"), Write(QStringLiteral("a.hed"), source), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray again = Read(out);
    ASSERT_EQ(again.size(), source.size());
    const qsizetype symbolsAt = source.size() - 40;
    EXPECT_EQ(again.left(symbolsAt).toHex(' '), source.left(symbolsAt).toHex(' '));
    EXPECT_EQ(again.mid(symbolsAt, 20), source.mid(symbolsAt + 20, 20));
    EXPECT_EQ(again.mid(symbolsAt + 20), source.mid(symbolsAt, 20));
}

// resave writes the design data beside the new file; a damaged one is set
// aside with a message on standard error, and the layout is written all the same.
TEST_F(HalvoCli, ResaveCarriesTheDesignDataAlong)
{
    const QString in = Write(QStringLiteral("a.hed"), SmallLayout());
    const QByteArray design = R"({"format":"halvo-design-data","version":1,"rooms":{"R":{"target_lux":300}},"x":1})";
    Write(QStringLiteral("a.design.json"), design);
    const QString out = dir.filePath(QStringLiteral("b.hed"));
    ASSERT_EQ(RunHalvo({QStringLiteral("resave"), in, out}).exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(Read(dir.filePath(QStringLiteral("b.design.json")))).object();
    EXPECT_EQ(o[u"rooms"][u"R"][u"target_lux"].toInt(), 300);
    EXPECT_EQ(o[u"x"].toInt(), 1);

    Write(QStringLiteral("a.design.json"), "{oops");
    const CliRun r = RunHalvo({QStringLiteral("resave"), in, dir.filePath(QStringLiteral("c.hed"))});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("壊れている"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.design.json"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("c.design.json"))));
}

TEST_F(HalvoCli, FailuresAndWrongUsage)
{
    const QString damaged = Write(QStringLiteral("bad.hed"), SmallLayout().left(60));
    const QString good = Write(QStringLiteral("a.hed"), SmallLayout());
    struct Case {
        QStringList args;
        int status;
        const char* message; // part of standard error
    } cases[] = {
        {{"info", damaged}, 1, "予期しないファイル形式です。"},
        {{"info", "--json", damaged}, 1, "予期しないファイル形式です。"},
        {{"resave", damaged, dir.filePath("x.hed")}, 1, "予期しないファイル形式です。"},
        {{"info", dir.filePath("missing.hed")}, 1, ""},
        {{"resave", good, dir.filePath("no/such/folder/x.hed")}, 1, ""},
        {{}, 2, "使い方:"},
        {{"frobnicate", good}, 2, "使い方:"},
        {{"info"}, 2, "使い方:"},
        {{"info", good, good}, 2, "使い方:"},
        {{"resave", good}, 2, "使い方:"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunHalvo(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x.hed")));
}

TEST_F(HalvoCli, OutputThatCannotBeWrittenIsAFailure)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(HALVO_CLI), {QStringLiteral("info"), QStringLiteral("--json"),
                                        Write(QStringLiteral("a.hed"), SmallLayout())});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("出力を書き込めませんでした。")));
}

// A layout comes from a regular file or, for "-", from standard input read to
// its end; a pipe or a device under a file name is refused, and the target of
// a resave is left as it was.
TEST_F(HalvoCli, StandardInputIsReadFullyAndPipesAreRefused)
{
    const QByteArray source = SmallLayout();
    const QString good = Write(QStringLiteral("a.hed"), source);
    const QString target = dir.filePath(QStringLiteral("target.hed"));
    const QString expected = dir.filePath(QStringLiteral("expected.hed"));
    ASSERT_EQ(RunHalvo({QStringLiteral("resave"), good, expected}).exitCode, 0);
    const struct {
        QString input;
        QByteArray piped;
        int exitCode;
        const char* message;
    } cases[] = {
        {QStringLiteral("-"), source, 0, ""},
        // Nothing from the pipe (`false | halvo resave - good.hed`) is not a
        // layout, unlike an empty file.
        {QStringLiteral("-"), {}, 1, "標準入力が空です。"},
        {QStringLiteral("/dev/stdin"), source, 1, "名前付きパイプです。"},
        {QStringLiteral("/dev/zero"), source, 1, "デバイスです。"},
    };
    for (const auto& c : cases) {
        Write(QStringLiteral("target.hed"), "the user's layout");
        QProcess p;
        p.start(QStringLiteral(HALVO_CLI), {QStringLiteral("resave"), c.input, target});
        ASSERT_TRUE(p.waitForStarted());
        p.write(c.piped);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000)) << c.input.toStdString();
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.input.toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(c.message)));
        EXPECT_EQ(Read(target), c.exitCode == 0 ? Read(expected) : QByteArray("the user's layout"))
            << c.input.toStdString();
    }
}

// Memory that runs out ends the command with status 1 and a message, not an
// abort: 100 MB of symbols under a limit of 150 MB of address space.
TEST_F(HalvoCli, MemoryThatRunsOutIsAFailureNotAnAbort)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
#endif
    constexpr int32_t kSymbols = 5'000'000;
    Bytes b;
    b.header(QString(), QStringLiteral("Big"), 800, 600).u16(0).i32(kSymbols);
    const QString big = Write(QStringLiteral("big.hed"), QByteArray(b) + QByteArray(qsizetype(kSymbols) * 20, '\1'));
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("ulimit -v 150000 && exec \"$0\" info --json \"$1\""),
                                     QStringLiteral(HALVO_CLI), big});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("メモリが足りません。")));
}

// A recovery copy, as the editor's autosave leaves it in its recovery
// folder, is a layout file like any other.
TEST_F(HalvoCli, RecoveryCopyIsReadLikeAnyLayout)
{
    const QByteArray layout = SmallLayout();
    const QString original = Write(QStringLiteral("Floor_03.hed"), QByteArray());
    halvo::CRecoveryStore store(dir.filePath(QStringLiteral("recovery")));
    ASSERT_TRUE(store.Open());
    ASSERT_TRUE(store.Write({original, QStringLiteral("Floor_03"), QStringLiteral("/plans/f3.heg"), layout, {}}));
    const halvo::RecoveryEntry copy = halvo::ReadRecoveryEntry(store.EntryFolder(original));
    ASSERT_FALSE(copy.damaged);
    const QJsonObject info = InfoJson(copy.copyPath);
    EXPECT_EQ(info[u"name"].toString(), QStringLiteral("Floor_03"));
    EXPECT_EQ(info[u"symbols"].toArray().size(), 2);
    // Saved elsewhere by the tool, it is the layout the copy holds.
    const QString resaved = dir.filePath(QStringLiteral("resaved.hed"));
    const CliRun r = RunHalvo({QStringLiteral("resave"), copy.copyPath, resaved});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject again = InfoJson(resaved);
    EXPECT_EQ(again[u"objects"], info[u"objects"]);
    EXPECT_EQ(again[u"symbols"].toArray().size(), 2);
    EXPECT_EQ(Read(copy.copyPath), layout);
    store.Close();
}

// An export file handed to info shows what it holds; the commands that read
// layouts say that they take layout files, not that the file is damaged.
TEST_F(HalvoCli, InfoShowsAnExportFileAndTheOthersAskForALayout)
{
    const QString layout = Write(QStringLiteral("f.hed"), SmallLayout());
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_EQ(RunHalvo({QStringLiteral("export"), layout, out}).exitCode, 0);
    const QString hve = out + QStringLiteral("/Floor_03.hve");
    ASSERT_TRUE(QFile::exists(hve));

    const CliRun text = RunHalvo({QStringLiteral("info"), hve});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    for (const char16_t* line : {u"出力ファイル: Floor_03.hve\n", u"大きさ:       800 x 600\n", u"エリア:       2\n",
                                 u"  会議室  #00FF00 (100, 50)-(300, 200)\n", u"シンボル:     2\n",
                                 u"  タイプ 14 Sensor: 1\n"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf16(line))) << text.out.toStdString();

    const QJsonObject json = InfoJson(hve);
    EXPECT_EQ(json[u"format"].toString(), QStringLiteral("export"));
    EXPECT_EQ(json[u"width"].toInt(), 800);
    const QJsonArray objects = json[u"objects"].toArray();
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0][u"kind"].toInt(), 4);
    EXPECT_EQ(objects[0][u"pieces"].toArray().size(), 2);
    EXPECT_EQ(objects[1][u"rect"].toArray(), (QJsonArray{100, 50, 300, 200}));
    EXPECT_EQ(json[u"symbols"].toArray().size(), 2);

    for (const QStringList& command : {QStringList{QStringLiteral("schedule"), hve},
                                       QStringList{QStringLiteral("render"), hve, dir.filePath(QStringLiteral("x.png"))},
                                       QStringList{QStringLiteral("resave"), hve, dir.filePath(QStringLiteral("x.hed"))}}) {
        const CliRun r = RunHalvo(command);
        EXPECT_EQ(r.exitCode, 1) << command.front().toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("出力ファイル (.hve) です"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("予期しないファイル形式です"))) << r.err.toStdString();
    }

    // A damaged export file says where, and no count makes it keep more
    // records than the bytes hold.
    QByteArray damaged = Read(hve);
    damaged[3 + 12] = char(0x7F); // the object count's high byte
    const CliRun bad = RunHalvo({QStringLiteral("info"), Write(QStringLiteral("bad.hve"), damaged)});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("出力ファイルが壊れています"))) << bad.err.toStdString();
}
