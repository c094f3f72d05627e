// halvo render, run as a separate process.
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_process.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace halvo;

namespace {

using halvo::test::CliRun;

CliRun Render(const QStringList& args) { return halvo::test::RunHalvo(QStringList{QStringLiteral("render")} + args); }

class RenderCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStringLiteral(HALVO_CLI).isEmpty())
            GTEST_SKIP() << "the halvo tool is not built";
        ASSERT_TRUE(tmp.isValid());
        // A 300 x 200 layout over a blue background, with an area and two symbols.
        const QString background = tmp.filePath(QStringLiteral("plan.heg"));
        QImage plan(300, 200, QImage::Format_RGB32);
        plan.fill(QColor(0, 0, 255));
        ASSERT_TRUE(plan.save(background, "PNG"));
        CHalvoEditorDoc doc;
        CItem_Layout layout(tmp.filePath(QStringLiteral("plan.hed")));
        layout.imagePath = background;
        layout.extent = {0, 0, 300, 200};
        doc.layout = &layout;
        doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{20, 20, 120, 90}, DrawShape::rect));
        doc.InsertSymbolAtHead({150, 200, 0x00FF0000, 5, 30});
        doc.InsertSymbolAtHead({60, 240, 0x0000FF00, 15, 0});
        input = layout.filePath;
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteLayout(doc));
    }

    // The same layout painted in this process, as the view would.
    QImage Expected(double zoom, const ViewPaintOptions& options)
    {
        OpenedLayout opened = OpenLayoutFile(input);
        EXPECT_TRUE(opened.result.ok());
        CHalvoEditorDoc& doc = *opened.document;
        doc.SetExtent(int(std::floor(300 * zoom / 100 + 0.5)), int(std::floor(200 * zoom / 100 + 0.5)));
        QImage image(LayoutPaintRect(doc).size(), QImage::Format_RGB32);
        QPainter p(&image);
        PaintLayout(p, doc, zoom, QRect(), options);
        return image;
    }

    QTemporaryDir tmp;
    QString input;
};

} // namespace

