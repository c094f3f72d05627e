// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_bytes.h"

#include "model/document.h"
#include "model/layout_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvo;
using halvo::test::Bytes;

namespace {

// A file with objects of every class, areas with straight and arc pieces, and
// three symbols.
QByteArray EveryClassFile()
{
    Bytes b;
    b.header(QStringLiteral("/tmp/plan.heg"), QStringLiteral("Floor_03"), 800, 600);
    b.u16(6);
    b.newClass("CDrawLine").base(QStringLiteral("Area_0001"), 10, 20, 10, 20, 4, 0x00FF0000);
    b.i32(2).item(0, 0, {10, 20, 100, 20, 0, 0}).item(1, 1, {100, 20, 10, 20, 55, 60});
    b.newClass("CDrawRect").base(QStringLiteral("会議室"), 300, 200, 100, 50, 5, 0x0000FF00);
    b.u16(0x8001).base(QStringLiteral("Area_0003"), 0, 0, 5, 5, 4, 0x000000FF).i32(0);
    b.newClass("CDrawSymbol").base(QString(), 1, 2, 3, 4, 1, 0x0000FFFF);
    b.newClass("CDrawScale");
    b.newClass("CDrawObj").base(QStringLiteral("x"), -1, -2, -3, -4, 0, 0x12345678);
    b.i32(3).symbol(10, 11, 0xFF0000, 0, 0).symbol(20, 21, 0x00FF00, 14, 45).symbol(30, 31, 0x0000FF, 13, -90);
    return b;
}

LoadResult Load(const QByteArray& bytes, CHalvoEditorDoc& doc) { return ReadLayout(bytes, doc); }

ArchiveError LoadError(const QByteArray& bytes)
{
    CHalvoEditorDoc doc;
    return Load(bytes, doc).error;
}

} // namespace

TEST(LayoutFile, NewEmptyLayoutIsWrittenExactly)
{
    CHalvoEditorDoc doc;
    CItem_Layout layout(QStringLiteral("/x/Layout/Hall_01.hed"));
    layout.name = QStringLiteral("Hall_01");
    layout.extent = {0, 0, 1920, 1080};
    doc.layout = &layout;
    doc.extentWidth = 1920;
    doc.extentHeight = 1080;
    const QByteArray expected = Bytes().header(QString(), QStringLiteral("Hall_01"), 1920, 1080).u16(0).i32(0);
    EXPECT_EQ(WriteLayout(doc).toHex(' '), expected.toHex(' '));
    // The empty image path is the four bytes FF FE FF 00.
    EXPECT_EQ(WriteLayout(doc).mid(20, 4), QByteArray::fromHex("fffeff00"));
}

TEST(LayoutFile, StringLengthForms)
{
    struct Case {
        qsizetype length;
        QByteArray prefix;
    } cases[] = {
        {0, QByteArray::fromHex("fffeff00")},
        {254, QByteArray::fromHex("fffefffe")},
        {255, QByteArray::fromHex("fffeffffff00")},
        {0xFFFD, QByteArray::fromHex("fffeff"
                                     "fffdff")},
        {0xFFFE, QByteArray::fromHex("fffeffffffff"
                                     "feff0000")},
        {70000, QByteArray::fromHex("fffeffffffff"
                                    "70110100")},
    };
    for (const Case& c : cases) {
        ArchiveWriter w;
        const QString s(c.length, QChar(u'亜'));
        w.WriteString(s);
        const QByteArray& bytes = w.data();
        EXPECT_EQ(bytes.left(c.prefix.size()).toHex(), c.prefix.toHex()) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + 2 * c.length) << c.length;
        ArchiveReader r(bytes);
        EXPECT_EQ(r.ReadString(), s) << c.length;
        EXPECT_EQ(r.remaining(), 0);
    }
}

TEST(LayoutFile, ReadsEveryStringForm)
{
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray::fromHex("03") + "abc", QStringLiteral("abc")},      // single-byte form
        {QByteArray::fromHex("02809f"), QStringLiteral("\u20AC\u0178")}, // Windows-1252
        {QByteArray::fromHex("02e9ff"), QStringLiteral("\u00E9\u00FF")},
        {QByteArray::fromHex("ff0300") + "xyz", QStringLiteral("xyz")},       // 16-bit single-byte
        {QByteArray::fromHex("ffffff02000000") + "ok", QStringLiteral("ok")}, // 32-bit single-byte
        {QByteArray::fromHex("fffeffffffffffffffff0100000000000000") + QByteArray::fromHex("4100"),
         QStringLiteral("A")},                                          // 64-bit Unicode
        {QByteArray::fromHex("fffeffff01004200"), QStringLiteral("B")}, // 16-bit Unicode
    };
    for (const Case& c : cases) {
        ArchiveReader r(c.bytes);
        EXPECT_EQ(r.ReadString(), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(r.remaining(), 0);
    }
}

