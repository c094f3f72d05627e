// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/layout_store.h"
#include "tools/dialogs/new_layout.h"

#include "shell/shell_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace halvo {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A BMP file of a few bytes whose header declares width × height pixels.
QByteArray BmpDeclaring(int width, int height)
{
    QByteArray b(54 + 16, '\0');
    auto* p = reinterpret_cast<uchar*>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(b.size()), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    return b;
}

TEST(NewLayoutSizes, ListAndPresets)
{
    const QStringList entries = LayoutSizeEntries();
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries[0], QStringLiteral("直接入力"));
    EXPECT_EQ(entries[1], QStringLiteral("[01] Layout 20M X 20M"));
    EXPECT_EQ(entries[6], QStringLiteral("[06] Layout 15M X 3.25M"));
    EXPECT_EQ(entries[10], QStringLiteral("[10] Layout 5M  X 5M"));

    const QSize want[] = {{800, 800}, {800, 400}, {800, 200}, {600, 600}, {600, 300}, {600, 130}, {400, 400}, {400, 200}, {400, 100}, {200, 200}};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(LayoutPresetSize(i), want[i - 1]) << i;
    EXPECT_EQ(LayoutPresetSize(0, 1500.9, 900.2), QSize(1500, 900));
    EXPECT_EQ(LayoutPresetSize(-1), QSize(200, 200));
    EXPECT_EQ(LayoutPresetSize(11), QSize(200, 200));
}

TEST(NewLayoutSizes, ImagesAreFittedInto1920By1080)
{
    struct Case {
        QSize image, want;
    };
    const Case cases[] = {
        {{3840, 1080}, {1920, 540}},
        {{1000, 3000}, {360, 1080}},
        {{1920, 1080}, {1920, 1080}},
        {{640, 480}, {640, 480}},
        {{1921, 1080}, {1920, 1079}},
        {{2000, 2000}, {1080, 1080}},
        {{1, 5000}, {0, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitImageSize(c.image), c.want) << c.image.width() << "x" << c.image.height();
}

TEST(LayoutNames, FilePathsAndUnusableNames)
{
    EXPECT_EQ(LayoutFilePath(QStringLiteral("/b"), QStringLiteral("Office_05")),
              QStringLiteral("/b/Layout/Office_05.hed"));
    EXPECT_EQ(BackgroundCopyPath(QStringLiteral("/b"), QStringLiteral("Office_05")),
              QStringLiteral("/b/Layout/Office_05.heg"));
    for (const QString& name : {QStringLiteral("Office"), QStringLiteral("事務所 2F"),
                                QStringLiteral("a.b"), QStringLiteral("...")})
        EXPECT_TRUE(IsUsableLayoutName(name)) << name.toStdString();
    const QString refused[] = {QString(), QStringLiteral("."), QStringLiteral(".."),
                               QStringLiteral("../etc"), QStringLiteral("a/b"),
                               QStringLiteral("a\\b"), QStringLiteral("a\nb"),
                               QStringLiteral("tab\t"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                               QStringLiteral("x") + QChar(0x7F), QStringLiteral("x") + QChar(0x85)};
    for (const QString& name : refused)
        EXPECT_FALSE(IsUsableLayoutName(name)) << name.toStdString();
}

class NewLayoutOk : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureApp();
        ASSERT_TRUE(dir.isValid());
        base = dir.path();
        ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("Layout")));
        image = base + QStringLiteral("/plan.png");
        QImage plan(3840, 1080, QImage::Format_RGB32);
        plan.fill(QColor(10, 200, 30));
        ASSERT_TRUE(plan.save(image));
    }

    NewLayoutRequest Request(const QString& name = QStringLiteral("Office"),
                             const QString& number = QStringLiteral("05"))
    {
        NewLayoutRequest r;
        r.baseFolder = base;
        r.name = name;
        r.number = number;
        return r;
    }

    QTemporaryDir dir;
    QString base;
    QString image;
};

