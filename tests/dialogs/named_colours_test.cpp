#include "shell/dialog_support.h"
#include "shell/rules/dialog_look.h"
#include "tools/dialogs/named_colours.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(NamedColours, SixteenInListOrder)
{
    const auto colours = NamedColours();
    ASSERT_EQ(colours.size(), 16u);
    EXPECT_EQ(QString::fromUtf16(colours[0].name), QStringLiteral("  Aqua"));
    EXPECT_EQ(colours[0].colorRef, 0x00FFFF00u);
    EXPECT_EQ(QString::fromUtf16(colours[15].name), QStringLiteral("  Yellow"));
    // A chosen entry is stored with red and blue exchanged.
    EXPECT_EQ(NamedColourRgb(12), 0x00FF0000u); // "  Red"
    EXPECT_EQ(NamedColourRgb(10), 0x00DF5B29u); // "  Orange"
    EXPECT_EQ(NamedColourRgb(0), 0x0000FFFFu);  // "  Aqua"
    EXPECT_EQ(NamedColourRgb(99), NamedColourRgb(0));
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00123456u)), 0x00123456u);
}

TEST(NamedColours, ListEntriesShowTheirOwnColour)
{
    const QList<CColourList::Entry> entries = NamedColourEntries();
    ASSERT_EQ(entries.size(), 16);
    EXPECT_EQ(entries[12].name, QStringLiteral("  Red"));
    EXPECT_EQ(entries[12].swatch, QColor(255, 0, 0));
    EXPECT_EQ(entries[12].value, 0x000000FFu);
    EXPECT_EQ(entries[5].swatch, QColor(0x47, 0x8D, 0xA8)); // "  Lake Blue"
}

TEST(DialogLook, EveryLookHasItsOwnCaption)
{
    QList<QColor> seen;
    for (AppLook look : {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua}) {
        const DialogLookColours c = DialogLookColoursOf(look);
        EXPECT_FALSE(seen.contains(c.captionStart));
        seen << c.captionStart;
        // The strip ends in the dialog's face, and its text stands out of the start.
        EXPECT_EQ(c.captionEnd, c.face);
        EXPECT_GT(std::abs(c.captionText.lightness() - c.captionStart.lightness()), 100);
        EXPECT_EQ(DialogLookPalette(look).color(QPalette::Window), c.face);
    }
}

} // namespace
} // namespace halvo
