// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace halvo {

// Content of the ribbon as data, kept apart from the widgets. Small image
// indices refer to the 16 x 16 strip, large ones to the 32 x 32 strip; -1
// means no image.

enum class RibbonElementKind {
    Button,         // small button: icon beside text, stacked up to three
    DropDownButton, // large button with a drop-down menu: icon over text
    CheckBox,
    Separator, // starts a new column group inside a panel
};

struct RibbonElementDef {
    RibbonElementKind kind;
    int id; // command id; 0 for a separator
    QString text;
    int smallImage;
    int largeImage;
};

struct RibbonPanelDef {
    QString caption;
    int image; // index in the panel image strip
    std::vector<RibbonElementDef> elements;
};

struct RibbonMenuEntryDef {
    int id; // command id; 0 for a separator
    QString text;
    int smallImage;
};

// The single category of the ribbon.
QString RibbonCategoryName();
// Panels of the "Home" category in display order.
const std::vector<RibbonPanelDef>& RibbonHomePanels();
// Entries of the "レイアウト" drop-down in display order.
const std::vector<RibbonMenuEntryDef>& RibbonLayoutMenu();
// Entries of the look menu behind the "Style" button.
const std::vector<RibbonMenuEntryDef>& RibbonLookMenu();

// A text of these tables (a caption, an element's or an entry's text) in
// the language of the moment; the tables hold the source texts.
QString RibbonText(const QString& source);

// The look button at the right of the tab row.
QString RibbonStyleButtonText();        // "Style"
QString RibbonStyleButtonToolTip();     // "Modify Visual Style"
QString RibbonStyleButtonDescription(); // its description line, under the tool tip

// Finds the element of a command id on the Home tab, or nullptr.
const RibbonElementDef* FindRibbonElement(int id);

} // namespace halvo
