// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_bytes.h"
#include "file_bytes.h"

#include "model/document.h"
#include "model/export_file.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace halvo;
using halvo::test::BeBytes;
using halvo::test::ReadAll;
using halvo::test::WriteAll;

namespace halvo {
void PrintTo(ExportError e, std::ostream* os) { *os << ExportErrorName(e); }
} // namespace halvo

namespace {

// A descriptor with its document, 800 x 600 at the default scale.
struct Layout {
    Layout()
    {
        layout.name = QStringLiteral("Hall_01");
        layout.extent = {0, 0, 800, 600};
        layout.document = &doc;
        doc.layout = &layout;
    }
    CItem_Layout layout{QStringLiteral("/x/Layout/Hall_01.hed")};
    CHalvoEditorDoc doc;
};

QByteArray Export(const CHalvoEditorDoc& doc)
{
    QByteArray bytes;
    const ExportResult r = BuildExportBytes(doc, bytes);
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    return bytes;
}

// A single-piece outline area.
CDrawLine& AddOutline(CHalvoEditorDoc& doc, int32_t isArc, int32_t endFixed)
{
    auto line = std::make_unique<CDrawLine>(LayoutRect{10, 20, 10, 20}, isArc);
    line->items[0] = {endFixed, isArc, {10, 20}, {100, 20}, {55, 60}};
    return static_cast<CDrawLine&>(*doc.AddObject(std::move(line)));
}

} // namespace

TEST(ExportBytes, EmptyLayoutIs23Bytes)
{
    Layout l;
    l.layout.extent = {5, 7, 1925, 1087}; // 1920 x 1080
    EXPECT_EQ(Export(l.doc).toHex(' '),
              QByteArray::fromHex("efbbbf 00000780 00000438 00000028 00000000 00000000").toHex(' '));
}

TEST(ExportBytes, EveryObjectAndSymbolInListOrder)
{
    Layout l;
    l.doc.unitsPerMetre = 55;
    CDrawLine& outline = AddOutline(l.doc, 0, 0);
    outline.colour = 0x00FF0000;
    CDrawLineItem& arc = outline.AppendItem({100, 20}, 1);
    arc = {1, 1, {100, 20}, {-100, -120}, {130, 70}};
    // A line whose kind is not 4 carries no pieces; an object of kind 4 that
    // has no pieces of its own still gets its count.
    auto odd = std::make_unique<CDrawLine>(LayoutRect{1, 1, 1, 1}, 0);
    odd->kind = DrawShape::rect;
    l.doc.AddObject(std::move(odd));
    l.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 4, 4}, DrawShape::line));
    l.doc.AddObject(std::make_unique<CDrawScale>(LayoutRect{50, 5, -50, 5}, DrawShape::scale));
    l.doc.AddObject(std::make_unique<CDrawSymbol>(LayoutRect{7, 8, 7, 8}, DrawShape::symbol));
    l.doc.InsertSymbolAtHead({10, 11, 0x00FF8000, 3, 45});
    l.doc.InsertSymbolAtHead({-20, -21, 0x000000FF, 15, -90});

    BeBytes b;
    b.header(800, 600, 55).i32(5);
    b.object(QStringLiteral("Area_0001"), {10, 20, 10, 20}, 0x00FF0000, 4).i32(2);
    b.piece(0, {10, 20, 100, 20, 55, 60}).piece(1, {100, 20, -100, -120, 130, 70});
    b.object(QStringLiteral("Area_0002"), {1, 1, 1, 1}, 0x0000FFFF, 5);
    b.object(QStringLiteral("Area_0003"), {0, 0, 4, 4}, 0x0000FFFF, 4).i32(0);
    b.object(QString(), {-50, 5, 50, 5}, 0x0000FFFF, 2);
    b.object(QString(), {7, 8, 7, 8}, 0x0000FFFF, 1);
    b.i32(2).symbol(-20, -21, 15, 0x000000FF, -90).symbol(10, 11, 3, 0x00FF8000, 45);
    EXPECT_EQ(Export(l.doc).toHex(' '), b.data().toHex(' '));
}

TEST(ExportBytes, RectangleIsNormalisedAndEndsAfterItsKind)
{
    Layout l;
    // Dragged from the lower right to the upper left.
    l.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{300, 200, 100, 50}, DrawShape::rect))->colour = 0x00123456;
    BeBytes b;
    b.header(800, 600, 40).i32(1).object(QStringLiteral("Area_0001"), {100, 50, 300, 200}, 0x00123456, 5).i32(0);
    EXPECT_EQ(Export(l.doc).toHex(' '), b.data().toHex(' '));
}

