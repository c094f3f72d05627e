// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_bytes.h"

#include "model/document.h"
#include "model/layout_file.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvo;
using halvo::test::ReadAll;

namespace {

struct DocFixture : ::testing::Test {
    DocFixture()
    {
        layout.name = QStringLiteral("Hall_02");
        layout.extent = {0, 0, 1000, 800};
        layout.document = &doc;
        doc.layout = &layout;
    }
    QTemporaryDir dir;
    CItem_Layout layout{dir.filePath(QStringLiteral("Hall_02.hed"))};
    CHalvoEditorDoc doc;
};

} // namespace

TEST_F(DocFixture, AreasAreNumberedAndNumbersAreNotGivenBack)
{
    CDrawObj* first = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect));
    CDrawObj* second = doc.AddObject(std::make_unique<CDrawLine>(LayoutRect{}, 0));
    EXPECT_EQ(first->name, QStringLiteral("Area_0001"));
    EXPECT_EQ(second->name, QStringLiteral("Area_0002"));
    doc.RemoveObject(second);
    CDrawObj* third = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect));
    EXPECT_EQ(third->name, QStringLiteral("Area_0003"));
    EXPECT_EQ(doc.nextAreaNumber, 4);
    EXPECT_EQ(doc.objects.size(), 2u);
    EXPECT_TRUE(doc.IsModified());
}

// A new area takes the first number from the counter on whose name no other
// object holds; the counter goes past it.
TEST(DocumentAreaNames, TakenNamesAreSkipped)
{
    struct Case {
        const char* what;
        std::vector<QString> names; // of the objects already there
        int32_t counter;
        QString name;
        int32_t counterAfter;
    };
    const Case cases[] = {
        {"a free number", {QStringLiteral("Area_0001")}, 2, QStringLiteral("Area_0002"), 3},
        {"the first area renamed to the next name",
         {QStringLiteral("Area_0002")},
         2,
         QStringLiteral("Area_0003"),
         4},
        {"a run of taken names",
         {QStringLiteral("Area_0003"), QStringLiteral("Hall"), QStringLiteral("Area_0002")},
         2,
         QStringLiteral("Area_0004"),
         5},
        {"letter case makes another name", {QStringLiteral("area_0002")}, 2, QStringLiteral("Area_0002"), 3},
        {"the counter wraps instead of overflowing", {QStringLiteral("Area_2147483647")}, INT32_MAX, QStringLiteral("Area_-2147483648"), INT32_MIN + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHalvoEditorDoc doc;
        for (const QString& name : c.names) {
            auto obj = std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect);
            obj->name = name;
            doc.objects.push_back(std::move(obj));
        }
        doc.nextAreaNumber = c.counter;
        const CDrawObj* added = doc.AddObject(std::make_unique<CDrawLine>(LayoutRect{}, 0));
        EXPECT_EQ(added->name, c.name);
        EXPECT_EQ(doc.nextAreaNumber, c.counterAfter);
    }
}

TEST_F(DocFixture, GuideAndScaleLinesLeaveTheModifiedStateAlone)
{
    for (int kind : {int(DrawShape::symbol), int(DrawShape::scale)}) {
        auto obj = std::make_unique<CDrawScale>(LayoutRect{}, kind);
        obj->name = QStringLiteral("stale");
        CDrawObj* added = doc.AddObject(std::move(obj));
        EXPECT_TRUE(added->name.isEmpty());
        doc.RemoveObject(added);
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.nextAreaNumber, 1);
    EXPECT_TRUE(doc.objects.empty());
}

TEST_F(DocFixture, RenameComparesOtherObjectsExactly)
{
    CDrawObj* a = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect));
    CDrawObj* b = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect));
    EXPECT_TRUE(doc.RenameObject(a, QStringLiteral("Area_0001")));  // its own name
    EXPECT_FALSE(doc.RenameObject(b, QStringLiteral("Area_0001"))); // another's name
    EXPECT_EQ(b->name, QStringLiteral("Area_0002"));
    EXPECT_TRUE(doc.RenameObject(b, QStringLiteral("area_0001"))); // case differs
    EXPECT_EQ(b->name, QStringLiteral("area_0001"));
}