TEST_F(RenderCli, PaintsTheWholeLayoutAsTheViewDoes)
{
    const QString out = tmp.filePath(QStringLiteral("out.png"));
    struct Case {
        QStringList args;
        double zoom;
        ViewPaintOptions options;
    };
    const Case cases[] = {
        {{}, 100, {}},
        {{"--zoom", "150", "--snap-marks"}, 150, {true, {}, {}, {}, {}}},
        {{"--no-grid", "--zoom", "1000", "--no-background"}, 400, {{}, false, false, {}, {}}},
        {{"--zoom", "2.5"}, 10, {}},
    };
    for (const Case& c : cases) {
        QFile::remove(out);
        const CliRun r = Render(QStringList{input, out} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
        const QImage want = Expected(c.zoom, c.options);
        ASSERT_EQ(got.size(), QSize(int(std::floor(300 * c.zoom / 100 + 0.5)) + 1,
                                    int(std::floor(200 * c.zoom / 100 + 0.5)) + 1))
            << c.zoom;
        EXPECT_TRUE(got == want) << c.args.join(' ').toStdString();
    }
    // The options really change the picture: background, grid and border at 100 %.
    const QImage plain = Expected(100, {});
    EXPECT_EQ(plain.pixel(270, 30), 0xFF0000FF);
    EXPECT_EQ(plain.pixel(40, 150), 0xFFA0A0A0);
    EXPECT_EQ(plain.pixel(300, 150), 0xFF000000);
    const QImage bare = Expected(100, {{}, false, false, {}, {}});
    EXPECT_EQ(bare.pixel(270, 30), 0xFFFFFFFF);
    EXPECT_EQ(bare.pixel(40, 150), 0xFFFFFFFF);
}

TEST_F(RenderCli, CompressionLevelChangesTheFileNotThePicture)
{
    // Level 0 stores the pixels as they are, 9 packs them hardest, and the
    // default (1) lies between; the picture is the same in all.
    qint64 sizes[3] = {};
    const QImage want = Expected(200, {});
    const QStringList levels[3] = {{"--compression", "0"}, {}, {"--compression", "9"}};
    for (int i = 0; i < 3; ++i) {
        const QString out = tmp.filePath(QStringLiteral("level%1.png").arg(i));
        const CliRun r = Render(QStringList{input, out, "--zoom", "200"} + levels[i]);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(QImage(out).convertToFormat(QImage::Format_RGB32) == want) << levels[i].join(' ').toStdString();
        sizes[i] = QFile(out).size();
    }
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GE(sizes[1], sizes[2]);
}

TEST_F(RenderCli, FailuresAndWrongUsage)
{
    const QString damaged = tmp.filePath(QStringLiteral("damaged.hed"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x01\x02\x03");
    }
    const QString out = tmp.filePath(QStringLiteral("out.png"));
    const struct {
        QStringList args;
        int exitCode;
        const char16_t* message;
    } cases[] = {
        {{damaged, out}, 1, u"予期しないファイル形式です。"},
        {{tmp.filePath(QStringLiteral("missing.hed")), out}, 1, u"ファイルまたはフォルダーが見つかりません。"},
        {{input, tmp.filePath(QStringLiteral("no/such/dir/out.png"))}, 1, u"に書き込めませんでした。"},
        {{input, out, QStringLiteral("--zoom"), QStringLiteral("big")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--zoom"), QStringLiteral("nan")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--zoom")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--grid")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--compression")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--compression"), QStringLiteral("10")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--compression"), QStringLiteral("-1")}, 2, u"使い方:"},
        {{input, out, QStringLiteral("--compression"), QStringLiteral("fast")}, 2, u"使い方:"},
        {{input}, 2, u"使い方:"},
        {{input, out, out}, 2, u"使い方:"},
    };
    for (const auto& c : cases) {
        const CliRun r = Render(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

// A render that fails leaves the user's existing picture as it was and no
// temporary file beside it; a picture above the pixel cap is refused before
// anything is painted, with its size and the way out in the message.
TEST_F(RenderCli, FailedRenderLeavesTheExistingPictureIntact)
{
    // A layout of a few bytes whose extent makes a vast picture.
    auto layoutOfExtent = [&](const QString& name, int width, int height) {
        CHalvoEditorDoc doc;
        CItem_Layout layout(name);
        layout.extent = {0, 0, width, height};
        doc.layout = &layout;
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteLayout(doc));
        return path;
    };
    const QString huge = layoutOfExtent(QStringLiteral("huge.hed"), 46000, 46000);
    const QString tall = layoutOfExtent(QStringLiteral("tall.hed"), 10, 1000001);
    const QString out = tmp.filePath(QStringLiteral("mine.png"));
    const QByteArray mine("the user's picture");
    const struct {
        QStringList args;
        int exitCode;
        const char16_t* message;
    } cases[] = {
        {{huge, out}, 1, u"46001 × 46001 ピクセル (2116.1 メガピクセル)"},
        {{input, out, QStringLiteral("--max-pixels"), QStringLiteral("60500")}, 1, u"上限の 0.1 メガピクセル"},
        {{tall, out}, 1, u"PNG の一辺の上限"},
        {{input, out, QStringLiteral("--max-pixels"), QStringLiteral("0")}, 2, u"使い方:"},
        // 301 x 201 pixels: exactly at the cap is allowed.
        {{input, out, QStringLiteral("--max-pixels"), QStringLiteral("60501")}, 0, u""},
    };
    for (const auto& c : cases) {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(mine);
        f.close();
        const CliRun r = Render(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.message))) << r.err.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        if (c.exitCode == 0)
            EXPECT_EQ(QImage::fromData(now).size(), QSize(301, 201));
        else
            EXPECT_EQ(now, mine) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral(".*tmp*")}, QDir::Hidden | QDir::Files).isEmpty());
    }
}