TEST(ExportBytes, ArcFlagIsZeroUntilTheArcEndIsFixed)
{
    const struct {
        int32_t isArc, endFixed, written;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        Layout l;
        AddOutline(l.doc, c.isArc, c.endFixed);
        BeBytes b;
        b.header(800, 600, 40).i32(1).object(QStringLiteral("Area_0001"), {10, 20, 10, 20}, 0x0000FFFF, 4);
        b.i32(1).piece(c.written, {10, 20, 100, 20, 55, 60}).i32(0);
        EXPECT_EQ(Export(l.doc).toHex(' '), b.data().toHex(' ')) << c.isArc << " " << c.endFixed;
    }
}

TEST(ExportBytes, NameIsCountedInUtf8Bytes)
{
    const struct {
        QString name;
        const char* hex;
    } cases[] = {
        {QString(), "0000"},
        {QStringLiteral("Area_0001"), "0009 417265615f30303031"},
        {QStringLiteral("会議室"), "0009 e4bc9a e8adb0 e5aea4"},
        {QStringLiteral("é"), "0002 c3a9"},
        {QString::fromUtf16(u"\U0001F600"), "0004 f09f9880"},
        {QString(QChar(0xD800)) + u'a', "0002 3f61"}, // a lone surrogate becomes '?'
    };
    for (const auto& c : cases) {
        Layout l;
        l.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect))->name = c.name;
        const QByteArray expected = QByteArray::fromHex(c.hex);
        const QByteArray bytes = Export(l.doc);
        EXPECT_EQ(bytes.mid(19, expected.size()).toHex(' '), expected.toHex(' ')) << c.hex;
        EXPECT_EQ(bytes.size(), 19 + expected.size() + 24 + 4) << c.hex;
    }
}

TEST(ExportBytes, NamesBeyond65535BytesAreRefused)
{
    const struct {
        QString name;
        bool ok;
    } cases[] = {
        {QString(65535, u'x'), true},
        {QString(21845, u'会'), true}, // 65 535 bytes
        {QString(65536, u'x'), false},
        {QString(21846, u'会'), false}, // 65 538 bytes in 21 846 code units
    };
    for (const auto& c : cases) {
        Layout l;
        l.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect))->name = c.name;
        QByteArray bytes;
        const ExportResult r = BuildExportBytes(l.doc, bytes);
        EXPECT_EQ(r.ok(), c.ok) << c.name.size();
        if (c.ok) {
            EXPECT_EQ(bytes.mid(19, 2), QByteArray::fromHex("ffff"));
        } else {
            EXPECT_EQ(r.error, ExportError::NameTooLong);
            EXPECT_TRUE(bytes.isEmpty());
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
}

// Stands in for the drawing layer's decoder: the model cannot decode images.
bool IsPng(const QByteArray& bytes) { return bytes.startsWith("\x89PNG"); }

class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("out")));
        out = tmp.filePath(QStringLiteral("out"));
        l.layout.imagePath = tmp.filePath(QStringLiteral("Hall_01.heg"));
        WriteAll(l.layout.imagePath, image);
        l.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{1, 2, 3, 4}, DrawShape::rect));
    }
    QString OutFile(const char* ext) const { return out + QStringLiteral("/Hall_01.") + QLatin1StringView(ext); }
    QStringList OutEntries() const { return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir tmp;
    QString out;
    Layout l;
    const QByteArray image = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
};

TEST_F(ExportFiles, WritesExportFileAndCopiesImage)
{
    const ExportResult r = ExportLayout(l.doc, out, IsPng);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.exportPath, OutFile("hve"));
    EXPECT_EQ(r.imagePath, OutFile("hvi"));
    EXPECT_EQ(ReadAll(OutFile("hve")), Export(l.doc));
    EXPECT_EQ(ReadAll(OutFile("hvi")), image);
}

// Names that path functions read as something else still name files inside
// the chosen folder (":" begins a resource path for QDir).
TEST_F(ExportFiles, OddNamesStayInsideTheFolder)
{
    for (const QString& name : {QStringLiteral(":Hall"), QStringLiteral("~"), QStringLiteral(" Hall "),
                                QStringLiteral("-Hall"), QStringLiteral("Hall.")}) {
        l.layout.name = name;
        const ExportResult r = ExportLayout(l.doc, out, IsPng);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(r.exportPath, out + u'/' + name + QStringLiteral(".hve"));
        EXPECT_TRUE(OutEntries().contains(name + QStringLiteral(".hvi"))) << name.toStdString();
    }
    EXPECT_EQ(OutEntries().size(), 10);
}

// A path naming no file, a folder, or a file that is not an image (a layout
// from elsewhere may name any file of the user's): the export file alone,
// and the path reported like a missing background.
TEST_F(ExportFiles, NoImageWhenPathIsEmptyOrNamesNoImage)
{
    const QString text = tmp.filePath(QStringLiteral("private.txt"));
    WriteAll(text, "not for the export folder");
    for (const QString& path : {QString(), tmp.filePath(QStringLiteral("gone.heg")), text, tmp.path()}) {
        l.layout.imagePath = path;
        const ExportResult r = ExportLayout(l.doc, out, IsPng);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_TRUE(r.imagePath.isEmpty());
        EXPECT_EQ(r.missingImage, path);
        EXPECT_EQ(OutEntries(), QStringList{QStringLiteral("Hall_01.hve")}) << path.toStdString();
    }
}

