// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/document.h"
#include "symbol_records.h"
#include "model/draw_obj.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// The document's index operations, which the edit session's commands use.

namespace halvo {
namespace {

using test::Sym;
using test::Xs;

// Taking symbols at any set of indices and inserting what came out puts the
// list back exactly, also with the records at either end.
TEST(DocumentSymbols, TakeAndInsertAreInverse)
{
    const std::vector<std::vector<std::size_t>> sets = {
        {0}, {9}, {0, 9}, {3, 4, 5}, {0, 2, 4, 6, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}};
    for (const auto& set : sets) {
        CHalvoEditorDoc doc;
        for (int i = 0; i < 10; ++i)
            doc.InsertSymbolAtHead(Sym(i, 0));
        const std::vector<int> before = Xs(doc); // 9 8 7 ... 0
        QSignalSpy changes(&doc, &CHalvoEditorDoc::changed);
        const std::vector<IndexedSymbol> taken = doc.TakeSymbols(set);
        ASSERT_EQ(taken.size(), set.size());
        for (std::size_t k = 0; k < set.size(); ++k) {
            EXPECT_EQ(taken[k].index, set[k]);
            EXPECT_EQ(taken[k].symbol.x, before[set[k]]);
        }
        EXPECT_EQ(doc.symbols.size(), 10 - set.size());
        for (std::size_t i = 0, k = 0; i < before.size(); ++i) {
            if (std::find(set.begin(), set.end(), i) == set.end()) {
                EXPECT_EQ(doc.symbols[k++].x, before[i]) << "the others keep their order";
            }
        }
        doc.InsertSymbols(taken);
        EXPECT_EQ(Xs(doc), before);
        EXPECT_EQ(changes.count(), set.empty() ? 0 : 2);
        EXPECT_FALSE(doc.IsModified()) << "the index operations never mark";
    }
}

TEST(DocumentObjects, IndexedInsertAndTake)
{
    CHalvoEditorDoc doc;
    CDrawObj* a = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 1, 1}, DrawShape::rect));
    CDrawObj* b = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 2, 2}, DrawShape::rect));
    EXPECT_EQ(doc.IndexOfObject(b), 1);
    QSignalSpy changes(&doc, &CHalvoEditorDoc::changed);
    std::unique_ptr<CDrawObj> taken = doc.TakeObjectAt(0);
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(doc.IndexOfObject(a), -1);
    doc.InsertObject(0, std::move(taken));
    EXPECT_EQ(doc.IndexOfObject(a), 0);
    ASSERT_EQ(changes.count(), 2);
    const auto removed = changes[0][0].value<DocumentChange>();
    EXPECT_EQ(removed.kind, DocumentChange::ObjectRemoved);
    EXPECT_EQ(removed.object, a);
    EXPECT_EQ(doc.TakeObjectAt(7), nullptr);
}

// The setters the edit commands call write the fields and tell one change
// of the right kind; none of them marks the document modified (the step
// does).
TEST(DocumentSetters, EachTellsItsChange)
{
    CHalvoEditorDoc doc;
    doc.InsertSymbolAtHead(Sym(1, 1));
    doc.InsertSymbolAtHead(Sym(2, 2));
    CDrawObj* area = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 10, 10}, DrawShape::rect));
    doc.SetModifiedFlag(false);
    std::vector<DocumentChange> seen;
    QObject::connect(&doc, &CHalvoEditorDoc::changed, &doc, [&](const DocumentChange& c) { seen.push_back(c); });
    struct Case {
        const char* what;
        std::function<void()> set;
        DocumentChange::Kind kind;
        std::function<bool()> written;
    };
    const IndexedSymbol moved{1, Sym(7, 8, 3)};
    const Case cases[] = {
        {"symbols", [&] { doc.WriteSymbols(std::span(&moved, 1)); }, DocumentChange::SymbolsChanged,
         [&] { return doc.symbols[1] == moved.symbol && doc.symbols[0] == Sym(2, 2); }},
        {"area", [&] { doc.SetAreaLook(area, QStringLiteral("Hall"), 0x00123456); }, DocumentChange::ObjectChanged,
         [&] { return area->name == QStringLiteral("Hall") && area->colour == 0x00123456u; }},
        {"scale", [&] { doc.SetUnitsPerMetre(55); }, DocumentChange::ScaleChanged,
         [&] { return doc.unitsPerMetre == 55; }},
        {"grid", [&] { doc.SetGridStyle(500, 700, 0x000000FF, 1); }, DocumentChange::GridChanged, [&] { return doc.gridSizeX == 500 && doc.gridSizeY == 700 && doc.gridColour == 0x000000FFu &&
                                                                                                               doc.gridLineType == 1; }},
    };
    for (const Case& c : cases) {
        seen.clear();
        c.set();
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].kind, c.kind) << c.what;
        EXPECT_TRUE(c.written()) << c.what;
        EXPECT_FALSE(doc.IsModified()) << c.what;
    }
}

} // namespace
} // namespace halvo
