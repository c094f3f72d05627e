// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Application looks: the stored look id (the "ApplicationLook" setting, 210
// to 218) and the four looks the editor draws, as data: the colours of each
// look, the palette built from them, and the style sheet of the ribbon's
// drop-downs and of the panes.
//
// Look ids: 215 blue (the default), 216 black, 217 silver and 218 aqua are
// the ones offered in the look menu. The older ids 210 to 214 are only ever
// read from a stored setting and are drawn as the nearest of the four:
// 210, 211 and 214 as silver, 212 and 213 as blue. Any other id keeps the
// look in force (blue when none is yet).
//
// The frame keeps the id it was given (it is what the setting stores and
// what the look menu's radio mark compares with); NormalizedAppLook tells
// which of the four offered ids is drawn for it.

#include <QColor>
#include <QPalette>
#include <QString>

namespace halvo {

enum class AppLook {
    Blue,
    Black,
    Silver,
    Aqua,
};

constexpr int kDefaultAppLookId = 215; // blue, used when nothing is stored
constexpr int kFirstAppLookId = 210;
constexpr int kLastAppLookId = 218;

// The look drawn for a look id; an id outside 210 to 218 keeps `current`.
AppLook AppLookForId(int lookId, AppLook current = AppLook::Blue);

// The offered id (215 to 218) of the look drawn for a look id when the look
// in force is `current`; for an id outside 210 to 218 that is current's id.
int NormalizedAppLook(int lookId, AppLook current = AppLook::Blue);

// True for the ids offered in the look menu (215 to 218).
bool IsOfferedAppLookId(int lookId);

// The look menu id of a look (215 to 218).
int AppLookMenuId(AppLook look);

// Colours of one look.
struct AppLookColours {
    QColor frame;      // frame background around the ribbon, panes and workspace
    QColor tabRow;     // row of the ribbon's tab and its "Style" button
    QColor tabRowText; // texts in the tab row (the "Style" button)
    QColor tab;        // the selected tab
    QColor tabText;
    QColor bodyTop; // ribbon body, vertical gradient
    QColor bodyBottom;
    QColor panelTop; // panel face, vertical gradient
    QColor panelBottom;
    QColor panelBorder;
    QColor panelCaption; // caption strip under each panel
    QColor panelCaptionText;
    QColor text; // element texts (buttons, check boxes)
    QColor disabledText;
    QColor statusTop; // status bar, vertical gradient
    QColor statusBottom;
    QColor statusText;
    QColor statusSeparator;
    QColor workspace; // background of the tabbed layout area
    QColor base;      // lists, trees and edit fields
    QColor highlight; // selection and hot elements
    QColor highlightText;
};

// The colours of a look (total over the enum).
const AppLookColours& AppLookColoursOf(AppLook look);

// A palette of the look's colours for the frame and all its children.
QPalette AppLookPalette(AppLook look);

// The style sheet of a look for what is not painted from its colours: the
// ribbon's drop-downs (by their object names) and the panes' title strips.
// The ribbon and the status bar paint themselves, and the sheet goes on the
// menus and panes only, so that it leaves every other widget alone.
QString AppLookStyleSheet(AppLook look);

} // namespace halvo