TEST(LayoutFile, StringFailures)
{
    struct Case {
        QByteArray bytes;
        ArchiveError error;
    } cases[] = {
        {QByteArray::fromHex("fffeffffffffffffffff0000008000000000"), ArchiveError::Generic}, // 2^31
        {QByteArray::fromHex("fffeffffffffffffffffffffffffffffffff"), ArchiveError::Generic},
        {QByteArray::fromHex("fffeffffffffffffff7f"), ArchiveError::EndOfFile}, // huge, no data
        {QByteArray::fromHex("fffe"), ArchiveError::EndOfFile},
        {QByteArray::fromHex("05616263"), ArchiveError::EndOfFile},
    };
    for (const Case& c : cases) {
        ArchiveReader r(c.bytes);
        try {
            r.ReadString();
            ADD_FAILURE() << "no error for " << c.bytes.toHex().constData();
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.error, c.error) << c.bytes.toHex().constData();
        }
    }
}

TEST(LayoutFile, ObjectListMatchesTheArchiveLayout)
{
    CHalvoEditorDoc doc;
    doc.objects.push_back(std::make_unique<CDrawLine>(LayoutRect{1, 2, 1, 2}, 0));
    doc.objects.push_back(std::make_unique<CDrawLine>(LayoutRect{3, 4, 3, 4}, 1));
    doc.objects.push_back(std::make_unique<CDrawRect>(LayoutRect{5, 6, 7, 8}, DrawShape::rect));
    doc.objects.push_back(std::make_unique<CDrawScale>(LayoutRect{1, 1, 9, 1}, DrawShape::scale));
    doc.objects.push_back(std::make_unique<CDrawLine>(LayoutRect{9, 9, 9, 9}, 0));
    Bytes b;
    b.header(QString(), QString(), 0, 0);
    b.u16(5);
    b.newClass("CDrawLine").base(QString(), 1, 2, 1, 2, 4, 0xFFFF).i32(1).item(0, 0, {1, 2, 1, 2, 0, 0});
    b.u16(0x8001).base(QString(), 3, 4, 3, 4, 4, 0xFFFF).i32(1).item(0, 1, {3, 4, 3, 4, 0, 0});
    b.newClass("CDrawRect").base(QString(), 5, 6, 7, 8, 5, 0xFFFF);
    b.newClass("CDrawScale"); // empty record
    b.u16(0x8001).base(QString(), 9, 9, 9, 9, 4, 0xFFFF).i32(1).item(0, 0, {9, 9, 9, 9, 0, 0});
    b.i32(0);
    // Header extent fields differ (no descriptor, default 10 x 10): compare from the object list on.
    const QByteArray written = WriteLayout(doc);
    const qsizetype listAt = Bytes().header(QString(), QString(), 0, 0).data().size();
    EXPECT_EQ(written.mid(listAt).toHex(' '), b.data().mid(listAt).toHex(' '));
}

TEST(LayoutFile, LoadsEveryClassAndReversesSymbols)
{
    CHalvoEditorDoc doc;
    ASSERT_TRUE(Load(EveryClassFile(), doc).ok());
    EXPECT_EQ(doc.storedName, QStringLiteral("Floor_03"));
    EXPECT_EQ(doc.storedImagePath, QStringLiteral("/tmp/plan.heg"));
    EXPECT_EQ(doc.storedExtent, (LayoutRect{0, 0, 800, 600}));
    ASSERT_EQ(doc.objects.size(), 6u);
    const DrawClass classes[] = {DrawClass::Line, DrawClass::Rect, DrawClass::Line,
                                 DrawClass::Symbol, DrawClass::Scale, DrawClass::Obj};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(doc.objects[i]->drawClass(), classes[i]) << i;
        EXPECT_EQ(doc.objects[i]->selected, 0);
    }
    const auto& line = static_cast<const CDrawLine&>(*doc.objects[0]);
    ASSERT_EQ(line.items.size(), 2u);
    EXPECT_EQ(line.items[1].isArc, 1);
    EXPECT_EQ(line.items[1].through, (LayoutPoint{55, 60}));
    EXPECT_EQ(doc.objects[1]->name, QStringLiteral("会議室"));
    EXPECT_EQ(doc.objects[1]->position, (LayoutRect{300, 200, 100, 50}));
    EXPECT_TRUE(static_cast<const CDrawLine&>(*doc.objects[2]).items.empty());
    // A scale line stores nothing and comes back with its defaults.
    EXPECT_EQ(doc.objects[4]->kind, 0);
    EXPECT_EQ(doc.objects[4]->colour, 0x0000FFFFu);
    EXPECT_EQ(doc.objects[5]->colour, 0x12345678u);
    ASSERT_EQ(doc.symbols.size(), 3u);
    EXPECT_EQ(doc.symbols[0], (CItem_Symbol{30, 31, 0x0000FF, 13, -90}));
    EXPECT_EQ(doc.symbols[2], (CItem_Symbol{10, 11, 0xFF0000, 0, 0}));
}