TEST_F(NewLayoutOk, RulesAndMessagesInTheirOrder)
{
    WriteBytes(base + QStringLiteral("/Layout/Used_01.hed"), QByteArray());
    WriteBytes(base + QStringLiteral("/notes.txt"), "not an image");
    WriteBytes(base + QStringLiteral("/bomb.bmp"), BmpDeclaring(30000, 30000));
    WriteBytes(base + QStringLiteral("/broken.png"), ReadAll(image).left(100));

    struct Case {
        const char* what;
        QString name, number;
        bool useImage;
        QString imagePath;
        NewLayoutError want;
    };
    const QString none;
    const Case cases[] = {
        {"32 is out of range", "Office", "32", false, none, NewLayoutError::BadName},
        {"an empty first digit", "Office", "?1", false, none, NewLayoutError::BadName},
        {"an empty second digit", "Office", "1?", false, none, NewLayoutError::BadName},
        {"too short", "Office", "1", false, none, NewLayoutError::BadName},
        {"empty name", "", "05", false, none, NewLayoutError::BadName},
        {"a path for a name", "../../evil", "05", false, none, NewLayoutError::BadName},
        {"a backslash", "a\\b", "05", false, none, NewLayoutError::BadName},
        {"a dot", ".", "05", false, none, NewLayoutError::BadName},
        {"in use", "Used", "01", false, none, NewLayoutError::NameInUse},
        {"no image chosen", "Office", "05", true, none, NewLayoutError::NoImagePath},
        {"image gone", "Office", "05", true, base + "/gone.png", NewLayoutError::ImageMissing},
        {"not an image", "Office", "05", true, base + "/notes.txt", NewLayoutError::BadImage},
        {"damaged image", "Office", "05", true, base + "/broken.png", NewLayoutError::BadImage},
        {"image bomb", "Office", "05", true, base + "/bomb.bmp", NewLayoutError::BadImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLayoutRequest r = Request(c.name, c.number);
        r.useImage = c.useImage;
        r.imagePath = c.imagePath;
        const NewLayoutPlan plan = PrepareNewLayout(r);
        EXPECT_EQ(plan.error, c.want);
        // Nothing was written for a refusal.
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/Layout/Office_05.heg")));
    }
    EXPECT_EQ(NewLayoutMessage(NewLayoutError::BadName), QStringLiteral("有効なlayoutの名前を入力して下さい."));
    EXPECT_EQ(NewLayoutMessage(NewLayoutError::NameInUse, QStringLiteral("Used_01")),
              QStringLiteral("[Used_01]の名前も持つlayoutが既に使用中です."));
    EXPECT_EQ(NewLayoutMessage(NewLayoutError::NoImagePath), QStringLiteral("イメージファイルを選んでください."));
    EXPECT_EQ(NewLayoutMessage(NewLayoutError::ImageMissing), QStringLiteral("イメージファイルを探すことが出来ません."));
    EXPECT_EQ(NewLayoutMessage(NewLayoutError::BadImage), QStringLiteral("有効なイメージファイルではありません"));
    EXPECT_EQ(NewLayoutMessage(NewLayoutError::CannotCreate), QStringLiteral("新しいレイアウトファイルを作成できません"));
}

TEST_F(NewLayoutOk, NumbersAtTheEndsAreAccepted)
{
    for (const QString& number : {QStringLiteral("00"), QStringLiteral("31")}) {
        const NewLayoutPlan plan = PrepareNewLayout(Request(QStringLiteral("Office"), number));
        ASSERT_TRUE(plan.ok()) << number.toStdString();
        EXPECT_EQ(plan.layoutName, QStringLiteral("Office_") + number);
        EXPECT_EQ(plan.filePath, base + QStringLiteral("/Layout/Office_") + number + ".hed");
    }
    // The same name with another number is another layout.
    WriteBytes(base + QStringLiteral("/Layout/Office_05.hed"), QByteArray());
    EXPECT_TRUE(PrepareNewLayout(Request(QStringLiteral("Office"), QStringLiteral("06"))).ok());
}

TEST_F(NewLayoutOk, PresetAndDirectSizesGiveAWhiteCopy)
{
    NewLayoutRequest r = Request();
    r.sizeIndex = 6;
    NewLayoutPlan plan = PrepareNewLayout(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.extent.width(), 600);
    EXPECT_EQ(plan.extent.height(), 130);
    QImage copy(plan.imageCopyPath, "PNG");
    ASSERT_EQ(copy.size(), QSize(600, 130));
    EXPECT_EQ(copy.pixelColor(599, 129), QColor(Qt::white));

    r = Request(QStringLiteral("Direct"));
    r.sizeIndex = 0;
    r.width = 1500;
    r.height = 900;
    plan = PrepareNewLayout(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(QImage(plan.imageCopyPath).size(), QSize(1500, 900));
}

TEST_F(NewLayoutOk, AnImageIsFittedOrKept)
{
    NewLayoutRequest r = Request();
    r.useImage = true;
    r.imagePath = image;
    NewLayoutPlan plan = PrepareNewLayout(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.extent.width(), 1920);
    EXPECT_EQ(plan.extent.height(), 540);
    const QImage copy(plan.imageCopyPath, "PNG");
    ASSERT_EQ(copy.size(), QSize(1920, 540));
    EXPECT_EQ(copy.pixelColor(960, 270), QColor(10, 200, 30));

    // A small JPEG is kept at its size, copied as PNG.
    const QString small = base + QStringLiteral("/small.jpg");
    QImage(320, 200, QImage::Format_RGB32).save(small, "JPG");
    r = Request(QStringLiteral("Small"));
    r.useImage = true;
    r.imagePath = small;
    plan = PrepareNewLayout(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.extent.width(), 320);
    EXPECT_TRUE(ReadAll(plan.imageCopyPath).startsWith("\x89PNG"));
}

// A JPEG whose EXIF orientation says "rotate 90°" is turned upright before
// it is fitted, as image viewers show it.
TEST_F(NewLayoutOk, AJpegIsTurnedAsItsOrientationSays)
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        QImage photo(3000, 1500, QImage::Format_RGB32);
        photo.fill(Qt::white);
        ASSERT_TRUE(photo.save(&buffer, "JPG"));
    }
    // An APP1 segment right after the start marker: a big-endian TIFF header
    // and one IFD entry, orientation (0x0112) = 6, "rotate 90° clockwise".
    const QByteArray tiff = QByteArray("MM\0\x2A\0\0\0\x08", 8) + QByteArray("\0\x01", 2) +
                            QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) + QByteArray(4, '\0');
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF)).append(body);
    jpeg.insert(2, app1);
    const QString path = base + QStringLiteral("/photo.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();

    NewLayoutRequest r = Request();
    r.useImage = true;
    r.imagePath = path;
    const NewLayoutPlan plan = PrepareNewLayout(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.extent.width(), 540);
    EXPECT_EQ(plan.extent.height(), 1080);
}

