// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keyboard access to the ribbon without widgets: the key tips shown on Alt
// (one per tab, element or menu entry of the level on screen) and the
// detection of a lone Alt tap.

#include <QString>
#include <QStringList>

#include <vector>

namespace halvo {

// Tips for count elements: each gets its preferred tip (upper-cased) when it
// has one that no earlier element took, the others the next free single
// letter or digit in "A".."Z", "1".."9". Where that is not enough for all,
// every element gets two letters instead ("AA", "AB", ...), so that no tip
// is the beginning of another.
QStringList AssignKeyTips(const QStringList& preferred);

// What the keys typed so far select among tips.
struct KeyTipMatch {
    int index = -1;       // the tip typed in full, or -1
    bool partial = false; // typed is the beginning of a longer tip
};
KeyTipMatch MatchKeyTip(const QStringList& tips, const QString& typed);

// Tells a lone tap of Alt (pressed and released with no other key or click
// in between) from Alt used as a modifier.
class AltTapDetector {
public:
    enum class Input {
        AltPress,
        AltRelease,
        OtherKey,
        Click
    };
    // True when this input completes a lone Alt tap.
    bool Feed(Input input);

private:
    bool altDown_ = false;
    bool spoiled_ = false;
};

} // namespace halvo
