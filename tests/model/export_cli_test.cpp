// SPDX-License-Identifier: GPL-3.0-or-later
// halvo export, run as a separate process.
#include "model/document.h"
#include "model/export_file.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_process.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

using namespace halvo;
using halvo::test::ReadAll;
using halvo::test::WriteAll;

namespace {

using halvo::test::CliRun;

CliRun Halvo(const QStringList& args) { return halvo::test::RunHalvo(QStringList{QStringLiteral("export")} + args); }

// A PNG of one red pixel.
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000"
                                            "000c49444154789c63f8cfc0000003010100c9fe92ef0000000049454e44ae426082");

class ExportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStringLiteral(HALVO_CLI).isEmpty())
            GTEST_SKIP() << "the halvo tool is not built";
        ASSERT_TRUE(tmp.isValid());
        image = tmp.filePath(QStringLiteral("plan.heg"));
        WriteAll(image, kPng);
        hed = WriteLayoutFile(QStringLiteral("Floor_02"));
    }

    // A layout file whose stored name is name, with one area, one symbol and
    // the background image.
    QString WriteLayoutFile(const QString& name)
    {
        CItem_Layout layout(QString{});
        layout.name = name;
        layout.imagePath = image;
        layout.extent = {0, 0, 640, 480};
        CHalvoEditorDoc doc;
        doc.layout = &layout;
        doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{9, 9, 1, 1}, DrawShape::rect));
        doc.InsertSymbolAtHead({5, 6, 0x00FF0000, 2, 90});
        const QString path = tmp.filePath(QStringLiteral("in_%1.hed").arg(files++));
        WriteAll(path, WriteLayout(doc));
        return path;
    }

    QTemporaryDir tmp;
    QString image;
    QString hed;
    int files = 0;
};

} // namespace

TEST_F(ExportCli, ExportsIntoFolder)
{
    const CliRun r = Halvo({hed, tmp.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString hve = tmp.filePath(QStringLiteral("Floor_02.hve"));
    const QString hvi = tmp.filePath(QStringLiteral("Floor_02.hvi"));
    EXPECT_EQ(r.out, hve + u'\n' + hvi + u'\n');
    const OpenedLayout opened = OpenLayoutFile(hed);
    QByteArray expected;
    ASSERT_TRUE(BuildExportBytes(*opened.document, expected).ok());
    EXPECT_EQ(ReadAll(hve), expected);
    EXPECT_EQ(ReadAll(hvi), kPng);
}

TEST_F(ExportCli, FailuresAndUsage)
{
    const QString damaged = tmp.filePath(QStringLiteral("damaged.hed"));
    WriteAll(damaged, "not a layout");
    const QString escaping = WriteLayoutFile(QStringLiteral("../Floor_02"));
    const QString withNul = WriteLayoutFile(QString::fromUtf16(u"Floor\0_02", 9));
    const struct {
        QStringList args;
        int exitCode;
        QString err;
    } cases[] = {
        {{damaged, tmp.path()}, 1, QStringLiteral("予期しないファイル形式です。")},
        {{tmp.filePath(QStringLiteral("none.hed")), tmp.path()}, 1, QStringLiteral("レイアウトファイルを読み込めませんでした。ファイルまたはフォルダーが見つかりません。")},
        {{hed, tmp.filePath(QStringLiteral("none"))}, 1, QStringLiteral("がありません。")},
        {{escaping, tmp.path()}, 1, QStringLiteral("は出力フォルダーのファイル名に使えません。")},
        // The whole message, with the NUL shown.
        {{withNul, tmp.path()}, 1, QStringLiteral("「Floor␀_02」は出力フォルダーのファイル名に使えません。")},
        {{hed}, 2, QStringLiteral("使い方:")},
        {{hed, tmp.path(), tmp.path()}, 2, QStringLiteral("使い方:")},
    };
    for (const auto& c : cases) {
        const CliRun r = Halvo(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    }
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.hv?")}, QDir::Files), QStringList{});
    EXPECT_FALSE(QFile::exists(QDir(tmp.path()).filePath(QStringLiteral("../Floor_02.hve"))));
}

// A layout from elsewhere may name any file as its background: only a file
// that decodes as an image is copied; anything else is reported like a
// missing background and the export file is written alone.
TEST_F(ExportCli, BackgroundThatIsNoImageIsNotCopied)
{
    const struct {
        QByteArray content;
        bool copied;
    } cases[] = {
        {QByteArray("a private note of the user's"), false},
        {kPng.left(kPng.size() - 20), false}, // a damaged picture
        {kPng, true},
    };
    for (const auto& c : cases) {
        WriteAll(image, c.content);
        const QString folder = tmp.filePath(QStringLiteral("out_%1").arg(files));
        ASSERT_TRUE(QDir().mkdir(folder));
        const CliRun r = Halvo({WriteLayoutFile(QStringLiteral("Floor_02")), folder});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files),
                  c.copied ? QStringList({QStringLiteral("Floor_02.hve"), QStringLiteral("Floor_02.hvi")})
                           : QStringList{QStringLiteral("Floor_02.hve")});
        EXPECT_EQ(r.err.contains(QStringLiteral("背景ファイル[%1]が見つかりません").arg(image)), !c.copied)
            << r.err.toStdString();
    }
}