TEST_F(NewLayoutOk, AnUnwritableCopyIsReportedAndLeavesNothing)
{
    ASSERT_TRUE(QDir(base + QStringLiteral("/Layout")).removeRecursively());
    const NewLayoutPlan plan = PrepareNewLayout(Request());
    EXPECT_EQ(plan.error, NewLayoutError::CopyFailed);
    const QString message = NewLayoutMessage(plan);
    EXPECT_TRUE(message.startsWith(QStringLiteral("背景ファイル[") + plan.imageCopyPath +
                                   QStringLiteral("]を保存できません.\n")));
    EXPECT_GT(message.size(), message.indexOf(u'\n') + 1); // the reason follows
    EXPECT_FALSE(QFileInfo::exists(plan.imageCopyPath));
}

TEST_F(NewLayoutOk, NoBaseFolderWritesNothing)
{
    NewLayoutRequest r = Request();
    r.baseFolder.clear();
    EXPECT_EQ(PrepareNewLayout(r).error, NewLayoutError::CannotCreate);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Layout/Office_05.heg")));
}

TEST_F(NewLayoutOk, AnExistingLayoutIsLeftUntouched)
{
    const QString hed = base + QStringLiteral("/Layout/Office_05.hed");
    const QString heg = base + QStringLiteral("/Layout/Office_05.heg");
    WriteBytes(hed, "earlier layout");
    WriteBytes(heg, "earlier image");
    EXPECT_EQ(PrepareNewLayout(Request()).error, NewLayoutError::NameInUse);
    EXPECT_EQ(ReadAll(hed), QByteArray("earlier layout"));
    EXPECT_EQ(ReadAll(heg), QByteArray("earlier image"));
    EXPECT_FALSE(CreateEmptyLayoutFile(hed));
    EXPECT_EQ(ReadAll(hed), QByteArray("earlier layout"));
}

} // namespace
} // namespace halvo
