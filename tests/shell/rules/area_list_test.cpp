#include "model/document.h"
#include "shell/rules/area_list.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

CDrawObj* Add(CHalvoEditorDoc& doc, const QString& name, int32_t kind = DrawShape::rect)
{
    CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{}, kind));
    obj->name = name;
    return obj;
}

std::vector<QString> Names(std::initializer_list<const char*> names)
{
    std::vector<QString> out;
    for (const char* n : names)
        out.push_back(QString::fromUtf8(n));
    return out;
}

// The entries stay in the tree's order through every change of the document,
// and an object leaves them as it leaves the document.
TEST(AreaList, FollowsTheDocument)
{
    CHalvoEditorDoc doc;
    Add(doc, QStringLiteral("stage"));
    CDrawObj* pending = Add(doc, QStringLiteral("Area_0002"));
    Add(doc, QStringLiteral("Bar"));
    Add(doc, QString(), DrawShape::scale); // a stray reference line from a file
    CAreaList list;
    list.Fill(doc, [pending](const CDrawObj* o) { return o == pending; });
    EXPECT_EQ(list.Names(), Names({"", "Bar", "stage"})) << "pending left out, case ignored";

    // Changes: a completed area comes in sorted, a rename moves, a removal goes.
    const CAreaList::PendingTest none;
    std::unique_ptr<CDrawObj> taken = doc.TakeObjectAt(1);
    doc.InsertObject(1, std::move(taken));
    EXPECT_EQ(list.Names(), Names({"", "Bar", "stage"})) << "the list only changes through Apply";
    CAreaList::Update u = list.Apply({DocumentChange::ObjectInserted, pending, 1}, none);
    EXPECT_EQ(u.kind, CAreaList::Update::Inserted);
    EXPECT_EQ(u.to, 1);
    EXPECT_EQ(list.Names(), Names({"", "Area_0002", "Bar", "stage"}));

    pending->name = QStringLiteral("zoo");
    u = list.Apply({DocumentChange::ObjectChanged, pending, 1}, none);
    EXPECT_EQ(u.kind, CAreaList::Update::Moved);
    EXPECT_EQ(u.from, 1);
    EXPECT_EQ(u.to, 3);
    EXPECT_EQ(list.Names(), Names({"", "Bar", "stage", "zoo"}));

    u = list.Apply({DocumentChange::ObjectRemoved, pending, 1}, none);
    EXPECT_EQ(u.kind, CAreaList::Update::Removed);
    EXPECT_EQ(list.IndexOf(pending), -1);

    // Inserted objects that are not areas, or pending ones, are not listed.
    CDrawObj* guide = Add(doc, QString(), DrawShape::symbol);
    EXPECT_EQ(list.Apply({DocumentChange::ObjectInserted, guide, 4}, none).kind, CAreaList::Update::None);
    CDrawObj* drawn = Add(doc, QStringLiteral("Area_0009"));
    EXPECT_EQ(list.Apply({DocumentChange::ObjectInserted, drawn, 5}, [](const CDrawObj*) { return true; }).kind,
              CAreaList::Update::None);
    EXPECT_EQ(list.Names(), Names({"", "Bar", "stage"}));
}

} // namespace
} // namespace halvo