TEST_F(ExportFiles, SecondExportReplacesBothFiles)
{
    ASSERT_TRUE(ExportLayout(l.doc, out, IsPng).ok());
    l.doc.InsertSymbolAtHead({1, 2, 0, 3, 0});
    const QByteArray shorter("\x89PNG new");
    WriteAll(l.layout.imagePath, shorter);
    const ExportResult r = ExportLayout(l.doc, out, IsPng);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(ReadAll(OutFile("hve")), Export(l.doc));
    EXPECT_EQ(ReadAll(OutFile("hvi")), shorter);
    EXPECT_EQ(OutEntries().size(), 2);
}

TEST_F(ExportFiles, RefusedExportWritesNothing)
{
    const struct {
        QString layoutName;
        QString areaName;
        ExportError error;
    } cases[] = {
        {QStringLiteral("a/b"), {}, ExportError::BadName},
        {QStringLiteral("a\\b"), {}, ExportError::BadName},
        {QStringLiteral("."), {}, ExportError::BadName},
        {QStringLiteral(".."), {}, ExportError::BadName},
        {QString(), {}, ExportError::BadName},
        {QString::fromUtf16(u"a\0b", 3), {}, ExportError::BadName},
        {QStringLiteral("../Hall_01"), {}, ExportError::BadName},
        {QString(65536, u'x'), {}, ExportError::NameTooLong},
        {QStringLiteral("Hall_01"), QString(65536, u'x'), ExportError::NameTooLong},
    };
    for (const auto& c : cases) {
        l.layout.name = c.layoutName;
        l.doc.objects.front()->name = c.areaName;
        const ExportResult r = ExportLayout(l.doc, out, IsPng);
        EXPECT_EQ(r.error, c.error) << c.layoutName.left(10).toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_TRUE(OutEntries().isEmpty()) << c.layoutName.left(10).toStdString();
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Hall_01.heg"), QStringLiteral("out")}));
}

// Each failure is real for any user, root included: a folder that does not
// exist or is a file, or a folder where the target name is taken by a folder.
TEST_F(ExportFiles, FailuresAreReported)
{
    const QString file = tmp.filePath(QStringLiteral("file.txt"));
    WriteAll(file, "x");
    const struct {
        QString folder;
        const char* blocked; // a folder made where this output file would go
        ExportError error;
        bool exportWritten;
    } cases[] = {
        {tmp.filePath(QStringLiteral("none")), nullptr, ExportError::FolderMissing, false},
        {file + QStringLiteral("/sub"), nullptr, ExportError::FolderMissing, false},
        {file, nullptr, ExportError::FolderMissing, false},
        {out, "hve", ExportError::WriteFailed, false},
        // Both files are committed only when both are ready, image first.
        {out, "hvi", ExportError::ImageCopyFailed, false},
    };
    for (const auto& c : cases) {
        if (c.blocked) {
            ASSERT_TRUE(QDir().mkpath(OutFile(c.blocked)));
        }
        const ExportResult r = ExportLayout(l.doc, c.folder, IsPng);
        EXPECT_EQ(r.error, c.error) << c.folder.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(r.exportPath.isEmpty(), !c.exportWritten);
        EXPECT_EQ(ReadAll(OutFile("hve")), c.exportWritten ? Export(l.doc) : QByteArray());
        // Nothing else is left in the folder, no temporary file either; after
        // a failed export file no image is copied.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                  (c.blocked ? 1 : 0) + (c.exportWritten ? 1 : 0))
            << c.folder.toStdString();
        if (c.blocked)
            QDir(OutFile(c.blocked)).removeRecursively();
        QFile::remove(OutFile("hve"));
    }
}

TEST(ExportFile, DocumentIsNeitherSavedNorMarkedModified)
{
    QTemporaryDir tmp;
    const QString hed = tmp.filePath(QStringLiteral("Hall_01.hed"));
    {
        Layout l;
        l.doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{1, 2, 3, 4}, DrawShape::rect));
        l.doc.InsertSymbolAtHead({1, 2, 0, 3, 0});
        WriteAll(hed, WriteLayout(l.doc));
    }
    const QByteArray before = ReadAll(hed);
    OpenedLayout opened = OpenLayoutFile(hed);
    ASSERT_TRUE(opened.result.ok());
    const QString title = opened.document->title();
    ASSERT_FALSE(opened.document->IsModified());
    ASSERT_TRUE(ExportLayout(*opened.document, tmp.path(), IsPng).ok());
    EXPECT_FALSE(opened.document->IsModified());
    EXPECT_EQ(opened.document->title(), title);
    EXPECT_EQ(ReadAll(hed), before);
}
