// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the main window goes: its size on a first start and a restored
// placement brought back onto a screen. Rectangles are in the desktop's
// logical pixels (what QScreen::availableGeometry gives, scale included) and
// are the window's outer rectangle, frame and title bar included.

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

namespace halvo {

// Share of the available area that a first window takes, in each direction.
constexpr double kFirstWindowShare = 0.8;

// The first window: kFirstWindowShare of the available area, centred in it,
// at least `minimum` where the area has room for that, never larger than it.
QRect FirstWindowGeometry(const QRect& available, const QSize& minimum = {});

// A restored outer rectangle that lies wholly inside one of the available
// areas stays as it is. Otherwise it goes to the area it overlaps most (the
// first one, the primary screen's, when it overlaps none), shrunk to fit it
// and moved inside it, keeping its size where it can. An empty list leaves
// it alone.
QRect FitWindowGeometry(const QRect& frame, const QList<QRect>& available);

// The size of a file or folder dialog on a screen of the given available
// area: room for the side bar and the name, size, type and date columns
// (960 x 600), never more than 90 % of the area, never less than 640 x 420
// where the area has room for that.
QSize FileDialogSize(const QRect& available);

// Margin between a tool window and the edges of the view it belongs to.
constexpr int kToolWindowMargin = 8;

// Where a view's tool window (the symbol palette, frameless) goes when it is
// first shown: at the top-left corner stored where the user last left it,
// when the window then lies wholly on one of the available areas;
// otherwise inside the view's right edge, near its top, so that it covers
// the view's edge and never its middle, where the user works. The place is
// kept inside the available area that holds most of the view.
QPoint ToolWindowPlace(const QRect& view, const QSize& window, const std::optional<QPoint>& stored,
                       const QList<QRect>& available);
// Whether a stored window layout (what QMainWindow::saveState gives, with
// its dock panes and tool bars) is well formed, so that restoreState may be
// given it: Qt looks at the value's markers only and indexes its dock areas
// with the stored number, so a damaged value would crash every start. It
// must be read to its last byte without a fault: the version marker and
// version 0; the dock and the tool bar part, each once; dock areas 0 to 3, each once; orientations 1 and 2; a tab index
// within its group; at most kMaxFrameStateItems panes, groups and tool bars
// and groups nested at most kMaxFrameStateDepth deep; names of 1 to 256
// bytes, none twice; every size and position within +-2^24 (Qt's largest
// widget size); corners that are dock areas.
inline constexpr int kMaxFrameStateItems = 64;
inline constexpr int kMaxFrameStateDepth = 8;
bool FrameStateIsSound(const QByteArray& state);

// The client rectangle for an outer one with the given frame margins.
inline QRect ClientOfFrame(const QRect& frame, const QMargins& margins)
{
    return frame.marginsRemoved(margins);
}

} // namespace halvo
