// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/named_colours.h"
#include "tools/dialogs/symbol_count.h"
#include "tools/dialogs/symbol_palette.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(CountField, ReadAfterEachChange)
{
    struct Case {
        const char* text;
        int value;
        const char* shown; // the field's text afterwards; null: unchanged
    };
    const Case cases[] = {
        {"", 0, nullptr},
        {"0", 0, nullptr},
        {"42", 42, nullptr},
        {"100", 100, nullptr},
        {"101", 100, "100"},
        {"150", 100, "100"},
        {"007", 7, nullptr},
        {"99999999999999999999", 100, "100"},
        {"12abc", 12, nullptr},
        {"abc", 0, nullptr},
    };
    for (const Case& c : cases) {
        const CountReading r = ReadCountField(QString::fromLatin1(c.text));
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.replacement.has_value(), c.shown != nullptr) << c.text;
        if (c.shown && r.replacement) {
            EXPECT_EQ(*r.replacement, QString::fromLatin1(c.shown)) << c.text;
        }
    }
    EXPECT_EQ(CountWarningText(), QString::fromUtf16(u"1～100の数値を入力してください"));
}

TEST(SymbolPalette, ChoiceOfTypeColourAndAngle)
{
    CSymbolPaletteState p;
    EXPECT_EQ(p.choice().type, 0);
    EXPECT_EQ(p.choice().colour, 0x0000FFFFu) << "  Aqua";
    EXPECT_TRUE(p.colourAndAngleShown());

    p.SelectColour(NamedColours()[12].colorRef); // "  Red"
    EXPECT_EQ(p.colour(), 0x00FF0000u);
    p.SelectColour(NamedColours()[10].colorRef); // "  Orange"
    EXPECT_EQ(p.colour(), 0x00DF5B29u);
    p.SetAngle(359.9);
    EXPECT_EQ(p.choice().angle, 359) << "truncated toward zero";

    // Only a change between the two states shows or hides anything.
    EXPECT_FALSE(p.SelectType(5));
    EXPECT_TRUE(p.SelectType(14));
    EXPECT_FALSE(p.colourAndAngleShown());
    EXPECT_FALSE(p.SelectType(15));
    EXPECT_TRUE(p.SelectType(13));
    // Hidden controls keep their values.
    EXPECT_EQ(p.choice().colour, 0x00DF5B29u);
    EXPECT_EQ(p.choice().angle, 359);

    EXPECT_EQ(SymbolTypeText(6), QString::fromUtf16(u"110W 1灯 (2.4M)"));
    EXPECT_EQ(SymbolTypeText(3), QString::fromUtf16(u"□ 450"));
    EXPECT_TRUE(SymbolTypeText(16).isEmpty());
}

} // namespace
} // namespace halvo