TEST_F(DocFixture, TitlesFollowModificationAndSaving)
{
    QSignalSpy titles(&doc, &CHalvoEditorDoc::titleChanged);
    doc.MarkModified();
    EXPECT_EQ(doc.title(), QStringLiteral("Hall_02.hed *"));
    doc.SetTitle(QStringLiteral("changed meanwhile"));
    doc.MarkModified(); // already modified: title untouched
    EXPECT_EQ(doc.title(), QStringLiteral("changed meanwhile"));
    ASSERT_TRUE(doc.SaveLayout());
    EXPECT_EQ(doc.title(), QStringLiteral("Hall_02.hed"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadAll(layout.filePath), WriteLayout(doc));
    EXPECT_EQ(titles.count(), 3);
}

TEST_F(DocFixture, SavingAnUnmodifiedDocumentWritesNothing)
{
    doc.SetTitle(QStringLiteral("whatever"));
    ASSERT_TRUE(doc.SaveLayout());
    EXPECT_FALSE(QFile::exists(layout.filePath));
    EXPECT_EQ(doc.title(), QStringLiteral("Hall_02.hed"));
}

TEST_F(DocFixture, FailedSaveKeepsOldFileModifiedFlagAndTitle)
{
    doc.MarkModified();
    ASSERT_TRUE(doc.SaveLayout());
    const QByteArray before = ReadAll(layout.filePath);
    doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{1, 2, 3, 4}, DrawShape::rect));
    const QString title = doc.title();
    // The folder can no longer take the temporary file beside the target.
    layout.filePath = dir.filePath(QStringLiteral("gone/Hall_02.hed"));
    QString error;
    EXPECT_FALSE(doc.SaveLayout(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.title(), title);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("Hall_02.hed"))), before);
}

TEST_F(DocFixture, ExtentAndViewNotifications)
{
    QSignalSpy sizes(&doc, &CHalvoEditorDoc::scrollSizesChanged);
    QSignalSpy repaints(&doc, &CHalvoEditorDoc::viewsUpdateRequested);
    doc.UpdateExtent(); // no view: stored, nothing told
    EXPECT_EQ(doc.extentWidth, 1000);
    EXPECT_EQ(doc.extentHeight, 800);
    EXPECT_EQ(sizes.count(), 0);

    doc.SetHasView(true);
    doc.UpdateExtent(); // unchanged: nothing happens
    EXPECT_EQ(sizes.count(), 0);
    doc.SetExtent(2000, 1600);
    ASSERT_EQ(sizes.count(), 1);
    EXPECT_EQ(sizes[0][0].toInt(), 2001);
    EXPECT_EQ(sizes[0][1].toInt(), 1601);

    CDrawObj* a = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect));
    CDrawObj* b = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, DrawShape::rect));
    a->selected = 1;
    const int before = repaints.count();
    doc.SelectOnly(b);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(b->selected, 1);
    EXPECT_EQ(repaints.count(), before + 1);
    doc.DiscardObject(a); // no repaint
    EXPECT_EQ(repaints.count(), before + 1);

    CHalvoEditorDoc bare;
    bare.UpdateExtent();
    EXPECT_EQ(bare.extentWidth, 10);
    EXPECT_EQ(bare.extentHeight, 10);
}

TEST_F(DocFixture, CloseDetachesAndHandsOverTheDescriptor)
{
    QSignalSpy closing(&doc, &CHalvoEditorDoc::aboutToClose);
    doc.OnCloseDocument();
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing[0][0].value<CItem_Layout*>(), &layout);
    EXPECT_EQ(layout.document, nullptr);
    EXPECT_EQ(doc.layout, nullptr);
    doc.OnCloseDocument();
    EXPECT_EQ(closing.count(), 1);
}

TEST(Symbols, InsertedAtTheHeadComeOutReversed)
{
    CHalvoEditorDoc doc;
    for (int i = 1; i <= 3; ++i)
        doc.InsertSymbolAtHead({i, i, 0, 0, 0});
    EXPECT_EQ(doc.symbols.front().x, 3);
    EXPECT_EQ(doc.symbols.back().x, 1);
}