TEST(LayoutFile, NegativeCountsReadNothing)
{
    Bytes b;
    b.header(QString(), QString(), 10, 10).u16(1);
    b.newClass("CDrawLine").base(QString(), 0, 0, 0, 0, 4, 0).i32(-5);
    b.i32(-1);
    CHalvoEditorDoc doc;
    ASSERT_TRUE(Load(b, doc).ok());
    EXPECT_TRUE(static_cast<const CDrawLine&>(*doc.objects[0]).items.empty());
    EXPECT_TRUE(doc.symbols.empty());
}

TEST(LayoutFile, ResavedFileEqualsSourceButForSymbolsAndExtent)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.hed"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray source = EveryClassFile();
    f.write(source);
    f.close();

    OpenedLayout opened = OpenLayoutFile(in);
    ASSERT_TRUE(opened.result.ok());
    EXPECT_EQ(opened.document->extentWidth, 800);
    const QByteArray again = WriteLayout(*opened.document);
    // Only the symbol records differ: they come back in reverse order.
    const qsizetype symbolsAt = source.size() - 3 * 20;
    EXPECT_EQ(again.left(symbolsAt), source.left(symbolsAt));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again.mid(symbolsAt + i * 20, 20), source.mid(symbolsAt + (2 - i) * 20, 20)) << i;
    // A second round restores the original order.
    CHalvoEditorDoc second;
    second.layout = opened.layout.get();
    ASSERT_TRUE(Load(again, second).ok());
    EXPECT_EQ(WriteLayout(second), source);
}

TEST(LayoutFile, RecomputedExtentIsWritten)
{
    Bytes b;
    b.str(QStringLiteral("OTHER")).str(QString()).str(QStringLiteral("n"));
    b.i32s({0, 0, 640, 480, 500, 500}).u32(0xFF).i32s({1234, 999, 0, 40, 7, 0, 1}).u16(0).i32(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.hed"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();
    OpenedLayout opened = OpenLayoutFile(path);
    ASSERT_TRUE(opened.result.ok());
    EXPECT_EQ(opened.layout->name, QStringLiteral("n"));
    const QByteArray out = WriteLayout(*opened.document);
    EXPECT_EQ(out, Bytes()
                       .str(QStringLiteral("VERSION2"))
                       .str(QString())
                       .str(QStringLiteral("n"))
                       .i32s({0, 0, 640, 480, 500, 500})
                       .u32(0xFF)
                       .i32s({640, 480, 0, 40, 7, 0, 1})
                       .u16(0)
                       .i32(0)
                       .data());
}

TEST(LayoutFile, LargeObjectCountAndBigClassIndex)
{
    // 0x7FFF rectangles take the indices 1 (class) and 2..0x8000; the line class
    // then takes 0x8001, past the short form, so its second object carries the
    // big tag.
    CHalvoEditorDoc doc;
    const int rects = 0x7FFF;
    for (int i = 0; i < rects; ++i)
        doc.objects.push_back(std::make_unique<CDrawRect>(LayoutRect{i, 0, i + 1, 1}, DrawShape::rect));
    doc.objects.push_back(std::make_unique<CDrawLine>(LayoutRect{}, 0));
    doc.objects.push_back(std::make_unique<CDrawLine>(LayoutRect{7, 7, 7, 7}, 0));
    const QByteArray bytes = WriteLayout(doc);
    const QByteArray bigTag = Bytes().u16(0x7FFF).u32(0x80008001).data();
    EXPECT_TRUE(bytes.contains(bigTag));
    CHalvoEditorDoc back;
    ASSERT_TRUE(Load(bytes, back).ok());
    ASSERT_EQ(back.objects.size(), size_t(rects + 2));
    EXPECT_EQ(back.objects.back()->drawClass(), DrawClass::Line);
    EXPECT_EQ(back.objects.back()->position, (LayoutRect{7, 7, 7, 7}));

    // 65 535 objects or more: FF FF and the 32-bit count.
    CHalvoEditorDoc many;
    for (int i = 0; i < 65535; ++i)
        many.objects.push_back(std::make_unique<CDrawScale>(LayoutRect{}, DrawShape::scale));
    const QByteArray manyBytes = WriteLayout(many);
    const qsizetype listAt = Bytes().header(QString(), QString(), 0, 0).data().size();
    EXPECT_EQ(manyBytes.mid(listAt, 6), Bytes().u16(0xFFFF).u32(65535).data());
    CHalvoEditorDoc manyBack;
    ASSERT_TRUE(Load(manyBytes, manyBack).ok());
    EXPECT_EQ(manyBack.objects.size(), 65535u);
}

TEST(LayoutFile, DamagedObjectListsAreRefused)
{
    const QByteArray head = Bytes().header(QString(), QString(), 10, 10);
    auto withList = [&](const Bytes& list) { return head + list.data() + Bytes().i32(0).data(); };
    auto outline = [&](int32_t pieces) {
        return withList(Bytes().u16(1).newClass("CDrawLine").base(QString(), 0, 0, 0, 0, 4, 0).i32(pieces).raw(QByteArray(qsizetype(pieces) * 28, '\0')));
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        ArchiveError error;
    } cases[] = {
        {"unknown class", withList(Bytes().u16(1).newClass("CDrawThing")), ArchiveError::BadClass},
        {"name of 64 bytes", withList(Bytes().u16(1).u16(0xFFFF).u16(0).u16(64).raw(QByteArray(64, 'C'))),
         ArchiveError::BadClass},
        {"schema 1", withList(Bytes().u16(1).u16(0xFFFF).u16(1).u16(8).ascii("CDrawObj")), ArchiveError::BadSchema},
        {"class index 0", withList(Bytes().u16(1).u16(0x8000)), ArchiveError::BadIndex},
        {"index beyond table", withList(Bytes().u16(1).u16(0x8005)), ArchiveError::BadIndex},
        {"big index beyond table", withList(Bytes().u16(1).u16(0x7FFF).u32(0x80009000)), ArchiveError::BadIndex},
        {"index names an object",
         withList(Bytes().u16(2).newClass("CDrawScale").u16(0x8002)), ArchiveError::BadIndex},
        {"object reference beyond table", withList(Bytes().u16(1).u16(0x0003)), ArchiveError::BadIndex},
        {"count without objects", withList(Bytes().u16(3)), ArchiveError::EndOfFile},
        {"huge symbol count", head + Bytes().u16(0).i32(0x7FFFFFFF).symbol(1, 2, 3, 4, 5).data(),
         ArchiveError::EndOfFile},
        // More pieces than an outline may have, whether they are there or not.
        {"huge item count",
         head + Bytes().u16(1).newClass("CDrawLine").base(QString(), 0, 0, 0, 0, 4, 0).i32(0x7FFFFFFF).data(),
         ArchiveError::Generic},
        {"one piece beyond the cap", outline(kMaxOutlinePieces + 1), ArchiveError::Generic},
        {"as many pieces as an outline may have", outline(kMaxOutlinePieces), ArchiveError::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.bytes), c.error) << c.what;
}

TEST(LayoutFile, ReferencesToLoadedObjectsAreSkipped)
{
    // Never written by this program; a null or back reference adds no entry.
    Bytes b;
    b.header(QString(), QString(), 10, 10).u16(3).newClass("CDrawScale").u16(0x0002).u16(0x0000).i32(0);
    CHalvoEditorDoc doc;
    ASSERT_TRUE(Load(b, doc).ok());
    EXPECT_EQ(doc.objects.size(), 1u);
}

TEST(LayoutFile, EveryProperPrefixIsRefusedAndLeavesNoDocument)
{
    const QByteArray full = EveryClassFile();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.hed"));
    for (qsizetype n = 1; n < full.size(); ++n) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(full.left(n));
        f.close();
        OpenedLayout opened = OpenLayoutFile(path);
        EXPECT_EQ(opened.result.error, ArchiveError::EndOfFile) << n;
        EXPECT_FALSE(opened.document) << n;
        EXPECT_FALSE(opened.layout) << n;
    }
}

TEST(LayoutFile, EmptyFileOpensWithDefaultsAndMissingFileFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.hed"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    OpenedLayout opened = OpenLayoutFile(path);
    ASSERT_TRUE(opened.result.ok());
    EXPECT_EQ(opened.document->gridSizeX, 1000);
    EXPECT_EQ(opened.document->unitsPerMetre, 40);
    EXPECT_EQ(opened.document->gridLineType, 3);
    EXPECT_TRUE(opened.document->objects.empty());
    // A zero extent from an empty file: the zoomed extent follows it.
    EXPECT_EQ(opened.document->extentWidth, 0);
    EXPECT_FALSE(opened.document->IsModified());

    OpenedLayout missing = OpenLayoutFile(dir.filePath(QStringLiteral("none.hed")));
    EXPECT_EQ(missing.result.error, ArchiveError::FileOpen);
    EXPECT_FALSE(missing.document);
}
